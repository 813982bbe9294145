#pragma once
// What the game screen asks of the screens that fill their own cells: the
// HUD's effect, pick-up and scroll slots, the contents of the panels and the
// HUD's taking. Each is one place where the game screen meets the screen
// that owns those cells; the places of the maps, the compass, the typed
// sequences and casting from a slot are the owners' own functions
// (LocationsPanel.h, game/Locations.h, game/TypedSequences.h,
// InventoryClicks.h).
class Dialog;
class Game;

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
// "questlog": the open quests into its "text", on the "questlog" tab.
void fillQuestLog(Game& game, Dialog& questlog);
// "stats": the skill values and priorities of the hero.
void fillStatsPanel(Game& game, Dialog& stats);
// Taking the first thing on the hero's cell (and equipping it): '.' and ','.
void takeItem(Game& game, bool equip);
