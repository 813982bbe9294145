#pragma once
// The cave: two caves of the site's generator round a flooded corridor cave
// between them, with bats by the entrance and, deeper down, one of five
// peoples drawn for the world with their treasure (and, for some, their
// traps and chests).
class Game;
class Random;

void createCave(Game& game, Random& rng);

// Who holds the cave's deeper levels, drawn once a world (randInt(5)).
struct CaveMonsters {
    int beastA = 0;
    int beastB = 0;
    int faction = 0;
    int treasure = 0;  // on the deepest level
    bool trapsAndChests = false;
};
inline constexpr unsigned caveMonsterChoices = 5;
const CaveMonsters& caveMonsters(unsigned choice);
