/*
 * Pins the helpers that level builders share: writing ways, comparing way targets, refusing small
 * maps, painting from text and finding a builder by name. Three of the tests start from rockMap(),
 * whose cells all hold tile 3, so a different tile seen later was written during the test. Each
 * test makes its own maps, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/Painting.h"
#include "map/Stairs.h"
#include "sites/levels/BuilderTable.h"
#include "sites/levels/LevelBuilder.h"

namespace {

SimpleMap rockMap(unsigned w, unsigned h)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(3);
    return m;
}

}  // namespace

TEST(LevelContract, PutWayWritesOnlyRealLevels)
{
    SimpleMap m = rockMap(10, 10);
    EXPECT_TRUE(putWay(m, Coord(2, 3, 0), 147, 0));
    EXPECT_FALSE(putWay(m, Coord(4, 4, 0), 130, noLevel));
    EXPECT_FALSE(putWay(m, Coord(5, 5, 0), 130, 157));
    EXPECT_EQ(m.get(2, 3, 0), 147u);
    EXPECT_EQ(m.getSecond(2, 3, 0), 0u);
    // A refused way must leave the cell as it was, so the rock is still there and the portal count
    // stays at one.
    EXPECT_EQ(m.get(4, 4, 0), 3u);
    EXPECT_EQ(countPortalCells(m), 1);
}

TEST(LevelContract, ExactWaysMatchTargetsAsAMultiset)
{
    SimpleMap m = rockMap(10, 10);
    m.setRemap(147, 154);  // remapped ways are ways too
    putWay(m, Coord(1, 1, 0), 147, 5);
    putWay(m, Coord(8, 8, 0), 130, 7);
    EXPECT_TRUE(hasExactWays(m, {7, 5}));
    EXPECT_FALSE(hasExactWays(m, {5}));
    // Counts matter as well as values: target 7 is asked for twice but exists once. The order of
    // the list does not matter, as {7, 5} above shows.
    EXPECT_FALSE(hasExactWays(m, {5, 7, 7}));
    EXPECT_FALSE(hasExactWays(m, {5, 6}));
    putWay(m, Coord(3, 3, 0), 147, 5);
    EXPECT_FALSE(hasExactWays(m, {5, 7}));
    EXPECT_TRUE(hasExactWays(m, {5, 5, 7}));
}

TEST(LevelContract, SmallMapsAreRefusedAndFailTheLevel)
{
    SimpleMap m;
    m.resize(8, 8);
    m.fill(21);
    EXPECT_TRUE(refuseSmallMap(m, 9, 9));
    EXPECT_TRUE(m.failed());
    // The map was filled with 21, so 64 cells of tile 3 (8 times 8) show that a refusal also
    // overwrites the whole map with rock.
    EXPECT_EQ(countTile(m, 3), 64);

    SimpleMap ok;
    ok.resize(9, 9);
    // The minimum itself is accepted: 9 by 9 passes where 8 by 8 did not.
    EXPECT_FALSE(refuseSmallMap(ok, 9, 9));
    EXPECT_FALSE(ok.failed());
}

TEST(LevelContract, TemplateCellsTakeFloorThenTheirCharacter)
{
    SimpleMap m = rockMap(6, 5);
    std::string order;
    Random rng;
    rng.seed(1);
    // The callback runs once per cell of the 3 by 3 area. Column 0 gives 'a', 'c' and a blank,
    // column 1 gives 'b' and two blanks, column 2 gives three blanks.
    paintTextTemplate(m, rng, {"ab", "c"}, Coord(1, 1, 0), 3, 3, 21, [&](SimpleMap& map, Random&, Coord cell, char c) {
        EXPECT_EQ(map.get(cell.x, cell.y, 0), 21u);
        order += c;
        if (c == ' ') map.set(cell.x, cell.y, 0, 3);
    });
    // x outer, y inner; short and missing rows are blanks.
    EXPECT_EQ(order, "ac b     ");
    EXPECT_EQ(m.get(1, 1, 0), 21u);
    EXPECT_EQ(m.get(1, 2, 0), 21u);
    EXPECT_EQ(m.get(2, 2, 0), 3u);
    EXPECT_EQ(m.get(0, 0, 0), 3u);
}

TEST(LevelContract, BuilderNamesAreUniqueAndFound)
{
    for (const BuilderEntry& e : levelBuilders()) {
        // Compares addresses, so if two entries shared a name, the lookup could match only one of
        // them and the other would fail.
        EXPECT_EQ(findLevelBuilder(e.name), &e) << e.name;
        EXPECT_GT(e.width, 0u) << e.name;
        EXPECT_TRUE(bool(e.build)) << e.name;
    }
    EXPECT_EQ(findLevelBuilder("noSuchBuilder"), nullptr);
}
