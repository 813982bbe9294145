/*
 * Builds castle, palace and pillared hall maps from fixed seeds and checks their layout, above all
 * the tag-1 spots that mark columns of floor. The castle helper prepares a map and runs the
 * builder on it; expectColumnSpots then tests the left-half spots with their mirror images and
 * returns the total. The other checks cover symmetry, the centrepiece, the single exit and whether
 * the floor can be reached from it.
 */
#include <gtest/gtest.h>

#include <set>

#include "map/Painting.h"
#include "levels/CastleLevel.h"
#include "levels/PillaredHall.h"
#include "levels/LevelTestSupport.h"

namespace {

SimpleMap castle(unsigned side, unsigned seed, int floor, int centrepiece, int centre)
{
    SimpleMap m = sizedMap(side);
    m.setRemap(130, 109);
    Random r = seeded(seed);
    buildCastleLevel(&m, &r, floor, 0, centrepiece, centre);
    return m;
}

// Each tag-1 spot of the left half is the first row of its column that
// starts a 3 x 2 floor block, and its mirror image carries the tag too.
// Answers the number of spots.
std::size_t expectColumnSpots(const SimpleMap& m, unsigned floor, const std::set<int>& allowedColumns)
{
    // The mirror of column x is 2 * h - x: with side 31, h is 15 and column 3 pairs with 27; with
    // side 32, h is 16 and column 2 pairs with 30.
    const int h = int(m.width()) / 2;
    const std::vector<Coord> spots = tagged(m, 1);
    auto isFloor = [&](int x, int y) { return m.get(x, y, 0) == floor; };
    for (Coord c : spots) {
        if (c.x > h) continue;
        EXPECT_TRUE(allowedColumns.count(c.x)) << c.x;
        EXPECT_TRUE(hasTagAt(m, 1, Coord(2 * h - c.x, c.y, 0)));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = 0; dy <= 1; ++dy) EXPECT_TRUE(isFloor(c.x + dx, c.y + dy)) << c.x << "," << c.y;
        // Looks at the spot's own column only: with a spot on row 5 the pairs 0-1 to 4-5 must not
        // both be floor, and since row 5 is floor, row 4 cannot be. A spot on row 0 has nothing to
        // test.
        for (int y = 0; y < c.y; ++y)
            EXPECT_FALSE(isFloor(c.x, y) && isFloor(c.x, y + 1)) << c.x << "," << c.y << " above " << y;
    }
    return spots.size();
}

}  // namespace

TEST(CastleColumnSpots, CastleAndPalaceTagOnlyTheirColumns)
{
    std::size_t castleSpots = 0, palaceSpots = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // Allowed are the multiples of 3 left of the middle: below 15 for side 31, below 12 for
        // side 25. A spot on the middle column would fail too.
        castleSpots += expectColumnSpots(castle(31, seed, 65, 0, 0), 65, {3, 6, 9, 12});
        palaceSpots += expectColumnSpots(castle(25, seed, 62, 64, 63), 62, {3, 6, 9});
    }
    // The checks above also pass on a map without spots, so the sums must show that some seed gave
    // one.
    EXPECT_GT(castleSpots, 0u);
    EXPECT_GT(palaceSpots, 0u);
}

TEST(CastleColumnSpots, AtMostElevenColumnsOnAWideHall)
{
    SimpleMap m = sizedMap(80);
    m.fill(2);
    tagColumnSpots(m, 2, 3);
    std::set<int> columns;
    for (Coord c : tagged(m, 1))
        if (c.x < 40) columns.insert(c.x);
    // Column 0's left neighbour lies outside, so it is passed over.
    EXPECT_EQ(columns, (std::set<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33}));
    EXPECT_EQ(tagged(m, 1).size(), 22u);
    for (Coord c : tagged(m, 1)) EXPECT_EQ(c.y, 0);
}

