#pragma once
// Connects the screens to the program's start-up and main loop.
#include <functional>

class Game;
struct GameHooks;

// Fills the dialog, menu and tip hooks; session gives the one Game that the
// main loop owns (null while there is none). Call it after the session's
// hooks are in place: it wraps the start step.
void installScreenHooks(GameHooks& hooks, std::function<Game*()> session);
