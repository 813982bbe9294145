#pragma once
// The hero's starting area: the glade's obelisk group and the town Aureyn.
class Game;
class Random;

void createStartGladeAndAureyn(Game& game, Random& rng);
