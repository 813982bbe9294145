#pragma once
// Levels of the hole: a star of wobbly tunnels from three or four edges, two
// rooms sealed apart by a door that only a story event opens, and a hall
// with L-shaped arms repeated into four quarters.
#include "core/Random.h"
#include "map/SimpleMap.h"

void buildStarCaveLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel);
// No draws.
void buildSealedRoomsLevel(SimpleMap* map, Random* rng, int eastFloorKind, int westFloorKind, int upLevel,
                           int downLevel);
void buildMirroredArmsLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel);
