#pragma once
// The ice lair: a small diamond cave of ice below the hidden cave mouth that
// the overland stamp put in the snow, with its yeti.
class Game;
class Random;

void createIceLair(Game& game, Random& rng);
