// The way check of a stored level: the links it must have, a count the
// site fixes, and what a level one way short does to the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/LevelWays.h"
#include "map/MetaMap2.h"

namespace {

// A floor level with a way up to 0 at (2, 2) and a way down to 6 at (7, 7).
SimpleMap twoWayLevel()
{
    SimpleMap m;
    m.resize(10, 10);
    m.fill(2);
    m.set(2, 2, 0, 147);
    m.setSecond(2, 2, 0, 0);
    m.set(7, 7, 0, 130);
    m.setSecond(7, 7, 0, 6);
    return m;
}

TEST(LevelWays, TheLinksAndTheCountAreChecked)
{
    struct Row {
        const char* name;
        LevelWays check;
        bool faulty;
        int way;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {"its way up and its way down", LevelWays{{0, 6}}, false, -1, ""},
        {"no such link is passed over", LevelWays{{0, -1}}, false, -1, ""},
        {"a link with no way", LevelWays{{0, 7}}, true, 7, "no way"},
        {"the count the site fixes", LevelWays{{0, 6}, 2}, false, -1, ""},
        {"one way more than it holds", LevelWays{{0, 6}, 3}, true, -1, "2 ways, 3 wanted"},
        {"some ways, and there are", LevelWays{{}, LevelWays::anyCount, true}, false, -1, ""},
    };
    const SimpleMap level = twoWayLevel();
    for (const Row& r : rows) {
        WorldFault fault;
        EXPECT_EQ(findWayFault(level, 5, r.check, fault), r.faulty) << r.name;
        if (!r.faulty) continue;
        EXPECT_EQ(fault.level, 5) << r.name;
        EXPECT_EQ(fault.way, r.way) << r.name;
        EXPECT_EQ(fault.reason, r.reason) << r.name;
    }

    SimpleMap bare;
    bare.resize(10, 10);
    bare.fill(2);
    WorldFault fault;
    EXPECT_TRUE(findWayFault(bare, 5, LevelWays{{}, LevelWays::anyCount, true}, fault));
    EXPECT_EQ(fault.reason, "no way at all");
    EXPECT_TRUE(findWayFault(bare, 5, LevelWays{{}, 1}, fault));
    EXPECT_EQ(fault.reason, "0 ways, 1 wanted");
    EXPECT_EQ(countWayCells(level), 2);
    EXPECT_EQ(wayTargetsOf(level), (std::vector<int>{0, 6}));
}

TEST(LevelWays, ALevelOneWayShortIsStoredAndFailsTheWorld)
{
    MetaMap2 world;
    SimpleMap level = twoWayLevel();
    EXPECT_TRUE(storeCheckedLevel(world, level, 5, LevelWays{{0, 6}}, "crypt"));
    EXPECT_FALSE(world.failed());

    level.set(7, 7, 0, 2);
    EXPECT_FALSE(storeCheckedLevel(world, level, 6, LevelWays{{0, 6}}, "crypt"));
    EXPECT_TRUE(world.failed());
    EXPECT_EQ(world.levelMap(6)->width(), 10u);
    ASSERT_EQ(world.faults().size(), 1u);
    EXPECT_EQ(describeFault(world.faults()[0]), "crypt, level 6, way to 6: no way");
    // The fault goes with the world.
    const MetaMap2 copy = world;
    EXPECT_EQ(copy.faults().size(), 1u);
    EXPECT_EQ(copy.faults()[0].way, 6);
}

TEST(LevelWays, AFailedBuilderStoresNothingAndSaysSo)
{
    MetaMap2 world;
    SimpleMap level = twoWayLevel();
    level.setFailed();
    EXPECT_FALSE(storeCheckedLevel(world, level, 5, LevelWays{{0, 6}}, "crypt"));
    EXPECT_EQ(world.levelMap(5)->width(), 0u);
    ASSERT_EQ(world.faults().size(), 1u);
    EXPECT_EQ(describeFault(world.faults()[0]), "crypt, level 5: the level builder gave up");

    // Built in place: the check reads the world's level.
    MetaMap2 inPlace;
    *inPlace.levelMap(9) = twoWayLevel();
    EXPECT_TRUE(checkLevelWays(inPlace, 9, LevelWays{{0, 6}}, "ant colony"));
    EXPECT_FALSE(checkLevelWays(inPlace, 9, LevelWays{{0, 10}}, "ant colony"));
    EXPECT_EQ(describeFault(inPlace.faults().back()), "ant colony, level 9, way to 10: no way");
    // A store the world makes itself from a failed map says which level.
    MetaMap2 plain;
    plain.setLevelMap(level, 3);
    EXPECT_EQ(describeFault(plain.faults().at(0)), "level 3: the level builder gave up");
}

} // namespace
