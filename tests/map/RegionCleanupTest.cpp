#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"

using Rows = std::vector<std::string>;

TEST(RegionCleanup, FloodFillListsRepeatsInStackOrder)
{
    SimpleMap m = mapFromRows({"44#", "44#", "###"});
    std::vector<Coord> out;
    floodFill(m, 0, 0, 4, 3, out);
    EXPECT_EQ(out, (std::vector<Coord>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(countTile(m, 4), 0);

    // The start cell is taken whatever it holds.
    SimpleMap n = mapFromRows({"1..", "###"});
    out.clear();
    floodFill(n, 0, 0, 4, 5, out);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(rowsOf(n)[0], "555");
}

TEST(RegionCleanup, FloodFillEndsWhereItsWritesCannotMark)
{
    // Kind 0 reads the same outside the map, and a mark equal to the kind
    // changes nothing: both must still end.
    SimpleMap m = filledMap(4, 4, 0);
    std::vector<Coord> out;
    floodFill(m, 0, 0, 0, 3, out);
    EXPECT_EQ(countTile(m, 3), 16);
    out.clear();
    floodFill(m, 1, 1, 3, 3, out);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    floodFill(m, -1, 0, 0, 3, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(RegionCleanup, KeepMainRegionKeepsTheFirstAreaReachingAQuarter)
{
    // 30 cells on the left, 70 on the right: the left one is met first.
    Rows rows(10, std::string(13, '#'));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 3; ++x) rows[y][x] = '.';
        for (int x = 6; x < 13; ++x) rows[y][x] = '.';
    }
    rows[0][4] = '7';
    SimpleMap m = mapFromRows(rows);
    keepMainRegion(m, 4, true);
    EXPECT_EQ(countTile(m, 4), 30);
    EXPECT_EQ(m.get(0, 0, 0), 4u);
    EXPECT_EQ(m.get(6, 0, 0), 3u);
    EXPECT_EQ(m.get(4, 0, 0), 7u);

    SimpleMap again = mapFromRows(rows);
    keepMainRegion(again, 4, false);
    EXPECT_EQ(countTile(again, 4), 30);
    EXPECT_EQ(countTile(again, 3), 13 * 10 - 30);

    SimpleMap none = filledMap(5, 5, 1);
    keepMainRegion(none, 4, false);
    EXPECT_EQ(countTile(none, 3), 25);
}

TEST(RegionCleanup, KeepMainRegionFallsBackToTheFirstLongestArea)
{
    // Six pairs of 12 cells: none reaches 12 / 4 = 3, so the first pair met
    // (x outer) stays and equally long later ones do not replace it.
    SimpleMap m = mapFromRows({"..#..#..", "########", "..#..#.."});
    keepMainRegion(m, 4, true);
    EXPECT_EQ(rowsOf(m), (Rows{"..######", "########", "########"}));

    // A long area met after a short one still wins once it reaches a quarter.
    SimpleMap n = mapFromRows({".#.#.#.", "#######", "......."});
    keepMainRegion(n, 4, true);
    EXPECT_EQ(rowsOf(n), (Rows{"#######", "#######", "......."}));
}

TEST(RegionCleanup, SpanningAndEdges)
{
    SimpleMap band = mapFromRows({"#####", ".....", "#####"});
    EXPECT_FALSE(touchesAllEdges(band, 4));
    SimpleMap cross = mapFromRows({"##.##", ".....", "##.##"});
    EXPECT_TRUE(touchesAllEdges(cross, 4));
    Random gen = seededRandom(1), before = gen;
    EXPECT_TRUE(keepMainRegionSpanning(cross, gen, 4));
    EXPECT_TRUE(gen == before);
}

TEST(RegionCleanup, LonelyCellsTakeTheKindAbove)
{
    SimpleMap top = mapFromRows({"#5##", "####"});
    removeLonelyCells(top);
    EXPECT_EQ(rowsOf(top), (Rows{"#0##", "####"}));

    // A run of three loses its ends one after the other in one pass.
    SimpleMap run = mapFromRows({"#####", "#...#", "#####"});
    Random gen = seededRandom(1);
    removeLonelyCellsOf(run, gen, 0);
    EXPECT_EQ(rowsOf(run)[1], "#####");

    SimpleMap block = mapFromRows({"#####", "#...#", "#...#", "#...#", "#####"});
    SimpleMap kept = block;
    removeLonelyCellsOf(block, gen, 0);
    EXPECT_EQ(rowsOf(block), rowsOf(kept));

    SimpleMap except = mapFromRows({"#####", "#.#5#", "#####"});
    removeLonelyCellsExcept(except, {4});
    EXPECT_EQ(rowsOf(except)[1], "#.###");
}

TEST(RegionCleanup, SurroundTileRingsAreasOnce)
{
    RecordingMap m(5, 5, 0);
    m.grid.set(2, 2, 0, 4);
    surroundTile(m, 4, 6);
    EXPECT_EQ(m.writes.size(), 8u);
    EXPECT_EQ(countTile(m.grid, 6), 8);
    EXPECT_EQ(m.grid.get(2, 2, 0), 4u);
}
