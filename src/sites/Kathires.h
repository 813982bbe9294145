#pragma once
// Kathires, a town of beggars and refugees.
class Game;
class Random;

void createKathires(Game& game, Random& rng);
