/*
 * Runs the level builders on blank maps with seeded generators and checks what they draw. Two
 * tests walk the table from firstHalfBuilders(): one compares a hash of the level for seed 1 with
 * a pinned value, the other counts over 200 seeds how often the expected ways are missing. The
 * remaining tests call single builders or drawing helpers and check cells, tags, hidden features,
 * symmetry and failure results. They share small helpers: a flood fill tells whether two cells are
 * joined, and a scan finds the cell that leads to a given level. A test makes its own maps and
 * generators, so the tests do not depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/MapHash.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "sites/levels/BuilderTable.h"
#include "sites/levels/CentredCaves.h"
#include "sites/levels/FairyLevels.h"
#include "sites/levels/HoleLevels.h"
#include "sites/levels/LakeCaveLevel.h"
#include "sites/levels/LevelBuilder.h"
#include "sites/levels/MageHouseLevel.h"
#include "sites/levels/MineLevel.h"
#include "sites/levels/MirroredCaves.h"
#include "sites/levels/ObeliskTemplates.h"
#include "sites/levels/RandomCaves.h"
#include "sites/levels/RoomsLevels.h"
#include "sites/levels/SpiralMazeLevel.h"
#include "sites/levels/TowerFloors.h"

#include "sites/SecondHalfLevelSupport.h"

namespace {

// With the height left out, 0 goes on to resize; the tests that do so then treat the map as
// square, reading row 70 of sized(71), for instance.
SimpleMap sized(unsigned w, unsigned h = 0)
{
    SimpleMap m;
    m.resize(w, h);
    return m;
}

// Cells a walker may cross in these levels: anything but rock, water, the
// rock face at the water and furniture.
bool passable(unsigned k) { return k != 3 && k != 1 && k != 77 && k != 34 && k != 31 && k != 5; }

// The cells reachable from one cell, 4-connected over passable cells.
std::vector<std::vector<bool>> reachFrom(const Mapbase& m, Coord from)
{
    // Indexed column first, then row. The start cell is marked before any bounds check, so it must
    // lie inside the map; its own kind is not tested, so a walk may start on a cell that could not
    // be entered.
    std::vector<std::vector<bool>> seen(m.width(), std::vector<bool>(m.height(), false));
    std::deque<Coord> open{from};
    seen[std::size_t(from.x)][std::size_t(from.y)] = true;
    while (!open.empty()) {
        // Copied, not referenced, because pop_front destroys the element while its position is
        // still needed below.
        Coord c = open.front();
        open.pop_front();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
            int x = c.x + s[0], y = c.y + s[1];
            // The order matters: isInside has to come first, since it keeps the lookup in seen and
            // the read of the map within bounds.
            if (!m.isInside(x, y, 0) || seen[std::size_t(x)][std::size_t(y)] || !passable(m.get(x, y, 0))) continue;
            // Marked when queued rather than when taken out, so a cell enters the queue at most
            // once even if several neighbours see it.
            seen[std::size_t(x)][std::size_t(y)] = true;
            open.emplace_back(x, y, 0);
        }
    }
    return seen;
}

// The target is checked against the bounds before it is used as an index, the start is not. Tests
// that look up the start with wayCellTo therefore first make sure that the way exists.
bool reachable(const Mapbase& m, Coord from, Coord to)
{
    return m.isInside(to.x, to.y, 0) && reachFrom(m, from)[std::size_t(to.x)][std::size_t(to.y)];
}

// The level with every hidden feature found: rubble, secret walls and
// story doors open.
SimpleMap opened(const SimpleMap& m)
{
    // Works on a copy, so a test can still look at the closed level afterwards. The strength
    // 999999 is the one that opens even the sealed rooms' door, which 5000 leaves shut.
    SimpleMap copy = m;
    for (unsigned i = 0; i < copy.placedObjectList().size(); ++i) copy.restorePlacedObject(i, 999999);
    return copy;
}

// A kind above 98 marks a way, and the cell's second value holds the level it leads to. The scan
// goes column by column and stops at the first match, so a second way to the same level goes
// unnoticed here; hasExactWays or countPortalCells are used beside it where the number matters.
// Without a match the answer is noPosition().
Coord wayCellTo(const Mapbase& m, int level)
{
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98 && int(m.getSecond(x, y, 0)) == level) return Coord(x, y, 0);
    return noPosition();
}

// Symmetric about the middle column and row, except the cells listed.
bool symmetricExcept(const Mapbase& m, const std::vector<Coord>& except)
{
    // Tells whether exactly this cell is listed; the mirror images are handled by the caller
    // below.
    auto skipped = [&](int x, int y) {
        for (const Coord& c : except)
            if (c.x == x && c.y == y) return true;
        return false;
    };
    const int w = int(m.width()), h = int(m.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // A cell is also passed over if one of its two mirror images is listed, so naming one
            // side of an uneven pair is enough. On a 33 x 33 map the exception (2, 12) excuses
            // (30, 12) and (2, 20) as well.
            if (skipped(x, y) || skipped(w - 1 - x, y) || skipped(x, h - 1 - y)) continue;
            // Compares kinds alone. Mirrored cells whose second values differ still count as
            // symmetric.
            if (m.get(x, y, 0) != m.get(w - 1 - x, y, 0) || m.get(x, y, 0) != m.get(x, h - 1 - y, 0)) return false;
        }
    return true;
}

// What a level holds, readable: the count of every kind, the ways, tags
// and hidden features. Shown when a pin no longer matches, so the change
// can be judged.
std::string summary(const SimpleMap& m)
{
    // An ordered map lists the kinds in ascending number, so the summaries of two versions of a
    // level can be compared side by side.
    std::map<unsigned, int> kinds;
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y) ++kinds[m.get(x, y, 0)];
    std::string out = "kinds";
    for (const auto& [k, n] : kinds) out += " " + std::to_string(k) + ":" + std::to_string(n);
    out += "\nways";
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98)
                out += " " + std::to_string(m.get(x, y, 0)) + "@" + std::to_string(x) + "," + std::to_string(y) + "->" +
                       std::to_string(m.getSecond(x, y, 0));
    out += "\ntags " + std::to_string(m.taggedPositions().size()) + ", hidden features " +
           std::to_string(m.placedObjectList().size());
    return out;
}

// The level of each builder for seed 1 at its usual size and call. A change
// of drawing changes these on purpose only; the commit says why.
const std::map<std::string, std::uint64_t>& pinnedHashes()
{
    // Built on the first call and kept for the whole run, which makes the returned reference and
    // iterators into it valid throughout. The keys have to match the names in the builder table
    // exactly.
    static const std::map<std::string, std::uint64_t> pins{
        {"buildTunnelCave", 0xed45b22b78202a62ull},
        {"buildBlobCave", 0x70ecc55e31200ca2ull},
        {"buildDiamondCave", 0x0e33f229e62b7e97ull},
        {"buildBlobChainCave", 0xc78628d368702e75ull},
        {"buildCorridorCave", 0xb82ed8d5befafab6ull},
        {"buildRoundCave", 0x19233e21cd8cdd36ull},
        {"buildRoundHallCave", 0xa29d96df006db409ull},
        {"buildTwinCave", 0xc6a6e7b3e0206ebfull},
        {"buildOpenTestLevel", 0xafd6ae548f1e9017ull},
        {"buildOpenTestLevel2", 0x2abb7bcd103c6ca5ull},
        {"buildMineLevel", 0x42a72b1e543cf0c1ull},
        {"buildLakeCaveLevel", 0xf0af96beb0a81098ull},
        {"buildFairyIslandLevel", 0x73c01a52004e14e8ull},
        {"buildFairyCastleLevel", 0x125712109eebf99bull},
        {"buildTowerTopFloor", 0x655c299e1c8390c4ull},
        {"buildTowerMiddleFloor", 0x2a26454e432bcdb3ull},
        {"buildTowerLowerFloor", 0xf9912d9c499940a7ull},
        {"buildRoomsLevel", 0xb78a64c0629ca25dull},
        {"buildMirroredRoomsLevel", 0x066fdec8243ccaa2ull},
        {"paintTemplateMap", 0x26e7c54ec21d0dbeull},
        {"paintTemplateMap2", 0x81e3b00e371228f7ull},
        {"buildMirroredCaveLevel", 0xb838073f41635f39ull},
        {"buildRingMazeLevel", 0x6535cf147533ee89ull},
        {"buildMageHouseLevel", 0xf97b9eeb903deedaull},
        {"buildStarCaveLevel", 0xeb6e5cbf62bf3b53ull},
        {"buildSealedRoomsLevel", 0xaf020fefac07a127ull},
        {"buildMirroredArmsLevel", 0x5aa7483e182969f8ull},
        {"buildSpiralMazeLevel", 0xc0ff553613deded6ull},
    };
    return pins;
}

// Of 200 seeds at the usual size, how many may leave a level without one of
// its ways (the world check of the site setups then rejects the world).
int allowedMisses(const std::string& name)
{
    // Six of 200 seeds is 3 percent. Any builder not named here must place its ways for all 200
    // seeds.
    if (name == "buildMineLevel") return 6;
    return 0;
}

}  // namespace

TEST(FirstHalfBuilders, LevelsArePinnedForOneSeed)
{
    const std::vector<BuilderEntry> table = firstHalfBuilders();
    // Together with the lookup below this catches both a builder without a pin and a pin whose
    // builder has left the table.
    EXPECT_EQ(table.size(), pinnedHashes().size());
    for (const BuilderEntry& e : table) {
        auto pin = pinnedHashes().find(e.name);
        // Has to be an ASSERT: going on would dereference the end iterator when the hash is
        // compared.
        ASSERT_NE(pin, pinnedHashes().end()) << e.name;
        SimpleMap m = sized(e.width, e.height);
        // A fresh generator for every builder keeps a hash independent of the builder's place in
        // the table and of how many draws the ones before it took.
        Random rng = seeded(1);
        e.build(m, rng);
        // On a mismatch the message gives the new hash in hexadecimal, in the form the pin table
        // uses. The summary is already a finished string, so std::hex does not change its decimal
        // numbers.
        EXPECT_EQ(levelHash(m), pin->second) << e.name << " now hashes to 0x" << std::hex << levelHash(m) << "\n"
                                             << summary(m);
    }
}

TEST(FirstHalfBuilders, WaysArePlacedOverTwoHundredSeeds)
{
    for (const BuilderEntry& e : firstHalfBuilders()) {
        int misses = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SimpleMap m = sized(e.width, e.height);
            Random rng = seeded(seed);
            bool result = e.build(m, rng);
            // Judged from the map itself, not from the builder's answer, so that the two can be
            // held against each other below.
            bool good = hasExactWays(m, e.ways);
            if (!good) ++misses;
            // A builder that can tell says so; none claims success without its ways.
            if (result) {
                EXPECT_TRUE(good) << e.name << " seed " << seed;
            }
        }
        // The misses are counted per builder, so one builder's failures cannot use up the
        // allowance of another.
        EXPECT_LE(misses, allowedMisses(e.name)) << e.name;
    }
}

TEST(RandomCaves, DiamondRowsGrowToTheMiddleAndShrink)
{
    SimpleMap m = sized(20);
    m.fill(3);
    // Starts at row 2 with width 3 and runs for 6 rows, so rows 2 to 7 are measured below.
    drawDiamond(m, Coord(10, 2, 0), 3, 6, 21);
    std::vector<int> widths;
    for (int y = 2; y < 8; ++y) {
        int n = 0;
        for (int x = 0; x < 20; ++x) n += m.get(x, y, 0) == 21;
        widths.push_back(n);
    }
    EXPECT_EQ(widths, (std::vector<int>{3, 5, 7, 7, 5, 3}));
    // The widths add up to 3 + 5 + 7 + 7 + 5 + 3 = 30. The count runs over the whole map, so it
    // also shows that nothing was painted outside the six rows.
    EXPECT_EQ(countTile(m, 21), 30);
}

TEST(RandomCaves, CorridorCaveWallKindReplacesAllRock)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SimpleMap water = sized(59);
        Random a = seeded(seed);
        // The fourth argument is the wall kind: 1 here and 3 in the second run, with everything
        // else equal. The kind not asked for must then be absent from the whole map.
        buildCorridorCave(&water, &a, 21, 1, 1, 2);
        EXPECT_EQ(countTile(water, 3), 0);
        EXPECT_GT(countTile(water, 21), 100);

        SimpleMap rock = sized(59);
        // A second generator with the same seed, since the first one has already moved on;
        // continuing with it would give different corridors and make the comparison of the counts
        // meaningless.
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
    SimpleMap m = sized(71);
    Random rng = seeded(4);
    // Both ways are left out with noLevel, so no portal cell may be written, while floor and the
    // cells of kind 1 still have to appear.
    buildBlobChainCave(&m, &rng, 21, noLevel, noLevel);
    EXPECT_EQ(countPortalCells(m), 0);
    EXPECT_GT(countTile(m, 1), 0);
    EXPECT_GT(countTile(m, 21), 0);
    for (int i = 0; i < 71; ++i) {
        // The four checks follow the top, left, bottom and right edges; 70 is the last index on a
        // side of 71.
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
    // The cases come in pairs around each limit: the largest side that is refused and the smallest
    // that is drawn, such as 6 and 7 for buildTunnelCave. Moving a limit by one in either
    // direction breaks one of the pair.
    const Case cases[] = {{"buildTunnelCave", 6, true},    {"buildTunnelCave", 7, false},
                          {"buildDiamondCave", 12, true},  {"buildDiamondCave", 13, false},
                          {"buildCorridorCave", 16, true}, {"buildCorridorCave", 17, false}};
    for (const Case& c : cases) {
        SimpleMap m = sized(c.side);
        Random rng = seeded(1);
        // The looked-up entry is used without a null check, so the names above must be ones the
        // table knows.
        findLevelBuilder(c.name)->build(m, rng);
        EXPECT_EQ(m.failed(), c.refused) << c.name << " " << c.side;
        if (c.refused) {
            // A refused map is left as solid rock rather than half drawn: for side 6 all 36 cells
            // are kind 3.
            EXPECT_EQ(countTile(m, 3), int(c.side * c.side));
        }
    }
}

TEST(CentredCaves, RoundCaveOnASmallMapKeepsItsWaysApart)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sized(15);
        Random rng = seeded(seed);
        // Stops the test if a way is missing, because the cells looked up next are used as a start
        // for the flood fill and must be real positions.
        ASSERT_TRUE(buildRoundCave(&m, &rng, 21, 1, 2)) << seed;
        Coord up = wayCellTo(m, 1), down = wayCellTo(m, 2);
        EXPECT_GE(up.distance(down), 4.24f);
        EXPECT_TRUE(reachable(m, up, down));
    }
}

TEST(CentredCaves, RoundCaveThatCannotPlaceItsWaysAnswersFalse)
{
    // On 7 x 7 the cells 3 in from the edges lie too close together.
    SimpleMap m = sized(7);
    Random rng = seeded(1);
    EXPECT_FALSE(buildRoundCave(&m, &rng, 21, 1, 2));
    // The map is checked as well as the answer, so that false cannot come back for a level that
    // does hold both ways.
    EXPECT_FALSE(hasExactWays(m, {1, 2}));
}

TEST(CentredCaves, FixedWaysOfHallAndTwinCaves)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap hall = sized(29);
        Random a = seeded(seed);
        buildRoundHallCave(&hall, &a, 21, 79, 81);
        // On a side of 29 the middle is (14, 14). The first way stands there and the second five
        // rows below it, whatever the seed.
        EXPECT_EQ(wayCellTo(hall, 79), Coord(14, 14, 0));
        EXPECT_EQ(wayCellTo(hall, 81), Coord(14, 19, 0));

        for (int swap : {0, 1}) {
            SimpleMap twin = sized(45);
            Random b = seeded(seed);
            buildTwinCave(&twin, &b, 41, swap, 68, 70);
            Coord up = wayCellTo(twin, 68), down = wayCellTo(twin, 70);
            // Column 22 is the middle of 45. With swap 0 the first way lies left of it or on it
            // and the second to its right; with swap 1 the sides change over.
            EXPECT_EQ(up.x > 22, swap == 1);
            EXPECT_EQ(down.x > 22, swap == 0);
            EXPECT_TRUE(reachable(twin, up, down));
        }
    }
}

TEST(CentredCaves, OpenTestLevelsSkipMissingWays)
{
    SimpleMap m = sized(32);
    Random rng = seeded(1);
    buildOpenTestLevel2(&m, &rng, noLevel, noLevel, noLevel);
    // With all three ways left out, every one of the 1024 cells is plain floor of kind 2.
    EXPECT_EQ(countTile(m, 2), 32 * 32);
    // Draws again on the same map. The three levels are different numbers, so the checks below
    // also pin which argument goes to which cell: the last one ends up at the top, the first two
    // at the bottom.
    buildOpenTestLevel2(&m, &rng, 1, 3, 2);
    EXPECT_EQ(wayCellTo(m, 2), Coord(16, 3, 0));
    EXPECT_EQ(wayCellTo(m, 1), Coord(16, 27, 0));
    EXPECT_EQ(wayCellTo(m, 3), Coord(21, 27, 0));
}

TEST(MineLevel, AMissingWayIsNotWrittenAndTheOthersAre)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sized(61, 71);
        Random rng = seeded(seed);
        bool ok = buildMineLevel(&m, &rng, 21, 1, noLevel, 2);
        // The answer has to agree with the map in both directions here, unlike in the table test,
        // where a needless false is let through.
        EXPECT_EQ(ok, hasExactWays(m, {1, 2})) << seed;
        // Some seeds may leave a way out, and wayCellTo would then have no position to walk from,
        // so those seeds end here.
        if (!ok) continue;
        EXPECT_TRUE(reachable(opened(m), wayCellTo(m, 1), wayCellTo(m, 2)));
        EXPECT_GT(countTile(m, 1), 0);
        EXPECT_FALSE(m.placedObjectList().empty());
    }
}

TEST(LakeCaveLevel, TemplateCellsTagsAndHiddenWall)
{
    SimpleMap m = sized(39);
    Random rng = seeded(1);
    buildLakeCaveLevel(&m, &rng, 21, 5);
    EXPECT_EQ(wayCellTo(m, 5), Coord(17, 5, 0));
    EXPECT_EQ(countPortalCells(m), 1);
    // Comparing the whole list rather than looking for one cell also shows that each tag is set
    // exactly once.
    EXPECT_EQ(tagged(m, 1), (std::vector<Coord>{Coord(30, 5, 0)}));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(15, 15, 0)}));
    EXPECT_EQ(tagged(m, 3), (std::vector<Coord>{Coord(14, 16, 0)}));
    EXPECT_EQ(tagged(m, 4), (std::vector<Coord>{Coord(21, 17, 0)}));
    EXPECT_EQ(tagged(m, 5), (std::vector<Coord>{Coord(9, 17, 0)}));
    // An ASSERT because the first element is read right after it.
    ASSERT_EQ(m.placedObjectList().size(), 1u);
    const PlacedObject& wall = m.placedObjectList()[0];
    EXPECT_EQ(wall.pos, Coord(20, 2, 0));
    // The time is drawn, so a range is checked instead of one value; 999999 used below exceeds it
    // for any draw.
    EXPECT_GE(wall.time, 100u);
    EXPECT_LE(wall.time, 149u);
    for (int x = 0; x < 39; ++x)
        for (int y = 18; y < 39; ++y) EXPECT_EQ(m.get(x, y, 0), 1u);
    EXPECT_EQ(m.get(0, 13, 0), 77u);

    // Checked before and after opening the wall. The first result shows that the tagged cell is
    // really shut off, the second that this single wall is what closes it.
    EXPECT_FALSE(reachable(m, Coord(17, 5, 0), Coord(30, 5, 0)));
    Coord opened;
    ASSERT_TRUE(m.restorePlacedObjectNear(Coord(20, 2, 0), opened, 999999, 1.0f));
    EXPECT_TRUE(reachable(m, Coord(17, 5, 0), Coord(30, 5, 0)));
}

TEST(FairyLevels, IslandGateRingAndTrees)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sized(52);
        Random rng = seeded(seed);
        buildFairyIslandLevel(&m, &rng, 1, 37, 0);
        EXPECT_EQ(m.get(26, 26, 0), 149u);
        EXPECT_EQ(m.getSecond(26, 26, 0), 37u);
        EXPECT_EQ(m.get(26, 31, 0), 133u);
        EXPECT_EQ(m.getSecond(26, 31, 0), 0u);
        // Column, row and second value of the five cells around the gate. They lie above and
        // beside it, which leaves the cell below, (26, 27), as the approach used for the walk at
        // the end.
        const unsigned pieces[][3] = {{25, 25, 0}, {26, 25, 1}, {27, 25, 2}, {25, 26, 3}, {27, 26, 4}};
        for (const auto& p : pieces) {
            EXPECT_EQ(m.get(int(p[0]), int(p[1]), 0), 92u);
            EXPECT_EQ(m.getSecond(int(p[0]), int(p[1]), 0), p[2]);
        }
        EXPECT_EQ(countTile(m, 3), 0);
        for (int x = 0; x < 52; ++x)
            for (int y = 0; y < 52; ++y) {
                // Around a cell of kind 5 all four neighbours must be kind 4, with the way at (26,
                // 31) as the one exception. Two cells of kind 5 can therefore never touch along a
                // side.
                if (m.get(x, y, 0) != 5) continue;
                for (Coord n : {Coord(x - 1, y, 0), Coord(x + 1, y, 0), Coord(x, y - 1, 0), Coord(x, y + 1, 0)})
                    EXPECT_TRUE(m.get(n.x, n.y, 0) == 4 || n == Coord(26, 31, 0)) << x << "," << y;
            }
        EXPECT_TRUE(reachable(m, Coord(26, 27, 0), Coord(26, 31, 0)));
    }
}

TEST(FairyLevels, CastleIsSymmetricAndDrawsNothing)
{
    SimpleMap m = sized(33);
    Random rng = seeded(1);
    // A copy of the generator's state. If it still equals rng after the build, the builder has
    // taken no random number, so the level is the same for every seed.
    const Random before = rng;
    buildFairyCastleLevel(&m, &rng, 1, 36);
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(wayCellTo(m, 36), Coord(16, 29, 0));
    EXPECT_EQ(m.get(16, 29, 0), 106u);
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(16, 4, 0)}));
    EXPECT_EQ(m.get(16, 16, 0), 31u);
    EXPECT_EQ(m.getSecond(16, 16, 0), 6u);
    // These rows pair up around the middle row 16: 2 with 30, 7 with 25 and 12 with 20. The
    // columns in the next check pair up the same way.
    for (int y : {2, 7, 12, 20, 25, 30}) EXPECT_EQ(m.get(16, y, 0), 30u) << y;
    for (int x : {2, 7, 25, 30}) EXPECT_EQ(m.get(x, 14, 0), 30u) << x;
    EXPECT_EQ(m.get(12, 10, 0), 3u);
    // The cells of row 12 differ from their images in row 20. Those of row 16 lie on the middle
    // row and are their own image top to bottom, so they can only break the symmetry from left to
    // right.
    EXPECT_TRUE(symmetricExcept(m, {Coord(16, 29, 0), Coord(2, 12, 0), Coord(30, 12, 0), Coord(12, 12, 0),
                                    Coord(20, 12, 0), Coord(9, 16, 0), Coord(10, 16, 0), Coord(22, 16, 0),
                                    Coord(23, 16, 0)}));
    EXPECT_TRUE(reachable(m, Coord(16, 29, 0), Coord(16, 4, 0)));
}

TEST(TowerFloors, StairsStandInsideTheRoomsAndFollowTheSide)
{
    SimpleMap m = sized(33);
    Random rng = seeded(1);
    buildTowerMiddleFloor(&m, &rng, 0, 20, 18, 49);
    EXPECT_EQ(wayCellTo(m, 18), Coord(16, 20, 0));
    EXPECT_EQ(m.get(16, 20, 0), 116u);
    EXPECT_EQ(wayCellTo(m, 20), Coord(16, 12, 0));
    EXPECT_EQ(m.get(16, 12, 0), 117u);
    // Only the side changes from 0 to 1, and the two stairs trade places. Rows 12 and 20 are
    // equally far from the middle row 16.
    buildTowerMiddleFloor(&m, &rng, 1, 20, 18, 49);
    EXPECT_EQ(wayCellTo(m, 18), Coord(16, 12, 0));
    EXPECT_EQ(wayCellTo(m, 20), Coord(16, 20, 0));

    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap top = sized(33);
        Random a = seeded(seed);
        buildTowerTopFloor(&top, &a, 49, 21);
        EXPECT_EQ(wayCellTo(top, 21), Coord(16, 31, 0));
        EXPECT_EQ(top.get(16, 31, 0), 116u);

        SimpleMap lower = sized(33);
        Random b = seeded(seed);
        buildTowerLowerFloor(&lower, &b, 1, 18, 0);
        Coord up = wayCellTo(lower, 18), down = wayCellTo(lower, 0);
        EXPECT_EQ(lower.get(up.x, up.y, 0), 117u);
        EXPECT_EQ(up.x, 16);
        EXPECT_GT(up.y, 16);  // side 1: the stairs up take the bottom spot
        EXPECT_LT(down.y, 16);
        EXPECT_TRUE(reachable(lower, up, down));
        for (int i = 0; i < 33; ++i) EXPECT_EQ(lower.get(i, 0, 0), 3u);
    }
}

TEST(RoomsLevels, RoomsLevelWithoutRoomsFailsAndSaysSo)
{
    SimpleMap m = sized(39);
    Random rng = seeded(1);
    // Both streams are captured so that the message is shown to go to stderr and nothing to
    // stdout.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buildRoomsLevel(&m, &rng, 41, 0, 61, 63));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string said = testing::internal::GetCapturedStderr();
    std::string five;
    for (int i = 0; i < 5; ++i) five += "rooms 5 prob \n";
    // Compares the full text, so a sixth line or any further output would fail as well as a
    // missing one.
    EXPECT_EQ(said, five);
    // This builder reports the failure through its answer alone and leaves the map's failed flag
    // unset, unlike buildMirroredRoomsLevel, whose flag is tested further below.
    EXPECT_FALSE(m.failed());
    EXPECT_TRUE(m.placedObjectList().empty());
}

TEST(RoomsLevels, RoomsJoinTheWaysAndLeaveTheEdgeRock)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sized(39);
        Random rng = seeded(seed);
        ASSERT_TRUE(buildRoomsLevel(&m, &rng, 41, 33, 61, 63));
        // Walked on the opened copy, since hidden features may stand between the two ways in the
        // level as first drawn.
        EXPECT_TRUE(reachable(opened(m), wayCellTo(m, 61), wayCellTo(m, 63)));
        for (int i = 0; i < 39; ++i) {
            EXPECT_EQ(m.get(i, 0, 0), 3u);
            EXPECT_EQ(m.get(38, i, 0), 3u);
        }
    }
}

TEST(RoomsLevels, MirroredRoomsSpotOnTheMiddleColumn)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap m = sized(39);
        Random rng = seeded(seed);
        buildMirroredRoomsLevel(&m, &rng, 41, 8, 62, noLevel, true, true);
        ASSERT_FALSE(m.failed()) << seed;
        std::vector<Coord> spot = tagged(m, 2);
        // Guards the element access that follows. Column 19 is the middle of a side of 39.
        ASSERT_EQ(spot.size(), 1u);
        EXPECT_EQ(spot[0].x, 19);
        EXPECT_EQ(m.get(19, spot[0].y, 0), 41u);
        EXPECT_TRUE(hasExactWays(m, {62}));
        for (int i = 0; i < 39; ++i) {
            EXPECT_EQ(m.get(i, 0, 0), 3u);
            EXPECT_EQ(m.get(0, i, 0), 3u);
            EXPECT_EQ(m.get(i, 38, 0), 3u);
            EXPECT_EQ(m.get(38, i, 0), 3u);
        }
    }
}

TEST(RoomsLevels, MirroredRoomsThatNeverFitMarkTheLevelFailed)
{
    // Without rooms only the 7 x 7 hall is left, too small for two ways
    // the minimum distance apart.
    SimpleMap m = sized(39);
    Random rng = seeded(1);
    buildMirroredRoomsLevel(&m, &rng, 41, 0, 62, 63, true, true);
    EXPECT_TRUE(m.failed());
}

TEST(ObeliskTemplates, ChamberAndHallAsDrawn)
{
    SimpleMap a = sized(33);
    Random rng = seeded(1);
    const Random before = rng;
    paintTemplateMap(&a, &rng, 30, 32);
    EXPECT_EQ(a.get(11, 4, 0), 102u);
    EXPECT_EQ(wayCellTo(a, 30), Coord(11, 4, 0));
    EXPECT_EQ(a.get(19, 3, 0), 103u);
    EXPECT_EQ(wayCellTo(a, 32), Coord(19, 3, 0));
    std::vector<Coord> spots = tagged(a, 1);
    // The 17 spots must all lie in a box of 7 x 5 cells, columns 8 to 14 and rows 2 to 6, on floor
    // of kind 33.
    EXPECT_EQ(spots.size(), 17u);
    for (const Coord& c : spots) {
        EXPECT_TRUE(c.x >= 8 && c.x <= 14 && c.y >= 2 && c.y <= 6) << c.x << "," << c.y;
        EXPECT_EQ(a.get(c.x, c.y, 0), 33u);
    }
    ASSERT_EQ(a.placedObjectList().size(), 1u);
    EXPECT_EQ(a.placedObjectList()[0].pos, Coord(15, 3, 0));
    EXPECT_EQ(a.placedObjectList()[0].time, 150u);
    EXPECT_EQ(a.placedObjectList()[0].restoreTile, 33u);
    EXPECT_FALSE(reachable(a, Coord(11, 4, 0), Coord(19, 3, 0)));
    Coord opened;
    // A strength of 150 equals the object's time, so this also shows that matching the time is
    // enough to open it.
    a.restorePlacedObjectNear(Coord(15, 3, 0), opened, 150, 1.0f);
    EXPECT_TRUE(reachable(a, Coord(11, 4, 0), Coord(19, 3, 0)));

    SimpleMap b = sized(41);
    paintTemplateMap2(&b, &rng, 33, 35);
    // The copy was taken before the first template was painted, so this one check covers both
    // templates.
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(b.get(17, 18, 0), 104u);
    EXPECT_EQ(wayCellTo(b, 33), Coord(17, 18, 0));
    EXPECT_EQ(b.get(17, 3, 0), 105u);
    EXPECT_EQ(wayCellTo(b, 35), Coord(17, 3, 0));
    std::vector<Coord> alcoves;
    // Filled row by row with the left cell first, which is the order the sort below produces, so
    // the lists can be compared directly.
    for (int y : {4, 6, 8, 10}) alcoves.insert(alcoves.end(), {Coord(14, y, 0), Coord(20, y, 0)});
    std::vector<Coord> tag2 = tagged(b, 2);
    // Sorted by row and then by column, because the order in which the tags were set is not part
    // of what is tested.
    std::sort(tag2.begin(), tag2.end(), [](Coord p, Coord q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    EXPECT_EQ(tag2, alcoves);
    std::vector<Coord> tag3 = tagged(b, 3);
    std::sort(tag3.begin(), tag3.end(), [](Coord p, Coord q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    EXPECT_EQ(tag3, (std::vector<Coord>{Coord(16, 13, 0), Coord(18, 13, 0), Coord(16, 15, 0), Coord(18, 15, 0)}));
    ASSERT_EQ(b.placedObjectList().size(), 2u);
    EXPECT_FALSE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
    b.restorePlacedObjectNear(Coord(17, 16, 0), opened, 150, 0.5f);
    // One of the two hidden places is open now and the way must still be blocked; the second has
    // to be opened too.
    EXPECT_FALSE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
    b.restorePlacedObjectNear(Coord(17, 12, 0), opened, 150, 0.5f);
    EXPECT_TRUE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
}

TEST(MirroredCaves, CaveIsSymmetricWithWaysOnTheMiddleColumn)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap m = sized(33);
        Random rng = seeded(seed);
        buildMirroredCaveLevel(&m, &rng, 31, 33);
        Coord up = wayCellTo(m, 31), down = wayCellTo(m, 33);
        ASSERT_EQ(up.x, 16) << seed;
        ASSERT_EQ(down.x, 16) << seed;
        EXPECT_EQ(m.get(16, up.y, 0), 104u);
        EXPECT_EQ(m.get(16, down.y, 0), 105u);
        // Rows that add up to 32 are mirror images about the middle row 16. With the minimum gap
        // of 6 the closest allowed pair is 13 and 19, the way up being the upper one.
        EXPECT_EQ(up.y + down.y, 32);
        EXPECT_GE(down.y - up.y, 6);
        // The two ways have different kinds, 104 and 105, so they must be excepted although their
        // positions mirror each other.
        EXPECT_TRUE(symmetricExcept(m, {up, down}));
        EXPECT_TRUE(reachable(m, up, down));
    }
}

TEST(MirroredCaves, RingMazeReachesEveryCorridor)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sized(51);
        Random rng = seeded(seed);
        buildRingMazeLevel(&m, &rng, 34);
        EXPECT_EQ(wayCellTo(m, 34), Coord(25, 2, 0));
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(25, 25, 0)}));
        EXPECT_EQ(tagged(m, 3), (std::vector<Coord>{Coord(25, 28, 0)}));
        // Filled once and then looked up for each floor cell; calling reachable for every cell
        // would repeat the whole fill each time.
        const auto reached = reachFrom(m, Coord(25, 2, 0));
        for (int x = 0; x < 51; ++x)
            for (int y = 0; y < 51; ++y)
                if (m.get(x, y, 0) == 41) {
                    EXPECT_TRUE(reached[std::size_t(x)][std::size_t(y)]) << x << "," << y;
                }
    }
}

TEST(MageHouseLevel, FixedHouseIsSymmetricBesidesItsFurnishings)
{
    SimpleMap m = sized(33);
    Random rng = seeded(1);
    const Random before = rng;
    buildMageHouseLevel(&m, &rng, 0, 31);
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(m.get(16, 14, 0), 101u);
    EXPECT_EQ(wayCellTo(m, 31), Coord(16, 14, 0));
    EXPECT_EQ(m.get(16, 28, 0), 100u);
    EXPECT_EQ(wayCellTo(m, 0), Coord(16, 28, 0));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(5, 28, 0)}));
    // The list is compared unsorted, so the order in which these tags come back matters here.
    EXPECT_EQ(tagged(m, 10), (std::vector<Coord>{Coord(24, 8, 0), Coord(31, 14, 0), Coord(1, 14, 0)}));
    EXPECT_EQ(tagged(m, 1).size(), 10u);
    std::vector<Coord> except{Coord(16, 14, 0), Coord(16, 28, 0), Coord(15, 29, 0), Coord(16, 29, 0), Coord(17, 29, 0)};
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y)
            if (m.get(x, y, 0) == 34) except.emplace_back(x, y, 0);
    // Five named cells plus ten of kind 34. Pinning the number keeps the symmetry check from being
    // weakened unnoticed when more cells of that kind appear and are excepted.
    EXPECT_EQ(except.size(), 15u);
    EXPECT_TRUE(symmetricExcept(m, except));
    for (const Coord& c : {Coord(5, 28, 0), Coord(11, 8, 0), Coord(24, 8, 0), Coord(1, 14, 0), Coord(31, 14, 0)})
        EXPECT_TRUE(reachable(m, Coord(16, 28, 0), c)) << c.x << "," << c.y;
    EXPECT_TRUE(reachable(m, Coord(16, 28, 0), Coord(16, 14, 0)));
}

TEST(HoleLevels, SealedRoomsOpenOnlyByAStoryEvent)
{
    SimpleMap m = sized(39);
    Random rng = seeded(1);
    buildSealedRoomsLevel(&m, &rng, 21, 41, 66, 68);
    EXPECT_EQ(wayCellTo(m, 66), Coord(26, 19, 0));
    EXPECT_EQ(wayCellTo(m, 68), Coord(12, 19, 0));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(23, 19, 0)}));
    EXPECT_EQ(m.get(24, 22, 0), 21u);
    EXPECT_EQ(m.get(14, 22, 0), 41u);
    EXPECT_FALSE(reachable(m, Coord(26, 19, 0), Coord(12, 19, 0)));
    Coord opened;
    // A strength of 5000 must leave the door shut, although it is far above the times of 100 to
    // 150 seen on the hidden walls of other levels.
    EXPECT_FALSE(m.restorePlacedObjectNear(Coord(20, 19, 0), opened, 5000, 2.0f));
    EXPECT_TRUE(m.restorePlacedObjectNear(Coord(20, 19, 0), opened, 999999, 2.0f));
    // The opened place has turned into floor of kind 41, which is what joins the two halves for
    // the walk below.
    EXPECT_EQ(m.get(19, 19, 0), 41u);
    EXPECT_TRUE(reachable(m, Coord(26, 19, 0), Coord(12, 19, 0)));
}

TEST(HoleLevels, StarCaveJoinsItsWays)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sized(39);
        Random rng = seeded(seed);
        buildStarCaveLevel(&m, &rng, 21, 0, 65);
        // Comes before the look-ups so that both ways are known to exist when the walk starts from
        // one of them.
        ASSERT_TRUE(hasExactWays(m, {0, 65})) << seed;
        EXPECT_TRUE(reachable(opened(m), wayCellTo(m, 0), wayCellTo(m, 65)));
        EXPECT_TRUE(passable(m.get(19, 19, 0)));
    }
}

TEST(HoleLevels, MirroredArmsHallHoldsTheSpots)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sized(45);
        Random rng = seeded(seed);
        buildMirroredArmsLevel(&m, &rng, 41, 69);
        Coord up = wayCellTo(m, 69);
        ASSERT_NE(up, noPosition());
        EXPECT_EQ(countPortalCells(m), 1);
        // The way sits one column right of the leftmost floor.
        for (int x = 0; x < up.x - 1; ++x)
            for (int y = 0; y < 45; ++y) EXPECT_NE(m.get(x, y, 0), 41u);
        std::vector<Coord> spots = tagged(m, 1);
        // at(0) throws if the tag is absent, where a plain index would read past the end. With
        // this spot added, the nine expected below mean eight cells carry tag 1.
        spots.push_back(tagged(m, 2).at(0));
        EXPECT_EQ(spots.size(), 9u);
        for (const Coord& c : spots) {
            EXPECT_EQ(m.get(c.x, c.y, 0), 41u);
            EXPECT_TRUE(reachable(m, up, c));
        }
        // The drawing is mirrored; only the way breaks it.
        EXPECT_TRUE(symmetricExcept(m, {up}));
    }
}

TEST(SpiralMazeLevel, WaysAtTheirCellsAndJoined)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sized(45);
        Random rng = seeded(seed);
        ASSERT_TRUE(buildSpiralMazeLevel(&m, &rng, 41, 67, 69)) << seed;
        // The generator may shape the maze, but both ways must stand at the same cells for all 20
        // seeds.
        EXPECT_EQ(wayCellTo(m, 67), Coord(18, 37, 0));
        EXPECT_EQ(wayCellTo(m, 69), Coord(19, 17, 0));
        EXPECT_TRUE(reachable(opened(m), Coord(18, 37, 0), Coord(19, 17, 0)));
    }
}

TEST(SpiralMazeLevel, FiftyFailedAttemptsFailTheLevel)
{
    // On a map too small to hold the way up's cell no attempt can succeed.
    SimpleMap m = sized(30);
    Random rng = seeded(1);
    EXPECT_FALSE(buildSpiralMazeLevel(&m, &rng, 41, 67, 69));
    EXPECT_TRUE(m.failed());
    // The other way's cell, (19, 17), would fit on this map, yet a failed level must not keep even
    // that one.
    EXPECT_EQ(countPortalCells(m), 0);
}
