#pragma once
// The overland's two searches for land: one large connected walkable body
// (every walkable cell outside it is drowned), and the start glade's
// all-plain square east of Aureyn.
#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;

// A fill from a random plain cell must count more than 80000 takes (ten
// tries); then every walkable cell it did not reach becomes water. False
// when no try was large enough: the kinds are left as they were.
bool connectLandmass(RegionGrid& grid, Mapbase& map, Random& gen);
// The first corner p + (7 + a, b), a outer, b inner, both 0..14, of a
// 15 x 15 square of plain land; (-1, -1, 0) when none.
Coord findPlainSquare(const Mapbase& map, Coord p);
