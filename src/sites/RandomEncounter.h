#pragma once
// The random encounter: one goblin that roams near the hero.
class Game;
class Random;

void createRandomEncounter(Game& game, Random& rng);
