// The fairy island and castle, the tower floors and the mage house.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "levels/FairyLevels.h"
#include "levels/LevelBuilder.h"
#include "levels/MageHouseLevel.h"
#include "levels/TowerFloors.h"
#include "levels/LevelTestSupport.h"

// Builds the fairy, tower and mage house levels and checks fixed cells, ways, tags, walkable
// routes and symmetry. The island and the top and lower tower floors are built from several seeds
// and checked for what must hold with each of them. The castle and the mage house must leave the
// generator untouched, so a single build covers them.
TEST(FairyLevels, IslandGateRingAndTrees)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sizedMap(52);
        Random rng = seeded(seed);
        buildFairyIslandLevel(&m, &rng, 1, 37, 0);
        EXPECT_EQ(m.get(26, 26, 0), 149u);
        EXPECT_EQ(m.getSecond(26, 26, 0), 37u);
        EXPECT_EQ(m.get(26, 31, 0), 133u);
        EXPECT_EQ(m.getSecond(26, 31, 0), 0u);
        // The columns are x, y and the second value. Five numbered pieces of kind 92 stand above
        // and beside the gate at (26, 26), leaving (26, 27) below it as the start of the walk
        // checked last.
        const unsigned pieces[][3] = {{25, 25, 0}, {26, 25, 1}, {27, 25, 2}, {25, 26, 3}, {27, 26, 4}};
        for (const auto& p : pieces) {
            EXPECT_EQ(m.get(int(p[0]), int(p[1]), 0), 92u);
            EXPECT_EQ(m.getSecond(int(p[0]), int(p[1]), 0), p[2]);
        }
        EXPECT_EQ(countTile(m, 3), 0);
        for (int x = 0; x < 52; ++x)
            for (int y = 0; y < 52; ++y) {
                if (m.get(x, y, 0) != 5) continue;
                // Each side of a kind 5 cell must be kind 4 or the way at (26, 31), so two kind 5
                // cells never share a side.
                for (Coord n : {Coord(x - 1, y, 0), Coord(x + 1, y, 0), Coord(x, y - 1, 0), Coord(x, y + 1, 0)})
                    EXPECT_TRUE(m.get(n.x, n.y, 0) == 4 || n == Coord(26, 31, 0)) << x << "," << y;
            }
        EXPECT_TRUE(reachable(m, Coord(26, 27, 0), Coord(26, 31, 0)));
    }
}

TEST(FairyLevels, CastleIsSymmetricAndDrawsNothing)
{
    SimpleMap m = sizedMap(33);
    Random rng = seeded(1);
    const Random before = rng;
    buildFairyCastleLevel(&m, &rng, 1, 36);
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(wayTo(m, 36), Coord(16, 29, 0));
    EXPECT_EQ(m.get(16, 29, 0), 106u);
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(16, 4, 0)}));
    EXPECT_EQ(m.get(16, 16, 0), 31u);
    EXPECT_EQ(m.getSecond(16, 16, 0), 6u);
    for (int y : {2, 7, 12, 20, 25, 30}) EXPECT_EQ(m.get(16, y, 0), 30u) << y;
    for (int x : {2, 7, 25, 30}) EXPECT_EQ(m.get(x, 14, 0), 30u) << x;
    EXPECT_EQ(m.get(12, 10, 0), 3u);
    // Skipping a cell also skips its mirror partners: (16, 29) covers (16, 3), as 32 - 29 = 3. A
    // cell off both axes needs its partner listed too; with (2, 12) alone, (30, 12) would still be
    // compared with (30, 20).
    EXPECT_TRUE(symmetricExcept(m, {Coord(16, 29, 0), Coord(2, 12, 0), Coord(30, 12, 0), Coord(12, 12, 0),
                                    Coord(20, 12, 0), Coord(9, 16, 0), Coord(10, 16, 0), Coord(22, 16, 0),
                                    Coord(23, 16, 0)}));
    // The centre holds kind 31, which blocks walking, so a route up the middle column has to go
    // round it.
    EXPECT_TRUE(reachable(m, Coord(16, 29, 0), Coord(16, 4, 0)));
}

