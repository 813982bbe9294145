/*
 * Checks the searches and random placements that work on a map: finding a walkable cell or a way
 * to a given level, offering random cells to a thing, and filling the second layer with noise.
 * Several tests seed two generators alike, give one to the search and draw by hand from the other;
 * if the two are equal afterwards, the search made the draws written here. Maps start as solid
 * wall, so a test sets the cells that can be found.
 */
#include <gtest/gtest.h>

#include <set>

#include "TileFixture.h"
#include "core/Random.h"
#include "map/MapScans.h"
#include "map/MapViews.h"
#include "map/SimpleMap.h"

namespace {

// A movement rule made of a test's lambda.
template <class F> struct OfferOf final : CellOffer {
    // tryMoveTo is const and so can only call a lambda that is not mutable; the tests count
    // through captured references.
    explicit OfferOf(F f) : f(f) {}
    bool tryMoveTo(Coord cell) const override { return f(cell); }
    F f;
};

SimpleMap walls(unsigned w, unsigned h)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(3);
    return m;
}

class MapScans : public ::testing::Test {
protected:
    void SetUp() override { ensureTileTable(); }
};

TEST_F(MapScans, WalkableSpotWithoutAnyMakesExactDraws)
{
    SimpleMap m = walls(13, 7);
    Random gen, replay;
    gen.seed(5);
    replay.seed(5);
    EXPECT_EQ(findWalkableSpot(m, gen), Coord(-1, -1, 0));
    // 50 probes and the start of the scan take an x and a y each, then come the two directions;
    // the scan over the map draws nothing more.
    for (int i = 0; i < 51; ++i) {
        replay.randInt(13);
        replay.randInt(7);
    }
    replay.coinFlip();
    replay.coinFlip();
    EXPECT_EQ(gen, replay) << "51 cells of two draws, then two coins";
}

TEST_F(MapScans, WalkableSpotFindsTheOnlyCellFromEveryStart)
{
    const Coord corners[] = {{0, 0}, {16, 0}, {0, 10}, {16, 10}, {8, 5}};
    for (Coord only : corners)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SimpleMap m = walls(17, 11);
            m.set(only.x, only.y, 0, 4);
            Random gen;
            gen.seed(seed);
            ASSERT_EQ(findWalkableSpot(m, gen), only) << "seed " << seed;
        }
}

TEST_F(MapScans, WalkableSpotScanAnswersTheFirstCellOnItsPath)
{
    // Seeds whose probes and start all miss a map with two plain cells: the
    // scan must take the one its directions reach first.
    int checked = 0;
    for (unsigned seed = 1; seed < 20000 && checked < 20; ++seed) {
        SimpleMap m = walls(30, 30);
        m.set(0, 0, 0, 4);
        m.set(29, 29, 0, 4);
        Random probe;
        probe.seed(seed);
        bool hit = false;
        for (int i = 0; i < 51 && !hit; ++i) {
            int x = int(probe.randInt(30)), y = int(probe.randInt(30));
            hit = m.get(x, y, 0) == 4;
        }
        // Such a seed is answered by a probe, or starts on the cell, and never gets as far as the
        // scan.
        if (hit) continue;
        Random start;
        start.seed(seed);
        for (int i = 0; i < 50; ++i) {
            start.randInt(30);
            start.randInt(30);
        }
        Coord s(int(start.randInt(30)), int(start.randInt(30)), 0);
        bool left = start.coinFlip();
        bool up = start.coinFlip();
        // The first pass runs along s's row in x, then over whole rows in y:
        // down-right meets (29, 29), up-left (0, 0); left-down meets (0, 0)
        // only on row 0, right-up meets (29, 29) only on row 29.
        Coord expected;
        if (!left && !up) expected = Coord(29, 29, 0);
        if (left && up) expected = Coord(0, 0, 0);
        // From (12, 0) the run to the left ends at (0, 0); from (12, 7) it finds nothing, and rows
        // 8 to 29 lead to (29, 29).
        if (left && !up) expected = s.y == 0 ? Coord(0, 0, 0) : Coord(29, 29, 0);
        if (!left && up) expected = s.y == 29 ? Coord(29, 29, 0) : Coord(0, 0, 0);
        Random gen;
        gen.seed(seed);
        EXPECT_EQ(findWalkableSpot(m, gen), expected) << "seed " << seed;
        ++checked;
    }
    EXPECT_EQ(checked, 20) << "too few seeds missed both cells";
}

TEST_F(MapScans, FillSecondRandomLeavesTilesAndTheGameGeneratorAlone)
{
    SimpleMap m = walls(6, 4);
    Random game, replay;
    game.seed(9);
    replay.seed(9);
    // Whether given the game's generator or none, the fill must draw nothing from the game, or
    // later rolls would depend on a cosmetic fill.
    fillSecondRandom(m, &game);
    fillSecondRandom(m, nullptr);
    EXPECT_EQ(game, replay);
    EXPECT_EQ(m.get(5, 3, 0), 3u);
}

