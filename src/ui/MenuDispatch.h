#pragma once
// The title menus: what a click on the start screen, the new-game choices,
// the options, the credits, the intro, the save list and the post-game and
// score screens does, and the tips of the start screen.
#include <string>

class Game;

// The tip shown in the start screen's "tipp" box.
extern unsigned tipIndex;

// Acts on the cell the last event activated, or on the field it typed into;
// false when the program is to quit.
bool menuDispatch(Game& game);
void showStartTip();
// A random first tip among those that exist (0 without any), shown.
void pickStartTip();

// Quick start's avatar: one of the first seventeen hero looks, drawn evenly,
// with the sixteenth taken as the tenth.
int quickStartAvatar(int draw);
