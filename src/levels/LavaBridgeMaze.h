#pragma once
// The lava-bridge maze of the cult halls: a lattice of stone posts in lava,
// every bridge between two posts hidden, painted from a fixed template. The
// posts of a few fixed routes carry a turn mask in their second value that
// tells the game which bridges to show when the hero steps onto the post
// from a given side (Game::switchFloor): one route is written whole, from
// an edge post beside solid ground to the way down on the left edge; four
// decoys are written only in part and stop before the last columns.
#include <array>
#include <string_view>
#include <vector>

#include "core/Coord.h"

class Random;
class SimpleMap;

// The template, 40 columns by 26 rows, painted with its top-left corner at
// (1, 1). '#' and '*' (a post) are the floor kind, blanks and '.' lava;
// '+' and '-' are the left and right halves of a horizontal bridge, '!' and
// '|' the upper and lower halves of a vertical one, each a lava cell hiding
// the bridge; 'U' the way up and 'D' the way down.
extern const std::array<std::string_view, 26> lavaMazeTemplate;
// The six routes, post by post in map cells; neighbouring posts lie 3 apart
// along one axis.
extern const std::array<std::vector<Coord>, 6> lavaMazePaths;

// Sides and arrival directions of the turn masks: 0 up, 1 right, 2 down,
// 3 left. Bit 4 * a + s of a post's mask shows the bridge on side s when the
// hero arrives moving in direction a.
constexpr int lavaMazeBit(int arrival, int side) { return 4 * arrival + side; }

void buildLavaBridgeMaze(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel);

// Adds one route's bits to the masks of its posts: on each post but the
// last, the bridge on towards the next post for a walker arriving along the
// route, and the bridge it came by for one walking the route backwards. A
// decoy stops at column 6 or, before each post, on a chance of 5 in 100 (its
// only draws).
void writeLavaMazeRoute(SimpleMap& map, Random& rng, const std::vector<Coord>& route, bool decoy);
