#pragma once
// Putting the cells that link levels into a freshly drawn level: the generic
// up stair (147) and down stair (130), portals, whose second value is the
// level they lead to, plus rock blockers across corridors and the anchor
// points of sites near the overland map's top or bottom edge. Draw counts
// and orders are fixed, as everywhere in the painting toolkit.
//
// A target of -1 means "no such link". A way always leads to a real level:
// targets other than -1 outside 0..156 make an operation fail at once,
// without drawing or writing.
#include "core/Coord.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"

class Mapbase;
class Random;
class SimpleMap;

float mapDiagonal(const Mapbase& map);
// (c.x - 1, c.y - 1), c and (c.x + 1, c.y + 1) on c's level.
bool isMainDiagonalAll(const Mapbase& map, Coord c, int kind);
// An up and a down stair on floor cells, each on a clear 3 x 3 floor patch,
// at least max(diagonal / 5, 4) apart. False after 100 failed tries for
// either; an up stair already placed stays.
bool placeStairs(Mapbase& map, Random& gen, int floorKind, int upTarget, int downTarget);
// An up stair, a down stair and a second up stair drawn from a coin-thinned
// sample of floor cells. The first stair's draw is always made; with a
// first target of -1 nothing is written for it.
bool placeStairsFromSamples(Mapbase& map, Random& gen, int floorKind, int firstTarget, int secondTarget,
                            int thirdTarget);
// One portal cell on a floor cell whose main diagonal is floor.
bool placePortal(Mapbase& map, Random& gen, int floorKind, int portalKind, int target);
// Rock objects closing one-cell corridors, which play restores later. A count
// of 0 means (width + height) / 2 attempts.
void placeCorridorBlockers(SimpleMap& level, Random& gen, int floorKind, unsigned count);
// A plain cell 20 to 94 rows in from the top edge (side -1: the bottom
// edge); edge becomes the cell 20 rows nearer to that edge.
Coord randomPlainNearEdge(const Mapbase& map, Random& gen, int side, Coord& edge);
// Paints kind over the plain cells (kind 4) of columns that spread left and
// right from column x: each column runs from the top edge (side -1: the
// bottom edge) for base + 25 + rand(50) rows; from column to column the
// length shrinks by rand(6) rows, and a side stops at the first column that
// paints nothing. Answers the number of cells painted.
unsigned growEdgeColumns(Mapbase& map, Random& gen, int x, int side, int base, int kind);
