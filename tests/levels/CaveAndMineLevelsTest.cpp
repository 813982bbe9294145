// The caves drawn at random and round the centre, the mine and the lake
// cave: their shapes, their ways and how they fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "levels/BuilderTable.h"
#include "levels/CentredCaves.h"
#include "levels/LakeCaveLevel.h"
#include "levels/LevelBuilder.h"
#include "levels/MineLevel.h"
#include "levels/RandomCaves.h"
#include "levels/LevelTestSupport.h"

TEST(RandomCaves, DiamondRowsGrowToTheMiddleAndShrink)
{
    SimpleMap m = sizedMap(20);
    m.fill(3);
    // The 3 is the width of the first row and the 6 the number of rows: each row gains two cells
    // up to the middle pair of 7, then loses two again.
    drawDiamond(m, Coord(10, 2, 0), 3, 6, 21);
    std::vector<int> widths;
    for (int y = 2; y < 8; ++y) {
        int n = 0;
        for (int x = 0; x < 20; ++x) n += m.get(x, y, 0) == 21;
        widths.push_back(n);
    }
    EXPECT_EQ(widths, (std::vector<int>{3, 5, 7, 7, 5, 3}));
    // The six widths add up to 30, so a count of 30 over the whole map shows that no cell outside
    // rows 2 to 7 was painted.
    EXPECT_EQ(countTile(m, 21), 30);
}

TEST(RandomCaves, CorridorCaveWallKindReplacesAllRock)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SimpleMap water = sizedMap(59);
        Random a = seeded(seed);
        buildCorridorCave(&water, &a, 21, 1, 1, 2);
        EXPECT_EQ(countTile(water, 3), 0);
        EXPECT_GT(countTile(water, 21), 100);

        SimpleMap rock = sizedMap(59);
        // Seeded afresh with the same value, because the first generator would go on from where it
        // stopped and draw other corridors.
        Random b = seeded(seed);
        buildCorridorCave(&rock, &b, 21, 3, 1, 2);
        EXPECT_EQ(countTile(rock, 1), 0);
        // Same draws, same corridors: only the walls differ.
        EXPECT_EQ(countTile(rock, 21), countTile(water, 21));
        for (int i = 0; i < 59; ++i) EXPECT_EQ(water.get(i, 0, 0), 1u);
    }
}

TEST(RandomCaves, BlobChainWithoutWaysKeepsItsRockRings)
{
    SimpleMap m = sizedMap(71);
    Random rng = seeded(4);
    buildBlobChainCave(&m, &rng, 21, noLevel, noLevel);
    EXPECT_EQ(countPortalCells(m), 0);
    EXPECT_GT(countTile(m, 1), 0);
    EXPECT_GT(countTile(m, 21), 0);
    for (int i = 0; i < 71; ++i) {
        EXPECT_EQ(m.get(i, 0, 0), 3u);
        EXPECT_EQ(m.get(0, i, 0), 3u);
        EXPECT_EQ(m.get(i, 70, 0), 3u);
        EXPECT_EQ(m.get(70, i, 0), 3u);
    }
}

// Maps too small for the drawing's random ranges are refused, not drawn
// with a division by zero.
TEST(RandomCaves, TooSmallMapsFailTheLevel)
{
    struct Case {
        const char* name;
        unsigned side;
        bool refused;
    };
    // Each pair brackets a builder's limit: a side that is refused and the next one up, which is
    // drawn, such as 6 and 7.
    const Case cases[] = {{"buildTunnelCave", 6, true},    {"buildTunnelCave", 7, false},
                          {"buildDiamondCave", 12, true},  {"buildDiamondCave", 13, false},
                          {"buildCorridorCave", 16, true}, {"buildCorridorCave", 17, false}};
    for (const Case& c : cases) {
        SimpleMap m = sizedMap(c.side);
        Random rng = seeded(1);
        findLevelBuilder(c.name)->build(m, rng);
        EXPECT_EQ(m.failed(), c.refused) << c.name << " " << c.side;
        if (c.refused) {
            // The refusal leaves nothing drawn: a map of side 6 still has all its 36 cells at tile
            // 3.
            EXPECT_EQ(countTile(m, 3), int(c.side * c.side));
        }
    }
}

TEST(CentredCaves, RoundCaveOnASmallMapKeepsItsWaysApart)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(15);
        Random rng = seeded(seed);
        // The positions below mean something only if both ways were placed, so a false answer ends
        // the test here.
        ASSERT_TRUE(buildRoundCave(&m, &rng, 21, 1, 2)) << seed;
        Coord up = wayTo(m, 1), down = wayTo(m, 2);
        EXPECT_GE(up.distance(down), 4.24f);
        EXPECT_TRUE(reachable(m, up, down));
    }
}

