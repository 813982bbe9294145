// The rooms levels, the text templates, the mirrored caves, the hole's
// levels and the spiral maze.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "levels/HoleLevels.h"
#include "levels/LevelBuilder.h"
#include "levels/MirroredCaves.h"
#include "levels/ObeliskTemplates.h"
#include "levels/RoomsLevels.h"
#include "levels/SpiralMazeLevel.h"
#include "levels/LevelTestSupport.h"

TEST(RoomsLevels, RoomsLevelWithoutRoomsFailsAndSaysSo)
{
    SimpleMap m = sizedMap(39);
    Random rng = seeded(1);
    // Both streams are captured before the call, so the test can tell that the messages go to
    // stderr and that stdout stays empty.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(buildRoomsLevel(&m, &rng, 41, 0, 61, 63));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string said = testing::internal::GetCapturedStderr();
    std::string five;
    for (int i = 0; i < 5; ++i) five += "rooms 5 prob \n";
    EXPECT_EQ(said, five);
    // This failure shows in the return value alone. The map is not flagged, so a caller that asks
    // only failed() would miss it.
    EXPECT_FALSE(m.failed());
    EXPECT_TRUE(m.placedObjectList().empty());
}

TEST(RoomsLevels, RoomsJoinTheWaysAndLeaveTheEdgeRock)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(39);
        Random rng = seeded(seed);
        ASSERT_TRUE(buildRoomsLevel(&m, &rng, 41, 33, 61, 63));
        EXPECT_TRUE(reachable(opened(m), wayTo(m, 61), wayTo(m, 63)));
        for (int i = 0; i < 39; ++i) {
            EXPECT_EQ(m.get(i, 0, 0), 3u);
            EXPECT_EQ(m.get(38, i, 0), 3u);
        }
    }
}

