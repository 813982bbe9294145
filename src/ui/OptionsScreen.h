#pragma once
// The options screen and the name and league fields: showing the settings
// in the screen's cells and taking the player's choices from them.
class Dialog;
struct DialogCell;

// Shows the current fullscreen and audio state (the current choice of each
// pair a label, the other a button) and the saved name and league.
void refreshOptionsDialog(Dialog* options);
// A click on the options screen: switches, saves, refreshes the screen.
void onOptionsClick(DialogCell* cell);
// Takes the texts of a dialog's "name" and "league" fields into the settings
// and saves them; a dialog without both fields changes nothing. The dialog
// manager calls it after every key typed into a field.
void acceptNameAndLeague(Dialog* dialog);
