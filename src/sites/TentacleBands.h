#pragma once
// The tentacle monsters: nine nests (groups 182 to 190) on plain land,
// desert or paving, kept 20 cells from the sites and from each other, with
// a few items and sometimes bones lying among them; they grow back from
// their offers.
#include "core/Coord.h"

class Game;
class Random;

// Loading: the nests stand at (0, 0, 0) and hold only their monsters until
// the save gives them back; the game's generator draws as in a new game.
void createTentacleBands(Game& game, Random& rng, bool loading);

// A nest's level from its distance step (bandDistanceStep): 4 to 30.
int tentacleBandLevel(int step);
