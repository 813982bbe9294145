#pragma once
// The overland search of the sites that are not stamped (a totem in the
// desert, a band's camp): up to tries cells of kind drawn on level 0 with
// randomCellOfTile, stopping at the first that lies at least radius from
// every entry of RegionGrid::usedPositions (an entry at exactly radius is not
// near). When no try succeeds, the cell of the last try is used. The cell is
// not added to the used positions.
#include "core/Coord.h"

class Game;
class Random;

Coord searchOverland(const Game& game, Random& rng, int kind, float radius, int tries);