TEST_F(MapScans, SeededFillRepeatsForOneWorldAndLevel)
{
    SimpleMap a = walls(8, 8), b = walls(8, 8), c = walls(8, 8);
    fillSecondRandom(a, 1234u, 61);
    fillSecondRandom(b, 1234u, 61);
    fillSecondRandom(c, 1234u, 62);
    std::set<unsigned> values;
    bool differs = false;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(a.getSecond(x, y, 0), b.getSecond(x, y, 0));
            differs |= a.getSecond(x, y, 0) != c.getSecond(x, y, 0);
            values.insert(a.getSecond(x, y, 0));
        }
    EXPECT_TRUE(differs);
    EXPECT_GT(values.size(), 60u);
    // The fill order is x outer: cell (0, 1) takes the second word.
    Random local;
    local.seed(cosmeticSeed(1234u, 61));
    unsigned first = local.word();
    EXPECT_EQ(a.getSecond(0, 0, 0), first);
    EXPECT_EQ(a.getSecond(0, 1, 0), local.word());
}

TEST_F(MapScans, PortalSearchRangesAndOrder)
{
    SimpleMap m = walls(10, 10);
    m.setBoth(5, 0, 0, 130, 0);
    m.setBoth(3, 7, 0, 147, 0);
    m.setBoth(3, 4, 0, 130, 3);
    m.setBoth(1, 1, 0, 98, 0);
    m.setBoth(1, 2, 0, 160, 0);
    // (5, 0) has the lower y but (3, 7) the lower x, and x is the outer loop. 98 and 160 lie at x
    // = 1 and would come first if they counted as ways.
    EXPECT_EQ(findPortalTo(m, 0), Coord(3, 7, 0));
    EXPECT_EQ(findPortalTo(m, 3), Coord(3, 4, 0));
    EXPECT_EQ(findUpperPortalTo(m, 0), Coord(3, 7, 0));
    EXPECT_EQ(findLowerPortalTo(m, 0), Coord(5, 0, 0));
    EXPECT_EQ(findPortalTo(m, 5), Coord(-1, -1, 0));

    struct Case {
        unsigned kind;
        bool any, upper, lower;
    };
    // Kinds on both sides of each limit: 99 and 159 are the ends for a way of either sort, 129 and
    // 145 for a lower one, 146 and 158 for an upper one.
    const Case cases[] = {{98, false, false, false},  {99, true, false, false},  {128, true, false, false},
                          {129, true, false, true},   {145, true, false, true},  {146, true, true, false},
                          {158, true, true, false},   {159, true, false, false}, {160, false, false, false}};
    for (const Case& c : cases) {
        SimpleMap one = walls(3, 3);
        one.setBoth(1, 1, 0, c.kind, 8);
        EXPECT_EQ(findPortalTo(one, 8) == Coord(1, 1, 0), c.any) << c.kind;
        EXPECT_EQ(findUpperPortalTo(one, 8) == Coord(1, 1, 0), c.upper) << c.kind;
        EXPECT_EQ(findLowerPortalTo(one, 8) == Coord(1, 1, 0), c.lower) << c.kind;
    }
}

TEST_F(MapScans, MoveThingToCellNearOffersOnlyTheSpecifiedOffsets)
{
    SimpleMap m = walls(10, 10);
    Random gen, replay;
    gen.seed(3);
    replay.seed(3);
    std::set<Coord> offered;
    int offers = 0;
    // Refusing each offer uses up all 700 tries. The cells are wall and offered all the same:
    // whether a thing may stand there is left to the offer.
    moveThingToCellNear(m, gen, OfferOf([&](Coord c) { offered.insert(c); ++offers; return false; }), Coord(5, 5, 4), 1);
    EXPECT_EQ(offers, 700);
    // Both offsets are randInt(2) - 1, so -1 or 0: from (5, 5) the cells reach to 4 but not to 6.
    const std::set<Coord> expected{Coord(4, 4, 4), Coord(4, 5, 4), Coord(5, 4, 4), Coord(5, 5, 4)};
    EXPECT_EQ(offered, expected);
    for (int i = 0; i < 1400; ++i) replay.randInt(2);
    EXPECT_EQ(gen, replay);
}

TEST_F(MapScans, MoveThingStopsAtTheFirstAcceptance)
{
    SimpleMap m = walls(12, 9);
    Random gen, replay;
    gen.seed(11);
    replay.seed(11);
    int offers = 0;
    moveThingToRandomCell(m, gen, OfferOf([&](Coord c) {
        EXPECT_EQ(c.z, 0);
        EXPECT_TRUE(m.isInside(c.x, c.y, 0));
        return ++offers == 3;
    }));
    EXPECT_EQ(offers, 3);
    for (int i = 0; i < 3; ++i) {
        replay.randInt(12);
        replay.randInt(9);
    }
    EXPECT_EQ(gen, replay);
    offers = 0;
    // ++offers < 0 is false for each count here, so this runs to the limit of 500.
    moveThingToRandomCell(m, gen, OfferOf([&](Coord) { return ++offers < 0; }));
    EXPECT_EQ(offers, 500);
}

TEST_F(MapScans, ScansWorkThroughViews)
{
    SimpleMap m = walls(10, 10);
    m.setBoth(7, 2, 0, 130, 0);
    // The view swaps x and y, so the way at (7, 2) is found, and reported, at (2, 7).
    map::MapDecorator_SwapXY swapped(&m);
    EXPECT_EQ(findPortalTo(swapped, 0), Coord(2, 7, 0));
}

}  // namespace
