/*
 * Fills the inventory panel and the HUD's pick-up, scroll and attack cells from containers. A list
 * fill clears its grid, puts each thing into the cell number it remembers, gives the rest free
 * cells and stores those numbers, so things keep their places from one fill to the next. The cells
 * hold plain pointers to things the containers own, so callers refill after a change. In the panel
 * the hero's side is filled before the ground or the merchant's goods, because the second fill may
 * write the info text from a cell of the first.
 */
#include "ui/InventoryScreens.h"

#include "core/ImageStore.h"
#include "entity/EntityType.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypePredicates.h"
#include "game/Game.h"
#include "game/RecipeBook.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "game/EffectIcons.h"
#include "game/Spells.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Cells a list of the dialog may have at most.
constexpr int maxListCells = 99;

// Ties a panel cell to its container slot. The caption goes before the item's name or the word
// Empty, as in "Weapon - Empty".
struct SlotCell {
    const char* cell;
    int slot;
    const char* caption;
    const char* emptyImage;
};
// The slot numbers match the item categories that flashTargetSlot uses for the same cells: 1
// weapon, 2 shield, 3 helmet, 4 armor.
constexpr std::array<SlotCell, 4> equipmentCells = {{
    {"armor", 4, "Armour - ", "div/button_ruestung02.png"},
    {"weapon", 1, "Weapon - ", "div/button_waffe02.png"},
    {"helmet", 3, "Helmet - ", "div/button_helm04.png"},
    {"shield", 2, "Shield - ", "div/button_schild03.png"},
}};

// The things a list shows, in list order.
std::vector<Thing*> listedThings(const ThingContainer& container, InventoryList mode, const Thing* other)
{
    std::vector<Thing*> out;
    auto consider = [&](Thing* t) {
        // Things in a slot have cells of their own and must not show up in the grid as well.
        // Leaving out other keeps the hero from being listed among the things on his own cell.
        if (!t || !t->isLive() || t == other || container.isInSlot(t)) return;
        out.push_back(t);
    };
    if (mode == InventoryList::ground) {
        // The ground list is read at the position of other, so without it the list is empty.
        if (!other) return out;
        for (Thing* t : container.thingsAt(other->position())) consider(t);
        // Ids grow in list order.
        std::sort(out.begin(), out.end(), [](const Thing* a, const Thing* b) { return a->id() < b->id(); });
        return out;
    }
    for (const auto& t : container.list()) consider(t.get());
    return out;
}

void showInCell(DialogCell& cell, Thing& thing, InventoryList mode)
{
    const int type = int(thing.typeId());
    cell.icon = typeImage(type);
    cell.iconOffset = equipDrawOffset(type);
    cell.payload = &thing;
    cell.tooltip = thing.name();
    // Only a merchant's goods carry their price in the tooltip; fillInfo adds the other prices.
    if (mode == InventoryList::merchant)
        cell.tooltip += "     Price to buy: " + std::to_string(thing.price().value());
}

// Two items never share a cell: an item whose remembered cell is taken or
// beyond the grid gets the first free one, and items that find no free cell
// wait in their container until one is free.
void placeItems(Dialog& dialog, const std::string& grid, const std::vector<Thing*>& items, InventoryList mode)
{
    std::vector<Thing*> unplaced;
    // Remembered places are served in a pass of their own, so that a thing without a place cannot
    // take a cell that a later one remembers. If two things remember cell 5, the first in list
    // order gets it and the second moves to the first free cell.
    for (Thing* t : items) {
        DialogCell* cell = t->equipMark() != 0 && t->equipMark() <= unsigned(maxListCells)
                               ? dialog.findCell(grid, int(t->equipMark()))
                               : nullptr;
        if (cell && !cell->payload) showInCell(*cell, *t, mode);
        else unplaced.push_back(t);
    }
    int next = 1;
    for (Thing* t : unplaced) {
        DialogCell* cell = nullptr;
        // The search goes on from where the last one stopped. The cell found there now has a
        // payload, so it is passed over without counting next up first.
        for (; next <= maxListCells; ++next) {
            DialogCell* c = dialog.findCell(grid, next);
            // The grid ends at the first missing number. No cell is found then, and the function
            // returns with the marks of the remaining things unchanged.
            if (!c) {
                next = maxListCells + 1;
                break;
            }
            if (!c->payload) {
                cell = c;
                break;
            }
        }
        if (!cell) return;
        // Stored in the thing, so the next fill puts it into the same cell in the first pass.
        t->setEquipMark(std::uint32_t(cell->index));
        showInCell(*cell, *t, mode);
    }
}

void fillEquipment(const ThingContainer& container, Dialog& dialog)
{
    // Both branches write icon, payload, background and tooltip, because the clearing loop of
    // fillInventoryDialog covers only the grid and not these cells.
    for (const SlotCell& s : equipmentCells) {
        DialogCell* cell = dialog.findCell(s.cell, 0);
        if (!cell) continue;
        if (Thing* item = container.slot(s.slot)) {
            const int type = int(item->typeId());
            cell->icon = typeImage(type);
            cell->iconOffset = equipDrawOffset(type);
            cell->background = loadImage("bg/bg_1_1.png");
            cell->payload = item;
            cell->tooltip = std::string(s.caption) + item->name();
        } else {
            cell->icon = 0;
            cell->payload = nullptr;
            cell->background = loadImage(s.emptyImage);
            cell->tooltip = std::string(s.caption) + "Empty";
        }
    }
}

