#pragma once
// Arrames, the witch Antare's town, and the three cave levels of its mine
// (47 to 49), bats and treasure below.
class Game;
class Random;

void createArrames(Game& game, Random& rng);
