// The terrain and situation tests that scale a spell's power.
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/CombatConditions.h"
#include "game/Game.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

namespace {

// Every picture gets a handle of its own, so types can be created as things
// without game data.
ImageHandle countingLoader(const std::string&)
{
    // The counter is raised before it is returned, so the first handle is 1 and none is 0; it runs
    // on across tests.
    static ImageHandle next = 0;
    return ++next;
}
// The comma expression installs the loader while the constant is initialised, ahead of the table
// building in SetUp, and then yields true.
const bool loaderInstalled = (setTypeImageLoader(&countingLoader), true);

class Conditions : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)loaderInstalled;
        buildTypeTable();
        initTileTypes();
        game.worldMap()->levelMap(0)->resize(30, 30);
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y) game.worldMap()->set(x, y, 0, 4);
        // Five cells apart, the two are not neighbours, and the cells around one do not overlap
        // those around the other.
        caster = make(10, 10);
        target = make(15, 10);
    }
    Thing* make(int x, int y)
    {
        Thing* t = game.things()->create(61, 2);
        t->inventory()->clear();
        // The repeated call makes the last move a step of zero length; otherwise the tests of the
        // last move would see a jump to the starting cell.
        t->setPosition(x, y, 0);
        t->setPosition(x, y, 0);
        return t;
    }
    Game game;
    Thing* caster = nullptr;
    Thing* target = nullptr;
};

} // namespace

TEST_F(Conditions, WaterAndForestAroundIncludeTheOwnCell)
{
    EXPECT_FALSE(testCombatCondition(1, caster, target));
    game.worldMap()->set(10, 10, 0, 1);
    EXPECT_TRUE(testCombatCondition(1, caster, target));
    EXPECT_FALSE(testCombatCondition(16, caster, target));
    // (16, 11) touches the target at (15, 10) diagonally but is six columns from the caster, so
    // only the target's side changes. Code 16 is code 1 with the roles swapped.
    game.worldMap()->set(16, 11, 0, 1);
    EXPECT_TRUE(testCombatCondition(16, caster, target));
    EXPECT_EQ(testCombatCondition(16, caster, target), testCombatCondition(1, target, caster));
    game.worldMap()->set(9, 9, 0, 8);
    EXPECT_TRUE(testCombatCondition(2, caster, target));
    EXPECT_FALSE(testCombatCondition(5, caster, target)); // water is not walkable
    EXPECT_TRUE(testCombatCondition(20, caster, target) == false);
}

TEST_F(Conditions, NeighboursAndTheLastMove)
{
    EXPECT_FALSE(testCombatCondition(3, caster, target));
    target->setPosition(11, 11, 4); // other level: still next to it
    EXPECT_TRUE(testCombatCondition(3, caster, target));
    EXPECT_FALSE(testCombatCondition(3, caster, nullptr));
    EXPECT_TRUE(testCombatCondition(4, caster, target));
    // The target on the neighbouring cell did not disturb code 4, but a third thing does, even on
    // the caster's own cell.
    make(10, 10); // on the same cell
    EXPECT_FALSE(testCombatCondition(4, caster, target));
    for (int code : {6, 7, 12, 13}) EXPECT_FALSE(testCombatCondition(code, caster, target)) << code;
    // From (10, 10) to (9, 11) the move is x -1, y +1, with y growing downwards; this turns on 6,
    // 7 and 12 but not 13.
    caster->setPosition(9, 11, 0); // diagonal down and left
    EXPECT_TRUE(testCombatCondition(6, caster, target));
    EXPECT_TRUE(testCombatCondition(7, caster, target));
    EXPECT_TRUE(testCombatCondition(12, caster, target));
    EXPECT_FALSE(testCombatCondition(13, caster, target));
}

TEST_F(Conditions, KillsDeathsAndTheCellBeyond)
{
    // The limit is strict: turn 20 is not enough for code 10, turn 21 is.
    game.setTurn(20);
    EXPECT_FALSE(testCombatCondition(10, caster, target));
    game.setTurn(21);
    EXPECT_TRUE(testCombatCondition(10, caster, target));
    EXPECT_FALSE(testCombatCondition(9, caster, target));
    game.rememberPosition(caster->position());
    EXPECT_TRUE(testCombatCondition(9, caster, target));
    // With the caster at (10, 10) and the target at (12, 10), the cell beyond is (13, 10), which
    // the next creature fills.
    target->setPosition(12, 10, 0);
    EXPECT_FALSE(testCombatCondition(14, caster, target));
    make(13, 10);
    EXPECT_TRUE(testCombatCondition(14, caster, target));
    EXPECT_FALSE(testCombatCondition(14, caster, nullptr));
    for (int code : {0, 8, 11, 15, 23, 26, 30, 31, -4}) EXPECT_FALSE(testCombatCondition(code, caster, target)) << code;
    // A missing caster or target gives false, so callers may ask about a spell without a target.
    EXPECT_FALSE(testCombatCondition(1, nullptr, target));
    EXPECT_FALSE(testCombatCondition(16, caster, nullptr));
}
