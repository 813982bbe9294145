// Ids, membership, the slot rules (bow, capacity, scroll tiers), the charge
// pools and the world step's purge of a thing container.
#include "ThingWorld.h"

#include "core/Random.h"
#include "core/SaveStream.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Inventory = ThingContainer;

// Fills the inventory up to n unequipped things.
void fillTo(ThingWorld* w, Thing* owner, unsigned n)
{
    (void)w;
    while (owner->inventory()->countUnequipped() < n) owner->inventory()->create(290, 1);
}

} // namespace

class ContainerTest : public ThingWorld {};

TEST_F(ContainerTest, IdsCountFromTwoAndMovingGivesTheTargetsNextId)
{
    ThingContainer c;
    Thing* a = c.create(290, 1);
    Thing* b = c.create(290, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id(), 2u);
    EXPECT_EQ(b->id(), 3u);
    ThingContainer other;
    other.create(290, 1);
    EXPECT_TRUE(c.moveTo(a, &other));
    EXPECT_EQ(a->id(), 3u);
    EXPECT_EQ(a->container(), &other);
    EXPECT_FALSE(c.holds(a));
    EXPECT_EQ(c.findById(2), nullptr);
    // A thing that is not here cannot be moved from here.
    EXPECT_FALSE(c.moveTo(a, &other));
}

TEST_F(ContainerTest, CreateRefusesUnknownTypes)
{
    ThingContainer c;
    for (int type : {0, -1, 541, 1000, 1}) EXPECT_EQ(c.create(type, 1), nullptr) << type;
    EXPECT_EQ(c.size(), 0u);
}

TEST_F(ContainerTest, QueriesSkipRemovedAndDeadThings)
{
    Thing* wolf = spawn(61, 3, Coord(5, 5, 0), 7);
    Thing* wolf2 = spawn(61, 3, Coord(6, 5, 0), 7);
    ThingContainer* c = world.things();
    wolf->vitality()->setCurrent(0); // dead, not yet removed
    EXPECT_EQ(c->findById(wolf->id()), wolf);
    EXPECT_EQ(c->findAt(Coord(5, 5, 0), kindCreature), nullptr);
    EXPECT_EQ(c->findNthOfType(61, 0), wolf2);
    wolf2->setRemoved(true);
    EXPECT_EQ(c->findById(wolf2->id()), nullptr);
    EXPECT_EQ(c->findNthOfType(61, 0), nullptr);
    // An iteration ends at a thing removed meanwhile.
    EXPECT_EQ(c->nextAfter(wolf2), nullptr);
    std::vector<Thing*> around;
    c->collectKindAt(Coord(6, 6, 0), around, kindCreature);
    EXPECT_EQ(around, std::vector<Thing*>{wolf});
}

TEST_F(ContainerTest, BowAndShieldExcludeEachOther)
{
    Thing* sword = give(hero, 301);
    Thing* bow = give(hero, 323);
    Thing* shield = give(hero, 335);
    Inventory* inv = hero->inventory();
    hero->setEquipped(sword, true);
    hero->setEquipped(shield, true);
    EXPECT_EQ(inv->slot(1), sword);
    EXPECT_EQ(inv->slot(2), shield);
    hero->setEquipped(bow, true);
    EXPECT_EQ(inv->slot(1), bow);
    EXPECT_EQ(inv->slot(2), nullptr);
    EXPECT_TRUE(hero->wieldsBow());
    hero->setEquipped(shield, true);
    EXPECT_EQ(inv->slot(2), shield);
    EXPECT_EQ(inv->slot(1), nullptr);
    EXPECT_EQ(hero->weaponChangeTurns(), 3);
    EXPECT_EQ(hero->armourChangeTurns(), 3);
}

TEST_F(ContainerTest, UnequippingIntoAFullInventoryDropsAtTheOwnersFeet)
{
    Thing* sword = give(hero, 301);
    hero->setEquipped(sword, true);
    fillTo(this, hero, 80);
    hero->setEquipped(sword, false);
    // 81 unequipped with the sword: it goes to the ground under the hero.
    EXPECT_EQ(sword->container(), world.things());
    EXPECT_EQ(sword->position(), hero->position());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "You have to drop: Knightsword.");
    EXPECT_TRUE(heardSound(16));
    EXPECT_EQ(hero->inventory()->countUnequipped(), 80u);
}

TEST_F(ContainerTest, AnotherOwnersOverflowDropsAtThatOwnerWithoutAMessage)
{
    Thing* guard = spawn(61, 5, Coord(3, 4, 0), 2);
    Thing* sword = give(guard, 301);
    guard->setEquipped(sword, true);
    fillTo(this, guard, 80);
    guard->setEquipped(sword, false);
    EXPECT_EQ(sword->container(), world.things());
    EXPECT_EQ(sword->position(), Coord(3, 4, 0));
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_FALSE(heardSound(16));
}