TEST(RoomsLevels, MirroredRoomsSpotOnTheMiddleColumn)
{
    // Seed 198 places the way up beside the spot, and the spot's square of
    // floor covers it: the level is left without its way, for the site's
    // way check to refuse.
    std::vector<unsigned> seeds = {198};
    for (unsigned seed = 1; seed <= 30; ++seed) seeds.push_back(seed);
    for (unsigned seed : seeds) {
        SimpleMap m = sizedMap(39);
        Random rng = seeded(seed);
        // With noLevel for the second way, 62 is the one way the level can be expected to hold.
        buildMirroredRoomsLevel(&m, &rng, 41, 8, 62, noLevel, true, true);
        // Seed 198 ends without its way and still passes this line, so failed() says nothing about
        // whether the ways are present.
        ASSERT_FALSE(m.failed()) << seed;
        std::vector<Coord> spot = tagged(m, 2);
        ASSERT_EQ(spot.size(), 1u);
        EXPECT_EQ(spot[0].x, 19);
        // The spot needs its whole 3 by 3 square as floor, columns 18 to 20, not just its own
        // cell.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_EQ(m.get(19 + dx, spot[0].y + dy, 0), 41u) << seed << ": " << dx << "," << dy;
        EXPECT_TRUE(hasExactWays(m, seed == 198 ? std::vector<int>{} : std::vector<int>{62})) << seed;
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
    SimpleMap m = sizedMap(39);
    Random rng = seeded(1);
    // Zero rooms and two ways asked for at once. The outcome is read from the map's flag, not from
    // the call.
    buildMirroredRoomsLevel(&m, &rng, 41, 0, 62, 63, true, true);
    EXPECT_TRUE(m.failed());
}

TEST(ObeliskTemplates, ChamberAndHallAsDrawn)
{
    SimpleMap a = sizedMap(33);
    Random rng = seeded(1);
    // Kept to show that the templates draw nothing: both get rng, and one comparison after the
    // second call covers the two of them.
    const Random before = rng;
    paintTemplateMap(&a, &rng, 30, 32);
    EXPECT_EQ(a.get(11, 4, 0), 102u);
    EXPECT_EQ(wayTo(a, 30), Coord(11, 4, 0));
    EXPECT_EQ(a.get(19, 3, 0), 103u);
    EXPECT_EQ(wayTo(a, 32), Coord(19, 3, 0));
    std::vector<Coord> spots = tagged(a, 1);
    // The 17 spots lie within a block of 7 by 5 cells, columns 8 to 14 and rows 2 to 6, and on
    // floor.
    EXPECT_EQ(spots.size(), 17u);
    for (const Coord& c : spots) {
        EXPECT_TRUE(c.x >= 8 && c.x <= 14 && c.y >= 2 && c.y <= 6) << c.x << "," << c.y;
        EXPECT_EQ(a.get(c.x, c.y, 0), 33u);
    }
    ASSERT_EQ(a.placedObjectList().size(), 1u);
    EXPECT_EQ(a.placedObjectList()[0].pos, Coord(15, 3, 0));
    EXPECT_EQ(a.placedObjectList()[0].time, 150u);
    EXPECT_EQ(a.placedObjectList()[0].restoreTile, 33u);
    // The object at (15, 3) is still rock and shuts the chamber off from the hall, so the two ways
    // do not meet yet.
    EXPECT_FALSE(reachable(a, Coord(11, 4, 0), Coord(19, 3, 0)));
    Coord opened;
    // A strength of 150 equals the object's time, and that is enough to open it.
    a.restorePlacedObjectNear(Coord(15, 3, 0), opened, 150, 1.0f);
    EXPECT_TRUE(reachable(a, Coord(11, 4, 0), Coord(19, 3, 0)));

    SimpleMap b = sizedMap(41);
    paintTemplateMap2(&b, &rng, 33, 35);
    EXPECT_TRUE(rng == before);
    EXPECT_EQ(b.get(17, 18, 0), 104u);
    EXPECT_EQ(wayTo(b, 33), Coord(17, 18, 0));
    EXPECT_EQ(b.get(17, 3, 0), 105u);
    EXPECT_EQ(wayTo(b, 35), Coord(17, 3, 0));
    std::vector<Coord> alcoves;
    // Listed row by row, left before right: (14, 4), (20, 4), (14, 6) and so on. The sort below
    // puts the tags in this same order, so the test does not rest on the order in which tagged()
    // returns them.
    for (int y : {4, 6, 8, 10}) alcoves.insert(alcoves.end(), {Coord(14, y, 0), Coord(20, y, 0)});
    std::vector<Coord> tag2 = tagged(b, 2);
    std::sort(tag2.begin(), tag2.end(), [](Coord p, Coord q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    EXPECT_EQ(tag2, alcoves);
    std::vector<Coord> tag3 = tagged(b, 3);
    std::sort(tag3.begin(), tag3.end(), [](Coord p, Coord q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    EXPECT_EQ(tag3, (std::vector<Coord>{Coord(16, 13, 0), Coord(18, 13, 0), Coord(16, 15, 0), Coord(18, 15, 0)}));
    ASSERT_EQ(b.placedObjectList().size(), 2u);
    EXPECT_FALSE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
    // Two walls stand one behind the other on column 17, at rows 16 and 12, with the tag 3 spots
    // between them. Opening the first leaves the way down cut off; the second has to go as well.
    b.restorePlacedObjectNear(Coord(17, 16, 0), opened, 150, 0.5f);
    EXPECT_FALSE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
    b.restorePlacedObjectNear(Coord(17, 12, 0), opened, 150, 0.5f);
    EXPECT_TRUE(reachable(b, Coord(17, 18, 0), Coord(17, 3, 0)));
}

TEST(MirroredCaves, CaveIsSymmetricWithWaysOnTheMiddleColumn)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap m = sizedMap(33);
        Random rng = seeded(seed);
        buildMirroredCaveLevel(&m, &rng, 31, 33);
        Coord up = wayTo(m, 31), down = wayTo(m, 33);
        // Column 16 is the middle of 33. A way found elsewhere ends the test here, before its row
        // is used for the tile reads.
        ASSERT_EQ(up.x, 16) << seed;
        ASSERT_EQ(down.x, 16) << seed;
        EXPECT_EQ(m.get(16, up.y, 0), 104u);
        EXPECT_EQ(m.get(16, down.y, 0), 105u);
        // The rows mirror about row 16: a way up in row 5 puts the way down in row 27. With the
        // gap of at least 6 asked for next, the way up can lie no lower than row 13.
        EXPECT_EQ(up.y + down.y, 32);
        EXPECT_GE(down.y - up.y, 6);
        EXPECT_TRUE(symmetricExcept(m, {up, down}));
        EXPECT_TRUE(reachable(m, up, down));
    }
}

TEST(MirroredCaves, RingMazeReachesEveryCorridor)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SimpleMap m = sizedMap(51);
        Random rng = seeded(seed);
        buildRingMazeLevel(&m, &rng, 34);
        EXPECT_EQ(wayTo(m, 34), Coord(25, 2, 0));
        EXPECT_EQ(countPortalCells(m), 1);
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(25, 25, 0)}));
        EXPECT_EQ(tagged(m, 3), (std::vector<Coord>{Coord(25, 28, 0)}));
        // One flood from the way up serves the whole map; each floor cell is then just looked up,
        // instead of searching a path for each of them.
        const auto reached = reachFrom(m, Coord(25, 2, 0));
        for (int x = 0; x < 51; ++x)
            for (int y = 0; y < 51; ++y)
                if (m.get(x, y, 0) == 41) {
                    EXPECT_TRUE(reached[std::size_t(x)][std::size_t(y)]) << x << "," << y;
                }
    }
}

