#pragma once
// The mage tower's floors: lower floors with a central room and four stepped
// arms, middle floors of one square room, and an open top floor broken by
// wall brackets. Stairs are written as styled kinds: 117 up the tower, 116 down.
#include "core/Coord.h"
#include "core/Random.h"
#include "map/Mapbase.h"

void buildTowerTopFloor(Mapbase* map, Random* rng, int floorKind, int levelBelow);
// No draws.
void buildTowerMiddleFloor(Mapbase* map, Random* rng, int side, int levelAbove, int levelBelow, int floorKind);
void buildTowerLowerFloor(Mapbase* map, Random* rng, int side, int levelAbove, int levelBelow);

// A bracket of rock columns at x .. x + 2 around row y, and a column of kind
// at x + 3.
void drawWallArc(Mapbase& map, Coord at, int s, int kind);
