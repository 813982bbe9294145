// The world step over a small scripted world: creatures decide by their
// behaviour rules, act through the session, heal between actions, and the
// world can be replaced with all its things released.
#include "ThingWorld.h"

#include "entity/TypeBehaviours.h"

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
