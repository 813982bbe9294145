#pragma once
// Monain, the mining town, and its mine: two short cave routes from the
// town and from the mine mouth down to the mine itself (level 42), sized by
// how far apart the two entrances lie, and four cave levels below it that
// end at the iron ore.
#include "core/Coord.h"

class Game;
class Random;

// The mine's size and what it holds, from the town's and the mouth's
// anchors: each side the distance along it, clamped (width 31 to 101,
// height 31 to 111) and made odd.
struct MonainMine {
    unsigned width = 0;
    unsigned height = 0;
    unsigned wealth = 0;   // 17 for every cell, at most 90000
    int capacity = 0;      // half the sides' sum, 10 to 25
    int treasures = 0;     // three for every 1300 cells, at least six
};
MonainMine monainMineOf(Coord town, Coord mouth);

void createMonain(Game& game, Random& rng);
