#pragma once
// The mine below a town: branching tunnels grown from two points, a lake
// hall across the middle, rubble in the corridors and three ways.
#include "core/Random.h"
#include "map/SimpleMap.h"

// True when all three ways were placed; without them the rubble and the
// shores are left out.
bool buildMineLevel(SimpleMap* map, Random* rng, int floorKind, int firstUpLevel, int secondUpLevel, int downLevel);
