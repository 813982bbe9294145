#pragma once
// Asilea, the Amazons' town, and the war band that starts from it.
class Game;
class Random;

void createAmazons(Game& game, Random& rng);
