#pragma once
// The ruins, the obelisk quest's second site: two caves and a tunnel below
// the ruins' stairs on the overland (levels 58 to 60), then the hall of the
// gem puzzle (61), a level of rooms with the golems (62) and the obelisk's
// level (63).
#include "sites/SiteBuild.h"

#include <vector>

class Game;
class Random;

// The site's levels in build order, as its builder runs them.
std::vector<LevelRow> ruinsLevels();

// The two gems of the hall puzzle, 0 to 5, as the hall level stores them in
// the second values of its cells (1, 0) and (2, 0); the builder makes them
// differ.
struct RuinsGems {
    int first = 0;
    int second = 0;
};
RuinsGems readRuinsGems(const SimpleMap& hall);

void placeRuins(Game& game, Random& rng);
