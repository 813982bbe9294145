#include <gtest/gtest.h>

#include "game/RegionGrid.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "worldgen/EdgeBands.h"
#include "worldgen/Landmass.h"
#include "worldgen/OverlandContext.h"
#include "worldgen/Rivers.h"
#include "worldgen/SitePlacement.h"
#include "worldgen/Vegetation.h"
#include "WorldFixture.h"

namespace {

SimpleMap mapOf(unsigned w, unsigned h, unsigned kind)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(kind);
    return m;
}

class OverlandPieces : public ::testing::Test {
protected:
    void SetUp() override { prepareWorldGenerator(); }
};

}  // namespace

TEST_F(OverlandPieces, LandmassKeepsTheLargeBodyAndDrownsTheRest)
{
    SimpleMap m = mapOf(300, 300, 4);
    fillRect(m, 280, 0, 284, 299, 1);  // a strait
    fillRect(m, 100, 100, 110, 110, 6);  // mountains are not walkable: stay
    fillRect(m, 40, 40, 42, 42, 23);     // roads are: stay
    RegionGrid grid;
    Random gen = seededRandom(5);
    ASSERT_TRUE(connectLandmass(grid, m, gen));
    EXPECT_EQ(m.get(290, 150, 0), 1u);
    EXPECT_EQ(m.get(299, 0, 0), 1u);
    EXPECT_EQ(m.get(10, 10, 0), 4u);
    EXPECT_EQ(m.get(105, 105, 0), 6u);
    EXPECT_EQ(m.get(41, 41, 0), 23u);

    // Too little land for a world: nothing changes.
    SimpleMap small = mapOf(100, 100, 4);
    fillRect(small, 0, 0, 99, 49, 1);
    SimpleMap before = small;
    ASSERT_FALSE(connectLandmass(grid, small, gen));
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) ASSERT_EQ(small.get(x, y, 0), before.get(x, y, 0));
}

// The flood counts a cell once for every neighbour that pushed it before it
// was taken: open land of fewer cells than a world needs still passes, and
// a narrow one, counted about once a cell, does not.
TEST_F(OverlandPieces, LandmassCountsCellsAsTheFloodTakesThem)
{
    RegionGrid grid;
    Random gen = seededRandom(3);
    SimpleMap open = mapOf(300, 250, 4);  // 75,000 cells
    EXPECT_TRUE(connectLandmass(grid, open, gen));

    // 79,999 cells in one-cell corridors: one way through, each cell taken once.
    SimpleMap narrow = mapOf(400, 400, 1);
    for (int x = 0; x < 400; x += 2) fillRect(narrow, x, 0, x, 398, 4);
    for (int x = 0; x + 2 < 400; x += 2) narrow.set(x + 1, x % 4 == 0 ? 398 : 0, 0, 4);
    ASSERT_EQ(countTile(narrow, 4), 200 * 399 + 199);
    EXPECT_FALSE(connectLandmass(grid, narrow, gen));
}

TEST_F(OverlandPieces, PlainSquareIsTheFirstAllPlainCornerEastOfThePoint)
{
    SimpleMap m = mapOf(60, 40, 4);
    EXPECT_EQ(findPlainSquare(m, Coord(0, 0, 0)), Coord(7, 0, 0));
    // Every candidate square holds this cell.
    m.set(21, 14, 0, 5);
    EXPECT_EQ(findPlainSquare(m, Coord(0, 0, 0)), Coord(-1, -1, 0));
    m.set(21, 14, 0, 4);
    m.set(21, 15, 0, 5);
    EXPECT_EQ(findPlainSquare(m, Coord(0, 0, 0)), Coord(7, 0, 0));
    m.set(21, 15, 0, 4);
    m.set(7, 0, 0, 1);
    EXPECT_EQ(findPlainSquare(m, Coord(0, 0, 0)), Coord(7, 1, 0));
    // Squares that would leave the map are not taken.
    SimpleMap narrow = mapOf(25, 40, 4);
    EXPECT_EQ(findPlainSquare(narrow, Coord(5, 0, 0)), Coord(-1, -1, 0));
}

