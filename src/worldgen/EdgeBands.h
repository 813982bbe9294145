#pragma once
// The climate bands: desert grows into the land from the top edge of the
// map and ice from the bottom edge, column by column east and west of a
// random start column, over plain land only, stopping a few cells short of
// the first obstacle in each column.
#include <vector>

#include "core/Coord.h"

class Mapbase;
class Random;
struct RegionGrid;
struct VariantCell;

// False when no start cell was found (nothing painted).
bool addIceFields(RegionGrid& grid, Mapbase& map, Random& gen, std::vector<VariantCell>& variants);
bool addDesert(RegionGrid& grid, Mapbase& map, Random& gen, std::vector<VariantCell>& variants);
// 550 columns from start's column toward dx, from the bottom edge when
// dy < 0, else from the top edge; depth at most maxDepth, which wanders.
void paintEdgeBand(Mapbase& map, Random& gen, Coord start, int kind, int dx, int dy, int maxDepth,
                   std::vector<VariantCell>& variants);
