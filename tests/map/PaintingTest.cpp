/*
 * Pins the plain painters, the counting and neighbour tests, the random cell pickers and the map
 * copies. Expected values are exact cells, often in write order, because a cell written twice or
 * outside the map is visible in a log even when the picture looks the same. For the pickers, a
 * copied generator replays the draws. Two longer tests run the same operations on two maps and
 * require equal cells, equal logs and equal change counts.
 */
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "map/MapViews.h"
#include "map/Painting.h"

using Cells = std::vector<std::pair<int, int>>;

TEST(PaintShapesPlain, FillRectSkipsInvertedAndOutsideCells)
{
    RecordingMap m(5, 5);
    fillRect(m, 3, 0, 2, 4, 7);
    EXPECT_TRUE(m.writes.empty());
    fillRect(m, 3, 3, 8, 9, 7);  // reaches far past the corner
    // The recording map also logs sets that fall outside, so four entries show that the rectangle
    // is clipped before writing. Columns are the outer loop.
    EXPECT_EQ(writtenCells(m), (Cells{{3, 3}, {3, 4}, {4, 3}, {4, 4}}));
}

TEST(PaintShapesPlain, OutlineAndLCorridorWriteInTheirOrder)
{
    RecordingMap one(3, 3);
    drawRectOutline(one, 0, 0, 0, 0, 5);
    // Each of the four sides writes its own cell, so a rectangle of one cell is written four
    // times.
    EXPECT_EQ(writtenCells(one), (Cells{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));

    RecordingMap m(10, 10);
    drawLCorridor(m, 5, 5, 2, 8, 4);
    // The walk goes along the row first and then along the column. The corner (2, 5) ends one leg
    // and begins the other, so it appears twice.
    EXPECT_EQ(writtenCells(m), (Cells{{5, 5}, {4, 5}, {3, 5}, {2, 5}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}));
}

TEST(PaintShapesPlain, FillSquareClampedMovesAnOverhangOneCellTooFar)
{
    // An overhanging square starts at 20 - 4 - 1 = 15, so x 18 paints columns 15 to 18 and leaves
    // column 19 alone. At x 16 the square just fits, up to column 19, and is not moved.
    struct Case {
        int x, firstColumn, lastColumn;
    } cases[] = {{18, 15, 18}, {16, 16, 19}, {2, 2, 5}};
    for (const Case& c : cases) {
        SimpleMap m = filledMap(20, 10, 0);
        fillSquareClamped(m, c.x, 1, 4, 9);
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(m.get(x, 2, 0), (x >= c.firstColumn && x <= c.lastColumn) ? 9u : 0u) << c.x << " " << x;
    }
}

TEST(PaintShapesPlain, StampCastleRefusesAGateToNoLevel)
{
    SimpleMap m = filledMap(8, 8, 4);
    stampCastle(m, Coord(2, 3, 0), 12);
    // The gate lies one cell right of and below the given corner, and its second value holds the
    // level it leads to.
    EXPECT_EQ(m.get(3, 4, 0), 149u);
    EXPECT_EQ(m.getSecond(3, 4, 0), 12u);
    EXPECT_EQ(m.get(4, 3, 0), 92u);
    EXPECT_EQ(m.getSecond(4, 4, 0), 4u);

    // These are the numbers just outside the levels 0 to 156. The level is refused before anything
    // is painted, so all 8 * 8 = 64 cells keep their kind.
    for (int bad : {-1, 157}) {
        SimpleMap n = filledMap(8, 8, 4);
        stampCastle(n, Coord(2, 3, 0), bad);
        EXPECT_EQ(countTile(n, 4), 64) << bad;
    }
}

TEST(PaintCounts, CountsAndRayFollowTheirBounds)
{
    SimpleMap m = filledMap(30, 10, 0);
    m.set(1, 1, 0, 98);
    m.set(2, 1, 0, 99);
    m.set(3, 1, 0, 159);
    EXPECT_EQ(countPortalCells(m), 2);
    EXPECT_EQ(countNeighboursOfTile(m, Coord(2, 2, 0), 99), 1);

    // The ray tries as many cells as the map is high, whatever its direction.
    SimpleMap ray = filledMap(30, 10, 0);
    ray.set(10, 0, 0, 5);
    // The height of 10 allows columns 0 to 9, so the 5 in column 10 is just out of reach although
    // the map is 30 wide.
    EXPECT_EQ(findTileAlongRay(ray, Coord(0, 0, 0), Coord(1, 0, 0), 5), noPosition());
    ray.set(9, 0, 0, 5);
    EXPECT_EQ(findTileAlongRay(ray, Coord(0, 0, 0), Coord(1, 0, 0), 5), Coord(9, 0, 0));
    EXPECT_EQ(findFirstTile(ray, 5), Coord(9, 0, 0));
}

TEST(PaintCounts, NeighbourTestsLookAtTheNineCells)
{
    SimpleMap m = mapFromRows({"#####", "#...#", "#...#", "#...#", "#####"});
    EXPECT_TRUE(is3x3All(m, Coord(2, 2, 0), 4));
    EXPECT_FALSE(is3x3All(m, Coord(1, 1, 0), 4));
    EXPECT_TRUE(isRectAll(m, Coord(1, 1, 0), Coord(3, 3, 0), 4));
    // Both corners are inclusive, so an end at column 4 takes in the right wall.
    EXPECT_FALSE(isRectAll(m, Coord(1, 1, 0), Coord(4, 3, 0), 4));
    EXPECT_FALSE(hasNeighbourNotIn(m, Coord(1, 1, 0), {3, 4}));
    EXPECT_TRUE(hasNeighbourNotIn(m, Coord(1, 1, 0), {4}));
    EXPECT_TRUE(hasNeighbourOfExcept(m, Coord(1, 1, 0), 4, Coord(0, 0, 0)));
    m.set(2, 2, 0, 7);
    // The only 7 near (1, 1) is the excepted cell itself, so nothing is left to find.
    EXPECT_FALSE(hasNeighbourOfExcept(m, Coord(1, 1, 0), 7, Coord(2, 2, 0)));
    // The 7 at (2, 2) is two columns away from (0, 2), so it is no direct neighbour; it is found
    // only when the last argument is true.
    EXPECT_FALSE(hasNeighbourInDirections(m, Coord(0, 2, 0), 7, {6, 3}));
    EXPECT_TRUE(hasNeighbourInDirections(m, Coord(0, 2, 0), 7, {6, 3}, true));
}

TEST(PaintCounts, NearestBorderAnchorLetsTheLaterPointWinATie)
{
    // The four edge middles are all 5 away; the centre is left out.
    EXPECT_EQ(nearestBorderAnchor(10, 10, Coord(5, 5, 0)), Coord(10, 5, 0));
    EXPECT_EQ(nearestBorderAnchor(10, 10, Coord(1, 9, 0)), Coord(0, 10, 0));
}

TEST(PaintRandomCells, RandomCellDrawsXThenY)
{
    SimpleMap m = filledMap(40, 30, 0);
    Random gen = seededRandom(5), ref = gen;
    Coord c = randomCell(m, gen);
    // Drawn in separate statements because C++ does not fix the order in which the arguments of a
    // call are evaluated, and x must come first.
    int x = int(ref.randInt(40));
    int y = int(ref.randInt(30));
    EXPECT_EQ(c, Coord(x, y, 0));
    EXPECT_TRUE(gen == ref);
    Coord w = randomCellWithMargin(m, gen, 3);
    // The margin comes off both sides, 40 - 2 * 3 = 34, so x runs from 3 to 36; likewise 30 - 6 =
    // 24 for y.
    int mx = 3 + int(ref.randInt(34));
    int my = 3 + int(ref.randInt(24));
    EXPECT_EQ(w, Coord(mx, my, 0));
}

TEST(PaintRandomCells, RandomCellOfTileFindsALoneCellWhereverItIs)
{
    // Extents that are powers of two make every draw one word.
    const Coord spots[] = {{0, 0}, {31, 0}, {0, 15}, {31, 15}, {17, 11}};
    for (const Coord& spot : spots)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SimpleMap m = filledMap(32, 16, 3);
            m.set(spot.x, spot.y, 0, 4);
            Random gen = seededRandom(seed), before = gen;
            // One cell in 512 is usually missed by 51 random tries, so success for every seed
            // depends on the search that follows them. That search adds only two coins, so 51 * 2
            // + 2 = 104 is the ceiling.
            ASSERT_EQ(randomCellOfTile(m, gen, 4), spot) << seed;
            EXPECT_LE(wordsDrawn(before, gen), 104u);
        }
}

