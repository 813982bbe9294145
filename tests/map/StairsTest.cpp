/*
 * Runs the map placement routines for stairs, portals, corridor blockers, plain cells near an edge
 * and edge columns on small maps whose possible cells are known in advance. Many cases sweep a
 * range of seeds, so a rule has to hold for many random positions and not for one lucky draw.
 * Where the number of random draws matters, the generator is copied before the call and compared
 * afterwards, either directly or after replaying the expected draws. Results are read back from
 * layer 0 of the map.
 */
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "map/Painting.h"
#include "map/Stairs.h"

namespace {

// Scans column by column, so the cells come out ordered by x and then y, not in the order they
// were placed. The result is empty when the kind is absent, which is why callers assert the size
// before they index.
std::vector<Coord> cellsOf(const Mapbase& m, int kind)
{
    std::vector<Coord> out;
    for (unsigned x = 0; x < m.width(); ++x)
        for (unsigned y = 0; y < m.height(); ++y)
            if (m.get(int(x), int(y), 0) == unsigned(kind)) out.emplace_back(int(x), int(y), 0);
    return out;
}

// Checks the up to eight neighbours of c. The centre is skipped because it holds the stair itself,
// and cells off the map are skipped too, so a stair at the edge gets fewer checks.
void expectFloorPatch(const Mapbase& m, Coord c, int floor)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && m.isInside(c.x + dx, c.y + dy, 0)) {
                EXPECT_EQ(m.get(c.x + dx, c.y + dy, 0), unsigned(floor)) << c;
            }
}

}  // namespace

TEST(Stairs, PlaceStairsBoundsYByTheWidth)
{
    // Collected over all seeds, since a single map need not have a stair that low. At least one
    // must reach row 18 on the wide map, while the tall map, 20 wide, stops at row 17 = 20 - 3.
    bool lowRow = false;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SimpleMap wide = mapFromRows(std::vector<std::string>(20, std::string(40, '.')));
        Random gen = seededRandom(seed);
        ASSERT_TRUE(placeStairs(wide, gen, 4, 2, 7));
        auto up = cellsOf(wide, upStairKind), down = cellsOf(wide, downStairKind);
        ASSERT_EQ(up.size(), 1u);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(wide.getSecond(up[0].x, up[0].y, 0), 2u);
        EXPECT_EQ(wide.getSecond(down[0].x, down[0].y, 0), 7u);
        EXPECT_GE(up[0].distance(down[0]), mapDiagonal(wide) / 5);
        expectFloorPatch(wide, up[0], 4);
        expectFloorPatch(wide, down[0], 4);
        lowRow = lowRow || up[0].y >= 18 || down[0].y >= 18;

        // The narrow width leaves a 15 x 15 square to both stairs, so the
        // down stair may fail to keep its distance; whatever is written stays
        // above row 18.
        SimpleMap tall = filledMap(20, 40, 4);
        placeStairs(tall, gen, 4, 2, 7);
        // A stair that was not placed gives an empty list, so this passes whether or not the call
        // succeeded.
        for (int kind : {upStairKind, downStairKind})
            for (const Coord& c : cellsOf(tall, kind)) EXPECT_LE(c.y, 17);
    }
    EXPECT_TRUE(lowRow);
}

TEST(Stairs, PlaceStairsWithoutAnUpStairKeepsTheDownOneFromTheCorner)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = filledMap(30, 30, 4);
        Random gen = seededRandom(seed);
        // A target of -1 leaves the up stair out without making the call fail. The down stair then
        // keeps its distance from (0, 0) instead.
        ASSERT_TRUE(placeStairs(m, gen, 4, -1, 5));
        EXPECT_TRUE(cellsOf(m, upStairKind).empty());
        auto down = cellsOf(m, downStairKind);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_GE(down[0].distance(Coord(0, 0, 0)), mapDiagonal(m) / 5);
    }
}

TEST(Stairs, PlaceStairsFailsWithoutWritingWhenNoCellFits)
{
    // The floor is one 3 x 3 patch in the corner, so (1, 1) is the one cell with floor on all
    // eight sides. It is still refused, being too near the edge.
    SimpleMap m = mapFromRows({"...#######", "...#######", "...#######", "##########", "##########",
                               "##########", "##########", "##########", "##########", "##########"});
    SimpleMap before = m;
    Random gen = seededRandom(3);
    EXPECT_FALSE(placeStairs(m, gen, 4, 1, 2));
    EXPECT_EQ(rowsOf(m), rowsOf(before));
}

