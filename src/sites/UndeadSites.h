#pragma once
// The undead under the graveyard: the dungeon of three levels from the
// graveyard down to the necromancer's hall (23, 24, 25), two single crypts
// (28, 29) entered from the graveyard too, the graveyard's skeletons, the
// undead army that gathers there, and a group on each level. The dungeon's
// deeper recruits grow with the difficulty.
class Game;
class Random;

void placeUndead(Game& game, Random& rng);
