/*
 * Runs the planning steps in order: massifs, river and towns are laid out, roads are routed around
 * them, and the remaining regions are grown. All state passes through one grid, whose region kinds
 * tell each step what the earlier ones took. The first test checks this over 300 seeds; the others
 * set up small grids by hand to force a blocked road and known town centres.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/RegionGrid.h"
#include "map/MapViews.h"
#include "worldgen/RegionLayout.h"
#include "WorldFixture.h"

namespace {

// An 8 x 8 grid of 64-cell regions. The centres are set to (-1, -1), the mark for not drawn yet,
// because a new grid holds (0, 0) there.
RegionGrid freshGrid()
{
    RegionGrid g;
    g.regionSize = 64;
    g.regionsX = g.regionsY = 8;
    for (auto& column : g.centre)
        for (Coord& c : column) c = Coord(-1, -1, 0);
    return g;
}

// Neighbours must differ by one step along one axis: a diagonal gives 2 and a repeated region 0,
// and both fail. An empty route passes.
bool isChain(const std::vector<Coord>& route)
{
    for (std::size_t i = 1; i < route.size(); ++i)
        if (std::abs(route[i].x - route[i - 1].x) + std::abs(route[i].y - route[i - 1].y) != 1) return false;
    return true;
}

}  // namespace

TEST(RegionLayout, PlansKeepTheirShapeOverManySeeds)
{
    map::ReallySimpleMap unused;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        RegionGrid g = freshGrid();
        Random gen = seededRandom(seed);
        layoutRegions(g, unused, gen);
        const Coord a = g.massifA, b = g.massifB;
        ASSERT_TRUE(a.y == 2 && a.x >= 3 && a.x <= 5 && b.y == 4 && b.x >= 3 && b.x <= 5);
        // The larger massif column wins: columns 3 and 5 give (5, 3).
        EXPECT_EQ(g.riverRow, Coord(std::max(a.x, b.x), 3, 0));
        EXPECT_TRUE(a.isWithinOne(g.arrames) && g.arrames.y <= 2 && g.arrames.x >= 4);
        EXPECT_TRUE(b.isWithinOne(g.monain) && g.monain.y >= 4 && g.monain.x >= 4);
        if (a.x <= 4) {
            EXPECT_EQ(g.arrames.x, a.x + 1);
        }
        const Coord named[] = {a, b, g.arrames, g.monain, g.kathires, g.relem, g.aureyn};
        for (const Coord& p : named)
            for (const Coord& q : named)
                if (&p != &q) {
                    EXPECT_NE(p, q);
                }
        EXPECT_EQ(g.kathires.x, 0);
        EXPECT_TRUE(g.kathires.y == 2 || g.kathires.y == 4);

        planRoadRoutes(g, unused, gen);
        ASSERT_FALSE(g.failed);
        EXPECT_EQ(g.mainRoute.front(), g.kathires);
        EXPECT_EQ(g.mainRoute.back(), g.relem);
        EXPECT_EQ(g.aureynRoute.back(), g.aureyn);
        for (const auto* route : {&g.mainRoute, &g.aureynRoute, &g.detourRoute}) {
            EXPECT_TRUE(isChain(*route));
            for (const Coord& r : *route) {
                EXPECT_TRUE(RegionGrid::isInGrid(r));
                const int k = g.regionKind(r);
                EXPECT_TRUE(k != region::sea && k != region::river && k != region::massifA && k != region::massifB);
            }
        }
        // The detour ends across the river row at Relem, or back at the west edge.
        const Coord end = g.detourRoute.back();
        EXPECT_TRUE((end == g.relem && end.y != g.kathires.y) || end.x == 0);

        // Growing may only turn empty regions into land, so the kinds are copied first to tell
        // what was taken before it.
        int before[8][8];
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) before[x][y] = g.kind[x][y];
        growRegions(g, gen);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (before[x][y] != 0) EXPECT_EQ(g.kind[x][y], before[x][y]);
                else EXPECT_TRUE(g.kind[x][y] == 0 || g.kind[x][y] == region::land);
    }
}

TEST(RegionLayout, BlockedDetourFailsWithoutMarkingRegions)
{
    map::ReallySimpleMap unused;
    RegionGrid g = freshGrid();
    g.kathires = Coord(0, 2, 0);
    g.relem = Coord(1, 4, 0);
    g.aureyn = Coord(2, 5, 0);
    g.riverRow = Coord(3, 3, 0);
    // The three ways on from (1, 2): south, east, north.
    g.kind[1][3] = region::river;
    g.kind[2][2] = region::massifA;
    g.kind[1][1] = region::massifB;
    Random gen = seededRandom(1), before = gen;
    // Routing gives up before the Aureyn route is begun or a region is marked, and without drawing
    // a word.
    planRoadRoutes(g, unused, gen);
    EXPECT_TRUE(g.failed);
    EXPECT_TRUE(g.aureynRoute.empty());
    EXPECT_EQ(g.detourRoute, std::vector<Coord>{Coord(1, 2, 0)});
    EXPECT_EQ(g.kind[0][2], 0);  // nothing marked as crossed
    EXPECT_TRUE(gen == before);
}

TEST(RegionLayout, TownCentresArePushedTowardMountainsThenTheRiver)
{
    RegionGrid g = freshGrid();
    g.kathires = Coord(0, 2, 0);
    g.kind[0][3] = region::river;
    g.kind[1][3] = region::riverRoad;
    Random gen = seededRandom(4);
    // The river lies south and its road south-east, so the centre moves to 10 cells from both
    // those edges: 64 - 10 = 54.
    EXPECT_EQ(placeRegionCentre(g, gen, g.kathires), Coord(54, 54, 0));

    // Arrames keeps only a margin of 2; a mountain beats the river.
    g.arrames = Coord(4, 1, 0);
    g.kind[3][2] = region::massifA;
    g.kind[4][2] = region::river;
    // The mountain lies south-west, so x is 2 from the west edge and y is 64 - 2 = 62.
    EXPECT_EQ(placeRegionCentre(g, gen, g.arrames), Coord(2, 62, 0));

    // Nothing around: the drawn centre stays.
    const Coord lone(6, 6, 0);
    const Coord c = placeRegionCentre(g, gen, lone);
    EXPECT_TRUE(c.x >= 8 && c.x <= 23 && c.y >= 16 && c.y <= 47);
    EXPECT_EQ(g.centre[6][6], c);
}
