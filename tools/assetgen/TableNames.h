// What the game's own tables say: the images the tile table and the entity
// type table load, and for each what the art follows (a tile's kind, colour
// and flags; an entity's type, name and category).
#pragma once

#include "Canvas.h"
#include "Inventory.h"

#include <string>
#include <vector>

namespace assetgen {

// The tile kinds as the tile table registers them.
const std::vector<TileKindInfo>& tileKinds();
const TileKindInfo* findTileKind(unsigned kind);
// Ground and object pictures of the tile table, each with the first kind
// (lowest number) that uses it.
const std::vector<TileImageInfo>& tileImages();
// The transition sets of the table, and the masks each has a picture for.
const std::vector<TransitionSet>& transitionSets();
const std::vector<int>& transitionMasks();
// Every picture of the entity type table, with its type.
const std::vector<EntityImageInfo>& entityImages();

// The main image of a type (what the game draws for a worn item), empty for
// an id the table does not register.
std::string typeMainImage(int typeId);

// Every image name that the two tables load, each once.
std::vector<std::string> tableImageNames();

// A picture for a name that no list describes, from its folder.
Canvas drawFallback(const std::string& path);

} // namespace assetgen
