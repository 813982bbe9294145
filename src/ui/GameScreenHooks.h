#pragma once
// What the game screen asks of the screens that fill their own cells: the
// HUD's effect, pick-up and scroll slots, the contents of the panels, the
// places of the maps and the compass, the typed sequences and the HUD's
// casting and taking. The game screen calls each of these at its one place;
// GameScreenHooks.cpp holds a version that does nothing for each one whose
// screen is not there yet, and the screen that comes takes its place.
#include "core/Coord.h"

#include <string>

class Dialog;
class Game;
using ImageHandle = int;

// HUD "spells" 1 to 5: the hero's active effects and the sneaking and
// hot or cold marks.
void fillSpellsCells(Game& game, Dialog& overlay);
// HUD "take" 1 to 6: what lies on the hero's cell.
void fillTakeCells(Game& game, Dialog& overlay);
// HUD "cast" 1 to 6 and "attack": the scroll slots with their charges and
// the weapon.
void fillCastBar(Game& game, Dialog& overlay);
// "inventory": the hero's own things, and the merchant's goods (when the
// session has a merchant) or the things on the hero's cell.
void fillInventoryLists(Game& game, Dialog& inventory);
// "recipes": the brewing screen.
void fillRecipesPanel(Game& game, Dialog& recipes);
// "location": the places as the compass list, or as the teleport list.
void fillLocationPanel(Game& game, Dialog& location, bool compass);
// "questlog": the open quests into its "text".
void fillQuestLog(Game& game, Dialog& questlog);
// "stats": the skill values and priorities of the hero.
void fillStatsPanel(Game& game, Dialog& stats);
// The step code (1 to 9, 5 none) from the hero toward the place marked for
// the compass; 0 without a mark, off the overland or when it is not usable.
int locationCompassDirection(Game& game, Coord heroPosition);
// The listed place of the world number index, for the overview maps: false
// past the end; true with its label or symbol and its position (an empty
// label and no symbol: nothing to draw).
bool mapSymbolImage(Game& game, int index, std::string& label, ImageHandle& symbol, Coord& position);
// Feeds one typed key ('+' or 'a' to 'z') to the session's typed sequences;
// the number of the sequence it completes, else 0.
int typedSequenceCode(Game& game, int keySymbol);
// The HUD's casting from scroll slot 1 to 6, and taking the first thing on
// the hero's cell (and equipping it).
void castFromSlot(Game& game, int slot);
void takeItem(Game& game, bool equip);
