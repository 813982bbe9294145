#pragma once
// Iseril, the village on the ice.
class Game;
class Random;

void createIseril(Game& game, Random& rng);
