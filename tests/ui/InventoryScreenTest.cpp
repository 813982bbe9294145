// What the inventory dialog, the HUD's pick-up cells and its cast bar show:
// remembered cells, free cells, the slots, the ground and merchant lists,
// the info panel and the slot hints.
#include "InventoryFixture.h"

#include "entity/TypePredicates.h"
#include "ui/GameHud.h"

#include <set>
#include <string>
#include <vector>

namespace {

using Screen = InventoryScreen;

// A thing's equip mark holds the index of its backpack cell. Two things come with marks 30 and 5,
// and the third has none, so the refresh must honour the marks and give the third the lowest free
// index, which is 1 because cells count from 1. The refresh also writes that index back into the
// thing.
TEST_F(Screen, RememberedCellsAndTheFirstFreeCell)
{
    Thing* a = carried(bread);
    Thing* b = carried(mushroom);
    a->setEquipMark(30);
    b->setEquipMark(5);
    Thing* fresh = carried(bread);
    refreshInventoryPanel(game);
    EXPECT_EQ(shownAt(a), "inventory 30") << "even with earlier cells free";
    EXPECT_EQ(shownAt(b), "inventory 5");
    EXPECT_EQ(shownAt(fresh), "inventory 1");
    EXPECT_EQ(fresh->equipMark(), 1u) << "and it keeps that cell";
    EXPECT_EQ(cell("inventory", 1).tooltip, "Bread");
    // Equipped things are shown in their slots, never in the backpack.
    Thing* blade = carried(sword);
    hero->setEquipped(blade, true);
    // Equipping alone does not redraw the dialog, so the panel is refreshed before the slots are
    // read. Slots such as weapon and shield have index 0, the default of cell().
    refreshInventoryPanel(game);
    EXPECT_EQ(shownAt(blade), "weapon 0");
    EXPECT_EQ(cell("weapon").tooltip, "Weapon - Crude sword");
    EXPECT_EQ(cell("shield").tooltip, "Shield - Empty");
    EXPECT_EQ(cell("shield").payload, nullptr);
}

// Marks can clash or point outside the grid. Both a and b claim cell 4: a keeps it and b falls
// back to the first free cell, 1. Mark 500 fits no cell and counts as no mark, so that thing gets
// the next free one, 2.
TEST_F(Screen, TwoItemsNeverShareACellAndNoneIsDrawnOverAnother)
{
    Thing* a = carried(bread);
    Thing* b = carried(mushroom);
    Thing* beyond = carried(bread);
    a->setEquipMark(4);
    b->setEquipMark(4);
    beyond->setEquipMark(500);
    refreshInventoryPanel(game);
    EXPECT_EQ(shownAt(a), "inventory 4");
    EXPECT_EQ(shownAt(b), "inventory 1");
    EXPECT_EQ(shownAt(beyond), "inventory 2");
    // More things on the ground than cells: the rest wait, each shown one
    // has a cell of its own.
    std::vector<Thing*> heap;
    // Even positions hold mushrooms and odd ones bread. Ninety things meet 81 ground cells, so
    // nine must wait.
    for (int i = 0; i < 90; ++i) heap.push_back(onGround(i % 2 ? bread : mushroom));
    refreshInventoryPanel(game);
    std::set<std::string> cells;
    unsigned shown = 0;
    for (Thing* t : heap) {
        const std::string where = shownAt(t);
        if (where.empty()) continue;
        ++shown;
        // The set is keyed by cell name and index, so a second thing reported at the same place
        // makes the insert fail.
        EXPECT_TRUE(cells.insert(where).second) << where;
    }
    EXPECT_EQ(shown, 81u);
    EXPECT_EQ(shownAt(heap[85]), "");
    // Once some are taken, the waiting ones show.
    for (int i = 0; i < 9; ++i) game.takeItem(heap[std::size_t(i)], false);
    refreshInventoryPanel(game);
    EXPECT_NE(shownAt(heap[89]), "");
}

// The ground list is filtered by position and by kind: things on the hero's cell show, while the
// hero and the corpse on that same cell do not.
TEST_F(Screen, TheGroundListShowsOnlyTheHerosCell)
{
    Thing* here = onGround(bread);
    Thing* there = game.things()->create(bread, 1);
    there->setPosition(Coord(21, 20, 0));
    Thing* corpse = spawn(61, 1, hero->position(), 7);
    Thing* loot = corpse->inventory()->create(mushroom, 1);
    // The loot starts in the creature's own inventory and is then moved to the session's things.
    // The pointer is used again afterwards, because shownAt compares addresses.
    corpse->inventory()->moveTo(loot, game.things());
    loot->setPosition(hero->position());
    corpse->vitality()->setCurrent(0);
    corpse->die();
    refreshInventoryPanel(game);
    EXPECT_NE(shownAt(here), "");
    EXPECT_NE(shownAt(loot), "") << "a dead creature's items under the hero";
    EXPECT_EQ(shownAt(there), "");
    EXPECT_EQ(shownAt(hero), "");
    EXPECT_EQ(shownAt(corpse), "");
    EXPECT_EQ(cell("other").text, "Ground:");
}

// With a merchant set, the "ground" cells list his stock instead of the floor, and the heading
// changes with them. His goods show the full value, the hero's own things the resale value.
TEST_F(Screen, AMerchantsListShowsPrices)
{
    startTrade();
    Thing* ware = merchant->inventory()->create(sword, 1);
    Thing* mine = carried(bread);
    // startTrade has already refreshed once, but the ware and the bread were created after that or
    // are not yet placed, so the panel is filled again.
    refreshInventoryPanel(game);
    EXPECT_EQ(cell("other").text, "Merchant");
    EXPECT_EQ(cell("ground", 1).tooltip, "Crude sword     Price to buy: " + std::to_string(ware->price().value()));
    click(cell("inventory", 1));
    EXPECT_EQ(cell("infotitle").text, "Bread");
    // The search text begins with a line break, so the price has to start a line of its own in the
    // info text.
    EXPECT_NE(cell("infotext").text.find("\nPrice to sell: " + std::to_string(mine->price().resaleValue())),
              std::string::npos);
    click(cell("ground", 1));
    EXPECT_EQ(inventory->selectedCell(), &cell("ground", 1));
    EXPECT_NE(cell("infotext").text.find("\nPrice to buy: "), std::string::npos);
}

// A scroll's tier picks its cell: lightning is tier 2, so it shows in "wand" 2 and in "cast" 2 of
// the overlay, while cell 1 stays empty.
TEST_F(Screen, ScrollSlotsAndTheCastBar)
{
    Thing* s = carried(lightning);
    hero->setScrollSlot(s, true);
    refreshInventoryPanel(game);
    EXPECT_EQ(cell("wand", 2).payload, s);
    EXPECT_EQ(cell("wand", 2).tooltip, "Scroll of Lightning. Absorb Quartz to recharge.");
    EXPECT_EQ(cell("wand", 1).tooltip, "Empty slot - Put scrolls here to use them.");
    EXPECT_EQ(cell("cast", 2, overlay).payload, s);
    EXPECT_NE(cell("cast", 2, overlay).tooltip.find(" - No charges - Absorb Quartz to recharge."), std::string::npos);
    // The charge index is one below the cell index: index 1 gets three charges and cast cell 2
    // becomes ready. Refreshing the cast bar alone is enough to change its tooltip.
    hero->inventory()->setCharges(1, 3);
    refreshCastBar(game);
    EXPECT_NE(cell("cast", 2, overlay).tooltip.find("  -  Click to cast  -  Shortcut: '2'"), std::string::npos);
    EXPECT_EQ(cell("cast", 1, overlay).tooltip, "Empty. Assign scrolls in the inventory.");
    EXPECT_EQ(chargeButtonImage(10), 0);
}

TEST_F(Screen, SixTakeCellsAtMost)
{
    std::vector<Thing*> items;
    for (int i = 0; i < 7; ++i) items.push_back(onGround(bread));
    refreshInventoryPanel(game);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(cell("take", i, overlay).payload, items[std::size_t(i - 1)]);
        EXPECT_EQ(cell("take", i, overlay).type, cellIconButton);
        EXPECT_EQ(cell("take", i, overlay).tooltip, "Take: Bread");
    }
    // Taking from the HUD takes that item.
    closeAllDialogs();
    // The inventory is closed but the overlay is still visible and takes the click. Cell 3 holds
    // items[2]; once that is gone the later items move up, so the seventh, items[6], reaches cell
    // 6 without a refresh from the test.
    click(cell("take", 3, overlay));
    EXPECT_TRUE(hero->inventory()->holds(items[2]));
    EXPECT_EQ(cell("take", 6, overlay).payload, items[6]);
    for (Thing* t : items) game.takeItem(t, false);
    refreshOverlay(game);
    EXPECT_EQ(cell("take", 1, overlay).type, cellPicture);
    EXPECT_EQ(cell("take", 1, overlay).tooltip, "Nothing to pick up.");
}

