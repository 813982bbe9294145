#pragma once
// The clicks on the dialogs of a running game: the main loop hands over
// every event that a dialog took, and the cell it activated acts by the name
// of its dialog and its own name. Each dialog's rules are one function of
// ClickDispatch.cpp; the inventory's are in InventoryClicks.cpp.
class Game;

// Acts on the cell that the last event activated; may set the state to
// BackToMenu or LoadRequested.
void onDialogClick(Game& game);
