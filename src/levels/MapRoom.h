#pragma once
// The map room below the snake cave: a hall whose floor holds a 10 x 10
// mini-map of the overland, with one marker cell for each of five sites and
// one for a decoy, plus a closet behind a secret wall, a side room behind a
// door that only a story event opens, and the way up.
#include "core/Coord.h"

class Random;
class SimpleMap;

// The grid's cell (0, 0) on the level.
constexpr Coord mapRoomGridOrigin() { return Coord(13, 3, 0); }
// Tries at finding five distinct marker cells before the level fails.
constexpr int mapRoomMarkerAttempts = 300;

// The grid cell standing for an overland position: on attempt t > 0 the
// position first moves 1 to t + 2 cells toward smaller x, then y (two
// draws), so two sites that share a block can come apart.
Coord markerCellFor(Random& gen, Coord position, int attempt, int divisor);

// Tags 13 ruins, 14 hole, 15 snake cave, 16 cavern, 17 decoy, 18 relem on
// the marker cells; cells (0, 0) and (1, 0) keep the snake cave marker's
// level x and y as second values. Fails the map when no attempt places the
// five sites on distinct cells. The down level and the start glade are not read.
void buildMapRoomLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel, Coord startGlade,
                       Coord ruins, Coord hole, Coord snakeCave, Coord cavern, Coord relem);
