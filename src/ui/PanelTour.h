#pragma once
// A test hook for the screenshots of the panels while the game screen's own
// keys and buttons for them are still to come: with the environment
// variable VELTHORNE_PANEL_TOUR set, F12 during play opens the next screen
// of the tour, filled as its key would fill it, and says which on standard
// output ("panel tour: NAME"). Without the variable F12 does nothing here.
#include <SDL.h>

class Game;

// True when the event was the tour's key and the tour is on.
bool panelTourKey(Game& game, const SDL_Event& event);
