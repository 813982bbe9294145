#pragma once
// The land of the overland: fractal blobs of plain land over the sea around
// every used region, a plain core at each region's centre, and the mountain
// massifs of the two mountain regions with the spurs they send toward
// neighbouring towns. Every blob is an island drawn on a scratch map and
// copied without its water.
#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;

// Moves p so that a square patch of size n keeps a random margin (5 to 19,
// four draws, always all four) from every edge of the map.
Coord clampPatchPosition(const Mapbase& map, Random& gen, Coord p, int n);
void paintTerrain(RegionGrid& grid, Mapbase& map, Random& gen);
// The mountain patches of massif region m that reach toward the towns
// among its eight neighbours.
void paintMassif(RegionGrid& grid, Mapbase& map, Random& gen, Coord m);
bool isColumnAll(const Mapbase& map, int x, int kind);
bool isRowAll(const Mapbase& map, int y, int kind);
