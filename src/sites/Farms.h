#pragma once
// Ven Farm and Riet Farm: peasants who hire more of their kind.
class Game;
class Random;

void createFarms(Game& game, Random& rng);
