#pragma once
// The lair's lowest level: passages above an underground lake, painted from
// a fixed template; only the hidden wall's threshold is drawn.
#include "core/Random.h"
#include "map/SimpleMap.h"

void buildLakeCaveLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel);
