#pragma once
// Relem, the Council's city: the city on the overland, and its hall (level
// 57) with the court of the six advisors and the townsfolk who wait there
// for the city to fall.
class Game;
class Random;

void createRelem(Game& game, Random& rng);
