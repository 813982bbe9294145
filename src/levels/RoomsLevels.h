#pragma once
// Levels of small rooms scattered round a central hall, each sending straight
// corridors out; what the corridors join becomes the level. Both builders
// redraw until the ways can be placed, at most 15 times.
#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"

// True when both ways were placed; after 15 failed attempts it says so on
// standard error and answers false.
bool buildRoomsLevel(SimpleMap* map, Random* rng, int floorKind, int roomCount, int upLevel, int downLevel);
// Drawn through a mirror inside the outermost ring; a spawn spot (tag 2) on
// the middle column. After 15 failed attempts the level is marked failed.
void buildMirroredRoomsLevel(SimpleMap* map, Random* rng, int floorKind, int roomCount, int upLevel, int downLevel,
                             bool mirrorX, bool mirrorY);
// The hall and the rooms with their corridors, on any map or view.
void carveRandomRooms(Mapbase* map, Random* rng, int floorKind, int roomCount);
