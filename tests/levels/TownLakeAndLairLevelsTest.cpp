/*
 * Checks four levels whose layout is largely fixed: a town drawn from a template, a cave with ways
 * in opposite corners, a lake split by a channel, and an orc lair. Fixed cells are compared one by
 * one, while seeded parts are checked over many seeds. Floods with different sets of blocking
 * kinds show what joins the regions, for instance by treating bridges first as ground and then as
 * walls.
 */
#include <gtest/gtest.h>

#include "map/MapHash.h"
#include "map/MapScans.h"
#include "map/Painting.h"
#include "levels/FanTunnelCave.h"
#include "levels/OrcLair.h"
#include "levels/SplitLakeCave.h"
#include "levels/UnderworldTown.h"
#include "levels/LevelTestSupport.h"

namespace {

SimpleMap underworldTown(unsigned secondsSeed)
{
    SimpleMap m = sizedMap(49);
    m.setRemap(147, 154);
    m.setRemap(130, 142);
    // These two show in the castle: its cells are later expected to read 95 and 98.
    m.setRemap(92, 95);
    m.setRemap(149, 98);
    // The fill comes before the builder, which writes second values of its own, such as bridge
    // pieces and the way's level; filling afterwards would overwrite them.
    fillSecondRandom(m, secondsSeed, 81);
    Random r = seeded(secondsSeed);
    buildUnderworldTownLevel(&m, &r, 21, 19, 80, -1);
    return m;
}

}  // namespace

TEST(UnderworldTown, SameTilesInEveryWorldAndOneWayUp)
{
    const SimpleMap a = underworldTown(1), b = underworldTown(2);
    for (int x = 0; x < 49; ++x)
        for (int y = 0; y < 49; ++y) ASSERT_EQ(a.get(x, y, 0), b.get(x, y, 0));
    EXPECT_EQ(countPortalCells(a), 1);
    // The way up, then the castle in the underworld's kinds; its gate is
    // no way.
    expectCells(a, {{12, 41, 154, 80}, {15, 15, 95}, {17, 15, -1, 2}, {16, 16, 98}, {17, 16, -1, 4}, {16, 19, 73}});
    EXPECT_TRUE(a.taggedPositions().empty());
}

TEST(UnderworldTown, BridgesKeepTheirPiecesAndIslandsMeetOnlyOverThem)
{
    const SimpleMap m = underworldTown(5);
    int bridges = 0;
    for (int x = 0; x < 49; ++x)
        for (int y = 0; y < 49; ++y) {
            if (m.get(x, y, 0) != 68u) continue;
            ++bridges;
            // A bridge is a vertical run of three pieces, top to bottom.
            const unsigned piece = m.getSecond(x, y, 0);
            // Fatal, because the piece number is subtracted from y next. A cell in row 20 with
            // piece 2 points to the bridge's top in row 18, which must hold piece 0.
            ASSERT_LT(piece, 3u);
            EXPECT_EQ(m.get(x, y - int(piece), 0), 68u);
            EXPECT_EQ(m.getSecond(x, y - int(piece), 0), 0u);
        }
    EXPECT_EQ(bridges, 8 * 3);
    // Every cell off the template, and the frame round it, is lake.
    for (int x = 0; x < 49; ++x)
        for (int y = 0; y < 49; ++y)
            if (x < 9 || y < 9 || x >= 9 + 23 || y >= 9 + 34) {
                // The template is 23 by 34 cells with its corner at (9, 9), so it covers columns 9
                // to 31 and rows 9 to 42.
                ASSERT_EQ(m.get(x, y, 0), 1u);
            }
    // Without the bridges the way up's island reaches none of the castle's.
    const auto withBridges = reachableFrom(m, Coord(12, 41, 0), {1, 3});
    // Adding 68 to the blocking kinds turns the bridges into walls; the difference between the two
    // floods is what the bridges join.
    const auto without = reachableFrom(m, Coord(12, 41, 0), {1, 3, 68});
    EXPECT_TRUE(withBridges[15][17]);
    EXPECT_FALSE(without[15][17]);
}

TEST(FanTunnelCave, WaysInTheCornersAndTheSecondWayDownApart)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SimpleMap m = sizedMap(39);
        Random r = seeded(seed);
        buildFanTunnelCave(&m, &r, 21, 77, 79, 82);
        EXPECT_EQ(m.get(2, 2, 0), 147u);
        EXPECT_EQ(m.getSecond(2, 2, 0), 77u);
        EXPECT_EQ(m.get(36, 36, 0), 130u);
        EXPECT_EQ(m.getSecond(36, 36, 0), 79u);
        EXPECT_EQ(countPortalCells(m), 3);
        for (int x = 0; x < 39; ++x)
            for (int y = 0; y < 39; ++y) {
                // Both ways down have kind 130, so the level in the second value, 82 rather than
                // 79, picks out the second one.
                if (m.get(x, y, 0) != 130u || m.getSecond(x, y, 0) != 82u) continue;
                EXPECT_GE(Coord(x, y, 0).distance(Coord(2, 2, 0)), 5.0f);
                EXPECT_GE(Coord(x, y, 0).distance(Coord(36, 36, 0)), 5.0f);
            }
        // The tunnel of the two corners is drawn after the region step.
        const auto seen = reachableFrom(m, Coord(2, 2, 0), {3});
        EXPECT_TRUE(seen[36][36]);
    }
}

