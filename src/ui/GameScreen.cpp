#include "ui/GameScreen.h"

// The map view, the panels and the game screen's input come with the game
// screen itself; no session reaches play before then, and a session in play
// would take no input of its own and draw nothing.
void onGameDialogClick(Game&) {}

bool onGameEvent(Game&, const SDL_Event&) { return false; }

void drawGameFrame(Game&) {}
