#pragma once
// The game screen's own input, for the events no dialog took: the end of a
// game turns into the closing curtain; keys step, wait, search, attack and
// choose targets, open the panels, cast, pick up and sneak; typed letters
// go to the typed sequences; a left click on the view steps the hero toward
// that cell, a right or middle click targets the creature there (the middle
// one also attacks it).
#include "core/Coord.h"
#include "entity/ActionCodes.h"

#include <SDL.h>

class Game;

// The hero's action of a key (a step, wait, search, attack, next target),
// actionNone for a key without one. The keypad gives the steps with and
// without num lock.
ActionCode actionCodeForKey(int keySymbol);

// The view cell under a screen pixel; false outside the 19 by 17 tiles.
bool viewCellAt(int x, int y, Coord& cell);

// True when the event was taken.
bool onGameEvent(Game& game, const SDL_Event& event);

// A hero action through the session, with its HUD flash and refresh.
void heroAction(Game& game, ActionCode code);
// Sneaking on or off (the hero's awake flag 0 and 1 swapped).
void toggleSneaking(Game& game);