TEST_F(OverlandPieces, EdgeBandsStopShortOfObstaclesAndPassWater)
{
    SimpleMap m = mapOf(20, 100, 4);
    m.set(5, 0, 0, 6);
    m.set(12, 30, 0, 23);
    fillRect(m, 16, 0, 16, 99, 1);
    std::vector<VariantCell> variants;
    Random gen = seededRandom(8);
    paintEdgeBand(m, gen, Coord(10, 0, 0), 7, 1, 1, 100, variants);
    paintEdgeBand(m, gen, Coord(10, 0, 0), 7, -1, 1, 100, variants);

    EXPECT_EQ(m.get(10, 40, 0), 7u);
    EXPECT_EQ(m.get(10, 49, 0), 4u);
    for (int x : {11, 12, 13}) {
        EXPECT_EQ(m.get(x, 21, 0), 7u) << x;
        EXPECT_EQ(m.get(x, 27, 0), 4u) << x;
    }
    for (int x : {4, 5, 6})
        for (int y = 0; y < 100; ++y) EXPECT_NE(m.get(x, y, 0), 7u) << x << ',' << y;
    EXPECT_EQ(m.get(16, 3, 0), 1u);
    // The edge column sees outside the map beside it and stops at once.
    EXPECT_EQ(m.get(19, 0, 0), 4u);
    EXPECT_FALSE(variants.empty());
    EXPECT_EQ(variants.size() % 3, 0u);

    // From the bottom edge with ice.
    SimpleMap b = mapOf(20, 100, 4);
    paintEdgeBand(b, gen, Coord(8, 0, 0), 10, 1, -1, 150, variants);
    EXPECT_EQ(b.get(8, 99, 0), 10u);
    EXPECT_EQ(b.get(8, 0, 0), 4u);
}

TEST_F(OverlandPieces, RiversGetStoneBridgesUnderRoadsAndFordsAtBends)
{
    SimpleMap m = mapOf(80, 40, 4);
    m.set(30, 18, 0, 23);
    m.set(30, 22, 0, 23);
    OverlandContext ctx;
    Random gen = seededRandom(9);
    drawRiver(m, gen, Coord(5, 20, 0), Coord(60, 20, 0), 1, ctx);
    EXPECT_EQ(ctx.riverSteps, 55);
    for (int x = 4; x <= 60; ++x) {
        EXPECT_EQ(m.get(x, 17, 0), 4u);
        EXPECT_NE(m.get(x, 19, 0), 4u) << x;
        EXPECT_NE(m.get(x, 21, 0), 4u) << x;
    }
    EXPECT_EQ(m.get(61, 20, 0), 4u);
    for (int y : {19, 20, 21}) EXPECT_EQ(m.get(30, y, 0), 68u);
    ASSERT_GE(ctx.variantCells.size(), 3u);
    EXPECT_EQ(ctx.variantCells[0].position, Coord(30, 21, 0));
    EXPECT_EQ(ctx.variantCells[0].variant, 2);
    EXPECT_EQ(ctx.variantCells[2].position, Coord(30, 19, 0));
    EXPECT_EQ(ctx.variantCells[2].variant, 0);
    // A bend comes at least every 31 steps; across an east-west river it is a ford.
    EXPECT_GE(countTile(m, 58), 3);
    EXPECT_EQ(countTile(m, 58) % 3, 0);
}

TEST_F(OverlandPieces, VegetationFarFromTheTownsVisitsEveryCell)
{
    // Distances beyond twice the width give a stride bound below 1.
    EXPECT_LT(vegetationStrideBound(3000.0f, 512), 1);
    EXPECT_EQ(vegetationStrideBound(0.0f, 512), 22);
    RegionGrid grid;
    grid.kathires = Coord(5000, 0, 0);
    grid.relem = Coord(5000, 0, 0);
    SimpleMap m = mapOf(600, 3, 4);
    Random gen = seededRandom(10), before = gen;
    scatterVegetation(grid, m, gen);
    // At least the thinning coin of every one of the 1800 cells.
    EXPECT_GE(wordsBetween(before, gen), 1800u);
    // Only the middle row has a full 3 x 3 of allowed ground.
    for (int x = 0; x < 600; ++x) {
        EXPECT_EQ(m.get(x, 0, 0), 4u);
        EXPECT_EQ(m.get(x, 2, 0), 4u);
    }
}

TEST_F(OverlandPieces, BlockSharesAreCountedInPartsPerTenThousand)
{
    SimpleMap m = mapOf(128, 128, 1);
    // Block (1, 0): 2663 plain cells, the least that counts as over 6500.
    int placed = 0;
    for (int x = 64; x < 128 && placed < 2663; ++x)
        for (int y = 0; y < 64 && placed < 2663; ++y, ++placed) m.set(x, y, 0, 4);
    m.set(120, 10, 0, 23);  // other kinds count under 0
    std::vector<int> p;
    blockKindCounts(m, Coord(1, 0, 0), 64, p);
    ASSERT_EQ(p.size(), 160u);
    EXPECT_GT(p[4], 6500);
    EXPECT_EQ(p[0], 2);
    m.set(64, 0, 0, 5);
    blockKindCounts(m, Coord(1, 0, 0), 64, p);
    EXPECT_LE(p[4], 6500);
    EXPECT_EQ(p[5], 2);

    std::vector<std::vector<Coord>> lists = {{Coord(1, 0, 0), Coord(2, 0, 0), Coord(1, 0, 0)}, {Coord(1, 0, 1)}};
    removeBlockFromLists(lists, Coord(1, 0, 0));
    EXPECT_EQ(lists[0], (std::vector<Coord>{Coord(2, 0, 0), Coord(1, 0, 0)}));
    EXPECT_EQ(lists[1].size(), 1u);
}
