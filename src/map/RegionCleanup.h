#pragma once
// Tidying a drawn level: keep the main connected area of a floor kind and
// turn the rest to rock, test that an area spans the map, trim cells that
// stand alone, outline areas. They work in place, so their neighbour orders
// decide the result; none draws random numbers.
#include <vector>

#include "core/Coord.h"
#include "map/TileKindIds.h"

class Mapbase;
class Random;

// Depth-first fill of the 4-connected area of kind around (x, y), setting
// it to mark. out gets every popped cell, repeats included (a cell pushed
// twice before being marked is listed twice); the start cell is listed
// whatever it holds.
void floodFill(Mapbase& map, int x, int y, int kind, int mark, std::vector<Coord>& out);
// Keeps the first area of kind (x outer) whose listed length reaches a
// quarter of kind's cells, else the longest; the rest of kind becomes rock,
// and with keepOtherKinds false every other cell too.
void keepMainRegion(Mapbase& map, int kind, bool keepOtherKinds);
bool keepMainRegionSpanning(Mapbase& map, Random& gen, int kind);
// kind in row 0, the last row, column 0 and the last column.
bool touchesAllEdges(const Mapbase& map, int kind);
// A cell with no 4-neighbour of its kind takes the kind of the cell above.
void removeLonelyCells(Mapbase& map);
// A cell with fewer than two 4-neighbours of its kind takes the kind of the
// cell above; cells of skipKind stay.
void removeLonelyCellsOf(Mapbase& map, Random& gen, int skipKind);
void removeLonelyCellsExcept(Mapbase& map, const std::vector<int>& skipKinds);
// Every cell around an area of a that is not a becomes b.
void surroundTile(Mapbase& map, int a, int b);
