#pragma once
// The title menus: what a click on the start screen, the new-game choices,
// the options, the credits, the intro, the save list and the post-game and
// score screens does, and the tips of the start screen.
#include <string>

// tipIndex, the tip shown in the start screen's "tipp" box, is kept with the
// start-up.
#include "core/Startup.h"

class Dialog;
class Game;

// Acts on the cell the last event activated; false when the program is to
// quit.
bool menuDispatch(Game& game);
void showStartTip();
// A random first tip among those that exist.
void pickStartTip();

// Screens that come with the save/load and score code; until they register
// here the menu leaves them alone (no saved games are listed, nothing is
// submitted).
struct MenuHooks {
    void (*openSaveDialog)(Dialog* loadsave, bool rescan) = nullptr;
    void (*onSaveDialogClick)(Dialog* loadsave) = nullptr;
    std::string (*currentSavePath)() = nullptr;
    void (*togglePostgamePage)() = nullptr;
    void (*clearScoreRows)() = nullptr;
    void (*submitScore)(Game& game) = nullptr;
    void (*showScoreTab)(int tab) = nullptr;
};
MenuHooks& menuHooks();

// Quick start's avatar: 523 to 539 drawn evenly, 538 taken as 532.
int quickStartAvatar(int draw);
