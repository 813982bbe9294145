#pragma once
// The beast bands: fifteen packs of wolves or sabertooths (groups 152 to
// 166) scattered over the plain land, kept 20 cells from the sites and from
// each other, stronger the farther they are from the start.
#include "core/Coord.h"

class Game;
class Random;
struct RegionGrid;

// Loading: the bands stand at (0, 0, 0) until the save gives them back
// their places; the game's generator draws as in a new game.
void createBeastBands(Game& game, Random& rng, bool loading);

// A pack's level from its distance step (bandDistanceStep): 2 to 8.
int beastBandLevel(int step);
