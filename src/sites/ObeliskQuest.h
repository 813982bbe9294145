#pragma once
// The five sites of the obelisk quest, built in one start step. They share
// the game's generator, so their order is part of what a seed's world is:
// the same seed gives the same five sites only in this order.
#include <string>
#include <vector>

class Game;
class Random;

struct ObeliskQuestStep {
    const char* name;
    void (*build)(Game& game, Random& rng);
};

// The steps in their fixed order: the fairies and the teacher, the ruins,
// the hole, the snake cave, the cavern.
const std::vector<ObeliskQuestStep>& obeliskQuestSteps();

// Runs the steps in order.
void placeObeliskQuestSites(Game& game, Random& rng);

// Every site's obelisk is a member on spawn tag 2 of its level. A level
// whose tag-2 cells are none of them walkable (its builder's tidying cut
// the hall away) would put the obelisk anywhere, so it refuses the world
// attempt; true when the level has such a cell or was never stored.
bool requireObeliskCell(Game& game, int level, const std::string& site);
