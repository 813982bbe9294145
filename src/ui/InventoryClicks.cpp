/*
 * Turns clicks on inventory cells into the session's item moves. onInventoryClick sorts a click
 * into a double click, a first click, a repeated click or the second of a pair, and onPairClick
 * picks the move from the names of the two cells. The thing behind a cell is looked up through
 * shownThing, which checks it against the containers as they are now. Game then applies the rule,
 * and the screens are refilled because the cells hold plain pointers that a move can make stale.
 * Between two clicks the only state is the dialog's selected cell.
 */
#include "ui/GamePanels.h"
#include "ui/InventoryClicks.h"

#include "core/Tuning.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "ui/InventoryScreens.h"

#include <algorithm>
#include <string>

namespace {

bool isSlot(const std::string& name)
{
    return name == "weapon" || name == "armor" || name == "helmet" || name == "shield";
}

bool isWandOrSlot(const std::string& name)
{
    return name == "wand" || isSlot(name);
}

// The thing a cell shows, while it is still where the cell says: the cell
// was filled before the last change of the world, and a thing that left
// may be gone, so only addresses are compared.
Thing* shownThing(Game& game, const DialogCell& cell)
{
    Thing* t = cell.payload;
    Thing* hero = game.player();
    if (!t || !hero) return nullptr;
    const bool ground = cell.name == "ground" || cell.name == "take";
    // A container's list also holds what sits in its slots, so equipment and scroll cells pass the
    // same check as backpack cells.
    if (!ground) return containerLists(*hero->inventory(), t) ? t : nullptr;
    // While trading, the "ground" cells show the merchant's goods, but a HUD "take" cell still
    // means the hero's own cell.
    if (cell.name == "ground")
        if (Thing* merchant = game.tradingMerchant()) return containerLists(*merchant->inventory(), t) ? t : nullptr;
    const CellThings here = game.things()->thingsAt(hero->position());
    return std::find(here.begin(), here.end(), t) != here.end() ? t : nullptr;
}

void refresh(Game& game)
{
    // The selection goes before the refill, because the fill writes the info text from the
    // selected cell.
    if (Dialog* d = getDialog("inventory")) d->setSelectedCell(nullptr);
    refreshInventoryPanel(game);
}

void useCellItem(Game& game, DialogCell& cell)
{
    Thing* thing = shownThing(game, cell);
    // After this call only the cell is read, not the thing, so it does not matter here whether
    // using it ended it.
    if (thing && game.player()) game.player()->useItem(thing);
    if (Dialog* d = getDialog("inventory")) {
        d->flashSuccess("use", 0);
        d->flashSuccess(cell.name, cell.index);
    }
    refresh(game);
}

void putInWand(Game& game, Thing* thing)
{
    if (!thing) return;
    game.putInWand(thing);
    refresh(game);
}

void takeFromWand(Game& game, DialogCell& cell, int mark)
{
    game.takeFromWand(shownThing(game, cell), cell.index, mark);
    refresh(game);
}

void equipCell(Game& game, DialogCell& cell)
{
    game.equipItem(shownThing(game, cell));
    refresh(game);
}

void unequipCell(Game& game, DialogCell& cell, int mark)
{
    Thing* thing = shownThing(game, cell);
    if (!thing) return;
    game.unequipItem(thing, mark);
    refresh(game);
}

void sellItem(Game& game, Thing* thing, int mark)
{
    if (!thing) return;
    game.sellItem(thing, mark);
    refresh(game);
    refreshOverlay(game);
}

void buyItem(Game& game, Thing* thing, int mark, bool equip)
{
    if (!thing) return;
    // A purchase that went through refills the panel and the HUD. An unaffordable one keeps the
    // selection and flashes the gold; any other answer changes nothing on the screen here.
    const PickUpAnswer answer = game.buyItem(thing, mark, equip);
    if (answer == PickUpAnswer::taken) {
        refresh(game);
        refreshOverlay(game);
    } else if (answer == PickUpAnswer::unaffordable) {
        refreshOverlay(game);
        if (Dialog* overlay = getDialog("overlay")) {
            overlay->flashError("gold", 0);
            overlay->flashSuccess("gold", 0);
        }
    }
}

void dropItem(Game& game, Thing* thing, int mark)
{
    if (!thing) return;
    game.dropItem(thing, mark);
    refresh(game);
}

// Takes the thing of an equipment or scroll cell out of its slot and hands
// it on; a full backpack has already sent it to the ground, and then it is
// neither sold nor dropped a second time.
void releaseAndPass(Game& game, DialogCell& from, int mark, bool trading)
{
    Thing* thing = shownThing(game, from);
    // Only scroll cells are told apart by their index; for an equipment cell the thing itself is
    // enough and 0 is passed.
    if (game.releaseFromSlot(thing, from.name == "wand" ? from.index : 0)) {
        if (trading) game.sellItem(thing, mark);
        else game.dropItem(thing, mark);
    }
    if (Dialog* d = from.parent) d->setSelectedCell(nullptr);
    refreshInventoryPanel(game);
    refreshOverlay(game);
}

void select(Game& game, DialogCell& cell)
{
    // The order matters: the refill writes the info text of the new selection, and the flash
    // afterwards reads the payload that the refill has just set.
    if (cell.parent) cell.parent->setSelectedCell(&cell);
    refreshInventoryPanel(game);
    flashTargetSlot(cell);
}

void onDoubleClick(Game& game, DialogCell& cell, Thing* thing, bool trading)
{
    // The first click of a double click has usually selected the cell; that selection must not
    // pair up with the next click.
    if (cell.parent) cell.parent->setSelectedCell(nullptr);
    const std::string& name = cell.name;
    if (isSlot(name) && thing) {
        unequipCell(game, cell, 0);
    } else if (name == "ground" && thing) {
        if (trading) buyItem(game, thing, 0, false);
        else takeCellItem(game, &cell, 0, false);
    } else if (name == "inventory" && thing) {
        // Categories 1 to 4 are worn, 11 goes into a scroll slot and the second row is used up or
        // applied through useItem. flashTargetSlot sorts by the same numbers, so a new category
        // needs a look at both.
        switch (thing->category()) {
        case 1: case 2: case 3: case 4: equipCell(game, cell); break;
        case 9: case 10: case 20: case 21: case 22: useCellItem(game, cell); break;
        case 11: putInWand(game, thing); break;
        default: refreshInventoryPanel(game); break;
        }
    } else {
        refreshInventoryPanel(game);
    }
}

// A click on C while S is selected: the first row that matches applies.
void onPairClick(Game& game, DialogCell& s, DialogCell& c, Thing* cThing, bool trading)
{
    Thing* sThing = shownThing(game, s);
    const std::string& sn = s.name;
    const std::string& cn = c.name;
    const bool cEmpty = cThing == nullptr;
    // An empty target cell gives its own number as the wished place, so a drag to empty cell 7
    // passes 7. An occupied one gives 0, which leaves the choice of place open.
    const int mark = cEmpty ? c.index : 0;

    // These rows hold with and without a merchant, so they stand before the split on trading.
    if (isSlot(sn) && cn == "inventory") return unequipCell(game, s, mark);
    if (sn == "wand" && cn == "inventory") return takeFromWand(game, s, mark);
    if (sn == "inventory" && isSlot(cn)) return equipCell(game, s);
    if (sn == "inventory" && cn == "wand") return putInWand(game, sThing);
    if (sn == "inventory" && cn == "use") return useCellItem(game, s);
    if (trading) {
        // An empty "ground" cell completes the sale; an occupied one becomes the new selection,
        // and nothing is sold.
        if (sn == "inventory" && cn == "ground") return cEmpty ? sellItem(game, sThing, c.index) : select(game, c);
        // When the switch input is not 1, no later row matches this pair, so the click does
        // nothing and the selection stays. The same holds for the other rows that ask a switch
        // input.
        if (isWandOrSlot(sn) && cn == "ground" && switchInputC() == 1)
            return releaseAndPass(game, s, mark, true);
        if (sn == "ground" && cn == "inventory") return cEmpty ? buyItem(game, sThing, c.index, false) : select(game, c);
        if (sn == "ground" && sThing && isWandOrSlot(cn) && switchInputA() == 1)
            return buyItem(game, sThing, 0, true);
    } else {
        if (sn == "inventory" && cn == "ground") return cEmpty ? dropItem(game, sThing, c.index) : select(game, c);
        if (isWandOrSlot(sn) && cn == "ground" && switchInputB() == 1)
            return releaseAndPass(game, s, mark, false);
        if (sn == "ground" && cn == "inventory") return takeCellItem(game, &s, mark, false);
        if (sn == "ground" && sThing && isWandOrSlot(cn) && switchInputD() == 1) {
            Dialog* d = s.parent;
            takeItem(game, sThing, true);
            if (d) d->setSelectedCell(nullptr);
            return;
        }
    }
    if ((sn == "ground" && cn == "ground") || (sn == "inventory" && cn == "inventory")) {
        // A move to another place of the same list; an occupied place is
        // selected instead of swapping.
        if (!cEmpty) return select(game, c);
        // Only the remembered cell number changes, the thing stays in its container: a move from
        // cell 3 to empty cell 12 stores 12, and the refill below then shows the thing there.
        if (sThing) sThing->setEquipMark(std::uint32_t(c.index));
        if (s.parent) s.parent->setSelectedCell(nullptr);
        refreshInventoryPanel(game);
    }
}

} // namespace

