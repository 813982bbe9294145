#pragma once
// The game screen of a running session, as the main loop reaches it.
// Its input and its drawing are in their own files.
#include "ui/GameInput.h"
#include "ui/GameView.h"

class Game;
struct DialogCell;

// Acts on the cell that the last event activated in a dialog of the running
// game; may set the state to PostGame, LoadRequested or BackToMenu.
void onGameDialogClick(Game& game);
// The HUD's panel and action buttons ("overlay"), for the click dispatcher.
void onOverlayClick(Game& game, const DialogCell& cell, int button);
