#pragma once
// A test hook that opens every panel of the game in turn for the GUI test's
// screenshots, the end-of-game screens included, without playing the game
// to its end: with the environment variable VELTHORNE_PANEL_TOUR set, F12
// during play opens the next screen of the tour, filled as its own way in
// would fill it, and says which on standard output ("panel tour: NAME").
// Without the variable F12 does nothing here.
#include <SDL.h>

class Game;

// True when the event was the tour's key and the tour is on.
bool panelTourKey(Game& game, const SDL_Event& event);