TEST_F(ContainerTest, ScrollSlotsFollowTheTierAndTheCapacityRule)
{
    Thing* first = give(hero, 394);  // tier 1
    Thing* second = give(hero, 401); // tier 1 too
    Inventory* inv = hero->inventory();
    hero->setScrollSlot(first, true);
    EXPECT_EQ(inv->slot(12), first);
    EXPECT_TRUE(heardSound(20));
    hero->setScrollSlot(second, true);
    EXPECT_EQ(inv->slot(12), second);
    EXPECT_TRUE(inv->holds(first));
    // With 80 others unequipped the scroll stays (81 afterwards) ...
    fillTo(this, hero, 80);
    hero->setScrollSlot(second, false);
    EXPECT_TRUE(inv->holds(second));
    EXPECT_EQ(inv->slot(12), nullptr);
    // ... with 81 it goes to the ground.
    hero->setScrollSlot(second, true);
    fillTo(this, hero, 81);
    hero->setScrollSlot(second, false);
    EXPECT_EQ(second->container(), world.things());
    EXPECT_EQ(inv->slot(12), nullptr);
}

TEST_F(ContainerTest, LeavingEmptiesEverySlotThatHoldsTheThing)
{
    Thing* scroll = give(hero, 398);
    Thing* sword = give(hero, 301);
    hero->setScrollSlot(scroll, true);
    hero->setEquipped(sword, true);
    Inventory* inv = hero->inventory();
    int scrollSlot = 11 + 2;
    ASSERT_EQ(inv->slot(scrollSlot), scroll);
    // A full inventory must not throw a leaving thing to the ground as well.
    fillTo(this, hero, 90);
    ThingContainer chest;
    EXPECT_TRUE(inv->moveTo(scroll, &chest));
    EXPECT_TRUE(inv->moveTo(sword, &chest));
    EXPECT_EQ(inv->slot(scrollSlot), nullptr);
    EXPECT_EQ(inv->slot(1), nullptr);
    EXPECT_FALSE(inv->isInSlot(scroll));
    EXPECT_EQ(scroll->container(), &chest);
    EXPECT_EQ(sword->container(), &chest);
    EXPECT_FALSE(world.things()->holds(sword));
    // Destroying the new owner leaves nothing dangling in the old slots.
    chest.clear();
    EXPECT_EQ(inv->slot(scrollSlot), nullptr);
}

TEST_F(ContainerTest, ChargePools)
{
    struct Case {
        std::vector<unsigned> before;
        int pool;
        int amount;
        bool spill;
        std::vector<unsigned> after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 5, 0}, 4, 7, true, {0, 0, 0, 0, 9, 3}},
        {{0, 0, 0, 0, 5, 9}, 4, 7, true, {3, 0, 0, 0, 9, 9}},
        {{9, 9, 9, 9, 5, 9}, 4, 7, true, {9, 9, 9, 9, 9, 9}},
        {{0, 0, 0, 0, 5, 0}, 4, 7, false, {0, 0, 0, 0, 9, 0}},
        {{0, 3, 0, 0, 0, 0}, 1, -5, false, {0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0}, 6, 5, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ThingContainer inv;
        for (int i = 0; i < 6; ++i) inv.setCharges(i, c.before[std::size_t(i)]);
        inv.addCharges(c.pool, c.amount, c.spill);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(inv.charges(i), c.after[std::size_t(i)]) << c.pool << " " << i;
    }
    ThingContainer inv;
    EXPECT_EQ(inv.charges(0), 0u);
    EXPECT_FALSE(inv.poolsUsed());
    for (int i = 0; i < 6; ++i) inv.setCharges(i, 4);
    inv.drainFullest(1);
    EXPECT_EQ(inv.charges(5), 3u);
    inv.fillEmptiest(2);
    EXPECT_EQ(inv.charges(5), 5u);
    // Taking: without spill a short pool refuses; with spill it takes on.
    EXPECT_FALSE(inv.takeCharges(0, 6, false));
    EXPECT_TRUE(inv.takeCharges(0, 6, true));
    EXPECT_EQ(inv.charges(0), 0u);
    EXPECT_EQ(inv.charges(1), 2u);
    EXPECT_FALSE(inv.takeCharges(0, 100, true));
}

TEST_F(ContainerTest, RunTurnsPurgesRemovedThingsAndNothingForZero)
{
    Thing* a = spawn(290, 1, Coord(1, 1, 0));
    Thing* b = spawn(290, 1, Coord(2, 1, 0));
    a->setRemoved(true);
    std::size_t before = world.things()->size();
    world.things()->runTurns(0);
    EXPECT_EQ(world.things()->size(), before);
    std::uint32_t idle = b->idleTurns();
    world.things()->runTurns(10);
    EXPECT_EQ(world.things()->size(), before - 1);
    EXPECT_EQ(b->idleTurns(), idle + 1);
    // A deferred purge leaves the removed thing until asked.
    b->setRemoved(true);
    world.things()->runTurns(10, false);
    EXPECT_TRUE(world.things()->holds(b));
    world.things()->purgeRemoved();
    EXPECT_EQ(world.things()->size(), before - 2);
}

