#pragma once
// The sabertooths' lair: one wide cave of chambers round two lakes below
// its overland entrance, a pack at the entrance and the lair's own pack.
class Game;
class Random;

void createSabertoothLair(Game& game, Random& rng);
