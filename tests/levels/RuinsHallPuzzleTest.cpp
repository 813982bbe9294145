#include <gtest/gtest.h>

#include <set>

#include "map/MapScans.h"
#include "map/Painting.h"
#include "levels/RuinsHall.h"
#include "levels/LevelTestSupport.h"

namespace {

SimpleMap ruinsHall(unsigned cosmetic00, unsigned seed, int down = 62)
{
    SimpleMap m = sizedMap(39);
    m.setRemap(147, 104);
    m.setRemap(130, 105);
    m.setSecond(0, 0, 0, cosmetic00);
    Random r = seeded(seed);
    buildRuinsHallLevel(&m, &r, 41, 60, down);
    return m;
}

}  // namespace

TEST(RuinsHallPuzzle, ColumnComesFromTheCosmeticValueAndRowsFromTheStoredWords)
{
    const Coord h = ruinsHallOrigin();
    for (unsigned v : {0u, 1u, 2u, 3u, 7u, 0xfffffffeu}) {
        for (unsigned seed : {1u, 2u, 3u, 40u}) {
            const SimpleMap m = ruinsHall(v, seed);
            const RuinsHallPuzzle p = readRuinsHallPuzzle(m);
            EXPECT_EQ(m.getSecond(0, 0, 0), v) << "the builder never writes the column's cell";
            EXPECT_EQ(p.column, int(v % 4));
            EXPECT_NE(p.firstRow, p.secondRow);
            EXPECT_LT(p.firstRow, 6);
            EXPECT_LT(p.secondRow, 6);
            // The gem cell is column c, row a of the hall: a hall cell of its
            // left half; tag 14 stands east of the hall in row 5 - a.
            const Coord gem(h.x + p.column, h.y + p.firstRow, 0);
            ASSERT_EQ(tagged(m, 13).size(), 1u);
            EXPECT_EQ(tagged(m, 13)[0], gem);
            EXPECT_TRUE(hasTagAt(m, 11, gem));
            EXPECT_GE(gem.x, 11);
            EXPECT_LE(gem.x, 14);
            ASSERT_EQ(tagged(m, 14).size(), 1u);
            EXPECT_EQ(tagged(m, 14)[0], Coord(19, h.y + 5 - p.firstRow, 0));
            EXPECT_EQ(m.get(19, h.y + 5 - p.firstRow, 0), 41u);
        }
    }
}

TEST(RuinsHallPuzzle, RowsAreTheFirstDifferentPairOfWords)
{
    Random expect = seeded(12);
    unsigned a = 0, b = 0;
    do {
        a = expect.word();
        b = expect.word();
    } while (a % 6 == b % 6);
    const SimpleMap m = ruinsHall(0, 12);
    EXPECT_EQ(m.getSecond(1, 0, 0), a);
    EXPECT_EQ(m.getSecond(2, 0, 0), b);
}

TEST(RuinsHallPuzzle, HallClosetsAndWays)
{
    const SimpleMap m = ruinsHall(5, 8);
    EXPECT_EQ(tagged(m, 11).size(), 59u);
    EXPECT_EQ(tagged(m, 12).size(), 1u);
    EXPECT_EQ(tagged(m, 1).size(), 2u);
    EXPECT_EQ(tagged(m, 9).size(), 2u);
    EXPECT_EQ(countPortalCells(m), 2);
    EXPECT_EQ(m.get(3, 10, 0), 105u);
    EXPECT_EQ(m.getSecond(3, 10, 0), 62u);
    EXPECT_EQ(m.get(22, 10, 0), 104u);
    EXPECT_EQ(m.getSecond(22, 10, 0), 60u);
    // Two secret walls, rock until found, floor after.
    ASSERT_EQ(m.placedObjectList().size(), 2u);
    std::set<std::pair<int, int>> walls;
    for (const PlacedObject& o : m.placedObjectList()) {
        EXPECT_EQ(o.time, 150u);
        EXPECT_EQ(o.restoreTile, 41u);
        EXPECT_EQ(m.get(o.pos.x, o.pos.y, 0), 3u);
        walls.insert({o.pos.x, o.pos.y});
    }
    EXPECT_EQ(walls, (std::set<std::pair<int, int>>{{13, 5}, {13, 14}}));
    // The closets are shut off from the hall until a wall is found.
    const auto seen = reachableFrom(m, Coord(22, 10, 0), {3});
    EXPECT_TRUE(seen[3][10]);
    for (Coord t : tagged(m, 1)) EXPECT_FALSE(seen[std::size_t(t.x)][std::size_t(t.y)]);
}

TEST(RuinsHallPuzzle, WithoutAWayDownTheSideRoomGetsASpot)
{
    const SimpleMap m = ruinsHall(0, 4, -1);
    EXPECT_EQ(countPortalCells(m), 1);
    EXPECT_EQ(m.get(3, 10, 0), 41u);
    EXPECT_TRUE(hasTagAt(m, 2, Coord(3, 10, 0)));
}

// The hall's column follows the cosmetic fill. Seeded from the world seed and
// the level, that fill comes out the same after a load, so a gem placed
// before a save still lies in the puzzle's column.
TEST(RuinsHallPuzzle, ColumnRepeatsWhenTheFillIsSeededFromTheWorld)
{
    auto build = [](unsigned worldSeed) {
        SimpleMap m = sizedMap(39);
        fillSecondRandom(m, worldSeed, 61);
        Random r = seeded(worldSeed);
        buildRuinsHallLevel(&m, &r, 41, 60, 62);
        return m;
    };
    const SimpleMap before = build(1234);
    for (int i = 0; i < 10; ++i) Random::globalRandInt(100);
    const SimpleMap afterLoad = build(1234);
    EXPECT_EQ(readRuinsHallPuzzle(afterLoad).column, readRuinsHallPuzzle(before).column);
    EXPECT_EQ(tagged(afterLoad, 13), tagged(before, 13));
    std::set<int> columns;
    for (unsigned seed = 1; seed <= 40; ++seed) columns.insert(readRuinsHallPuzzle(build(seed)).column);
    EXPECT_EQ(columns.size(), 4u) << "different worlds hide the gem in different columns";
}