void castFromSlot(Game& game, int slot)
{
    if (!game.castFromSlot(slot))
        if (Dialog* overlay = getDialog("overlay")) overlay->flashError("cast", slot);
    // Refilled after a refused cast too, so the bar shows the charges as the session now has them.
    refreshCastBar(game);
}

void takeCellItem(Game& game, DialogCell* cell, int mark, bool equip)
{
    if (!cell) return;
    Thing* thing = shownThing(game, *cell);
    if (!thing) return;
    const bool taken = game.pickUp(thing, equip, nullptr) == PickUpAnswer::taken;
    Dialog* d = cell->parent;
    // The place is stored only once the thing is in the backpack. Negative marks become 0, meaning
    // no remembered cell, and the next fill then gives the first free one.
    if (taken) thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    else if (d) d->flashError(cell->name, cell->index);
    if (d) d->setSelectedCell(nullptr);
    refreshInventoryPanel(game);
    refreshOverlay(game);
    // A thing has left the ground, so the map view must be drawn again; a refused pick-up leaves
    // the map as it was.
    if (taken) game.invalidateView();
}

void takeItem(Game& game, Thing* thing, bool equip)
{
    // With the panel closed no trade is going on, so a merchant left from an earlier one is let go
    // before the thing is taken.
    if (!isDialogOpen("inventory")) game.setMerchant(nullptr);
    if (Dialog* d = getDialog("inventory")) d->setSelectedCell(nullptr);
    game.takeItem(thing, equip);
    refreshInventoryPanel(game);
    refreshOverlay(game);
}

