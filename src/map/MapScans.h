#pragma once
// Searches over any map: a random walkable cell for placing a creature, the
// portal of a level that leads to a given level, and the fills of the second
// layer that give ordinary cells their image variants.

#include "core/Coord.h"
#include "map/Mapbase.h"

class Random;

// A random cell a walker on foot may enter, or (-1, -1, 0) when the map has
// none. Cheap random probes first; the scan that follows is certain.
Coord findWalkableSpot(const Mapbase& map, Random& generator);

// Every cell's second value (x outer, y inner) becomes a word of the
// process-wide generator; the generator passed is never advanced (it may be
// null). The variants then differ from run to run.
void fillSecondRandom(Mapbase& map, Random* generator);
// The same fill from a generator of its own, seeded from the world seed and
// the level number, so that a load of the same world gets the same variants
// back (some rules read them) without a draw from the game's generator.
void fillSecondRandom(Mapbase& map, unsigned worldSeed, int level);
unsigned cosmeticSeed(unsigned worldSeed, int level);

// First cell, x outer and y inner, of a kind 99..159 whose second value is
// targetLevel, with z 0; (-1, -1, 0) when none.
Coord findPortalTo(const Mapbase& map, int targetLevel);
// The same over the ways up (146..158) and the ways down (129..145).
Coord findUpperPortalTo(const Mapbase& map, int targetLevel);
Coord findLowerPortalTo(const Mapbase& map, int targetLevel);

// The game's movement rule, asked from below: it moves the thing being
// placed to the offered cell when it accepts (around Game::canMoveTo) and
// answers whether it did.
class CellOffer {
public:
    virtual bool tryMoveTo(Coord cell) const = 0;

protected:
    CellOffer() = default;
    CellOffer(const CellOffer&) = default;
    CellOffer& operator=(const CellOffer&) = default;
    ~CellOffer() = default;
};

// Up to 500 random cells of level 0 (x drawn first); the first accepted ends.
void moveThingToRandomCell(const Mapbase& map, Random& generator, const CellOffer& tryMoveTo);
// Up to 700 cells centre + (randInt(2r) - r, randInt(2r) - r) on centre's
// level (x drawn first); the map is not consulted.
void moveThingToCellNear(const Mapbase& map, Random& generator, const CellOffer& tryMoveTo, Coord centre, int r);