TEST(Stairs, WaysToNoLevelAreRefusedWithoutADraw)
{
    // Equal generators show that the target was rejected before any random number was drawn, and
    // 900 = 30 x 30 floor cells show that nothing was written.
    auto refused = [](auto place) {
        SimpleMap m = filledMap(30, 30, 4);
        Random gen = seededRandom(9), before = gen;
        EXPECT_FALSE(place(m, gen));
        EXPECT_TRUE(gen == before);
        EXPECT_EQ(countTile(m, 4), 900);
    };
    for (int bad : {-2, 157, 4000}) {
        refused([bad](Mapbase& m, Random& g) { return placeStairs(m, g, 4, bad, 2); });
        refused([bad](Mapbase& m, Random& g) { return placeStairs(m, g, 4, 2, bad); });
        refused([bad](Mapbase& m, Random& g) { return placeStairsFromSamples(m, g, 4, bad, 2, 3); });
        refused([bad](Mapbase& m, Random& g) { return placeStairsFromSamples(m, g, 4, 1, 2, bad); });
        refused([bad](Mapbase& m, Random& g) { return placePortal(m, g, 4, 120, bad); });
    }
    // The stair routines accept -1 as "no stair", but a portal has to lead somewhere, so here -1
    // is refused as well.
    refused([](Mapbase& m, Random& g) { return placePortal(m, g, 4, 120, -1); });
}

TEST(Stairs, SamplesNeedThreeFloorCells)
{
    // Column 0 is sampled only from the top, row 1 only from the bottom, so
    // neither cell can be listed twice.
    SimpleMap two = filledMap(12, 12, 3);
    two.set(0, 5, 0, 4);
    two.set(6, 1, 0, 4);
    SimpleMap before = two;
    Random gen = seededRandom(1);
    EXPECT_FALSE(placeStairsFromSamples(two, gen, 4, 1, 2, 3));
    EXPECT_EQ(rowsOf(two), rowsOf(before));

    // Three cells close together: the first stair stands, the second cannot
    // keep its distance. Seeds whose coins sampled fewer than three write nothing.
    int firstOnly = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap three = filledMap(30, 30, 3);
        for (int x = 10; x <= 12; ++x) three.set(x, 10, 0, 4);
        Random g = seededRandom(seed);
        // The call fails on every seed, yet a first stair already written is not taken back. A
        // false result therefore does not mean an unchanged map.
        EXPECT_FALSE(placeStairsFromSamples(three, g, 4, 1, 2, 3));
        EXPECT_LE(cellsOf(three, upStairKind).size(), 1u) << seed;
        EXPECT_TRUE(cellsOf(three, downStairKind).empty());
        firstOnly += int(cellsOf(three, upStairKind).size());
    }
    // Without this the loop would also pass if no seed ever got as far as the first stair.
    EXPECT_GT(firstOnly, 0);
}

TEST(Stairs, FirstSampleStairToNoLevelDrawsButWritesNothing)
{
    SimpleMap floor = filledMap(30, 30, 4);
    SimpleMap withWay = floor, withoutWay = floor;
    Random a = seededRandom(4), b = seededRandom(4);
    ASSERT_TRUE(placeStairsFromSamples(withWay, a, 4, 8, -1, -1));
    ASSERT_TRUE(placeStairsFromSamples(withoutWay, b, 4, -1, -1, -1));
    // Both runs start from the same seed, so equal generators mean the missing first stair costs
    // the same draws as a real one and later random results do not shift.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(cellsOf(withWay, upStairKind).size(), 1u);
    EXPECT_EQ(rowsOf(withoutWay), rowsOf(floor));

    // All three placed, apart from each other.
    Random c = seededRandom(4);
    SimpleMap all = floor;
    ASSERT_TRUE(placeStairsFromSamples(all, c, 4, 8, 9, 10));
    auto up = cellsOf(all, upStairKind), down = cellsOf(all, downStairKind);
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_GE(up[0].distance(up[1]), mapDiagonal(all) / 7);
}

TEST(Stairs, PortalNeedsOnlyTheMainDiagonalOfFloor)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = filledMap(12, 12, 3);
        // Of the floor cells (4, 4), (5, 5) and (6, 6), just the middle one has floor on both
        // diagonal sides, so every seed must give the same portal cell.
        for (int i = 4; i <= 6; ++i) m.set(i, i, 0, 4);
        Random gen = seededRandom(seed);
        ASSERT_TRUE(placePortal(m, gen, 4, 120, 33));
        EXPECT_EQ(m.get(5, 5, 0), 120u);
        EXPECT_EQ(m.getSecond(5, 5, 0), 33u);
    }
}

