/*
 * Builds the crypt and undead dungeon levels from fixed seeds and checks their ways, tags, hidden
 * walls and symmetry. The local wayTo finds the portal cell that leads to a given level, and
 * reaches tells whether one cell can be walked to from another past a list of blocking tiles; the
 * entry and dungeon tests feed the first into the second. Where hidden walls matter, the route is
 * tested shut first, then again on a copy whose placed objects have been restored.
 */
#include <gtest/gtest.h>

#include <set>

#include "map/Painting.h"
#include "levels/CryptEntry.h"
#include "levels/CryptLower.h"
#include "levels/UndeadDungeon.h"
#include "levels/LevelTestSupport.h"

namespace {

constexpr unsigned cryptFloor = 45;

SimpleMap cryptEntry(unsigned seed)
{
    SimpleMap m = sizedMap(43);
    m.setRemap(147, 120);
    m.setRemap(130, 119);
    Random r = seeded(seed);
    buildCryptEntryLevel(&m, &r, 0, 117, 114, int(cryptFloor));
    return m;
}

Coord wayTo(const SimpleMap& m, int level)
{
    // Only tiles above 98 count as ways, which keeps plain cells with second value 0 from matching
    // level 0. The scan runs column by column and answers the first match, or (-1, -1) if there is
    // none.
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98 && int(m.getSecond(x, y, 0)) == level) return Coord(x, y, 0);
    return Coord(-1, -1, 0);
}

// The target must lie on the map: a coordinate of -1 would turn into a huge index. Callers
// therefore have to rule out the (-1, -1) answer of wayTo first.
bool reaches(const SimpleMap& m, Coord from, Coord to, const std::vector<unsigned>& blocking)
{
    return reachableFrom(m, from, blocking)[std::size_t(to.x)][std::size_t(to.y)];
}

}  // namespace

TEST(CryptEntry, ThreeChambersBehindHiddenWallsHoldBothWaysDownAndASpot)
{
    std::set<std::pair<int, int>> firstDownCells;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const SimpleMap m = cryptEntry(seed);
        EXPECT_EQ(countPortalCells(m), 3);
        const Coord up = wayTo(m, 0);
        EXPECT_EQ(up, Coord(21, 2, 0));
        EXPECT_EQ(m.get(up.x, up.y, 0), 120u);
        const Coord first = wayTo(m, 117), second = wayTo(m, 114);
        ASSERT_NE(first, Coord(-1, -1, 0));
        ASSERT_NE(second, Coord(-1, -1, 0));
        firstDownCells.insert({first.x, first.y});
        ASSERT_EQ(m.placedObjectList().size(), 3u);
        // Shut: neither way down nor the chamber's spot is reachable from
        // the way up until the hidden walls are found.
        EXPECT_FALSE(reaches(m, up, first, {3}));
        EXPECT_FALSE(reaches(m, up, second, {3}));
        // A copy, so that the walls in m keep their built state for the checks while the same
        // indexes are restored in the copy.
        SimpleMap opened = m;
        for (unsigned i = 0; i < 3; ++i) {
            const PlacedObject& o = m.placedObjectList()[i];
            EXPECT_EQ(m.get(o.pos.x, o.pos.y, 0), 3u);
            EXPECT_GE(o.time, 50u);
            EXPECT_LT(o.time, 100u);
            EXPECT_EQ(o.restoreTile, cryptFloor);
            EXPECT_TRUE(opened.restorePlacedObject(i, 999999));
        }
        EXPECT_TRUE(reaches(opened, up, first, {3}));
        EXPECT_TRUE(reaches(opened, up, second, {3}));
        // The fourth chamber is gone: opened, the level is one floor area.
        const auto seen = reachableFrom(opened, up, {3});
        for (int x = 0; x < 43; ++x)
            for (int y = 0; y < 43; ++y)
                if (opened.get(x, y, 0) == cryptFloor) {
                    ASSERT_TRUE(seen[std::size_t(x)][std::size_t(y)]) << seed << ": " << x << "," << y;
                }
    }
    // The chamber of the first way down is drawn at random.
    EXPECT_GE(firstDownCells.size(), 3u);
}

TEST(CryptLower, RoomsLevelWays)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap rooms = sizedMap(43);
        Random r = seeded(seed);
        buildCryptRoomsLevel(&rooms, &r, 113, -1, int(cryptFloor));
        EXPECT_EQ(countPortalCells(rooms), 1);
        EXPECT_NE(wayTo(rooms, 113), Coord(-1, -1, 0));
        for (int i = 0; i < 43; ++i) EXPECT_EQ(rooms.get(i, 42, 0), 3u);
    }
}

TEST(CryptLower, LavaLevelCentreBridgesAndWayUp)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(45);
        m.setRemap(147, 120);
        Random r = seeded(seed);
        // With true as the last argument only the way to 115 is written, though 116 is passed; the
        // next test passes false and gets two portal cells.
        buildCryptDeepLevel(&m, &r, 115, 116, 80, 26, true);
        const int c = 22;
        EXPECT_EQ(countTile(m, 3), 0) << "all walls are lava";
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(m.get(c - 20, c - 1, 0), 120u);
        EXPECT_EQ(m.getSecond(c - 20, c - 1, 0), 115u);
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(c - 1, c - 1, 0)}));
        // Each bridge is three cells of 72 on row 22, columns 15 to 17 and 27 to 29, with lava
        // directly above and below it.
        for (int dx : {-7, -6, -5, 5, 6, 7}) EXPECT_EQ(m.get(c + dx, c, 0), 72u);
        for (int dx : {-7, -6, -5, 5, 6, 7}) {
            EXPECT_EQ(m.get(c + dx, c - 1, 0), 26u);
            EXPECT_EQ(m.get(c + dx, c + 1, 0), 26u);
        }
        for (int d = -4; d <= 4; ++d) EXPECT_EQ(m.get(c + d, c + d, 0), 80u);
        // Lava and bridges in the way: the island is reached only over them.
        EXPECT_TRUE(reaches(m, Coord(c - 20, c - 1, 0), Coord(c, c, 0), {26}));
        EXPECT_FALSE(reaches(m, Coord(c - 20, c - 1, 0), Coord(c, c, 0), {26, 72}));
    }
}

