#pragma once
// The first obelisk's deeper levels: a cave of small chambers repeated into
// four quarters, and concentric rings of rock with openings near their
// corners. Ways as styled kinds: 104 up, 105 down.
#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"

// Redrawn until the middle column holds floor, at most 550 times; then the
// level is marked failed.
void buildMirroredCaveLevel(Mapbase* map, Random* rng, int upLevel, int downLevel);
void buildRingMazeLevel(SimpleMap* map, Random* rng, int upLevel);
