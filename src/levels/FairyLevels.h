#pragma once
// The fairies' two levels: a grass island with the fairy castle and a fairy
// ring back to the overland, and the castle's symmetric interior.
#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"

// The first int is not read.
void buildFairyIslandLevel(Mapbase* map, Random* rng, int unused, int castleLevel, int ringLevel);
// The first int is not read; no draws.
void buildFairyCastleLevel(SimpleMap* map, Random* rng, int unused, int wayOutLevel);
// Turns some grass (kind 4) whose four neighbours are grass into trees.
void scatterTrees(Mapbase& map, Random& rng);