void fillScrollSlots(const ThingContainer& container, Dialog& dialog)
{
    for (int i = 1; i <= 6; ++i) {
        DialogCell* cell = dialog.findCell("wand", i);
        if (!cell || cell->index != i) continue;
        // Cells and slots count from 1 but charges from 0: cell 1 reads firstScrollSlot and
        // charges(0), cell 6 reads firstScrollSlot + 5 and charges(5).
        Thing* scroll = container.slot(ThingContainer::firstScrollSlot - 1 + i);
        // Charges belong to the slot, not to the scroll, so an empty slot shows them too.
        cell->background = chargeButtonImage(container.charges(i - 1));
        if (scroll) {
            const EffectRecord* use = scroll->useEffect();
            cell->icon = spellIcon(use ? use->kind : 0);
            cell->payload = scroll;
            cell->tooltip = scroll->name() + ". Absorb " + typeName(gemTypeForIndex(i)) + " to recharge.";
        } else {
            cell->icon = 0;
            cell->payload = nullptr;
            cell->tooltip = "Empty slot - Put scrolls here to use them.";
        }
    }
}

// Names the cells that a backpack fill writes. The choice of who writes the info text rests on it,
// so a new cell on the hero's side has to be added here.
bool isHeroSide(const DialogCell& cell)
{
    const std::string& n = cell.name;
    return n == "inventory" || n == "wand" || n == "weapon" || n == "armor" || n == "helmet" || n == "shield";
}

void fillInfo(Dialog& dialog, const Thing* item, const ThingContainer& listed, InventoryList mode,
              const RecipeBook* recipes)
{
    std::string title, text;
    ImageHandle image = 0;
    if (item) {
        title = item->name();
        text = item->description();
        // Without a recipe book the recipe counts as not known.
        if (item->category() == categoryRecipe)
            text += recipes && recipes->isKnownByKey(int(item->typeId())) ? "\nRecipe known." : "\nRecipe not known.";
        if (mode == InventoryList::merchant) {
            // In merchant mode the container is the merchant's: what it lists is for sale at the
            // full price, and anything else selected is the hero's own and shows its resale value.
            if (containerLists(listed, item)) text += "\nPrice to buy: " + std::to_string(item->price().value());
            else text += "\nPrice to sell: " + std::to_string(item->price().resaleValue());
        }
        image = typeImage(int(item->typeId()));
    }
    // Without an item the title and text are empty and the image is 0, which wipes the info of an
    // earlier selection.
    if (DialogCell* c = dialog.findCell("infotitle", 0)) c->setText(title);
    if (DialogCell* c = dialog.findCell("infotext", 0)) c->setText(text);
    if (DialogCell* c = dialog.findCell("infoimage", 0)) c->icon = image;
}

} // namespace

bool containerLists(const ThingContainer& container, const Thing* thing)
{
    if (!thing) return false;
    for (const auto& t : container.list())
        if (t.get() == thing) return true;
    return false;
}

ImageHandle chargeButtonImage(unsigned n)
{
    static std::array<ImageHandle, 10> cache{};
    // There are pictures for 0 to 9 charges, each loaded on first use: 3 gives
    // "div/button_ladung03.png", while 12 gives 0, no picture.
    if (n > 9) return 0;
    if (cache[n] == 0) cache[n] = loadImage("div/button_ladung0" + std::to_string(n) + ".png");
    return cache[n];
}

void fillInventoryDialog(const ThingContainer& container, Dialog& dialog, InventoryList mode, const Thing* other,
                         const RecipeBook* recipes)
{
    // The ground and the merchant's goods share one grid, so filling either replaces the other.
    const std::string grid = mode == InventoryList::backpack ? "inventory" : "ground";
    if (mode != InventoryList::backpack) {
        if (DialogCell* label = dialog.findCell("other", 0)) {
            DialogCell* image = dialog.findCell("otherimg", 0);
            if (mode == InventoryList::ground) {
                label->setText("Ground:");
                if (image) {
                    image->icon = loadImage("dinge/items01.png");
                    image->iconOffset = Coord(0, -5, 0);
                }
            } else {
                label->setText(other ? other->name() : "Merchant:");
                if (image) {
                    image->icon = other ? typeImage(int(other->typeId())) : 0;
                    image->iconOffset = Coord(0, 0, 0);
                }
            }
        }
    }
    // Cleared before placing, because placeItems takes a cell without a payload as free. The loop
    // stops at the first missing number, so the cells of a grid must be numbered from 1 without
    // gaps.
    for (int i = 1; i <= maxListCells; ++i) {
        DialogCell* cell = dialog.findCell(grid, i);
        if (!cell) break;
        cell->icon = 0;
        cell->payload = nullptr;
        cell->tooltip.clear();
    }
    placeItems(dialog, grid, listedThings(container, mode, other), mode);
    if (mode == InventoryList::backpack) {
        fillEquipment(container, dialog);
        fillScrollSlots(container, dialog);
    }

    // The selected item: a cell this fill wrote, a thing of this container,
    // or, for the list of the other side, a cell of the hero's side, which
    // the panel always fills first. Anything else may be gone: this fill
    // leaves the info panel to the fill of its own side.
    const DialogCell* selected = dialog.selectedCell();
    const Thing* item = nullptr;
    if (selected && selected->payload) {
        // True when the selected cell belongs to the side being filled. With a "ground" cell
        // selected, the backpack fill returns without touching the info text; with a backpack cell
        // selected, the later fill of the other side writes it again, now with that side's prices.
        // With nothing selected, both fills clear it.
        const bool ownSide = (mode == InventoryList::backpack) == isHeroSide(*selected);
        if (!ownSide && mode == InventoryList::backpack) return;
        item = selected->payload;
    }
    fillInfo(dialog, item, container, mode, recipes);
}

