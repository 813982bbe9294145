/*
 * Builds a map room from five site coordinates and checks where its markers, decoy, closed rooms
 * and way up end. Site coordinates become grid cells by division into blocks of 52, and sites that
 * share a block are pushed apart by jitter. mapRoom prepares a seeded 49 by 49 map and runs the
 * builder on it, then onlyTag reads a marker back by its tag. Tags 13, 14, 15, 16 and 18 follow
 * the order in which the sites are passed, and 17 is the decoy.
 */
#include <gtest/gtest.h>

#include <set>

#include "map/Painting.h"
#include "levels/MapRoom.h"
#include "levels/LevelTestSupport.h"

namespace {

struct Sites {
    Coord ruins, hole, snakeCave, cavern, relem;
};

SimpleMap mapRoom(const Sites& s, unsigned seed)
{
    SimpleMap m = sizedMap(49);
    // The remaps go in before the builder runs; the way up is later read back as 104, not 147.
    m.setRemap(147, 104);
    m.setRemap(130, 105);
    Random r = seeded(seed);
    buildMapRoomLevel(&m, &r, 41, 78, -1, Coord(256, 256, 0), s.ruins, s.hole, s.snakeCave, s.cavern, s.relem);
    return m;
}

Coord onlyTag(const SimpleMap& m, int tag)
{
    const std::vector<Coord> all = tagged(m, tag);
    // A non-fatal check, since ASSERT_EQ needs a function that returns void. With no match the
    // caller gets (-1, -1), with several the first one.
    EXPECT_EQ(all.size(), 1u) << "tag " << tag;
    return all.empty() ? Coord(-1, -1, 0) : all[0];
}

}  // namespace

TEST(MapRoomMarkers, MarkerCellDividesAndJittersTowardSmallerCoordinates)
{
    Random r = seeded(3);
    const Random before = r;
    EXPECT_EQ(markerCellFor(r, Coord(107, 520, 0), 0, 52), Coord(2, 10, 0));
    EXPECT_TRUE(r == before) << "attempt 0 draws nothing";
    // Moves of 1 to t + 2 cells: from x = 104 (block 2) the cell falls into
    // block 1 every time; from 110 it may stay or cross.
    std::set<int> fromBorder, fromInside;
    // Attempt 5 moves by 1 to 7 cells. From 110 a move of 6 gives 104, still block 2, while 7
    // gives 103 in block 1, so many draws are needed to see both.
    for (int i = 0; i < 200; ++i) {
        fromBorder.insert(markerCellFor(r, Coord(104, 104, 0), 5, 52).x);
        fromInside.insert(markerCellFor(r, Coord(110, 110, 0), 5, 52).x);
    }
    EXPECT_EQ(fromBorder, (std::set<int>{1}));
    EXPECT_EQ(fromInside, (std::set<int>{1, 2}));
    // Below zero the division truncates toward zero.
    EXPECT_EQ(markerCellFor(r, Coord(1, 1, 0), 10, 52), Coord(0, 0, 0));
}

TEST(MapRoomMarkers, DistinctBlocksArePlacedOnTheFirstAttempt)
{
    // Divided by 52 these give the blocks (1, 1), (5, 2), (8, 7), (1, 8) and (4, 5), all
    // different, so no jitter is needed.
    const Sites s{Coord(60, 70, 0), Coord(300, 120, 0), Coord(420, 400, 0), Coord(60, 450, 0), Coord(250, 300, 0)};
    const SimpleMap m = mapRoom(s, 11);
    const Coord g = mapRoomGridOrigin();
    ASSERT_FALSE(m.failed());
    EXPECT_EQ(onlyTag(m, 13), Coord(g.x + 1, g.y + 1, 0));
    EXPECT_EQ(onlyTag(m, 14), Coord(g.x + 5, g.y + 2, 0));
    EXPECT_EQ(onlyTag(m, 15), Coord(g.x + 8, g.y + 7, 0));
    EXPECT_EQ(onlyTag(m, 16), Coord(g.x + 1, g.y + 8, 0));
    EXPECT_EQ(onlyTag(m, 18), Coord(g.x + 4, g.y + 5, 0));
    // The second values of the first two cells carry the snake cave's marker position, the same
    // cell as tag 15, while the tile at (0, 0) stays rock.
    EXPECT_EQ(m.getSecond(0, 0, 0), unsigned(g.x + 8));
    EXPECT_EQ(m.getSecond(1, 0, 0), unsigned(g.y + 7));
    EXPECT_EQ(m.get(0, 0, 0), 3u);
    // The decoy is on a grid cell no site holds, or (-1, -1) off the grid.
    const Coord decoy = onlyTag(m, 17);
    for (int t : {13, 14, 15, 16, 18}) EXPECT_NE(decoy, onlyTag(m, t));
    const bool onGrid = decoy.x >= g.x && decoy.x < g.x + 10 && decoy.y >= g.y && decoy.y < g.y + 10;
    EXPECT_TRUE(onGrid || decoy == Coord(g.x - 1, g.y - 1, 0));
    for (int t : {13, 14, 15, 16, 17, 18}) EXPECT_EQ(m.get(onlyTag(m, t).x, onlyTag(m, t).y, 0), 41u);
}

