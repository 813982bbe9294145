// The world step over a small scripted world: creatures decide by their
// behaviour rules, act through the session, heal between actions, and the
// world can be replaced with all its things released.
#include "ThingWorld.h"

#include "entity/TypeBehaviours.h"

#include <algorithm>
#include <utility>

class WorldStep : public ThingWorld {
protected:
    void SetUp() override
    {
        ThingWorld::SetUp();
        setBehaviourRule([](Thing& t, Random&, int) {
            t.setGoal(17, Coord(1, 0, 0));
            return 0;
        });
    }
    void TearDown() override
    {
        setBehaviourRule(nullptr);
        ThingWorld::TearDown();
    }
    void step()
    {
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        world.things()->advanceTime(dt);
        world.things()->runTurns(dt);
    }
};

TEST_F(WorldStep, CreaturesActOnTheirRulesAndTheHeroHeals)
{
    Thing* wolf = spawn(61, 2, Coord(21, 20, 0), 7);
    Thing* stone = spawn(290, 1, Coord(3, 3, 0));
    step(); // the hero's maximum follows his Endurance from his first action on
    hero->vitality()->setCurrent(1);
    for (int i = 1; i < 8; ++i) step();
    ASSERT_FALSE(acts.empty());
    for (const Act& a : acts) {
        EXPECT_EQ(a.actor, wolf);
        EXPECT_EQ(a.code, 17);
    }
    EXPECT_GT(hero->vitality()->current(), 1u);
    // Items take no actions but count their idle turns.
    EXPECT_EQ(stone->idleTurns(), 8u);
    // A creature killed during play is gone after the next step.
    wolf->damage(100000, true);
    step();
    EXPECT_EQ(world.things()->findNthOfType(61, 0), nullptr);
}

TEST_F(WorldStep, ReplacingTheWorldReleasesAndRebindsItsThings)
{
    spawn(61, 2, Coord(5, 5, 0), 7);
    World moved(*this, *this);
    moved = std::move(world);
    EXPECT_EQ(moved.player(), hero);
    EXPECT_EQ(hero->world(), &moved);
    EXPECT_EQ(hero->container(), moved.things());
    EXPECT_EQ(hero->inventory()->world(), &moved);
    EXPECT_EQ(world.things()->size(), 0u);
    EXPECT_EQ(world.player(), nullptr);
    World fresh(*this, *this);
    moved = std::move(fresh);
    EXPECT_EQ(moved.things()->size(), 0u);
    EXPECT_EQ(moved.player(), nullptr);
    hero = nullptr;
}

// The schedule visits only the things that are due; the others catch up on
// what the passes would have done to them when they are read. A world stepped
// through the container and the same world stepped by hand, every thing in
// every pass, must agree on every counter after every pass, through sneaking,
// haste, a changed countdown, deaths, a dead hero, a removal and a newcomer.
TEST_F(WorldStep, TheScheduleAgreesWithAWalkOfEveryThingInEveryPass)
{
    World reference(*this, *this);
    reference.worldMap()->levelMap(0)->resize(40, 40);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) reference.worldMap()->set(x, y, 0, 4);
    Thing* refHero = reference.things()->create(2, 1);
    refHero->inventory()->clear();
    reference.setPlayer(refHero);
    refHero->setSide(1);
    refHero->setPosition(20, 20, 0);
    static constexpr int types[] = {61, 63, 73, 96, 124, 125, 141, 290, 61, 63, 290, 73};
    auto populate = [](World& w, int type, int i) {
        Thing* t = w.things()->create(type, 1 + std::uint32_t(i % 5));
        t->inventory()->clear();
        t->setPosition(2 + i * 3, 5 + i % 4, 0);
        t->setSide(std::uint32_t(2 + i % 3));
        if (i % 3 == 0) t->setAwake(0);
        t->actionTimer()->setCountdown(1 + std::uint32_t(i * 7) % t->actionTimer()->baseDelay());
    };
    for (int i = 0; i < 12; ++i) {
        populate(world, types[i], i);
        populate(reference, types[i], i);
    }
    auto both = [&](auto change) {
        change(world);
        change(reference);
    };
    auto nth = [](World& w, std::size_t i) { return w.things()->list()[i].get(); };
    for (int pass = 1; pass <= 80; ++pass) {
        switch (pass) {
        case 10: both([&](World& w) { nth(w, 3)->actionTimer()->addHaste(5); }); break;
        case 15: both([&](World& w) { nth(w, 4)->setAwake(0); }); break;
        case 20: both([&](World& w) { nth(w, 5)->vitality()->setCurrent(0); }); break;
        case 25: both([&](World& w) { w.player()->vitality()->setCurrent(0); }); break;
        case 31: both([&](World& w) { w.player()->vitality()->refill(); }); break;
        case 35: both([&](World& w) { populate(w, 96, 13); }); break;
        case 40: both([&](World& w) { nth(w, 6)->actionTimer()->setCountdown(3); }); break;
        case 45: both([&](World& w) { nth(w, 8)->setRemoved(true); }); break;
        case 50: both([&](World& w) { nth(w, 2)->damage(100000, true); }); break;
        default: break;
        }
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        std::uint32_t refDt = 5000;
        for (const auto& t : reference.things()->list())
            if (t->isPresent()) refDt = std::min(refDt, std::as_const(*t).actionTimer()->countdown());
        ASSERT_EQ(dt, refDt) << "pass " << pass;
        world.things()->advanceTime(dt);
        world.things()->runTurns(1, false);
        world.things()->purgeRemoved();
        for (const auto& t : reference.things()->list())
            if (t->isPresent()) t->advanceTime(dt);
        for (const auto& t : reference.things()->list())
            if (t->isPresent() && !t->isDead()) t->takeTurn(1);
        reference.things()->noteRemoval();
        reference.things()->purgeRemoved();
        ASSERT_EQ(world.things()->size(), reference.things()->size()) << "pass " << pass;
        for (std::size_t i = 0; i < world.things()->size(); ++i) {
            const Thing& a = *nth(world, i);
            const Thing& b = *nth(reference, i);
            ASSERT_EQ(a.typeId(), b.typeId());
            EXPECT_EQ(a.actionTimer()->countdown(), b.actionTimer()->countdown()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.actionTimer()->slowTurns(), b.actionTimer()->slowTurns()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.actionTimer()->hasteTurns(), b.actionTimer()->hasteTurns()) << "pass " << pass;
            EXPECT_EQ(a.actionTimer()->fired(), b.actionTimer()->fired()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.idleTurns(), b.idleTurns()) << "pass " << pass << " thing " << i;
            // Hit points differ (the skills are dealt at random), life does not.
            EXPECT_EQ(a.isLive(), b.isLive()) << "pass " << pass << " thing " << i;
        }
    }
    refHero = nullptr;
}
