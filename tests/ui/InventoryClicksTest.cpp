// The inventory's clicks, double clicks and drags through the real screens
// and the dispatcher: the table of pairs of clicks, the double clicks, the
// single right clicks, and random click sequences that never lose or copy a
// thing nor make gold from nothing.
#include "InventoryFixture.h"

#include "core/Random.h"
#include "entity/EntityTypeTable.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// Type numbers handed to carried and create, just like sword, bread and lightning. The cap is a
// thing whose own slot is 3, which the third row of the table relies on.
constexpr int saber = 296;
constexpr int cap = 354;

using Clicks = InventoryScreen;

// Each row: what is where, the trade, the drag from S to C, and the result.
TEST_F(Clicks, PairsOfClicksAndDrags)
{
    // setUp runs before the panel is refreshed, then the drag goes from cell s at sIndex to cell c
    // at cIndex, and check gets the pointer that setUp answered. That pointer must stay readable
    // after the drag even when the thing is used up, because row 5 calls isRemoved on the eaten
    // bread.
    struct Row {
        int number;
        bool trading;
        // Puts the thing in place and answers it.
        std::function<Thing*(Clicks&)> setUp;
        const char* s;
        int sIndex;
        const char* c;
        int cIndex;
        std::function<void(Clicks&, Thing*)> check;
    };
    // The index is captured by value because the returned check runs long after this call has
    // ended.
    auto inBackpackAt = [](int index) {
        return [index](Clicks& f, Thing* t) {
            EXPECT_TRUE(f.hero->inventory()->holds(t));
            EXPECT_FALSE(f.hero->inventory()->isInSlot(t));
            EXPECT_EQ(f.shownAt(t), "inventory " + std::to_string(index));
        };
    };
    // Only the inventory slot is checked, not the cell dropped on. Row 4 drops the scroll on wand
    // cell 5 and still expects slot 13, so the thing decides the slot.
    auto wielded = [](int slot) {
        return [slot](Clicks& f, Thing* t) { EXPECT_EQ(f.hero->inventory()->slot(slot), t); };
    };
    // During a trade the ground cells show the merchant's goods, so a sold thing is looked for
    // under "ground" although the merchant holds it.
    auto withMerchantAt = [](int index) {
        return [index](Clicks& f, Thing* t) {
            EXPECT_TRUE(f.merchant->inventory()->holds(t));
            EXPECT_EQ(f.shownAt(t), "ground " + std::to_string(index));
        };
    };
    // Three things must agree: the game's own list holds the thing, it lies where the hero stands,
    // and the panel shows it in the cell it was dropped on.
    auto onGroundAt = [](int index) {
        return [index](Clicks& f, Thing* t) {
            EXPECT_TRUE(f.game.things()->holds(t));
            EXPECT_EQ(t->position(), f.hero->position());
            EXPECT_EQ(f.shownAt(t), "ground " + std::to_string(index));
        };
    };
    auto wieldedSword = [](Clicks& f) {
        Thing* t = f.carried(sword);
        f.hero->setEquipped(t, true);
        return t;
    };
    auto merchantSword = [](Clicks& f) { return f.merchant->inventory()->create(sword, 1); };
    // The first thing carried or laid down shows at index 1, so the sources start there, while
    // weapon, armor and use are addressed at index 0. Targets in the inventory and ground must be
    // empty, because an occupied one only takes over the selection.
    const std::vector<Row> rows = {
        {1, false, wieldedSword, "weapon", 0, "inventory", 5, inBackpackAt(5)},
        {2, false,
         [](Clicks& f) {
             Thing* t = f.carried(lightning);
             f.hero->setScrollSlot(t, true);
             return t;
         },
         "wand", 2, "inventory", 7, inBackpackAt(7)},
        // A helmet dragged onto the weapon cell goes on as a helmet.
        {3, false, [](Clicks& f) { return f.carried(cap); }, "inventory", 1, "weapon", 0, wielded(3)},
        {4, false, [](Clicks& f) { return f.carried(lightning); }, "inventory", 1, "wand", 5, wielded(13)},
        {5, false, [](Clicks& f) { return f.carried(bread); }, "inventory", 1, "use", 0,
         [](Clicks&, Thing* t) { EXPECT_TRUE(t->isRemoved()) << "eaten"; }},
        {6, true, [](Clicks& f) { return f.carried(bread); }, "inventory", 1, "ground", 9, withMerchantAt(9)},
        {7, true, wieldedSword, "weapon", 0, "ground", 4, withMerchantAt(4)},
        {8, true, merchantSword, "ground", 1, "inventory", 12, inBackpackAt(12)},
        {9, true, merchantSword, "ground", 1, "weapon", 0, wielded(1)},
        {10, false, [](Clicks& f) { return f.carried(bread); }, "inventory", 1, "ground", 8, onGroundAt(8)},
        // The equipped sword dragged onto an empty ground cell lies there.
        {11, false, wieldedSword, "weapon", 0, "ground", 3, onGroundAt(3)},
        {12, false, [](Clicks& f) { return f.onGround(bread); }, "ground", 1, "inventory", 20, inBackpackAt(20)},
        {13, false, [](Clicks& f) { return f.onGround(sword); }, "ground", 1, "armor", 0, wielded(1)},
        {14, false, [](Clicks& f) { return f.onGround(bread); }, "ground", 1, "ground", 30, onGroundAt(30)},
        {15, false, [](Clicks& f) { return f.carried(bread); }, "inventory", 1, "inventory", 40, inBackpackAt(40)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.number);
        // Each row gets a new game. The test framework has already called SetUp once and calls
        // TearDown once more at the end, so with 15 rows each runs 16 times, and both must bear
        // being called twice in a row.
        game = Game();
        // Without this a row that does not trade would keep the merchant of the row before, as row
        // 10 would after row 9.
        merchant = nullptr;
        SetUp();
        // Enough gold that the purchases in rows 8 and 9 are not refused.
        hero->money()->set(100000);
        if (row.trading) startTrade();
        Thing* t = row.setUp(*this);
        ASSERT_NE(t, nullptr);
        // The cells show what the last refresh found, so this must come after setUp and before the
        // drag.
        refreshInventoryPanel(game);
        const unsigned gold = hero->money()->amount();
        drag(cell(row.s, row.sIndex), cell(row.c, row.cIndex));
        row.check(*this, t);
        EXPECT_EQ(inventory->selectedCell(), nullptr);
        // Rows 6 and 7 sell and earn the resale value, rows 8 and 9 buy and pay the full value,
        // and the rest, eating included, leave the gold alone. The price is read after the drag,
        // so the move itself must not change it.
        if (row.number == 6 || row.number == 7) EXPECT_EQ(hero->money()->amount(), gold + t->price().resaleValue());
        else if (row.number == 8 || row.number == 9) EXPECT_EQ(hero->money()->amount(), gold - t->price().value());
        else EXPECT_EQ(hero->money()->amount(), gold);
        TearDown();
    }
}