void onInventoryClick(Game& game, DialogCell& cell, int button)
{
    Dialog* d = cell.parent;
    if (!d) return;
    Thing* thing = shownThing(game, cell);
    const bool trading = game.tradingMerchant() != nullptr;
    // Asked first, since a double click acts on its cell alone, whatever is selected at that
    // moment.
    if (isDoubleClick()) return onDoubleClick(game, cell, thing, trading);

    DialogCell* selected = d->selectedCell();
    if (!selected) {
        // An empty cell cannot start a pair.
        if (!thing) return;
        if (button == 1) return select(game, cell);
        // Any button but 1 acts at once without selecting: it sells or drops from the backpack,
        // and buys or takes from the other list. Scroll and equipment cells do not react to it.
        if (cell.name == "inventory") {
            if (trading) sellItem(game, thing, 0);
            else dropItem(game, thing, 0);
        } else if (cell.name == "ground") {
            if (trading) buyItem(game, thing, 0, false);
            else takeCellItem(game, &cell, 0, false);
        }
        return;
    }
    // A second, slower click on the selected cell takes the selection back.
    if (selected == &cell) {
        d->setSelectedCell(nullptr);
        refreshInventoryPanel(game);
        return;
    }
    onPairClick(game, *selected, cell, thing, trading);
}
