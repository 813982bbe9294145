#pragma once
// The hole's deepest level but one: a square spiral winding in from the
// south-east to a central room with the way down, shortcuts cut by a random
// walk, and the way up in a room below. Absolute cells of a 45 x 45 map.
#include "core/Random.h"
#include "map/SimpleMap.h"

// True when the level was drawn; after 50 attempts in which the tidying cut
// a way's cell off, the level is marked failed and the answer is false.
bool buildSpiralMazeLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel);
