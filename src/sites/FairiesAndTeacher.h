#pragma once
// The first site of the obelisk quest, both reached from the start glade:
// the fairies' island with their castle (levels 36, 37), and the teacher's
// house (level 30) with the dungeon below its mirror that ends at the first
// obelisk (levels 31 to 35).
#include "sites/SiteBuild.h"

#include <vector>

class Game;
class Random;

// The site's levels in build order, as its builder runs them.
std::vector<LevelRow> fairiesAndTeacherLevels();
void placeFairiesAndTeacher(Game& game, Random& rng);
