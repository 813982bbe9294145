#pragma once
// A cave of wobbly tunnels fanning from the top and left edges past the
// centre, with the way up in the top-left corner, the way down in the
// bottom-right one, and an optional second way down between them.
class Mapbase;
class Random;

// Tries at finding a floor cell for the second way down.
constexpr int fanTunnelSecondWayTries = 100;

// The way up is at (2, 2), the way down at (w - 3, h - 3); a second down
// level of -1 means none.
void buildFanTunnelCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel, int secondDownLevel);
