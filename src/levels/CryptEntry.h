#pragma once
// The first level below the crypt: a hall round a cross-shaped vault of four
// chambers. Three get an opening that is hidden again behind a searchable
// wall; the fourth is sealed and cut away. Two of the three hold the ways
// down to the two lower levels, chosen at random; the third a spawn spot.
class Random;
class SimpleMap;

void buildCryptEntryLevel(SimpleMap* map, Random* rng, int upLevel, int firstDownLevel, int secondDownLevel,
                          int floorKind);
