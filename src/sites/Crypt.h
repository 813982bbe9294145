#pragma once
// The crypt below its overland entrance: five levels (the entry hall, a side
// vault, two corridor levels and the fire demon's lava chamber) and their
// six groups, the remains at the entrance among them.
class Game;
class Random;

void createCrypt(Game& game, Random& rng);
