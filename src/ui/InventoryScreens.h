#pragma once
// The screens on which the hero handles items: the inventory dialog (the
// backpack, the equipment and scroll slots, the ground under the hero or a
// merchant's goods, the info panel of the selected item), the HUD's pick-up
// cells and its cast bar. These only write what the cells show; the clicks
// are in InventoryClicks.
#include "ui/Dialog.h"

class Game;
class RecipeBook;
class Thing;
class ThingContainer;

// What a list of the inventory dialog shows.
enum class InventoryList : int {
    backpack = 0, // the hero's own container, with his equipment and scrolls
    ground = 1,   // the things lying on the cell of `other` (the hero)
    merchant = 2, // the goods of `other` (the merchant)
};

// Fills one side of the inventory dialog from the container. The recipe
// book tells whether a selected recipe is known (null: not known).
void fillInventoryDialog(const ThingContainer& container, Dialog& dialog, InventoryList mode, const Thing* other,
                         const RecipeBook* recipes);
// The HUD's six "take" cells: the items lying at the position.
void showTakeDialog(const ThingContainer& container, Dialog& overlay, Coord position);
// The HUD's six "cast" cells and its "attack" cell, from the hero's
// inventory.
void scrollBarScreen(const ThingContainer& inventory, Dialog& overlay);
// The button picture of a charge pool holding n charges (0 above 9).
ImageHandle chargeButtonImage(unsigned n);
// Flashes the cell where the item of a backpack cell can go.
void flashTargetSlot(const DialogCell& cell);

// Whether the container lists the thing; compares addresses only, so a
// cell's thing that may have been purged is never read.
bool containerLists(const ThingContainer& container, const Thing* thing);

