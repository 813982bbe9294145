#pragma once
// The snake cave, the obelisk quest's fourth site: passages and small round
// caves down from the cave mouth (levels 71 to 78), then three ways on: the
// round hall and the underworld town in its lake (80, 81), the map room with
// the obelisk behind its sealed door (79), and the caves down to the wyrms'
// lake (82 to 85).
#include "sites/SiteBuild.h"

#include <vector>

class Game;
class Random;

// The site's levels in build order, as its builder runs them.
std::vector<LevelRow> snakeCaveLevels();

void placeSnakeCave(Game& game, Random& rng);
