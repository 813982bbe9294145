#pragma once
// The hole, the obelisk quest's third site: three caves below the cave mouth
// on the overland (levels 64 to 66), two rooms sealed apart (67), the spiral
// maze (68), twin caves (69) and the hall of the treasure and the obelisk
// (70), whose guards wake on the way back once the treasure is touched.
#include "sites/SiteBuild.h"

#include <vector>

class Game;
class Random;

// The site's levels in build order, as its builder runs them.
std::vector<LevelRow> holeLevels();

void placeHole(Game& game, Random& rng);