// Each row pairs an item type with the slot that should light up for it. A positive successAlpha
// is the sign that a slot is flashing.
TEST_F(Screen, SlotHints)
{
    const struct {
        int type;
        const char* cell;
        int index;
    } hints[] = {{sword, "weapon", 0}, {bread, "use", 0}, {lightning, "wand", 2}, {442, "wand", 4}};
    for (const auto& h : hints) {
        SCOPED_TRACE(h.type);
        hero->inventory()->clear();
        // Fades left by the previous row would make a wrong slot look right, so they are cleared
        // along with the backpack. The emptied backpack also ensures that the new item lands in
        // cell 1.
        inventory->forEachCell([](DialogCell& c) { c.clearFades(); });
        carried(h.type);
        refreshInventoryPanel(game);
        flashTargetSlot(cell("inventory", 1));
        EXPECT_GT(cell(h.cell, h.index).successAlpha, 0);
    }
    // A torn scroll part (no category) shows no place.
    hero->inventory()->clear();
    inventory->forEachCell([](DialogCell& c) { c.clearFades(); });
    carried(392);
    refreshInventoryPanel(game);
    // Stops here if the item has a category after all, since the count of zero below would then
    // prove nothing about things without one.
    ASSERT_EQ(cell("inventory", 1).payload->category(), 0);
    flashTargetSlot(cell("inventory", 1));
    unsigned flashing = 0;
    inventory->forEachCell([&](DialogCell& c) { flashing += c.successAlpha > 0 ? 1 : 0; });
    EXPECT_EQ(flashing, 0u);
}

// Refreshing with something in the backpack must not select it: the title, text and picture of the
// info panel stay empty until a cell is clicked.
TEST_F(Screen, NoSelectionNoInfo)
{
    carried(bread);
    refreshInventoryPanel(game);
    EXPECT_EQ(cell("infotitle").text, "");
    EXPECT_EQ(cell("infotext").text, "");
    EXPECT_EQ(cell("infoimage").icon, 0);
}

} // namespace