TEST_F(ContainerTest, ThingsAddedOrTakenDuringTheWalkAreHandledSafely)
{
    // A behaviour that, on every fired action, drops an item into the world
    // and takes the first ground item away exercises the walk's holes.
    static ThingContainer* ground = nullptr;
    ground = world.things();
    behaviour = [](Thing& t, Random&, int) {
        if (Thing* item = ground->findNthOfCategory(categoryFood, 0)) {
            ThingContainer sink;
            ground->moveTo(item, &sink);
        }
        ground->create(290, 1)->setPosition(t.position());
        return 0;
    };
    for (int i = 0; i < 5; ++i) spawn(61, 2, Coord(i, 3, 0), 7);
    for (int i = 0; i < 5; ++i) spawn(290, 1, Coord(i, 9, 0));
    for (int step = 0; step < 10; ++step) {
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        world.things()->advanceTime(dt);
        world.things()->runTurns(dt);
    }
    behaviour = nullptr;
    for (const auto& t : world.things()->list()) EXPECT_NE(t, nullptr);
}

// The cell index keeps each cell's things as a growing array would: a
// joining thing goes last, a leaving one is replaced by the last. Checked
// against such arrays through random joins, moves, transfers and purges,
// from a container whose index is made by its first move, by its first
// query and by a load.
TEST_F(ContainerTest, CellsKeepTheOrderOfAnArrayWhoseLastFillsTheGap)
{
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        ThingContainer c;
        ThingContainer elsewhere;
        std::map<std::tuple<int, int, int>, std::vector<Thing*>> model;
        auto cellOf = [](Coord p) { return std::tuple(p.x, p.y, p.z); };
        auto leave = [&](Thing* t) {
            std::vector<Thing*>& list = model[cellOf(t->position())];
            auto it = std::find(list.begin(), list.end(), t);
            ASSERT_NE(it, list.end());
            *it = list.back();
            list.pop_back();
        };
        Random rng;
        rng.seed(unsigned(40 + start));
        auto somewhere = [&] { return Coord(int(rng.randInt(3)), int(rng.randInt(3)), int(rng.randInt(2))); };
        // Loaded, the index is made later: by a move, a query or a change
        // after a thing joined.
        {
            ThingContainer placed;
            for (int i = 0; i < 30; ++i) placed.create(290, 1)->placeAt(somewhere());
            SaveWriter out("cells");
            ASSERT_TRUE(placed.save(out));
            SaveReader in;
            in.loadText(out.text());
            ASSERT_TRUE(c.load(in));
        }
        for (const auto& t : c.list()) model[cellOf(t->position())].push_back(t.get());
        if (start == 0) {
            Thing* t = c.list()[5].get();
            leave(t);
            t->setPosition(t->position().add(0, 0, 2));
            model[cellOf(t->position())].push_back(t);
        } else if (start == 1) {
            const Coord p = c.list()[0]->position();
            EXPECT_EQ(c.thingsAt(p).size(), model[cellOf(p)].size());
        } else {
            Thing* made = c.create(290, 1);
            model[cellOf(made->position())].push_back(made);
        }
        for (int step = 0; step < 400; ++step) {
            const std::uint32_t what = rng.randInt(10);
            Thing* t = c.size() > 0 ? c.list()[rng.randInt(unsigned(c.size()))].get() : nullptr;
            if (what < 5 && t) {
                // A step onto its own cell is no move.
                const Coord to = somewhere();
                if (to == t->position()) continue;
                leave(t);
                t->setPosition(to);
                model[cellOf(t->position())].push_back(t);
            } else if (what < 7 && t) {
                leave(t);
                ASSERT_TRUE(c.moveTo(t, &elsewhere));
            } else if (what < 8 && t) {
                leave(t);
                t->setRemoved(true);
                c.purgeRemoved();
            } else {
                Thing* made = c.create(290, 1);
                model[cellOf(made->position())].push_back(made);
                if (what == 9 && made->position() != Coord(1, 1, 1)) {
                    leave(made);
                    made->placeAt(Coord(1, 1, 1));
                    model[cellOf(made->position())].push_back(made);
                }
            }
            for (const auto& [cell, list] : model) {
                const CellThings here = c.thingsAt(Coord(std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)));
                ASSERT_EQ(std::vector<Thing*>(here.begin(), here.end()), list) << "step " << step;
            }
        }
    }
}
