/*
 * Checks that a region grid starts empty, is replaced whole by assignment, copies by value and is
 * guarded at its borders. The last test turns a region index into a map cell by adding the
 * region's centre to its corner, which needs a generator because a missing centre is drawn on the
 * way.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "worldgen/RegionLayout.h"
#include "WorldFixture.h"

TEST(RegionGrid, FreshGridIsEmptyAndAssigningOneWipesAUsedGrid)
{
    RegionGrid used;
    used.centre[3][4] = Coord(1, 2, 0);
    used.placedSites.push_back(Coord(5, 5, 0));
    used.sitePositions.resize(36, Coord(9, 9, 0));
    used.castle = Coord(7, 8, 0);
    used.edges.insert({Coord(0, 0, 0), Coord(1, 0, 0)});
    used.spareBlocksIce.push_back(Coord(32, 32, 0));
    used.failed = true;

    used = RegionGrid();
    EXPECT_EQ(used.centre[3][4], Coord(0, 0, 0));
    EXPECT_EQ(used.castle, Coord(0, 0, 0));
    EXPECT_TRUE(used.placedSites.empty());
    EXPECT_TRUE(used.sitePositions.empty());
    EXPECT_TRUE(used.edges.empty());
    EXPECT_TRUE(used.spareBlocksIce.empty());
    EXPECT_FALSE(used.failed);
}

TEST(RegionGrid, CopiesAreIndependent)
{
    RegionGrid a;
    a.mainRoute = {Coord(0, 2, 0), Coord(1, 2, 0)};
    RegionGrid b = a;
    b.mainRoute.push_back(Coord(2, 2, 0));
    b.kind[1][1] = 7;
    EXPECT_EQ(a.mainRoute.size(), 2u);
    EXPECT_EQ(a.kind[1][1], 0);
}

TEST(RegionGrid, AccessorsOutsideTheGridAnswerZeroAndIgnoreWrites)
{
    RegionGrid g;
    // The grid is 8 by 8, so row 8 is the first one outside and (7, 7) the last region that keeps
    // a write.
    g.setRegionKind(Coord(3, 8, 0), 5);
    g.setRegionKind(Coord(-1, 0, 0), 5);
    EXPECT_EQ(g.regionKind(Coord(3, 8, 0)), 0);
    EXPECT_EQ(g.regionKind(Coord(-1, 0, 0)), 0);
    g.setRegionKind(Coord(7, 7, 0), 12);
    EXPECT_EQ(g.regionKind(Coord(7, 7, 0)), 12);
    EXPECT_EQ(g.regionCentre(8, 0), Coord(0, 0, 0));
}

TEST(RegionGrid, AnchorToCellDrawsAMissingCentreFirst)
{
    RegionGrid g;
    g.regionSize = 64;
    g.centre[2][5] = Coord(-1, -1, 0);
    g.centre[1][1] = Coord(10, 20, 0);
    Random gen = seededRandom(3), before = gen;

    Coord known(1, 1, 0);
    g.anchorToCell(gen, known);
    // Region (1, 1) starts at (64, 64) and its centre (10, 20) is counted from there. A centre
    // already set costs no draw.
    EXPECT_EQ(known, Coord(74, 84, 0));
    EXPECT_TRUE(gen == before);

    Coord drawn(2, 5, 0);
    g.anchorToCell(gen, drawn);
    const Coord c = g.centre[2][5];
    EXPECT_GE(c.x, 8);
    EXPECT_LE(c.x, 23);
    EXPECT_GE(c.y, 16);
    EXPECT_LE(c.y, 47);
    EXPECT_EQ(drawn, Coord(128 + c.x, 320 + c.y, 0));
}