TEST(CentredCaves, RoundCaveThatCannotPlaceItsWaysAnswersFalse)
{
    // On 7 x 7 the cells 3 in from the edges lie too close together.
    SimpleMap m = sizedMap(7);
    Random rng = seeded(1);
    EXPECT_FALSE(buildRoundCave(&m, &rng, 21, 1, 2));
    EXPECT_FALSE(hasExactWays(m, {1, 2}));
}

TEST(CentredCaves, FixedWaysOfHallAndTwinCaves)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap hall = sizedMap(29);
        Random a = seeded(seed);
        buildRoundHallCave(&hall, &a, 21, 79, 81);
        EXPECT_EQ(wayTo(hall, 79), Coord(14, 14, 0));
        EXPECT_EQ(wayTo(hall, 81), Coord(14, 19, 0));

        // Both runs start from the same seed and differ only in swap: with 0 only the way down
        // lies right of column 22, with 1 only the way up.
        for (int swap : {0, 1}) {
            SimpleMap twin = sizedMap(45);
            Random b = seeded(seed);
            buildTwinCave(&twin, &b, 41, swap, 68, 70);
            Coord up = wayTo(twin, 68), down = wayTo(twin, 70);
            EXPECT_EQ(up.x > 22, swap == 1);
            EXPECT_EQ(down.x > 22, swap == 0);
            EXPECT_TRUE(reachable(twin, up, down));
        }
    }
}

TEST(CentredCaves, OpenTestLevelsSkipMissingWays)
{
    SimpleMap m = sizedMap(32);
    Random rng = seeded(1);
    buildOpenTestLevel2(&m, &rng, noLevel, noLevel, noLevel);
    EXPECT_EQ(countTile(m, 2), 32 * 32);
    // Draws over the same map. The third argument gets the way in row 3, while the first and
    // second share row 27, five columns apart.
    buildOpenTestLevel2(&m, &rng, 1, 3, 2);
    EXPECT_EQ(wayTo(m, 2), Coord(16, 3, 0));
    EXPECT_EQ(wayTo(m, 1), Coord(16, 27, 0));
    EXPECT_EQ(wayTo(m, 3), Coord(21, 27, 0));
}

TEST(MineLevel, AMissingWayIsNotWrittenAndTheOthersAre)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sizedMap(61, 71);
        Random rng = seeded(seed);
        bool ok = buildMineLevel(&m, &rng, 21, 1, noLevel, 2);
        // A seed may fail to place its ways. The answer must agree with what the map really holds,
        // so a false one is accepted only when the ways are not as asked.
        EXPECT_EQ(ok, hasExactWays(m, {1, 2})) << seed;
        if (!ok) continue;
        // Uses the opened copy, since placed objects can block the route between the ways; the
        // positions still come from the map as built.
        EXPECT_TRUE(reachable(opened(m), wayTo(m, 1), wayTo(m, 2)));
        EXPECT_GT(countTile(m, 1), 0);
        EXPECT_FALSE(m.placedObjectList().empty());
    }
}

TEST(LakeCaveLevel, TemplateCellsTagsAndHiddenWall)
{
    SimpleMap m = sizedMap(39);
    Random rng = seeded(1);
    buildLakeCaveLevel(&m, &rng, 21, 5);
    EXPECT_EQ(wayTo(m, 5), Coord(17, 5, 0));
    EXPECT_EQ(countPortalCells(m), 1);
    EXPECT_EQ(tagged(m, 1), (std::vector<Coord>{Coord(30, 5, 0)}));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(15, 15, 0)}));
    EXPECT_EQ(tagged(m, 3), (std::vector<Coord>{Coord(14, 16, 0)}));
    EXPECT_EQ(tagged(m, 4), (std::vector<Coord>{Coord(21, 17, 0)}));
    EXPECT_EQ(tagged(m, 5), (std::vector<Coord>{Coord(9, 17, 0)}));
    ASSERT_EQ(m.placedObjectList().size(), 1u);
    const PlacedObject& wall = m.placedObjectList()[0];
    EXPECT_EQ(wall.pos, Coord(20, 2, 0));
    EXPECT_GE(wall.time, 100u);
    EXPECT_LE(wall.time, 149u);
    // From row 18 down the map is solid tile 1; the way and the tags checked above all lie on rows
    // 5 to 17.
    for (int x = 0; x < 39; ++x)
        for (int y = 18; y < 39; ++y) EXPECT_EQ(m.get(x, y, 0), 1u);
    EXPECT_EQ(m.get(0, 13, 0), 77u);

    // The wall at (20, 2) is all that separates these two cells. The 999999 passed below is far
    // above its time of at most 149, and once the wall is restored the same route is open.
    EXPECT_FALSE(reachable(m, Coord(17, 5, 0), Coord(30, 5, 0)));
    Coord opened;
    ASSERT_TRUE(m.restorePlacedObjectNear(Coord(20, 2, 0), opened, 999999, 1.0f));
    EXPECT_TRUE(reachable(m, Coord(17, 5, 0), Coord(30, 5, 0)));
}