TEST(FanTunnelCave, WithoutASecondWayTheOuterRingIsRock)
{
    SimpleMap m = sizedMap(39);
    Random r = seeded(3);
    // With -1 no second way down is placed, which leaves two portal cells.
    buildFanTunnelCave(&m, &r, 21, 71, 73, -1);
    EXPECT_EQ(countPortalCells(m), 2);
    for (int i = 0; i < 39; ++i) {
        EXPECT_EQ(m.get(i, 0, 0), 3u);
        EXPECT_EQ(m.get(0, i, 0), 3u);
        EXPECT_EQ(m.get(i, 38, 0), 3u);
        EXPECT_EQ(m.get(38, i, 0), 3u);
    }
}

TEST(SplitLakeCave, ChannelBridgeSpotsAndWayUp)
{
    for (int variant = 0; variant < 2; ++variant)
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SimpleMap m = sizedMap(49);
            Random r = seeded(seed);
            if (variant == 0)
                buildSplitLakeCave(&m, &r, 21, 84);
            else
                buildSplitLakeCave2(&m, &r, 21, 93);
            const int cx = 24, cy = 24;
            // The channel is three columns wide, 23 to 25, and runs the full height; row 24 alone
            // is floor, the bridge across it.
            for (int y = 0; y < 49; ++y)
                for (int x = cx - 1; x <= cx + 1; ++x) ASSERT_EQ(m.get(x, y, 0), y == cy ? 21u : 1u) << x << "," << y;
            for (int x = cx - 5; x <= cx + 5; ++x) EXPECT_EQ(m.get(x, cy, 0), 21u);
            for (Coord spot : tagged(m, 1)) EXPECT_EQ(m.get(spot.x, spot.y, 0), 21u);
            EXPECT_EQ(tagged(m, 1).size(), 3u);
            EXPECT_EQ(countPortalCells(m), 1);
            EXPECT_EQ(m.get(cx + 6, cy + 1, 0), 147u);
            // The east end of the bridge is in the way up's square, and the
            // west island meets the bridge.
            const auto seen = reachableFrom(m, Coord(cx + 6, cy + 1, 0), {1});
            // Lake is the one kind that stops this flood, so the spots must be reachable without
            // crossing water.
            for (Coord spot : tagged(m, 1)) EXPECT_TRUE(seen[std::size_t(spot.x)][std::size_t(spot.y)]);
            // The variants differ in their tags: the first has tag 2 on the middle of the bridge
            // and tag 4 two cells west of it, the second has tag 3 there and no tag 2 in the
            // middle.
            EXPECT_EQ(hasTagAt(m, 2, Coord(cx, cy, 0)), variant == 0);
            EXPECT_TRUE(hasTagAt(m, variant == 0 ? 4 : 3, Coord(cx - 2, cy, 0)));
        }
}

TEST(OrcLair, LayoutOfTheFortyMap)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(40);
        m.setRemap(147, 154);
        Random r = seeded(seed);
        buildOrcLairLevel(&m, &r, 13);
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(20, 14, 0)}));
        EXPECT_EQ(m.get(20, 16, 0), 44u);
        EXPECT_EQ(m.getSecond(20, 16, 0), 4u);
        for (int row : {17, 20, 23}) {
            EXPECT_EQ(m.get(17, row, 0), 44u);
            EXPECT_EQ(m.get(23, row, 0), 44u);
            // Columns 17 and 23 lie three to either side of column 20. Each pair shares a second
            // value below 4, while the single cell at (20, 16) holds 4 itself.
            EXPECT_LT(m.getSecond(17, row, 0), 4u);
            EXPECT_EQ(m.getSecond(17, row, 0), m.getSecond(23, row, 0));
        }
        // The pool's floor rim and the causeway across it.
        EXPECT_EQ(m.get(9, 3, 0), 21u);
        EXPECT_EQ(m.get(31, 19, 0), 21u);
        // Water starts one cell inside the rim: the rim's corners (9, 3) and (31, 19) become (10,
        // 4) and (30, 18).
        EXPECT_EQ(m.get(10, 4, 0), 1u);
        EXPECT_EQ(m.get(30, 18, 0), 1u);
        EXPECT_EQ(m.get(15, 12, 0), 1u);
        for (int x = 16; x <= 24; ++x) EXPECT_EQ(m.get(x, 18, 0), 21u);
        ASSERT_EQ(countPortalCells(m), 1);
        // Looks for 154 because of the remap above; the raw kind 147 would not be found.
        const Coord up = findFirstTile(m, 154);
        EXPECT_GE(up.y, 34);
        EXPECT_LE(up.y, 36);
        EXPECT_EQ(m.getSecond(up.x, up.y, 0), 13u);
        // Water and rock both block, so the way up has to be joined to the tag 2 spot over other
        // ground.
        EXPECT_TRUE(reachableFrom(m, up, {1, 3})[20][14]);
    }
}
