// The versions that do nothing, one for each screen that is not there yet
// (see the header); each goes when its screen's own version comes.
#include "ui/GameScreenHooks.h"

// The effect icons and the spells panel.
void fillSpellsCells(Game&, Dialog&) {}

// The inventory, merchant and pick-up screens, the cast bar, and the
// inventory and casting actions.
void fillTakeCells(Game&, Dialog&) {}
void fillCastBar(Game&, Dialog&) {}
void fillInventoryLists(Game&, Dialog&) {}
void castFromSlot(Game&, int) {}
void takeItem(Game&, bool) {}

// The brewing, locations, quest log and skills screens, the places of the
// world and the typed sequences.
void fillRecipesPanel(Game&, Dialog&) {}
void fillLocationPanel(Game&, Dialog&, bool) {}
void fillQuestLog(Game&, Dialog&) {}
void fillStatsPanel(Game&, Dialog&) {}
int locationCompassDirection(Game&, Coord) { return 0; }
bool mapSymbolImage(Game&, int, std::string&, ImageHandle&, Coord&) { return false; }
int typedSequenceCode(Game&, int) { return 0; }
