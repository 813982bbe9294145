#pragma once
// The three ant colonies: the group at each hole and the groups of its three
// levels. The garrisons dig the levels and fill the groups afterwards.
class Game;
class Random;

void createAntColonies(Game& game, Random& rng);