TEST_F(Clicks, AnOccupiedCellIsSelectedInsteadOfSwapped)
{
    Thing* a = carried(bread);
    Thing* b = carried(mushroom);
    refreshInventoryPanel(game);
    // The bread went into cell 1 and the mushroom into cell 2. The drag ends with the selection on
    // the second cell and neither thing moved.
    drag(cell("inventory", 1), cell("inventory", 2));
    EXPECT_EQ(inventory->selectedCell(), &cell("inventory", 2));
    EXPECT_EQ(shownAt(a), "inventory 1");
    EXPECT_EQ(shownAt(b), "inventory 2");
    // Clicking the selected cell again lets go of it.
    click(cell("inventory", 2));
    EXPECT_EQ(inventory->selectedCell(), nullptr);
    // The same with the ground while trading: no sale onto an occupied cell.
    startTrade();
    // This mushroom shows at ground 1 and so occupies the cell the bread is dragged to next.
    merchant->inventory()->create(mushroom, 1);
    refreshInventoryPanel(game);
    drag(cell("inventory", 1), cell("ground", 1));
    EXPECT_EQ(inventory->selectedCell(), &cell("ground", 1));
    EXPECT_TRUE(hero->inventory()->holds(a));
}

TEST_F(Clicks, ASelectionShowsTheItemAndItsSlot)
{
    Thing* s = carried(lightning);
    refreshInventoryPanel(game);
    EXPECT_EQ(cell("infotitle").text, "");
    click(cell("inventory", 1));
    EXPECT_EQ(inventory->selectedCell(), &cell("inventory", 1));
    EXPECT_EQ(cell("infotitle").text, s->name());
    EXPECT_GT(cell("wand", 2).successAlpha, 0) << "the slot of its tier flashes";
    EXPECT_EQ(cell("wand", 1).successAlpha, 0);
    // With the selection, an empty cell is where it goes; on its own, an
    // empty cell does nothing.
    click(cell("inventory", 50));
    EXPECT_EQ(inventory->selectedCell(), nullptr);
    EXPECT_EQ(shownAt(s), "inventory 50");
    // Cell 1 is empty now that the scroll lies at 50, so this click has nothing to select.
    click(cell("inventory", 1));
    EXPECT_EQ(inventory->selectedCell(), nullptr);
}

