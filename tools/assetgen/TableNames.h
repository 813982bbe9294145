// What the game's own tables say: the image names they load, the sound file
// names and the category of each entity type. The art follows these.
#pragma once

#include "Canvas.h"
#include "Inventory.h"

#include <string>
#include <vector>

namespace assetgen {

// Every image name that the tile table and the entity type table load.
std::vector<std::string> tableImageNames();
// The base name of the file of a sound id, empty when the id has none.
std::string tableSoundName(int id);
int entityCategory(const EntityImageInfo& info);
// A picture for a name that no list describes, from its folder.
Canvas drawFallback(const std::string& path);

} // namespace assetgen
