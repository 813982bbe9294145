#pragma once
// What every interior level builder shares. A builder is a free function of a
// level map, the game's generator and a few ints (floor kind, the level the
// way up leads to, the level the way down leads to, then its own extras). It
// fills the map first, draws with the painting toolkit, tidies, writes its
// ways and finally its tags and hidden features. It keeps no state and draws
// only from the generator it is given, so a load rebuilds the same level.
//
// Failure: a builder whose ways are drawn at random may miss one. One that
// has a bool result answers false; one without a result that runs out of
// attempts marks the level map failed (markLevelFailed), which makes the
// world reject it. Single misses of the other builders stay silent in the
// builder: the site setups check every built level with hasExactWays and
// throw the world away on a mismatch.
#include <functional>
#include <string_view>
#include <vector>

#include "core/Coord.h"
#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"

// A level argument for a way that does not exist.
constexpr int noLevel = -1;

// Search values at which hidden features open. Story walls open only through
// an event (which searches with 999999).
constexpr int secretWallThreshold = 150;
constexpr int storyWallThreshold = 99999;
constexpr int storyWallThresholdLow = 99150;
inline int rubbleThreshold(Random& rng) { return 50 + int(rng.randInt(50)); }
inline int hiddenWallThreshold(Random& rng) { return 100 + int(rng.randInt(50)); }

// randInt(n) for an int bound: a bound of 1 or less (an empty range on a
// small map) gives 0 without a draw, never a wrapped unsigned bound.
inline int drawBelow(Random& rng, int n) { return n > 1 ? int(rng.randInt(unsigned(n))) : 0; }
// Random::range(a, b) for ints: an empty range gives a.
inline int drawRange(Random& rng, int a, int b) { return a + drawBelow(rng, b - a); }

// Sets the failed flag when the map is a level map (views and scratch maps
// have none).
void markLevelFailed(Mapbase& map);

// Rock at pos that turns into restoreTile once found.
void placeHiddenRock(SimpleMap& map, Coord pos, int threshold, int restoreTile);

// Writes a way of kind at pos leading to level; a level that is no level
// (noLevel among them) writes nothing, so no way ever leads nowhere.
// Answers whether the way was written.
bool putWay(Mapbase& map, Coord pos, int kind, int level);

// Maps too small for a builder's drawing (its random ranges would be empty
// or divide by zero) are not drawn: the level becomes plain rock without
// ways and a level map is marked failed. Answers true when the map was
// refused; the builder then returns at once.
bool refuseSmallMap(Mapbase& map, unsigned minWidth, unsigned minHeight);

// True when the level holds exactly one way to each of targets (order free)
// and no other portal cell (wayTargetsOf in map/LevelWays.h lists them).
bool hasExactWays(const Mapbase& map, std::vector<int> targets);

// Text templates: one character per cell. Every cell of the cols x rowCount
// block, x outer and y inner, lands at offset + (x, y); it first takes the
// floor kind, then the legend paints what its character says. Rows shorter
// than cols (and missing rows) read as blanks. The legend is each builder's
// own per-call callback (same floor), not a stored hook.
using TemplateLegend = std::function<void(SimpleMap& map, Random& rng, Coord cell, char c)>;
void paintTextTemplate(SimpleMap& map, Random& rng, const std::vector<std::string_view>& rows, Coord offset, int cols,
                       int rowCount, int floorKind, const TemplateLegend& legend);
