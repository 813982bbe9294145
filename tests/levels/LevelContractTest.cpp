#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "map/LevelWays.h"
#include "map/MapHash.h"
#include "map/Painting.h"
#include "map/Stairs.h"
#include "levels/BuilderTable.h"
#include "levels/LevelBuilder.h"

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
    EXPECT_EQ(countTile(m, 3), 64);

    SimpleMap ok;
    ok.resize(9, 9);
    EXPECT_FALSE(refuseSmallMap(ok, 9, 9));
    EXPECT_FALSE(ok.failed());
}

TEST(LevelContract, TemplateCellsTakeFloorThenTheirCharacter)
{
    SimpleMap m = rockMap(6, 5);
    std::string order;
    Random rng;
    rng.seed(1);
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
        EXPECT_EQ(findLevelBuilder(e.name), &e) << e.name;
        EXPECT_GT(e.width, 0u) << e.name;
        EXPECT_TRUE(bool(e.build)) << e.name;
    }
    EXPECT_EQ(findLevelBuilder("noSuchBuilder"), nullptr);
}

namespace {

std::uint64_t buildHash(const BuilderEntry& e, unsigned seed, unsigned w, unsigned h)
{
    SimpleMap m;
    m.resize(w, h);
    Random rng;
    rng.seed(seed);
    e.build(m, rng);
    return levelHash(m);
}

}  // namespace

// A load rebuilds every level from the seed: the same seed gives the same
// level, whatever the process-wide generator drew in between.
TEST(LevelContract, EveryBuilderRepeatsForItsSeed)
{
    for (const BuilderEntry& e : levelBuilders()) {
        for (unsigned seed : {3u, 77u}) {
            std::uint64_t first = buildHash(e, seed, e.width, e.height);
            for (int i = 0; i < 100; ++i) globalRandom()->word();
            EXPECT_EQ(buildHash(e, seed, e.width, e.height), first) << e.name << " seed " << seed;
        }
    }
}

// The same map object serves a site's next level: nothing of the level built
// before survives but the remap table.
TEST(LevelContract, ABuilderLeavesNothingOfThePreviousLevel)
{
    for (const BuilderEntry& e : levelBuilders()) {
        SimpleMap fresh;
        fresh.resize(e.width, e.height);
        Random a;
        a.seed(5);
        e.build(fresh, a);

        SimpleMap reused;
        reused.resize(e.width, e.height);
        reused.fill(7);
        reused.addTag(99, Coord(1, 1, 0));
        reused.placeObject(PlacedObject(2, 2, 0, 10, 3, 21));
        Random b;
        b.seed(5);
        e.build(reused, b);
        EXPECT_EQ(levelHash(reused), levelHash(fresh)) << e.name;
    }
}

// Any size, from a single cell to larger than any site uses: no builder
// loops for ever, touches memory outside its map (the sanitizer build
// checks) or writes a way that leads nowhere.
TEST(LevelContract, EveryBuilderSurvivesOddSizes)
{
    const unsigned sizes[][2] = {{1, 1}, {2, 9}, {6, 6}, {7, 12}, {12, 12}, {15, 15}, {23, 40}, {90, 90}};
    for (const BuilderEntry& e : levelBuilders())
        for (const auto& s : sizes) {
            SimpleMap m;
            m.resize(s[0], s[1]);
            Random rng;
            rng.seed(11);
            e.build(m, rng);
            for (int t : wayTargetsOf(m)) EXPECT_TRUE(isLevelTarget(t)) << e.name << " " << s[0] << "x" << s[1];
        }
}
