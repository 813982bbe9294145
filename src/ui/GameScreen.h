#pragma once
// The game screen of a running session, as the main loop reaches it.
#include <SDL.h>

class Game;

// The game screen's input handler; true when it took the event.
bool onGameEvent(Game& game, const SDL_Event& event);
// Updates and draws one frame of the game screen and presents it.
void drawGameFrame(Game& game);
