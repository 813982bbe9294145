#pragma once
// Nerauta, the sailors' town.
class Game;
class Random;

void createNerauta(Game& game, Random& rng);
