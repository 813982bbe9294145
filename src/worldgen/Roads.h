#pragma once
// The three road routes of the region plan become roads: a line of road
// cells in a band of plain land whose width wobbles, so that a road over
// the sea builds its own causeway. All writes go through one
// map::MapDecorator_RandSurround brush whose remembered centres the caller
// flushes as road at the end.
#include <vector>

#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;

// Adds the route's edges (both directions) and turns regions where more
// than two roads meet into junctions. A region twice in a row sets the
// grid's failed flag.
void addRoadEdges(RegionGrid& grid, const std::vector<Coord>& route);
// Centres of the road regions, sea regions pulled toward their neighbours,
// one corridor per edge.
void drawRoads(RegionGrid& grid, Mapbase& brush, Random& gen);
// The short arms inside each region where roads meet.
void drawRoadJunctions(RegionGrid& grid, Mapbase& brush);
// Region a's centre cell moved toward neighbour b: 8 cells at a junction,
// 3 on the river row, 5 in a town (exit only), else 0.
Coord roadExitPoint(const RegionGrid& grid, Coord a, Coord b);
Coord roadEntryPoint(const RegionGrid& grid, Coord a, Coord b);