TEST(Stairs, CorridorBlockersCloseOneCellCorridors)
{
    // Count 0 on 60 x 40 means 50 attempts: 104 draws each with no floor.
    SimpleMap rock = filledMap(60, 40, 3);
    Random gen = seededRandom(2), before = gen;
    placeCorridorBlockers(rock, gen, 4, 0);
    EXPECT_TRUE(gen == afterDraws(before, repeated(absentTileDraws(60, 40), 50)));
    EXPECT_TRUE(rock.placedObjectList().empty());

    SimpleMap corridor = mapFromRows({"#######", "#.....#", "#######"});
    placeCorridorBlockers(corridor, gen, 4, 3);
    ASSERT_FALSE(corridor.placedObjectList().empty());
    for (const PlacedObject& o : corridor.placedObjectList()) {
        // The map already shows the blocking tile 3, while the placed object keeps the floor kind
        // 4 to put back. Its time lies in 50 to 99.
        EXPECT_EQ(corridor.get(o.pos.x, o.pos.y, 0), 3u);
        EXPECT_EQ(o.pos.y, 1);
        EXPECT_GE(o.time, 50u);
        EXPECT_LT(o.time, 100u);
        EXPECT_EQ(o.tile, 3u);
        EXPECT_EQ(o.restoreTile, 4u);
    }
}

TEST(Stairs, PlainNearTheBottomEdge)
{
    SimpleMap m = filledMap(50, 100, 4);
    for (unsigned seed = 1; seed <= 50; ++seed) {
        Random gen = seededRandom(seed);
        Coord edge;
        Coord c = randomPlainNearEdge(m, gen, -1, edge);
        EXPECT_GE(c.y, 5);
        EXPECT_LE(c.y, 79);
        // The edge cell lies 20 rows away and must stay on the map: 79 + 20 = 99 is the last of
        // 100 rows, and in the other direction 20 - 20 = 0 is the first.
        EXPECT_EQ(edge, Coord(c.x, c.y + 20, 0));
        c = randomPlainNearEdge(m, gen, 1, edge);
        EXPECT_GE(c.y, 20);
        EXPECT_LE(c.y, 94);
        EXPECT_EQ(edge, Coord(c.x, c.y - 20, 0));
    }
    SimpleMap water = filledMap(50, 100, 1);
    Random gen = seededRandom(1), before = gen;
    Coord edge;
    EXPECT_EQ(randomPlainNearEdge(water, gen, 1, edge), noPosition());
    // Each of the 100 failed attempts draws a column out of 50 and a row out of 75, the number of
    // rows in 20 to 94.
    EXPECT_TRUE(gen == afterDraws(before, repeated({50, 75}, 100)));
}

TEST(GrowEdgeColumns, PaintsPlainCellsInShrinkingColumnsFromTheEdge)
{
    SimpleMap m;
    m.resize(40, 200);
    m.fill(4);
    m.set(20, 0, 0, 1);    // not plain: stays
    Random gen;
    gen.seed(3);
    // Copied before the call, so its first draw repeats the one that sets the length of the first
    // column.
    Random replay = gen;
    unsigned painted = growEdgeColumns(m, gen, 20, 1, 10, 5);
    int start = 10 + 25 + int(replay.randInt(50));
    EXPECT_GT(painted, 0u);
    EXPECT_EQ(m.get(20, 0, 0), 1u);
    // The water cell in row 0 does not end the column: it counts towards the length, and painting
    // goes on below it.
    for (int y = 1; y < start; ++y) EXPECT_EQ(m.get(20, y, 0), 5u) << y;
    EXPECT_EQ(m.get(20, start, 0), 4u);
    // Columns never grow longer away from the start, and only plain turned.
    int prev = start;
    for (int x = 21; x < 40; ++x) {
        int len = 0;
        while (len < 200 && m.get(x, len, 0) == 5) ++len;
        EXPECT_LE(len, prev);
        for (int y = len; y < 200; ++y) EXPECT_EQ(m.get(x, y, 0), 4u);
        prev = len;
    }
    // From the bottom edge, and nothing outside the map.
    SimpleMap b;
    b.resize(10, 100);
    b.fill(4);
    Random g2;
    g2.seed(8);
    growEdgeColumns(b, g2, 0, -1, 0, 7);
    EXPECT_EQ(b.get(0, 99, 0), 7u);
    EXPECT_EQ(b.get(0, 0, 0), 4u);
    // Column 10 is the first one outside a map 10 wide, so nothing is painted and the count is 0.
    EXPECT_EQ(growEdgeColumns(b, g2, 10, 1, 0, 7), 0u);
}
