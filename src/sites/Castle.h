#pragma once
// The knights' castle: its interior (level 95) with the knights and their
// chests, the castle's marker on the overland, and the paladina Sarbeth's
// army that rides out from it.
class Game;
class Random;

void createCastle(Game& game, Random& rng);
