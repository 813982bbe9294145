#pragma once
// Builds every screen of the game once at start-up, in the order in which
// the dialog manager draws them and offers them events.
#include <string>

#include "entity/TypeIds.h"
#include "ui/Dialog.h"

// The icon of every frame's close box.
extern ImageHandle closeImage;

void createDialogs();
// The same in two steps: the title's own screen, then all the others (the
// title shows before they are made).
void createTitleDialogs();
void createOtherDialogs();
// The standard frame in row 0: header icon, title, close box.
void frameDialog(Dialog& dialog, const std::string& title, ImageHandle headerIcon);
// The stored credits texts are kept letter-substituted in the program.
std::string unscrambleScreenText(const std::string& stored);

// The avatar types of the avatar choice, in screen order.
constexpr int avatarTypeCount = 18;
constexpr int avatarType(int i) { return heroLook1Type + i; }
