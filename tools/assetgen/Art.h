// The drawing of every picture, from its name and what the game's tables say
// about it.
#pragma once

#include "Canvas.h"
#include "Inventory.h"
#include "TableNames.h"

#include <string>

namespace assetgen {

// "untergrund/gras_mit_blume02.png" -> stem "gras_mit_blume02", word
// "gras_mit_blume", number 2.
struct NameParts {
    std::string folder, stem, word;
    int number = 0;
};
NameParts splitName(const std::string& path);
bool has(const std::string& text, const char* part);

Rgba toRgba(Colour c);

// Ground textures shared by tiles and transitions (32x32, tileable).
enum class Ground { Grass, Sand, Snow, CaveFloor, UndeadFloor, Water, Lava, Dirt, Black };
Canvas groundTexture(Ground g, Rgba base, uint64_t seed);
Ground groundOfKind(unsigned kind);

Canvas drawTile(const TileImageInfo& info, const TileKindInfo* kind);
Canvas drawTransition(const TransitionSet& set, int mask);
Canvas drawEntity(const EntityImageInfo& info);
Canvas drawUi(const UiImageInfo& info);
Canvas drawProbe();

// The category of an entity picture from its folder, when the type table
// does not say (0 creatures and fixtures, as the game numbers them).
int categoryFromFolder(const std::string& path);

} // namespace assetgen