TEST(TowerFloors, StairsStandInsideTheRoomsAndFollowTheSide)
{
    SimpleMap m = sizedMap(33);
    Random rng = seeded(1);
    buildTowerMiddleFloor(&m, &rng, 0, 20, 18, 49);
    EXPECT_EQ(wayTo(m, 18), Coord(16, 20, 0));
    EXPECT_EQ(m.get(16, 20, 0), 116u);
    EXPECT_EQ(wayTo(m, 20), Coord(16, 12, 0));
    EXPECT_EQ(m.get(16, 12, 0), 117u);
    // Side 1 swaps the stairs between rows 12 and 20, both four rows from the middle row 16.
    buildTowerMiddleFloor(&m, &rng, 1, 20, 18, 49);
    EXPECT_EQ(wayTo(m, 18), Coord(16, 12, 0));
    EXPECT_EQ(wayTo(m, 20), Coord(16, 20, 0));

    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap top = sizedMap(33);
        Random a = seeded(seed);
        buildTowerTopFloor(&top, &a, 49, 21);
        EXPECT_EQ(wayTo(top, 21), Coord(16, 31, 0));
        EXPECT_EQ(top.get(16, 31, 0), 116u);

        SimpleMap lower = sizedMap(33);
        Random b = seeded(seed);
        buildTowerLowerFloor(&lower, &b, 1, 18, 0);
        Coord up = wayTo(lower, 18), down = wayTo(lower, 0);
        EXPECT_EQ(lower.get(up.x, up.y, 0), 117u);
        EXPECT_EQ(up.x, 16);
        EXPECT_GT(up.y, 16);  // side 1: the stairs up take the bottom spot
        EXPECT_LT(down.y, 16);
        EXPECT_TRUE(reachable(lower, up, down));
        for (int i = 0; i < 33; ++i) EXPECT_EQ(lower.get(i, 0, 0), 3u);
    }
}

TEST(MageHouseLevel, FixedHouseIsSymmetricBesidesItsFurnishings)
{
    SimpleMap m = sizedMap(33);
    Random rng = seeded(1);
    const Random before = rng;
    buildMageHouseLevel(&m, &rng, 0, 31);
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(m.get(16, 14, 0), 101u);
    EXPECT_EQ(wayTo(m, 31), Coord(16, 14, 0));
    EXPECT_EQ(m.get(16, 28, 0), 100u);
    EXPECT_EQ(wayTo(m, 0), Coord(16, 28, 0));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(5, 28, 0)}));
    // Vectors compare in order, so this also fixes the order in which findTagged returns the three
    // cells.
    EXPECT_EQ(tagged(m, 10), (std::vector<Coord>{Coord(24, 8, 0), Coord(31, 14, 0), Coord(1, 14, 0)}));
    EXPECT_EQ(tagged(m, 1).size(), 10u);
    std::vector<Coord> except{Coord(16, 14, 0), Coord(16, 28, 0), Coord(15, 29, 0), Coord(16, 29, 0), Coord(17, 29, 0)};
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y)
            if (m.get(x, y, 0) == 34) except.emplace_back(x, y, 0);
    // Five cells are listed by hand, so the loop must add exactly ten of kind 34. Without this
    // count, extra furniture would be exempted from the symmetry check unnoticed.
    EXPECT_EQ(except.size(), 15u);
    EXPECT_TRUE(symmetricExcept(m, except));
    for (const Coord& c : {Coord(5, 28, 0), Coord(11, 8, 0), Coord(24, 8, 0), Coord(1, 14, 0), Coord(31, 14, 0)})
        EXPECT_TRUE(reachable(m, Coord(16, 28, 0), c)) << c.x << "," << c.y;
    EXPECT_TRUE(reachable(m, Coord(16, 28, 0), Coord(16, 14, 0)));
}