TEST(PaintRandomCells, RandomCellOfTileWithoutTheKindTakes104Draws)
{
    SimpleMap m = filledMap(32, 16, 3);
    SimpleMap odd = filledMap(40, 25, 3);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Random gen = seededRandom(seed), before = gen;
        EXPECT_EQ(randomCellOfTile(m, gen, 4), noPosition());
        EXPECT_EQ(wordsDrawn(before, gen), 104u);
        before = gen;
        EXPECT_EQ(randomCellOfTile(odd, gen, 4), noPosition());
        // 40 and 25 are not powers of two, so the number of words varies with the seed; replaying
        // the bounds still gives the exact state.
        EXPECT_TRUE(gen == afterDraws(before, absentTileDraws(40, 25)));
    }
}

// A scratch blob copied onto a level writes what the same picture copied
// from a level writes: the same cells through the level's remap, the same
// log of writes and the same count of changes, wherever the blob hangs off
// the level.
namespace {

// A level map that every painter treats as any other map.
struct WatchedLevel : SimpleMap {};

}  // namespace

// Fills and replacements on a level write what they write on any map: the
// same cells through the remap, the same log and count of changes, for
// rectangles hanging off every side.
TEST(PaintShapesPlain, LevelFillsAndReplacementsWriteAsOnAnyMap)
{
    SimpleMap a = filledMap(7, 6, 2);
    WatchedLevel b;
    b.resize(7, 6);
    b.fill(2);
    // The cast gives both pointers one type, without which the braced list has no type to deduce.
    for (SimpleMap* m : {&a, static_cast<SimpleMap*>(&b)}) {
        // A 3 is stored as 5, so a fill that went around the remap would leave 3s in the picture.
        m->setRemap(3, 5);
        m->startRecording();
        fillRect(*m, -3, -2, 2, 3, 3);
        fillRect(*m, 4, -5, 100, 1, 4);
        fillRect(*m, -50, 5, 1, 60, 6);
        fillRect(*m, 5, 4, 2, 9, 7);  // inverted: nothing
        replaceTile(*m, 4, 1);
        replaceTile(*m, 2, 3);
    }
    EXPECT_EQ(rowsOf(a), rowsOf(b));
    // Must hold before the loop, which uses the size of the first log to index both.
    ASSERT_EQ(a.changes().size(), b.changes().size());
    for (std::size_t i = 0; i < a.changes().size(); ++i) {
        EXPECT_EQ(a.changes()[i].pos, b.changes()[i].pos) << i;
        EXPECT_EQ(a.changes()[i].tile, b.changes()[i].tile) << i;
    }
    // Only the low 32 bits are compared; the upper half may differ between the two maps.
    EXPECT_EQ(a.revision() & 0xffffffffu, b.revision() & 0xffffffffu);
}

