#pragma once
// The entry of the world generator and the driver of the overland: level 0
// becomes a 512 x 512 map drawn step by step from the session's generator
// (the region plan, land, roads, rivers, the landmass test, climate bands,
// vegetation, the sites and the town stamps, the hidden valley), so that one
// seed always rebuilds the same world.
#include "core/Coord.h"
#include "worldgen/OverlandContext.h"

class MetaMap2;
class Random;
class SimpleMap;
struct RegionGrid;

constexpr int overlandSize = 512;

// Level 0 of the world becomes a fresh 512 x 512 map with the overland
// drawn on it; the result of generateOverland.
bool generateWorld(RegionGrid& grid, MetaMap2& world, Random& gen, OverlandContext& ctx);
// Draws the whole overland into map and fills the grid; false when a step
// failed (ctx.failure says which first). Image variants come from a
// generator seeded with ctx.worldSeed, never from gen.
bool generateOverland(RegionGrid& grid, SimpleMap& map, Random& gen, OverlandContext& ctx);
// Every site slot 0..31 but 29 and the anchors the builders need hold a
// position.
bool checkWorldSites(const RegionGrid& grid);
// Carves the clearing with its two cave mouths into the first massif;
// false (nothing carved, the anchor (-1, -1, 0)) when no block qualifies.
bool carveHiddenValley(RegionGrid& grid, SimpleMap& map);
// True when a start glade was found and no other site's stamp lies on its
// square.
bool startGladeClear(const RegionGrid& grid);
// The cell the hero starts on: start glade + (6, 12).
Coord heroStartCell(const RegionGrid& grid);
// The start sequence's tests of a generated world: the world's failed flag,
// plain land under the hero's start cell, and checkWorldSites. The first
// that fails goes into ctx.
bool acceptOverlandWorld(const RegionGrid& grid, const MetaMap2& world, OverlandContext& ctx);
// Keeps why the overland was refused with the world, for the tools that
// count the attempts, unless the world holds a reason already.
void recordWorldFailure(MetaMap2& world, const OverlandContext& ctx);
