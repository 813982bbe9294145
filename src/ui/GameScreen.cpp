#include "ui/GameScreen.h"

#include "core/ImageStore.h"
#include "ui/DialogManager.h"

// The map view, the panels and the game screen's input come with the game
// screen itself; until then a session in play takes no input of its own and
// shows its dialogs (the HUD) over a plain background.
bool onGameEvent(Game&, const SDL_Event&) { return false; }

void drawGameFrame(Game&)
{
    clearScreen();
    drawDialogs(false);
    presentScreen();
}
