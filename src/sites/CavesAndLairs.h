#pragma once
// The crypt, then the beasts' lairs and caves below their overland
// entrances, one file each in this order: the sabertooths' lair, the
// wolves' caves, the cave, the lair and the ice lair. What several of them
// share stands in CaveCommon.h.

class Game;
class Random;

// The whole step, in the order above.
void createCavesAndLairs(Game& game, Random& rng);
