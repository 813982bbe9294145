#include "map/LineOfSight.h"

#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

TEST(LineOfSight, RayTableExamples)
{
    auto ray = [](int dx, int dy) {
        std::vector<Coord> r;
        for (int i = 0; i < 8; ++i) r.push_back(losRayCell(dx, dy, i));
        return r;
    };
    EXPECT_EQ(ray(-8, -5), (std::vector<Coord>{Coord(1, 4), Coord(2, 4), Coord(3, 5), Coord(4, 6), Coord(5, 6),
                                                Coord(6, 7), Coord(7, 7), Coord(8, 8)}));
    EXPECT_EQ(ray(8, -3), (std::vector<Coord>{Coord(15, 5), Coord(14, 6), Coord(13, 6), Coord(12, 7), Coord(11, 7),
                                               Coord(10, 7), Coord(9, 8), Coord(8, 8)}));
    EXPECT_EQ(ray(4, 7), (std::vector<Coord>{Coord(11, 14), Coord(11, 13), Coord(10, 12), Coord(10, 11), Coord(9, 10),
                                              Coord(9, 9), Coord(8, 8), Coord()}));
    EXPECT_EQ(ray(1, 0), (std::vector<Coord>{Coord(8, 8), Coord(), Coord(), Coord(), Coord(), Coord(), Coord(), Coord()}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(losRayCell(0, 0, i), Coord());
        EXPECT_EQ(losRayCell(8, 8, i), Coord(15 - i, 15 - i));
    }
}

#include "TileFixture.h"

namespace {
// Kind 4 (plain) lets sight through, kind 3 (cave wall) blocks it.
constexpr unsigned openKind = 4, wallKind = 3;

struct SightFixture : ::testing::Test {
    MetaMap2 world;
    void SetUp() override
    {
        ensureTileTable();
        ASSERT_TRUE(isTileSeeThrough(openKind));
        ASSERT_FALSE(isTileSeeThrough(wallKind));
        for (int z : {0, 5, 36}) {
            SimpleMap& m = *world.levelMap(z);
            m.resize(z == 0 ? 40 : 20, z == 0 ? 40 : 20);
            m.fill(openKind);
        }
    }
};
} // namespace

TEST_F(SightFixture, BlockersOnlyBetweenViewerAndTarget)
{
    SimpleMap& m = *world.levelMap(5);
    Coord from(5, 5, 5), to(9, 5, 5);
    EXPECT_TRUE(hasLineOfSight(world, from, from, true));
    EXPECT_TRUE(hasLineOfSight(world, from, to, true));
    m.set(9, 5, 0, wallKind);    // on the target
    m.set(5, 5, 0, wallKind);    // under the viewer
    EXPECT_TRUE(hasLineOfSight(world, from, to, true));
    m.set(8, 5, 0, wallKind);    // next to the target
    EXPECT_FALSE(hasLineOfSight(world, from, to, true));
    // Neighbours always see each other, also diagonally between walls.
    m.set(6, 5, 0, wallKind);
    m.set(5, 6, 0, wallKind);
    EXPECT_TRUE(hasLineOfSight(world, from, Coord(6, 6, 5), true));
    EXPECT_FALSE(hasLineOfSight(world, from, Coord(5, 5, 0), true));
    EXPECT_FALSE(hasLineOfSight(world, Coord(0, 0, 5), Coord(9, 0, 5), true));
}

TEST_F(SightFixture, OutsideTheMapByLevel)
{
    // The overland map: beyond the border is water.
    EXPECT_TRUE(hasLineOfSight(world, Coord(1, 1, 0), Coord(-5, -5, 0), true));
    // An ordinary level: outside blocks.
    EXPECT_FALSE(hasLineOfSight(world, Coord(1, 1, 5), Coord(-5, -5, 5), true));
    // Level 36 is smaller than the overland map: water only past its left
    // and top edges, kind 0 past its right and bottom edges.
    EXPECT_TRUE(hasLineOfSight(world, Coord(1, 1, 36), Coord(-5, 1, 36), true));
    EXPECT_FALSE(hasLineOfSight(world, Coord(18, 18, 36), Coord(24, 18, 36), true));
}
