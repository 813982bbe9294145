/*
 * Exercises a world made of numbered levels, each with its own map, through calls that take the
 * level as z or as a separate number. Levels start empty and receive a map through setLevelMap;
 * after that, reads, writes, seen marks and portal searches go to that level's map. A level number
 * outside the range is tolerated and gives null, 0, false or a position of -1, while the world's
 * bounds come from level 0 alone.
 */
#include <gtest/gtest.h>

#include "map/MetaMap2.h"

namespace {

SimpleMap level(unsigned w, unsigned h, unsigned kind)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(kind);
    return m;
}

TEST(MetaMap2, MissingLevelsReadZeroAndIgnoreWrites)
{
    MetaMap2 world;
    EXPECT_EQ(world.levelMap(-1), nullptr);
    EXPECT_EQ(world.levelMap(157), nullptr);
    EXPECT_EQ(world.levelMapAt(1, 1, 200), nullptr);
    // Valid levels run from 0 to 156, so -1 and 157 are the nearest numbers on either side that
    // must be refused.
    EXPECT_NE(world.levelMap(156), nullptr);
    world.set(1, 1, 200, 4);
    world.setSecond(1, 1, -1, 4);
    world.setSeen(1, 1, 157);
    EXPECT_EQ(world.get(1, 1, 200), 0u);
    EXPECT_EQ(world.getSecond(1, 1, -1), 0u);
    EXPECT_FALSE(world.isSeen(1, 1, 157));
    EXPECT_EQ(world.seenTile(1, 1, 157), 0u);
    EXPECT_EQ(world.findPortal(300, 0), Coord(-1, -1, 0));
    Coord out;
    EXPECT_FALSE(world.restorePlacedObjectNear(0, 0, -3, out, 0, 5.0f));
    world.revealDisc(Coord(1, 1, 157), 3);
    world.setLevelMap(level(5, 5, 4), 157);
    // The map offered for level 157 is dropped and not moved to the last level; the refusal does
    // not set the failed flag either.
    EXPECT_EQ(world.levelMap(156)->width(), 0u);
    EXPECT_FALSE(world.failed());
}

TEST(MetaMap2, FreshWorldIsEmpty)
{
    MetaMap2 world;
    EXPECT_EQ(world.width(), 0u);
    EXPECT_EQ(world.height(), 0u);
    EXPECT_FALSE(world.failed());
    world.startRecording();
    for (int z = 0; z < MetaMap2::levelCount; ++z) {
        EXPECT_EQ(world.get(0, 0, z), 0u);
        EXPECT_FALSE(world.levelMap(z)->isRecording());
    }
}

TEST(MetaMap2, BoundsAreLevelZerosWhateverTheLevel)
{
    MetaMap2 world;
    world.setLevelMap(level(512, 512, 4), 0);
    world.setLevelMap(level(40, 40, 21), 5);
    EXPECT_EQ(world.width(), 512u);
    // Level 5 is only 40 by 40, but the test uses the 512 by 512 of level 0. A true result
    // therefore does not mean that the level has the cell, and the read below gives 0.
    EXPECT_TRUE(world.isInside(100, 100, 5));
    EXPECT_EQ(world.get(100, 100, 5), 0u);
    EXPECT_FALSE(world.isInside(100, 600, 0));
    EXPECT_EQ(world.get(10, 10, 5), 21u);
}

TEST(MetaMap2, WritesGoToTheLevelWithItsRemapAndLog)
{
    MetaMap2 world;
    SimpleMap m = level(10, 10, 21);
    m.setRemap(147, 154);
    world.setLevelMap(m, 7);
    world.startRecording();
    EXPECT_TRUE(world.levelMap(7)->isRecording());
    EXPECT_FALSE(world.levelMap(0)->isRecording()) << "empty levels stay off";
    // The remap applies on writing, so 147 is stored as 154. This set and the setSecond after it
    // leave one log entry between them, and its position carries the level 7.
    world.set(2, 3, 7, 147);
    world.setSecond(2, 3, 7, 9);
    EXPECT_EQ(world.get(2, 3, 7), 154u);
    EXPECT_EQ(world.getSecond(2, 3, 7), 9u);
    ASSERT_EQ(world.levelMap(7)->changes().size(), 1u);
    EXPECT_EQ(world.levelMap(7)->changes().front().pos, Coord(2, 3, 7));
    world.setSeen(2, 3, 7);
    EXPECT_TRUE(world.isSeen(2, 3, 7));
    EXPECT_EQ(world.seenTile(2, 3, 7), 154u);
}

