#pragma once
// The mage's house in the start glade: a hall with four furnished rooms and
// two alcoves, a magic mirror down to the obelisk levels and the way out.
// Fixed cells of a 33 x 33 map; no draws.
#include "core/Random.h"
#include "map/SimpleMap.h"

void buildMageHouseLevel(SimpleMap* map, Random* rng, int upLevel, int downLevel);
