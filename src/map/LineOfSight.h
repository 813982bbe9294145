#pragma once
// Whether one cell sees another on the same level within eight cells in
// each axis, walking a precomputed ray from the target back to the viewer.
#include "core/Coord.h"

class Mapbase;

bool hasLineOfSight(const Mapbase& map, Coord from, Coord to, bool includeTarget);

// The ray of offset (dx, dy), dx and dy in -8..8, in table coordinates with
// the viewer at (8, 8); entry i of 8.
Coord losRayCell(int dx, int dy, int i);