TEST_F(Clicks, DoubleClicks)
{
    // The order matters: the three carried things fill cells 1, 2 and 3 in turn, and the clicks
    // below address them there.
    Thing* blade = carried(sword);
    Thing* s = carried(lightning);
    Thing* m = carried(mushroom);
    Thing* b = onGround(bread);
    refreshInventoryPanel(game);
    doubleClick(cell("inventory", 1));
    EXPECT_EQ(hero->inventory()->slot(1), blade) << "a sword is wielded";
    doubleClick(cell("inventory", 2));
    EXPECT_EQ(hero->inventory()->slot(13), s) << "a scroll goes into its slot";
    // The mushroom is still at 3 although the sword and the scroll have left for their slots: the
    // remaining things do not close up.
    doubleClick(cell("inventory", 3));
    EXPECT_FALSE(hero->inventory()->isInSlot(m)) << "an ingredient only refreshes";
    EXPECT_FALSE(m->isRemoved());
    EXPECT_EQ(shownAt(m), "inventory 3");
    doubleClick(cell("weapon"));
    EXPECT_FALSE(hero->inventory()->isInSlot(blade));
    EXPECT_TRUE(hero->inventory()->holds(blade));
    doubleClick(cell("ground", 1));
    EXPECT_TRUE(hero->inventory()->holds(b));
    // A selection left over would turn the next single click into the second half of a move.
    EXPECT_EQ(inventory->selectedCell(), nullptr);
    // While trading a double click on the goods buys.
    startTrade();
    Thing* ware = merchant->inventory()->create(cap, 1);
    hero->money()->set(100000);
    refreshInventoryPanel(game);
    doubleClick(cell("ground", 1));
    EXPECT_TRUE(hero->inventory()->holds(ware));
    EXPECT_EQ(hero->money()->amount(), 100000 - ware->price().value());
}