TEST(MapRoomMarkers, SitesSharingABlockAreMovedApart)
{
    // Ruins and hole in one block, snake cave and cavern in another.
    const Sites s{Coord(110, 110, 0), Coord(120, 130, 0), Coord(300, 300, 0), Coord(310, 305, 0), Coord(450, 40, 0)};
    for (unsigned seed : {1u, 2u, 3u}) {
        const SimpleMap m = mapRoom(s, seed);
        ASSERT_FALSE(m.failed());
        std::set<std::pair<int, int>> cells;
        for (int t : {13, 14, 15, 16, 18}) cells.insert({onlyTag(m, t).x, onlyTag(m, t).y});
        EXPECT_EQ(cells.size(), 5u);
        // Jitter only moves toward smaller coordinates, by at most a block.
        const Coord g = mapRoomGridOrigin();
        // The ruins start in block 110 / 52 = 2, so column 2 or 1 is all that may come out.
        EXPECT_LE(onlyTag(m, 13).x - g.x, 2);
        EXPECT_GE(onlyTag(m, 13).x - g.x, 1);
    }
}

TEST(MapRoomMarkers, ASiteOffTheGridFailsTheLevelAfterAllAttempts)
{
    // 900 / 52 = 17, far past the last grid column, 9.
    const Sites s{Coord(900, 70, 0), Coord(300, 120, 0), Coord(420, 400, 0), Coord(60, 450, 0), Coord(250, 300, 0)};
    const SimpleMap m = mapRoom(s, 2);
    EXPECT_TRUE(m.failed());
    // A failed build leaves plain rock, with no tags or objects from a half-drawn room.
    EXPECT_EQ(countTile(m, 3), 49 * 49);
    EXPECT_TRUE(m.taggedPositions().empty());
    EXPECT_TRUE(m.placedObjectList().empty());
}

TEST(MapRoomMarkers, TemplateClosetSideRoomAndWayUp)
{
    const Sites s{Coord(60, 70, 0), Coord(300, 120, 0), Coord(420, 400, 0), Coord(60, 450, 0), Coord(250, 300, 0)};
    const SimpleMap m = mapRoom(s, 4);
    EXPECT_EQ(countPortalCells(m), 1);
    EXPECT_EQ(m.get(32, 5, 0), 104u);
    EXPECT_EQ(m.getSecond(32, 5, 0), 78u);
    ASSERT_EQ(m.placedObjectList().size(), 2u);
    const PlacedObject& secret = m.placedObjectList()[0];
    const PlacedObject& door = m.placedObjectList()[1];
    EXPECT_EQ(secret.pos, Coord(10, 3, 0));
    EXPECT_EQ(secret.time, 150u);
    EXPECT_EQ(door.pos, Coord(10, 8, 0));
    EXPECT_EQ(door.time, 99150u);
    EXPECT_EQ(door.restoreTile, 41u);
    EXPECT_TRUE(hasTagAt(m, 1, Coord(8, 3, 0)));
    EXPECT_TRUE(hasTagAt(m, 2, Coord(5, 10, 0)));
    EXPECT_TRUE(hasTagAt(m, 1, Coord(6, 9, 0)));
    // Closet and side room are shut until found or opened.
    const auto seen = reachableFrom(m, Coord(32, 5, 0), {3});
    EXPECT_FALSE(seen[8][3]);
    EXPECT_FALSE(seen[5][10]);
    // Restoring changes tiles and m is const, so the door is opened on a copy. Index 1 is the door
    // in list order; its time is 99150, so 99149 falls one short.
    SimpleMap opened = m;
    EXPECT_FALSE(opened.restorePlacedObject(1, 99149));
    EXPECT_TRUE(opened.restorePlacedObject(1, 999999));
    EXPECT_TRUE(reachableFrom(opened, Coord(32, 5, 0), {3})[5][10]);
}
