#pragma once
// The painting toolkit: free functions that the world generator and the level
// builders draw every map with, through any Mapbase (a level, the world, a
// scratch grid or a view). A loaded game regenerates its world from the seed
// by repeating these calls, so each operation's draws and the order of its
// writes are fixed: later reads of one operation see its earlier writes.
//
// Conventions: kinds are ints stored in a cell's first value; cells are
// (x, y, 0) unless an operation says it keeps a Coord's z; "every cell"
// loops run x outer, y inner, re-reading the extents at each test; reads
// outside answer 0 and writes outside are dropped by the map itself.
#include <vector>

#include "core/Coord.h"
#include "core/Random.h"
#include "map/Mapbase.h"

// The answer of a search that found nothing.
constexpr Coord noPosition() { return Coord(-1, -1, 0); }

// True for the level numbers a stair, portal or gate may lead to.
constexpr bool isLevelTarget(int target) { return target >= 0 && target <= 156; }

// --- Shapes (no draws) ---------------------------------------------------

// Inclusive rectangle, skipping cells the map says are outside.
void fillRect(Mapbase& map, int x1, int y1, int x2, int y2, int kind);
// As fillRect from a to b, without the inside test.
void fillRectUnchecked(Mapbase& map, Coord a, Coord b, int kind);
// Top and bottom rows, then left and right columns; corners written twice.
void drawRectOutline(Mapbase& map, int x1, int y1, int x2, int y2, int kind);
void fillRectWithOutline(Mapbase& map, Coord a, Coord b, int fillKind, int outlineKind);
void fill3x3(Mapbase& map, Coord c, int kind);
// A size x size square pulled back inside when it overhangs the far edge
// (one cell further than needed: worlds depend on it).
void fillSquareClamped(Mapbase& map, int x, int y, int size, int kind);
// A run left of c and a run upward from its left end.
void drawLShape(Mapbase& map, Coord c, int w, int h, int kind);
// Along row y1 from x1 to x2, then along column x2 from y1 to y2.
void drawLCorridor(Mapbase& map, int x1, int y1, int x2, int y2, int kind);
void drawMapBorder(Mapbase& map, int kind);
// A 3 x 2 castle on c's level whose gate leads to level target; a target
// that is no level (outside 0..156) stamps nothing.
void stampCastle(Mapbase& map, Coord c, int target);
void replaceTile(Mapbase& map, int from, int to);
void fillSecond(Mapbase& map, int value);
// Every cell of src to dst at offset (destination level offset.z).
void copyMap(const Mapbase& src, Mapbase& dst, Coord offset);
// As copyMap, leaving out src cells holding skip.
void copyMapExcept(const Mapbase& src, Mapbase& dst, int skip, Coord offset);
// Ends exclusive.
void replaceTileInRect(Mapbase& map, Coord a, Coord b, int from, int to);
// Every dst cell takes src's cell at its position divided by scale, unless
// that holds skip. A scale below 1 copies nothing.
void copyMapScaledExcept(const Mapbase& src, Mapbase& dst, int skip, Coord offset, int scale);

// --- Counts and tests (no draws, no writes) --------------------------------

int countTile(const Mapbase& map, int kind);
// Kinds above 98: portals, stairs and entrances.
int countPortalCells(const Mapbase& map);
// Over the 3 x 3 cells around c on c's level, c included.
int countNeighboursOfTile(const Mapbase& map, Coord c, int kind);
Coord findFirstTile(const Mapbase& map, int kind);
// Walks from start by step, as many tries as the map is high.
Coord findTileAlongRay(const Mapbase& map, Coord start, Coord step, int kind);
// pos.x <= x < pos.x + size.x and likewise y, on level pos.z.
bool isRectAll(const Mapbase& map, Coord pos, Coord size, int kind);
bool is3x3All(const Mapbase& map, Coord c, int kind);
bool hasNeighbourNotIn(const Mapbase& map, Coord c, const std::vector<int>& kinds);
bool hasNeighbourOf(const Mapbase& map, Coord c, int kind);
bool hasNeighbourOfExcept(const Mapbase& map, Coord c, int kind, Coord except);
// c + directionSteps[code] for the codes in list order; with deep set each
// such neighbour is tried once more with the same list.
bool hasNeighbourInDirections(const Mapbase& map, Coord c, int kind, const std::vector<int>& codes);
bool hasNeighbourInDirections(const Mapbase& map, Coord c, int kind, const std::vector<int>& codes, bool deep);
// The corner, edge middle or far point of a w x h grid of halves nearest
// to p, the centre left out; a later point wins a tie.
Coord nearestBorderAnchor(int w, int h, Coord p);

// --- Random cells ----------------------------------------------------------

// x = randInt(width), then y = randInt(height).
Coord randomCell(const Mapbase& map, Random& gen);
Coord randomCellWithMargin(const Mapbase& map, Random& gen, int margin);
// 50 random probes, then four scans from a random start in random
// directions: 104 draws at most, and a cell whenever one holds kind.
Coord randomCellOfTile(const Mapbase& map, Random& gen, int kind);
// The same search for a cell (x, y, 0) that passes test(x, y): the draws
// are those of randomCellOfTile whatever the test.
template <class CellTest> Coord randomCellWhere(const Mapbase& map, Random& gen, CellTest test)
{
    for (int i = 0; i < 50; ++i) {
        Coord c = randomCell(map, gen);
        if (test(c.x, c.y)) return c;
    }
    // Four passes from one start, in all four pairs of directions beginning
    // with a random one; each pass goes on row by row from the edge its rows
    // start at, so together they visit every cell.
    Coord s = randomCell(map, gen);
    int dx = 1, dy = 1;
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 0) {
            if (gen.coinFlip()) dx = -1;
            if (gen.coinFlip()) dy = -1;
        } else if (pass == 2) {
            dy = -dy;
        } else {
            dx = -dx;
        }
        int cx = s.x, cy = s.y;
        const int w = int(map.width());
        do {
            do {
                if (test(cx, cy)) return Coord(cx, cy, 0);
                cx += dx;
            } while (map.isInside(cx, cy, 0));
            cy += dy;
            cx -= w * dx;
        } while (map.isInside(cx, cy, 0));
    }
    return noPosition();
}
