#pragma once
// The game screen of a running session, as the main loop reaches it: its
// input (GameInput.h) and its drawing (GameView.h). The clicks on its
// dialogs and the HUD go through the click dispatcher (ClickDispatch.h).
#include "ui/GameInput.h"
#include "ui/GameView.h"