TEST(CastleColumnSpots, CentrepieceAndCentreKinds)
{
    const int h = 12;
    const SimpleMap palace = castle(25, 4, 62, 64, 63);
    EXPECT_EQ(palace.get(h, h, 0), 63u);
    EXPECT_EQ(palace.getSecond(h, h, 0), 0u);
    unsigned piece = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx, ++piece) {
            // The centre is skipped, but the loop header still advances piece, so the cells count
            // 0 to 8 row by row and the one right of the centre is 5.
            if (dx == 0 && dy == 0) continue;
            EXPECT_EQ(palace.get(h + dx, h + dy, 0), 64u);
            EXPECT_EQ(palace.getSecond(h + dx, h + dy, 0), piece);
        }
    EXPECT_EQ(tagged(palace, 8), (std::vector<Coord>{Coord(h - 1, h + 1, 0)}));

    const SimpleMap noCentre = castle(25, 4, 62, 64, 0);
    EXPECT_EQ(noCentre.get(h, h, 0), 64u);
    EXPECT_EQ(noCentre.getSecond(h, h, 0), 4u);

    // With centrepiece 0 the centre kind 63 has no effect: the middle stays floor and no tag 8 is
    // set.
    const SimpleMap plain = castle(31, 4, 65, 0, 63);
    EXPECT_EQ(plain.get(15, 15, 0), 65u);
    EXPECT_TRUE(tagged(plain, 8).empty());
}

TEST(CastleColumnSpots, CastleIsMirroredWithItsExitOnThePassage)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const SimpleMap m = castle(31, seed, 65, 0, 0);
        const int h = 15;
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(m.get(h, 27, 0), 109u);
        EXPECT_EQ(m.getSecond(h, 27, 0), 0u);
        for (int x = 0; x < 31; ++x)
            for (int y = 0; y < 31; ++y) ASSERT_EQ(m.get(x, y, 0), m.get(30 - x, y, 0)) << x << "," << y;
        // Has to be fatal, since reading [0] below is undefined on an empty list.
        for (int tag = 2; tag <= 7; ++tag) ASSERT_EQ(tagged(m, tag).size(), 1u);
        EXPECT_EQ(tagged(m, 2)[0], Coord(h + 1, h - 5, 0));
        EXPECT_EQ(tagged(m, 7)[0], Coord(h - 3, h - 5, 0));
        // Everything left is one area: the hall reaches the exit.
        const auto seen = reachableFrom(m, Coord(h, 27, 0), {3});
        for (int x = 0; x < 31; ++x)
            for (int y = 0; y < 31; ++y)
                if (m.get(x, y, 0) == 65u) {
                    ASSERT_TRUE(seen[std::size_t(x)][std::size_t(y)]);
                }
    }
}

TEST(CastleColumnSpots, PillaredHallSpotsPillarsAndExit)
{
    std::size_t spots = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(32);
        m.setRemap(130, 108);
        Random r = seeded(seed);
        buildPillaredHallLevel(&m, &r, 60, 0);
        const int h = 16;
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(m.get(h, 27, 0), 108u);
        // The middle column is floor from row 2 down to the exit's row.
        for (int y = 2; y < 27; ++y) EXPECT_EQ(m.get(h, y, 0), 60u) << y;
        // Column 1's mirror is the border column 31.
        for (int x = 2; x < 31; ++x)
            for (int y = 0; y < 32; ++y) ASSERT_EQ(m.get(x, y, 0), m.get(32 - x, y, 0)) << x << "," << y;
        EXPECT_EQ(tagged(m, 4)[0], Coord(h + 3, h - 4, 0));
        EXPECT_EQ(tagged(m, 7)[0], Coord(h - 3, h - 4, 0));
        EXPECT_EQ(tagged(m, 5)[0], Coord(h - 1, h - 5, 0));
        // Columns step by 2 here instead of 3, again ending short of the middle column 16.
        spots += expectColumnSpots(m, 60, {2, 4, 6, 8, 10, 12, 14});
        const auto seen = reachableFrom(m, Coord(h, 27, 0), {3});
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                if (m.get(x, y, 0) == 60u) {
                    ASSERT_TRUE(seen[std::size_t(x)][std::size_t(y)]);
                }
    }
    // A column is tagged only where the hall widens by two or more at once.
    EXPECT_GT(spots, 0u);
}
