#pragma once
// The inventory's side of the click dispatcher: single clicks, double
// clicks and pairs of clicks (a drag from one cell to another) on the
// "inventory" dialog, and the cell actions that the HUD and the keys share.
// The rules of what may move where are the session's (Game); these read the
// cells, call the rules, flash and refill the screens.
class Game;
class Thing;
struct DialogCell;

void onInventoryClick(Game& game, DialogCell& cell, int button);

// Casts the scroll of the HUD slot (1..6); a refused cast flashes its cell.
void castFromSlot(Game& game, int slot);
// Picks up the thing a ground or HUD "take" cell shows; mark is its place in
// the backpack (0: the first free one).
void takeCellItem(Game& game, DialogCell* cell, int mark, bool equip);
// The first item on the hero's cell (null thing) or the given one, picked up.
void takeItem(Game& game, Thing* thing, bool equip);