TEST(MetaMap2, FailedMapIsRefusedAndTheFlagStays)
{
    MetaMap2 world;
    world.setLevelMap(level(8, 8, 21), 3);
    SimpleMap bad = level(20, 20, 4);
    bad.setFailed();
    // A failed map never replaces the level, which keeps its 8 by 8 map. The flag then outlives
    // later good maps, which are still accepted, and is copied with the world.
    world.setLevelMap(bad, 3);
    EXPECT_TRUE(world.failed());
    EXPECT_EQ(world.levelMap(3)->width(), 8u);
    EXPECT_EQ(world.get(0, 0, 3), 21u);
    world.setLevelMap(level(8, 8, 2), 4);
    EXPECT_TRUE(world.failed());
    EXPECT_EQ(world.get(0, 0, 4), 2u);

    MetaMap2 copy;
    copy = world;
    EXPECT_TRUE(copy.failed());
    EXPECT_EQ(copy.get(0, 0, 4), 2u);
}

TEST(MetaMap2, RevealDiscOfRadiusTwoMarksThirteenCells)
{
    MetaMap2 world;
    world.setLevelMap(level(20, 20, 4), 2);
    world.revealDisc(Coord(10, 10, 2), 2);
    int seen = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) seen += world.isSeen(x, y, 2);
    // Cells with dx * dx + dy * dy <= 4 count: rows of 1, 3, 5, 3 and 1. (11, 11) gives 2 and is
    // in, (12, 11) gives 5 and is out.
    EXPECT_EQ(seen, 13);
    EXPECT_TRUE(world.isSeen(12, 10, 2));
    EXPECT_TRUE(world.isSeen(11, 11, 2));
    EXPECT_FALSE(world.isSeen(12, 11, 2));
    EXPECT_FALSE(world.isSeen(10, 10, 0));

    // At a corner the cells outside the level are ignored.
    world.revealDisc(Coord(0, 0, 3), 2);
    // The call above met level 3 while it was still empty; the marks counted below come from the
    // second call.
    world.setLevelMap(level(3, 3, 4), 3);
    world.revealDisc(Coord(0, 0, 3), 2);
    seen = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) seen += world.isSeen(x, y, 3);
    EXPECT_EQ(seen, 6);
}

TEST(MetaMap2, FindPortalInColumnOrderAndRestoreNear)
{
    MetaMap2 world;
    SimpleMap m = level(10, 10, 21);
    m.setBoth(6, 1, 0, 147, 0);
    m.setBoth(2, 8, 0, 130, 0);
    m.setBoth(2, 9, 0, 130, 0);
    m.setBoth(1, 1, 0, 98, 0);
    m.setBoth(0, 0, 0, 130, 3);
    m.placeObject(PlacedObject(5, 5, 0, 10, 3, 21));
    world.setLevelMap(m, 3);
    // Columns are scanned from the left and each from the top, so (2, 8) wins over (2, 9) and (6,
    // 1). The 98 at (1, 1) is passed over although its second value also matches. The position
    // returned has z 0, not the level.
    EXPECT_EQ(world.findPortal(3, 0), Coord(2, 8, 0));
    EXPECT_EQ(world.findPortal(3, 3), Coord(0, 0, 0));
    EXPECT_EQ(world.findPortal(3, 4), Coord(-1, -1, 0));
    Coord out;
    // The object at (5, 5) is 1 away, within the reach of 2, so only the 9 in place of its 10
    // makes this fail.
    EXPECT_FALSE(world.restorePlacedObjectNear(5, 6, 3, out, 9, 2.0f));
    EXPECT_TRUE(world.restorePlacedObjectNear(5, 6, 3, out, 10, 2.0f));
    EXPECT_EQ(out, Coord(5, 5, 0));
    EXPECT_EQ(world.get(5, 5, 3), 21u);
}

}  // namespace
