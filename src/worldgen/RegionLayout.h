#pragma once
// The plan of the overland on the 8 x 8 region grid, before a cell is drawn:
// the two mountain regions and the river row between them, the five towns,
// the three road routes and the regions they cross, the land grown out of
// the used regions, and where inside its region each town's centre lies.
#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;

// Region kinds.
namespace region {
constexpr int sea = 0;
constexpr int massifA = 1;
constexpr int massifB = 2;
constexpr int river = 3;
constexpr int seaRoad = 4;
constexpr int riverRoad = 5;
constexpr int junction = 6;
constexpr int land = 7;
constexpr int arrames = 9;
constexpr int monain = 10;
constexpr int kathires = 11;
constexpr int relem = 12;
constexpr int aureyn = 13;
}  // namespace region

// Massifs, river row and the five towns' regions. The map is not touched.
void layoutRegions(RegionGrid& grid, Mapbase& map, Random& gen);
// Main, detour and Aureyn routes, and the regions they cross; no draws. A
// detour blocked on all three sides sets the grid's failed flag.
void planRoadRoutes(RegionGrid& grid, Mapbase& map, Random& gen);
// Land (kind 7) grown north, south and east out of the used regions.
void growRegions(RegionGrid& grid, Random& gen);
// The town region's centre, drawn when unset and pushed toward the
// mountains (else the river row) among its eight neighbours.
Coord placeRegionCentre(RegionGrid& grid, Random& gen, Coord town);