TEST(PaintCopies, ScratchBlobsCopyAsLevelPicturesDo)
{
    map::ReallySimpleMap scratch;
    scratch.resize(5, 4);
    SimpleMap picture = filledMap(5, 4, 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) {
            // Gives kinds 0 to 3, so the pattern includes the transparent 1, as at (0, 1), and the
            // remapped 3, as at (1, 0).
            const unsigned k = unsigned((x * 3 + y) % 4);
            scratch.set(x, y, 0, k);
            picture.set(x, y, 0, k);
        }
    // The 5 by 4 blob hangs off the bottom, the top left, the top right and the lower left of the
    // 7 by 6 level; the last offset puts it wholly outside.
    for (Coord offset : {Coord(2, 3, 0), Coord(-3, -2, 0), Coord(4, -1, 0), Coord(-2, 5, 0), Coord(9, 0, 0)}) {
        SimpleMap a = filledMap(7, 6, 2), b = filledMap(7, 6, 2);
        for (SimpleMap* m : {&a, &b}) {
            m->setRemap(3, 5);
            m->startRecording();
        }
        // The two counts need not start equal, so the gap between them is kept and compared. Going
        // from 10 to 14 and from 3 to 7 leaves it at 7 both times, and unsigned wrapping does no
        // harm if b is ahead.
        const std::uint64_t before = a.revision() - b.revision();
        copyMapExcept(scratch, a, 1, offset);
        copyMapExcept(picture, b, 1, offset);
        EXPECT_EQ(rowsOf(a), rowsOf(b)) << offset.x << "," << offset.y;
        EXPECT_EQ(a.changes().size(), b.changes().size()) << offset.x << "," << offset.y;
        for (std::size_t i = 0; i < a.changes().size() && i < b.changes().size(); ++i) {
            EXPECT_EQ(a.changes()[i].pos, b.changes()[i].pos);
            EXPECT_EQ(a.changes()[i].tile, b.changes()[i].tile);
        }
        EXPECT_EQ(a.revision() - b.revision(), before) << offset.x << "," << offset.y;
    }
}

TEST(PaintCopies, CopyExceptLeavesTheTransparentKind)
{
    SimpleMap src = mapFromRows({"12", "21"});
    SimpleMap dst = filledMap(4, 4, 0);
    copyMapExcept(src, dst, 1, Coord(2, 2, 0));
    // Only the two 2s are copied: source (1, 0) lands on (3, 2) and source (0, 1) on (2, 3).
    EXPECT_EQ(rowsOf(dst), (std::vector<std::string>{"0000", "0000", "0002", "0020"}));
    copyMap(src, dst, Coord(3, 0, 0));  // half outside: dropped
    EXPECT_EQ(rowsOf(dst)[0], "0001");
    copyMapScaledExcept(src, dst, 9, Coord(0, 0, 0), 0);  // a zero scale copies nothing
    EXPECT_EQ(rowsOf(dst)[0], "0001");
    // Each source cell becomes a block of 2 by 2, so the picture covers the whole 4 by 4 map; the
    // transparent 9 does not occur in it.
    copyMapScaledExcept(src, dst, 9, Coord(0, 0, 0), 2);
    EXPECT_EQ(rowsOf(dst), (std::vector<std::string>{"1122", "1122", "2211", "2211"}));
}
