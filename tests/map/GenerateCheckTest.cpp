/*
 * Tests the loop that repeats a region fill until the map's ring passes, along with blob stamping,
 * the debug image, the text print and piece numbering. The two fake fills draw exactly one word
 * per call, so the number of words taken from the generator equals the number of fills made.
 * Comparing generator states therefore shows how often a fill ran without any counter in the
 * fakes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PaintFixture.h"
#include "map/GenerateCheck.h"
#include "map/MapDebug.h"
#include "map/Painting.h"

namespace {

// A stand-in fill: one word per attempt; an odd word rings the map with
// edgeKind, an even one leaves a centreKind cell on the ring.
struct FakeFill final : RegionFill {
    void fill(Mapbase& map, Random& gen, int centreKind, int edgeKind) const override
    {
        bool good = gen.word() % 2 == 1;
        fillRect(map, 0, 0, int(map.width()) - 1, int(map.height()) - 1, edgeKind);
        map.set(int(map.width()) / 2, int(map.height()) / 2, 0, unsigned(centreKind));
        // (0, 1) lies on the left edge, so this one cell is enough to spoil the ring.
        if (!good) map.set(0, 1, 0, unsigned(centreKind));
    }
};

struct NeverFill final : RegionFill {
    void fill(Mapbase& map, Random& gen, int centreKind, int) const override
    {
        // The word is drawn for the count alone; its value is not used.
        gen.word();
        map.fill(unsigned(centreKind));
    }
};

class GenerateCheck : public ::testing::Test {
protected:
    FakeFill fakeFill;
    NeverFill neverFill;
};

}  // namespace

TEST_F(GenerateCheck, StopsAtTheFirstFillWhoseRingPasses)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = filledMap(8, 8, 0);
        Random gen = seededRandom(seed), probe = gen;
        // Starts at 1 for the fill that passes. Words that come out even, even, odd give 3 fills.
        unsigned expected = 1;
        while (probe.word() % 2 == 0) ++expected;
        ASSERT_TRUE(generateUntilValid(fakeFill, m, gen, Coord(0, 0, 0), Coord(8, 8, 0), 4, 1));
        EXPECT_EQ(wordsDrawn(seededRandom(seed), gen), expected);
        EXPECT_EQ(m.get(4, 4, 0), 4u);
    }
}

TEST_F(GenerateCheck, GivesUpAfterAThousandFills)
{
    SimpleMap m = filledMap(4, 4, 0);
    Random gen = seededRandom(1), before = gen;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(generateUntilValid(neverFill, m, gen, Coord(0, 0, 0), Coord(4, 4, 0), 6, 1));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "inv \n");
    EXPECT_EQ(wordsDrawn(before, gen), 1000u);
    // The last failed fill stays on the map: all 4 * 4 cells hold its kind, and nothing is rolled
    // back.
    EXPECT_EQ(countTile(m, 6), 16);
}

TEST_F(GenerateCheck, BorderTestReadsOnlyTheRing)
{
    RecordingMap one(3, 3, 1);
    EXPECT_TRUE(isRectBorderAll(one, Coord(1, 1, 0), Coord(1, 1, 0), 1));
    // A single cell lies on all four sides of its rectangle, so it is read once per side.
    EXPECT_EQ(one.reads.size(), 4u);
    for (const Write& r : one.reads) EXPECT_TRUE(r.x == 1 && r.y == 1);

    SimpleMap ring = mapFromRows({"1111", "1551", "1111"});
    // The second coordinate is a size, not the far corner, and the 5s inside are ignored.
    EXPECT_TRUE(isRectBorderAll(ring, Coord(0, 0, 0), Coord(4, 3, 0), 1));
    ring.set(3, 1, 0, 5);
    EXPECT_FALSE(isRectBorderAll(ring, Coord(0, 0, 0), Coord(4, 3, 0), 1));
}

TEST_F(GenerateCheck, BlobsLandOnlyOnOpenGround)
{
    SimpleMap m = filledMap(20, 20, 4);
    Random gen = seededRandom(3);
    stampBlobsWhere(fakeFill, m, gen, 4, 6, 30, 3);
    EXPECT_GT(countTile(m, 6), 0);
    EXPECT_EQ(countTile(m, 1), 0);  // the scratch background is never copied

    SimpleMap water = filledMap(20, 20, 1);
    Random g = seededRandom(3), before = g;
    stampBlobsWhere(fakeFill, water, g, 4, 6, 30, 3);
    // Thirty tries cost two position draws each and nothing more. Had the fill run on water, its
    // extra word would have changed the generator.
    EXPECT_TRUE(g == afterDraws(before, repeated({20, 20}, 30)));
    EXPECT_EQ(countTile(water, 1), 400);
}

TEST(MapDebug, ImageTextAndPieceNumbers)
{
    SimpleMap m = mapFromRows({"125", "4#9"});
    DebugImage image = drawMapToImage(m);
    // A margin of 10 pixels on every side: 3 + 20 wide and 2 + 20 high, so cell (x, y) is drawn at
    // pixel (10 + x, 10 + y).
    ASSERT_EQ(image.width, 23u);
    ASSERT_EQ(image.height, 22u);
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = 0; x < image.width; ++x) {
            bool cell = x >= 10 && x <= 12 && y >= 10 && y <= 11;
            if (!cell) {
                EXPECT_EQ(image.at(x, y), DebugColour{}) << x << "," << y;
            }
        }
    EXPECT_EQ(image.at(10, 10), (DebugColour{0, 0, 150}));
    EXPECT_EQ(image.at(11, 11), (DebugColour{50, 50, 50}));
    EXPECT_EQ(image.at(12, 10), (DebugColour{150, 0, 0}));
    EXPECT_EQ(image.at(12, 11), (DebugColour{150, 0, 0}));

    SimpleMap row;
    row.resize(2, 1);
    row.set(0, 0, 0, 3);
    row.set(1, 0, 0, 21);
    std::ostringstream out;
    printMap(&row, out);
    printMap(nullptr, out);
    // Kinds 3 and 21 are printed with nothing between them, hence 321. The null map adds no second
    // header.
    EXPECT_EQ(out.str(), "\ndraw \n\n321\n");

    SimpleMap pieces = filledMap(4, 4, 8);
    numberCells2x2(pieces, 8);
    // The number is x % 2 + 2 * (y % 2): 0 at (2, 2), 3 at (3, 3) and 0 + 2 = 2 at (2, 1).
    EXPECT_EQ(pieces.getSecond(2, 2, 0), 0u);
    EXPECT_EQ(pieces.getSecond(3, 3, 0), 3u);
    EXPECT_EQ(pieces.getSecond(2, 1, 0), 2u);
    numberCellsInRows(pieces, Coord(3, 1, 0), 8);
    EXPECT_EQ(pieces.getSecond(3, 2, 0), 0u + 3u * 2u);
    // The row numbering overwrites the 2 that the earlier call left in this cell.
    EXPECT_EQ(pieces.getSecond(2, 1, 0), 2u + 3u);
}
