#pragma once
// The save/load screen: its list of save slots and the slot the player chose.
#include <string>

class Dialog;

// Fills the screen with the current page of save slots, scanning the write
// folder again first when rescan is set; a rescan forgets the chosen slot.
void openSaveDialog(Dialog* loadsave, bool rescan);
// Acts on the last click on the screen: the page turns and the slot rows.
void onSaveDialogClick(Dialog* loadsave);
// The path of the chosen slot, "" when none is chosen.
std::string currentSavePath();
// Chooses the slot of that path ("" chooses none).
void chooseSavePath(const std::string& path);

// A load that failed: every dialog closed, the title with the save status
// screen over it, its status line saying text.
void showLoadFailed(const std::string& text);
