#pragma once
// Small caves whose rooms sit around the map's centre: one ragged round
// room, a round room over a hall, two round rooms side by side, and two open
// floors for testing.
#include "core/Random.h"
#include "map/Mapbase.h"

// True when the ways were placed within the 35 attempts.
bool buildRoundCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
void buildRoundHallCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
// swapSides not 0 puts the way up in the right room.
void buildTwinCave(Mapbase* map, Random* rng, int floorKind, int swapSides, int upLevel, int downLevel);
void buildOpenTestLevel(Mapbase* map, Random* rng, int upLevel, int downLevel);
void buildOpenTestLevel2(Mapbase* map, Random* rng, int firstUpLevel, int secondUpLevel, int downLevel);
