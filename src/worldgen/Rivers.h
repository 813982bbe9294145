#pragma once
// The rivers: a main river along the river row from the west edge to the
// row's east end, and a tributary from each massif's centre to the river
// row. A river is a three-cell band of water along a shuffled staircase;
// roads crossing it get stone bridges, some bends a ford or a bridge.
#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;
struct OverlandContext;

// The stone bridges' variants go into ctx.variantCells; ctx.riverSteps
// counts the steps walked.
void drawRivers(RegionGrid& grid, Mapbase& map, Random& gen, OverlandContext& ctx);
void drawRiver(Mapbase& map, Random& gen, Coord from, Coord to, int kind, OverlandContext& ctx);
