#pragma once
// The cavern, the obelisk quest's fifth site: two mosaic caves below the
// cavern mouth (levels 87, 88), a cave of broken rings (89) from which the
// room mazes lead down to the obelisk (90 to 92) and an extra way leads to
// the cave with the hidden treasure chamber (93) and the lava lake of the
// hydras (94).
#include "sites/SiteBuild.h"

#include <vector>

class Game;
class Random;

// The site's levels in build order, as its builder runs them.
std::vector<LevelRow> cavernLevels();

void placeCavern(Game& game, Random& rng);