TEST(HoleLevels, SealedRoomsOpenOnlyByAStoryEvent)
{
    SimpleMap m = sizedMap(39);
    Random rng = seeded(1);
    buildSealedRoomsLevel(&m, &rng, 21, 41, 66, 68);
    EXPECT_EQ(wayTo(m, 66), Coord(26, 19, 0));
    EXPECT_EQ(wayTo(m, 68), Coord(12, 19, 0));
    EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(23, 19, 0)}));
    // The two halves have different floors: 21 on the side of the way to 66, 41 on the side of the
    // way to 68.
    EXPECT_EQ(m.get(24, 22, 0), 21u);
    EXPECT_EQ(m.get(14, 22, 0), 41u);
    EXPECT_FALSE(reachable(m, Coord(26, 19, 0), Coord(12, 19, 0)));
    Coord opened;
    // A strength of 5000 leaves the wall shut, though 150 is enough for the secret walls of the
    // templates. 999999 opens it, and the cell at (19, 19), one column west of the point asked
    // from, turns to floor.
    EXPECT_FALSE(m.restorePlacedObjectNear(Coord(20, 19, 0), opened, 5000, 2.0f));
    EXPECT_TRUE(m.restorePlacedObjectNear(Coord(20, 19, 0), opened, 999999, 2.0f));
    EXPECT_EQ(m.get(19, 19, 0), 41u);
    EXPECT_TRUE(reachable(m, Coord(26, 19, 0), Coord(12, 19, 0)));
}

TEST(HoleLevels, StarCaveJoinsItsWays)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(39);
        Random rng = seeded(seed);
        // Level 0 is a real target here and must get its way like any other; it does not mean that
        // no way is wanted.
        buildStarCaveLevel(&m, &rng, 21, 0, 65);
        // Fatal, because the path check below takes its two ends from these ways.
        ASSERT_TRUE(hasExactWays(m, {0, 65})) << seed;
        EXPECT_TRUE(reachable(opened(m), wayTo(m, 0), wayTo(m, 65)));
        EXPECT_TRUE(passable(m.get(19, 19, 0)));
    }
}

TEST(HoleLevels, MirroredArmsHallHoldsTheSpots)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SimpleMap m = sizedMap(45);
        Random rng = seeded(seed);
        buildMirroredArmsLevel(&m, &rng, 41, 69);
        Coord up = wayTo(m, 69);
        ASSERT_NE(up, noPosition());
        EXPECT_EQ(countPortalCells(m), 1);
        // The way sits one column right of the leftmost floor.
        for (int x = 0; x < up.x - 1; ++x)
            for (int y = 0; y < 45; ++y) EXPECT_NE(m.get(x, y, 0), 41u);
        std::vector<Coord> spots = tagged(m, 1);
        // at() throws when tag 2 is missing, which fails the test instead of reading past an empty
        // vector. Eight tag 1 spots and this one make the nine expected next.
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
        SimpleMap m = sizedMap(45);
        Random rng = seeded(seed);
        ASSERT_TRUE(buildSpiralMazeLevel(&m, &rng, 41, 67, 69)) << seed;
        // Both ways have fixed cells; the seed may change the maze between them but not where they
        // stand.
        EXPECT_EQ(wayTo(m, 67), Coord(18, 37, 0));
        EXPECT_EQ(wayTo(m, 69), Coord(19, 17, 0));
        EXPECT_TRUE(reachable(opened(m), Coord(18, 37, 0), Coord(19, 17, 0)));
    }
}

TEST(SpiralMazeLevel, FiftyFailedAttemptsFailTheLevel)
{
    // On a map too small to hold the way up's cell no attempt can succeed.
    SimpleMap m = sizedMap(30);
    Random rng = seeded(1);
    // The way up belongs in row 37, and a map of 30 has rows 0 to 29. Unlike the rooms level, this
    // builder reports failure both in its return value and in the map's flag.
    EXPECT_FALSE(buildSpiralMazeLevel(&m, &rng, 41, 67, 69));
    EXPECT_TRUE(m.failed());
    // Failed attempts must not leave a way behind on the map.
    EXPECT_EQ(countPortalCells(m), 0);
}