TEST_F(Clicks, RightClicksActAtOnce)
{
    Thing* b = carried(bread);
    refreshInventoryPanel(game);
    click(cell("inventory", 1), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(game.things()->holds(b)) << "dropped";
    // No refresh is called between these clicks, so the screen has to update its own cells after
    // each action for the bread to be found at ground 1.
    click(cell("ground", 1), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(hero->inventory()->holds(b)) << "taken";
    startTrade();
    // Starting from zero, the gold after the sale is exactly the resale value. That is also what
    // makes the purchase below fail, as long as the bread's resale value is lower than its value.
    hero->money()->set(0);
    click(cell("inventory", 1), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(merchant->inventory()->holds(b)) << "sold";
    EXPECT_EQ(hero->money()->amount(), b->price().resaleValue());
    click(cell("ground", 1), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(merchant->inventory()->holds(b)) << "cannot be bought back with less gold than its value";
    EXPECT_GT(overlay->findCell("gold", 0)->errorAlpha, 0);
}

TEST_F(Clicks, CloseEndsTheTradeAndAStaleCellIsEmpty)
{
    startTrade();
    Thing* ware = merchant->inventory()->create(cap, 1);
    refreshInventoryPanel(game);
    // The merchant's thing leaves behind the screen's back: the cell still
    // names it, but a click finds nothing there.
    merchant->inventory()->moveTo(ware, game.things());
    ware->setPosition(Coord(2, 2, 0));
    // With plenty of gold, a lack of money cannot be the reason that nothing is bought.
    hero->money()->set(100000);
    doubleClick(cell("ground", 1));
    EXPECT_TRUE(game.things()->holds(ware));
    EXPECT_EQ(hero->money()->amount(), 100000u);
    click(cell("close"));
    EXPECT_FALSE(isDialogOpen("inventory"));
    EXPECT_EQ(game.merchant(), nullptr);
}

// Random clicks, double clicks and drags over a full backpack, the ground
// and a merchant: every thing stays in exactly one place, and gold changes
// only by the prices of what changed hands.
class RandomClicks : public InventoryScreen, public ::testing::WithParamInterface<std::tuple<unsigned, bool>> {
protected:
    using Where = std::map<const Thing*, char>;
    // Takes a snapshot that maps each present thing to 'h' for the hero, 'm' for the merchant or
    // 'g' for the ground under the hero. Things no longer present are left out, which is how the
    // caller notices a removal.
    Where places()
    {
        Where w;
        auto note = [&](const Thing* t, char place) {
            EXPECT_EQ(w.count(t), 0u) << "a thing in two places";
            w[t] = place;
        };
        // The list has to include what sits in slots, or equipping a thing would look like losing
        // it.
        for (const auto& t : hero->inventory()->list())
            if (t->isPresent()) note(t.get(), 'h');
        if (merchant)
            for (const auto& t : merchant->inventory()->list())
                if (t->isPresent()) note(t.get(), 'm');
        // The hero himself stands at this position and is not one of the things to track.
        for (Thing* t : game.things()->thingsAt(hero->position()))
            if (t != hero && t->isPresent()) note(t, 'g');
        return w;
    }
    // The pointers are kept for the whole run, so the dialog must not rebuild its cells meanwhile.
    // The close cell is left out because a click on it would end the trade and the dialog.
    std::vector<DialogCell*> cells()
    {
        std::vector<DialogCell*> out;
        inventory->forEachCell([&](DialogCell& c) {
            if (isSelectableCellType(c.type) && c.name != "close") out.push_back(&c);
        });
        return out;
    }
};

TEST_P(RandomClicks, KeepEveryThingAndAllGold)
{
    const auto [seed, trading] = GetParam();
    // No food, ingredients, potions, gems or recipes: nothing here is used up.
    const int kinds[] = {sword, saber, cap, 335, 362, lightning, 394, 401, 346, 347};
    Random rng;
    rng.seed(seed);
    // The index runs over sword, saber, cap, 335, 362 and sword again. The first four are equipped
    // in turn and the last two are passed false.
    for (int i = 0; i < 6; ++i) hero->setEquipped(carried(kinds[i % 5]), i < 4);
    for (int type : {lightning, 394}) hero->setScrollSlot(carried(type), true);
    while (hero->inventory()->countUnequipped() < 81) carried(kinds[rng.randInt(10)]);
    // By now the backpack holds 81 unequipped things, so the run starts with it full.
    for (int i = 0; i < 5; ++i) onGround(kinds[rng.randInt(10)]);
    if (trading) {
        startTrade();
        for (int i = 0; i < 55; ++i) merchant->inventory()->create(kinds[rng.randInt(10)], 1);
    }
    hero->money()->set(3000);
    refreshInventoryPanel(game);
    const std::vector<DialogCell*> all = cells();
    // Two grids of 81 make 162, and the other 11 bring it to 173. The check is fatal, so a changed
    // layout stops the test before any random step.
    ASSERT_EQ(all.size(), 81u * 2 + 4 + 1 + 6);

    Where before = places();
    unsigned sales = 0, sheds = 0;
    for (int step = 0; step < 1500; ++step) {
        const unsigned gold = hero->money()->amount();
        // Counted before the step, because the check on shed stock below compares with the amount
        // from before the sale.
        const unsigned stock = merchant ? merchant->inventory()->countUnequipped() : 0;
        // Both cells are drawn in every step, even when only the first is used.
        DialogCell& a = *all[rng.randInt(unsigned(all.size()))];
        DialogCell& b = *all[rng.randInt(unsigned(all.size()))];
        // The short and the long wait let two left clicks in a row on one cell count either as a
        // double click or as two single ones.
        now() += rng.coinFlip() ? 100 : 1000;
        switch (rng.randInt(4)) {
        case 0:
            feed(at(a, SDL_MOUSEBUTTONDOWN));
            feed(at(a, SDL_MOUSEBUTTONUP));
            break;
        case 1:
            feed(at(a, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
            feed(at(a, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
            break;
        // Values 2 and 3 both land here, so drags get two of the four outcomes.
        default:
            drag(a, b);
            break;
        }
        const Where after = places();
        // Signed and wider than the gold, so that subtracting a price cannot wrap around.
        long long expected = gold;
        unsigned removed = 0;
        for (const auto& [t, place] : before) {
            auto it = after.find(t);
            // A thing sold and shed within one step would fail here, since its place before the
            // step was 'h'. The shed must therefore spare what was just sold.
            if (it == after.end()) {
                // Only the merchant's shed stock may vanish.
                EXPECT_EQ(place, 'm') << "step " << step << ": " << t->name() << " lost";
                EXPECT_TRUE(t->isRemoved());
                ++removed;
                continue;
            }
            // With 3000 gold, selling a thing with a resale value of 20 makes 3020 the expected
            // sum. Moves between hero and ground match neither case and cost nothing.
            if (place == 'h' && it->second == 'm') {
                expected += t->price().resaleValue();
                ++sales;
            }
            if (place == 'm' && it->second == 'h') expected -= t->price().value();
        }
        // The loop above finds what went missing; this one goes the other way and finds copies.
        for (const auto& [t, place] : after) EXPECT_EQ(before.count(t), 1u) << "step " << step << ": a new thing";
        EXPECT_EQ(hero->money()->amount(), expected) << "step " << step;
        // Stock goes 11 at a time or not at all, and only when at least 71 were there before the
        // step. With 71, one sale makes 72 and the shed leaves 61.
        if (removed) {
            EXPECT_EQ(removed, 11u);
            EXPECT_GE(stock, 71u);
            ++sheds;
        }
        // The checks above do not stop the test, so without this one fault could be reported again
        // in each of the remaining steps.
        if (HasFailure()) break;
        // Each step is compared with the one just before it, so a move is paid for once.
        before = after;
    }
    EXPECT_LE(hero->inventory()->countUnequipped(), 81u);
    if (trading) {
        // Guards against a run that passes without trading, which would leave the price checks
        // untested.
        EXPECT_GT(sales, 0u) << "the sequence traded";
    }
    // Both counts go into the test report. Sheds are recorded but not required, so a run without
    // one still passes.
    RecordProperty("sales", int(sales));
    RecordProperty("sheds", int(sheds));
}

// Three seeds, each with and without a merchant, make six runs.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicks,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u), ::testing::Bool()));

} // namespace
