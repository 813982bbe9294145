#pragma once
// The two fixed levels below the mage's house: a chamber of spawn spots with
// the way down behind a secret wall, and a hall crossed through two secret
// walls. Painted from text templates at offset (1, 1); no draws.
#include "core/Random.h"
#include "map/SimpleMap.h"

void paintTemplateMap(SimpleMap* map, Random* rng, int upLevel, int downLevel);
void paintTemplateMap2(SimpleMap* map, Random* rng, int upLevel, int downLevel);
