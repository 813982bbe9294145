#pragma once
// The ingredient spots: where the herbs of the potions grow wild, two spots
// for each of six ingredients (groups 235 to 242 and 245 to 248; 243 and
// 244 are never made). Each spot's items lie around it and grow back from
// its offer up to its capacity. Five of the ingredients are dealt out over
// the spare blocks of the farms, the cultists, the graveyard and the orcs in
// a shuffled order; Sting Lichen always grows on the ice. One ingredient
// per world may be scarce: smaller spots that grow back less.
class Game;
class Random;

// Loading: every spot is made at (0, 0, 0); the save gives the spots back
// their places and items, and the load drops a spot the save does not
// list, one the new game could not place. The game's generator draws as in
// a new game either way.
void createIngredientSpots(Game& game, Random& rng, bool loading);