TEST(CryptLower, DeepLevelFiguresAreMirrored)
{
    SimpleMap m = sizedMap(45);
    Random r = seeded(6);
    buildCryptDeepLevel(&m, &r, 114, 116, int(cryptFloor), 3, false);
    EXPECT_EQ(countPortalCells(m), 2);
    // Symmetric about column and row 22 apart from the rings (drawn whole)
    // and the region step, which is symmetric too; the ways are not.
    int asymmetric = 0;
    // Compares floor against not floor, so differing wall kinds do not count. A mismatch is met
    // twice, at x and at 44 - x, and so the limit of 36 allows 18 mismatched pairs.
    for (int x = 1; x < 44; ++x)
        for (int y = 1; y < 44; ++y)
            if ((m.get(x, y, 0) == cryptFloor) != (m.get(44 - x, y, 0) == cryptFloor)) ++asymmetric;
    EXPECT_LE(asymmetric, 2 * 9 * 2);
}

TEST(UndeadDungeon, PillarRowsAndCandleStands)
{
    SimpleMap m = sizedMap(20);
    m.fill(3);
    fillRectWithPillarRow(m, 2, 2, 14, 6, 45);  // wider: pillars on row 3
    // Pillars stand at 2, 6 and 10; 14 fits the step of 4 too, but is the last column and stays
    // floor.
    for (int x = 2; x <= 14; ++x) EXPECT_EQ(m.get(x, 3, 0), (x - 2) % 4 == 0 && x < 14 ? 3u : 45u) << x;
    SimpleMap square = sizedMap(20);
    square.fill(3);
    fillRectWithPillarRow(square, 2, 2, 12, 12, 45);  // not wider: column 3 from row 4
    for (int y = 2; y <= 12; ++y) EXPECT_EQ(square.get(3, y, 0), (y == 4 || y == 8) ? 3u : 45u) << y;

    // Rows 4 and 8 are no multiples of 3: both pillars become candle stands.
    replaceSurroundedCells(square, 3, 45, 46);
    EXPECT_EQ(square.get(3, 4, 0), 46u);
    EXPECT_EQ(square.get(3, 8, 0), 46u);
    SimpleMap third = sizedMap(10);
    third.fill(45);
    third.set(4, 3, 0, 3);
    third.set(4, 4, 0, 3);
    // Row 5 is no multiple of 3, so this one keeps its pillar only because its left neighbour is
    // off the map.
    third.set(0, 5, 0, 3);
    replaceSurroundedCells(third, 3, 45, 46);
    EXPECT_EQ(third.get(4, 3, 0), 3u) << "row 3 keeps its pillar";
    EXPECT_EQ(third.get(4, 4, 0), 3u) << "a pillar beside another is not surrounded";
    EXPECT_EQ(third.get(0, 5, 0), 3u) << "outside reads as 0";
}

TEST(UndeadDungeon, WaysOnTheMiddleColumnSwapWithTheFlag)
{
    for (unsigned seed = 1; seed <= 30; ++seed)
        for (bool flag : {false, true}) {
            SimpleMap m = sizedMap(43);
            Random r = seeded(seed);
            buildUndeadDungeonLevel(&m, &r, flag, 23, 25, int(cryptFloor));
            const Coord up = wayTo(m, 23), down = wayTo(m, 25);
            // Also catches a missing way, whose x would be -1, before the cells are read.
            ASSERT_EQ(up.x, 21);
            ASSERT_EQ(down.x, 21);
            EXPECT_EQ(up.y < down.y, !flag);
            EXPECT_EQ(m.get(up.x, up.y, 0), 147u);
            EXPECT_EQ(m.get(down.x, down.y, 0), 130u);
            EXPECT_TRUE(reaches(m, up, down, {3, 46}));
            EXPECT_TRUE(m.taggedPositions().empty());
        }
    SimpleMap small = sizedMap(33);
    Random r = seeded(2);
    // Here 0 is a real level and -1 a missing one, so one portal cell remains.
    buildUndeadDungeonLevel(&small, &r, false, 0, -1, int(cryptFloor));
    EXPECT_EQ(countPortalCells(small), 1);
}

TEST(UndeadDungeon, HallHasOneSpotAndTheWayUpAtTheBottom)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(43);
        Random r = seeded(seed);
        buildUndeadHallLevel(&m, &r, 24, int(cryptFloor));
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(m.get(21, 39, 0), 147u);
        EXPECT_EQ(m.getSecond(21, 39, 0), 24u);
        // One tag in all, and the next check finds it at (21, 10), so no other cell is tagged.
        EXPECT_EQ(m.taggedPositions().size(), 1u);
        EXPECT_TRUE(hasTagAt(m, 2, Coord(21, 10, 0)));
        EXPECT_TRUE(reaches(m, Coord(21, 39, 0), Coord(21, 10, 0), {3, 46}));
        // Holds for the whole map, since the way up and the spot lie on column 21, which is its
        // own mirror.
        for (int x = 0; x < 43; ++x)
            for (int y = 0; y < 43; ++y) ASSERT_EQ(m.get(x, y, 0), m.get(42 - x, y, 0)) << x << "," << y;
    }
}