void showTakeDialog(const ThingContainer& container, Dialog& overlay, Coord position)
{
    // All six cells are reset first, so a cell whose thing is gone goes back to a plain picture
    // without a payload.
    for (int i = 1; i <= 6; ++i) {
        DialogCell* cell = overlay.findCell("take", i);
        if (!cell || cell->index != i) continue;
        cell->icon = 0;
        cell->type = cellPicture;
        cell->payload = nullptr;
        cell->tooltip = "Nothing to pick up.";
    }
    std::vector<Thing*> items;
    for (Thing* t : container.thingsAt(position))
        if (t->kind() == kindItem && t->isLive() && t->position() == position) items.push_back(t);
    // Cells go by id: things with the ids 40, 12 and 25 land in cells 3, 1 and 2.
    std::sort(items.begin(), items.end(), [](const Thing* a, const Thing* b) { return a->id() < b->id(); });
    int n = 1;
    for (Thing* t : items) {
        DialogCell* cell = overlay.findCell("take", n);
        // With more than six items the rest is left out; they move up at a later fill as earlier
        // ones are taken.
        if (!cell || cell->index != n) break;
        cell->icon = typeImage(int(t->typeId()));
        cell->tooltip = "Take: " + t->name();
        cell->type = cellIconButton;
        cell->payload = t;
        ++n;
    }
}

void scrollBarScreen(const ThingContainer& inventory, Dialog& overlay)
{
    // Reads the same slots and charges as fillScrollSlots, so HUD cell n and the panel's "wand"
    // cell n show the same scroll.
    for (int n = 1; n <= 6; ++n) {
        DialogCell* cell = overlay.findCell("cast", n);
        if (!cell || cell->index != n) continue;
        Thing* scroll = inventory.slot(ThingContainer::firstScrollSlot - 1 + n);
        const unsigned charges = inventory.charges(n - 1);
        cell->background = chargeButtonImage(charges);
        if (scroll) {
            const EffectRecord* use = scroll->useEffect();
            // A scroll without a use effect is shown as kind 0.
            const int kind = use ? use->kind : 0;
            cell->icon = spellIcon(kind);
            cell->payload = scroll;
            cell->tooltip = spellName(kind);
            // The scroll keeps its icon and payload at zero charges; only the tooltip changes,
            // from the shortcut to the gem that recharges this slot.
            if (charges == 0)
                cell->tooltip += " - No charges - Absorb " + typeName(gemTypeForIndex(n)) + " to recharge.";
            else
                cell->tooltip += "  -  Click to cast  -  Shortcut: '" + std::to_string(n) + "'";
        } else {
            cell->icon = 0;
            cell->payload = nullptr;
            cell->tooltip = "Empty. Assign scrolls in the inventory.";
        }
    }
    if (DialogCell* attack = overlay.findCell("attack", 0)) {
        if (Thing* weapon = inventory.slot(ThingContainer::weaponSlot)) {
            attack->icon = typeImageAlias(int(weapon->typeId()));
            attack->iconOffset = equipDrawOffset(int(weapon->typeId()));
        } else {
            attack->icon = 0;
        }
    }
}

void flashTargetSlot(const DialogCell& cell)
{
    // The hint is for things in the backpack only; cells on the ground, in slots or without a
    // thing flash nothing.
    if (cell.name != "inventory" || !cell.payload || !cell.parent) return;
    const Thing& item = *cell.payload;
    const int type = int(item.typeId());
    Dialog& d = *cell.parent;
    switch (item.category()) {
    case 1: d.flashSuccess("weapon", 0); break;
    case 2: d.flashSuccess("shield", 0); break;
    case 3: d.flashSuccess("helmet", 0); break;
    case 4: d.flashSuccess("armor", 0); break;
    case 9: case 10: case 20: case 22: d.flashSuccess("use", 0); break;
    // The type decides which of the scroll cells flashes: for this category by its gem index, for
    // category 11 by the scroll's tier.
    case 21: d.flashSuccess("wand", gemIndexForType(type)); break;
    case 11: d.flashSuccess("wand", scrollSpellTier(type)); break;
    default: break;
    }
}

