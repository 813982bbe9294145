#pragma once
// The save/load screen: the saved games of the write folder, five to a page,
// newest first, each with its thumbnail and a line read from the head of
// its file; and the status page after a save or a failed load.
#include <cstdint>
#include <string>

class Dialog;
class Game;

// Rescans the slots (with rescan) and fills the screen with the current
// page; a rescan starts at the first page.
void openSaveDialog(Dialog* loadsave, bool rescan);
// Acts on the last click on the screen: the page turns and the slot rows.
void onSaveDialogClick(Dialog* loadsave);
// The slot name of the chosen row, "" when none is chosen.
std::string currentSavePath();
// Chooses the slot of that name ("" chooses none).
void chooseSavePath(const std::string& path);

// The slot's line of the list: "3:  Dec 15 10:36:45 2026  level 12", or
// what is wrong with the file's head.
std::string readSaveSlotLine(int number);
// The time of a save as the list shows it (month, day, time, year and a
// space); "?" when the file's time is damaged.
std::string saveTimeText(std::uint32_t seconds, bool readable);

// The paging of the list after the last scan or page turn.
int saveListPage();
int saveListLastPage();

// The in-game menu's save: a new numbered slot, and the status page saying
// how it went.
void saveFromMenu(Game& game);
// The clicks of the running game that save and load: "save" and "load" of
// the in-game menu, and the save list, whose chosen slot asks the main loop
// for the load (state LoadRequested). False for any other cell.
bool onSaveClick(Game& game, const std::string& dialog, const std::string& cell);
inline constexpr const char* savedText = "Saved successfully!";
inline constexpr const char* notSavedText = "Failed! Game not saved!";

// The status page over the title (every other dialog closed), saying text.
void showLoadFailed(const std::string& text);
// The status page over the running game, saying text.
void showSaveStatus(const std::string& text);
