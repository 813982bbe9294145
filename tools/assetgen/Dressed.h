// Bodies wearing equipment, composed as the map view draws them: a way to see
// how the item pictures fit over the heroes, persons and creatures.
#pragma once

#include "Canvas.h"

#include <vector>

namespace assetgen {

// The body of `bodyType` drawn with the picture `bodyImage` (an avatar's for
// the hero), then each worn item by its slot, in the game's order.
Canvas dressedFigure(int bodyType, const std::string& bodyImage, const std::vector<int>& worn);

// The heroes with each role's kit and with whole outfits, every wearable on
// a hero and a heroine, and the armed creatures, enlarged and labelled.
Canvas dressedSheet();

} // namespace assetgen
