#pragma once
// Torcuan, the pirates' harbour: its living crew, and the undead crew that
// sleeps on the same cell until the pirates turn undead.
class Game;
class Random;

void createTorcuan(Game& game, Random& rng);
