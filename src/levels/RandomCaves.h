#pragma once
// Natural caves of random shape: tunnels between random points, chains of
// organic or diamond-shaped chambers, chambers spent from a size budget
// around two lakes, and corridors of shuffled unit steps. Ways by the stair
// placer; maps below a builder's minimum are refused (see LevelBuilder.h).
#include "core/Coord.h"
#include "core/Random.h"
#include "map/Mapbase.h"

void buildTunnelCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
// True when both ways were placed.
bool buildBlobCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
void buildDiamondCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
void buildBlobChainCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
void buildCorridorCave(Mapbase* map, Random* rng, int floorKind, int wallKind, int upLevel, int downLevel);

// One diamond chamber hanging from its top cell; the first row is 3 cells wide.
void drawDiamond(Mapbase& map, Coord top, int halfWidth, int height, int kind);
