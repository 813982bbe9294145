#pragma once
// A street of the cult village: a paved lane seven cells wide down the
// middle, a colonnade in the two columns beside its centre, and a row of
// houses on each side that open onto it. Mirrored about the middle column.
#include "map/Mapbase.h"

class Random;
class SimpleMap;

// Variant 0 puts the way up at the top end of the street and the way down at
// the bottom end, any other value the reverse; a level of -1 leaves that way
// out.
void buildCultStreetLevel(SimpleMap* map, Random* rng, int variant, int upLevel, int downLevel);

// One house with its left wall at x and its top wall at y: an 8 x 4 room
// split by two half-walls, and up to three doors of two cells (top, bottom,
// left, a coin flip each). It has no right wall: the street closes it.
void drawCultHouse(Mapbase& map, Random& rng, int x, int y);
// Pillars in the last column of the map every 2 to 4 rows from row 3; drawn
// through the street's mirror they flank its middle column.
void placeStreetPillars(Mapbase& map, Random& rng);
