#pragma once
// The goblin bands: twenty (groups 192 to 211) on the plain land, each kept
// 25 cells from the sites; unlike the beasts they may camp side by side.
class Game;
class Random;

// Loading: the bands stand at (0, 0, 0) until the save gives them back
// their places; the game's generator draws as in a new game.
void createGoblinBands(Game& game, Random& rng, bool loading);
