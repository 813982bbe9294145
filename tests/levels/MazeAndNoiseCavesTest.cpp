/*
 * Runs the room maze, ring noise, tile mosaic and cross cave builders on seeded maps and checks
 * what must hold whatever the random draws. Where the outcome may vary, a test counts the seeds
 * that reached it and asks for a minimum at the end. Positions are read back from tags, placed
 * objects or the tile kinds 147 and 130 of the ways, and a flood from the way up then shows
 * whether the level hangs together.
 */
#include <gtest/gtest.h>

#include "map/Painting.h"
#include "levels/NoiseCaves.h"
#include "levels/RoomMaze.h"
#include "levels/LevelTestSupport.h"

namespace {

constexpr unsigned templeFloor = 41;

}  // namespace

TEST(RoomMaze, SpawnSpotIsTheSecondFloorCellOfTheMiddleColumn)
{
    for (bool mirrored : {false, true})
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SimpleMap m = sizedMap(39);
            Random r = seeded(seed);
            // Mirrored runs pass -1 for the second way, so one portal cell is expected there
            // instead of two.
            ASSERT_TRUE(buildRoomMazeLevel(&m, &r, int(templeFloor), 3, 89, mirrored ? -1 : 91, mirrored));
            EXPECT_FALSE(m.failed());
            const std::vector<Coord> spot = tagged(m, 2);
            ASSERT_EQ(spot.size(), 1u);
            EXPECT_EQ(spot[0].x, 19);
            // Counts the floor cells above the spot in column 19, the middle of 39; exactly one
            // makes the spot the second.
            int floorAbove = 0;
            for (int y = 0; y < spot[0].y; ++y) floorAbove += m.get(19, y, 0) == templeFloor;
            EXPECT_EQ(floorAbove, 1);
            EXPECT_EQ(countPortalCells(m), mirrored ? 1 : 2);
            for (const PlacedObject& o : m.placedObjectList()) {
                EXPECT_EQ(o.tile, 3u);
                EXPECT_EQ(o.restoreTile, templeFloor);
            }
            EXPECT_LE(m.placedObjectList().size(), 4u);
        }
}

TEST(RoomMaze, MiddleColumnWithoutFloorFailsTheLevel)
{
    SimpleMap m = sizedMap(3);
    Random r = seeded(1);
    // Failure shows twice here, in the return value and in the map's flag, and no spot is tagged.
    EXPECT_FALSE(buildRoomMazeLevel(&m, &r, int(templeFloor), 3, 89, 91, false));
    EXPECT_TRUE(m.failed());
    EXPECT_TRUE(tagged(m, 2).empty());
}

TEST(RingNoiseCave, StopsOnceAThirdIsFloorAndKeepsOneArea)
{
    int reached = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap m = sizedMap(23);
        Random r = seeded(seed);
        buildRingNoiseCave(&m, &r, 21, 54, 52);
        // 529 / 3 = 176, less 20 is 156, so a seed counts from 157 floor cells on; the comparison
        // adds 0 or 1.
        reached += countTile(m, 21) > 23 * 23 / 3 - 20;  // lonely cells may trim a few
        EXPECT_EQ(countPortalCells(m), 2);
        const Coord up = findFirstTile(m, 147);
        ASSERT_NE(up, Coord(-1, -1, 0));
        const auto seen = reachableFrom(m, up, {3});
        const Coord down = findFirstTile(m, 130);
        // Must stop the test before the lookup below: -1 cast to std::size_t would index far
        // outside the grid.
        ASSERT_NE(down, Coord(-1, -1, 0));
        EXPECT_TRUE(seen[std::size_t(down.x)][std::size_t(down.y)]);
    }
    EXPECT_GT(reached, 25);
}

TEST(TileMosaicCave, ChamberSpotsAndItsSearchableDoor)
{
    int chambersKept = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SimpleMap m = sizedMap(39);
        Random r = seeded(seed);
        buildTileMosaicCave(&m, &r, 21, 89, 94, true);
        ASSERT_EQ(m.placedObjectList().size(), 1u);
        const PlacedObject& door = m.placedObjectList()[0];
        EXPECT_EQ(door.time, 50u);
        EXPECT_EQ(m.get(door.pos.x, door.pos.y, 0), 3u);
        // Works back from the door to the chamber's centre: the door sits one column left of p and
        // two rows above it.
        const Coord p(door.pos.x + 1, door.pos.y + 2, 0);
        EXPECT_EQ(tagged(m, 1).size(), 5u);
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(p.x - 1, p.y, 0)}));
        EXPECT_TRUE(hasTagAt(m, 1, p));
        EXPECT_TRUE(hasTagAt(m, 1, Coord(p.x - 1, p.y + 1, 0)));
        EXPECT_GE(p.x, 7);
        EXPECT_LT(p.x, 39 - 7);
        // When the chamber survived, its room is sealed by rock all round,
        // the door included; only a way's floored square may open it.
        if (m.get(p.x, p.y, 0) != 21u) continue;
        ++chambersKept;
        // The kinds of both ways, 147 and 130, lie above 98, whereas rock is 3 and floor 21.
        auto besideAWay = [&](int x, int y) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (m.get(x + dx, y + dy, 0) > 98) return true;
            return false;
        };
        // Walks the four sides of the 5 by 5 square round p, its corners twice. The door, at
        // offset (-1, -2), is one of these cells.
        for (int d = -2; d <= 2; ++d)
            for (Coord c : {Coord(p.x + d, p.y - 2), Coord(p.x + d, p.y + 2), Coord(p.x - 2, p.y + d), Coord(p.x + 2, p.y + d)})
                if (m.get(c.x, c.y, 0) != 3u) {
                    EXPECT_TRUE(besideAWay(c.x, c.y)) << seed << ": " << c.x << "," << c.y;
                }
    }
    EXPECT_GT(chambersKept, 20);
}

TEST(TileMosaicCave, MosaicWithoutChamberLeavesTheLastRowRock)
{
    SimpleMap m = sizedMap(45, 31);
    Random r = seeded(2);
    buildTileMosaicCave(&m, &r, 21, 87, 89, false);
    EXPECT_TRUE(m.placedObjectList().empty());
    EXPECT_TRUE(m.taggedPositions().empty());
    for (int x = 0; x < 45; ++x) EXPECT_EQ(m.get(x, 30, 0), 3u);
    EXPECT_EQ(countPortalCells(m), 2);
}

TEST(CrossCave, StarWithPointMirroredWays)
{
    SimpleMap m = sizedMap(39);
    Random r = seeded(4);
    ASSERT_TRUE(buildCrossCave(&m, &r, 21, 1, 2));
    const Coord up = findFirstTile(m, 147);
    const Coord down = findFirstTile(m, 130);
    // A half turn about the centre (19, 19): a way up at (10, 12) would put the way down at (28,
    // 26).
    EXPECT_EQ(down, Coord(38 - up.x, 38 - up.y, 0));
    EXPECT_TRUE(reachableFrom(m, up, {3})[std::size_t(down.x)][std::size_t(down.y)]);
}
