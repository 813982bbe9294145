#pragma once
// The cultists' home below their overland stamp: the temple entrance, four
// streets, the halls' hub, two caves, the lava-bridge maze, a round cave and
// the deepest shrine (levels 1 to 11), and the cult's groups: the three
// armies that march out of the village (272 to 274), the village and the
// groups of the halls and caves (11 to 22).
class Game;
class Random;

void placeCultists(Game& game, Random& rng);

// The two halves of placeCultists, in its order: the levels, then the groups.
void buildCultistLevels(Game& game, Random& rng);
void addCultistGroups(Game& game, Random& rng);
