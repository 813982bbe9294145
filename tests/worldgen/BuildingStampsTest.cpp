/*
 * Checks building drawings from their characters to their place on a map: sizes, the tile kind a
 * character becomes on a given ground, the score of a footprint, the search for a site and the
 * stamping. The search is held to the scores, and the stamping results follow from the drawings
 * and character kinds tested before. Generators are seeded and, where draws matter, compared with
 * a copy afterwards, because later results depend on how many numbers were drawn. The maps start
 * as one kind of ground and are then changed in a few cells or patches.
 */
#include <gtest/gtest.h>

#include "levels/LevelTestSupport.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "worldgen/BuildingStamps.h"
#include "WorldFixture.h"

namespace {

// Kind 4 is the ground for most buildings; the tests pass 7 for fit mode 1 and 10 for fit mode 2.
SimpleMap plainMap(unsigned size = 40, unsigned kind = 4) { return filledMap(size, kind); }

}  // namespace

TEST(BuildingStamps, DrawingsHaveTheirSizesAndShareTheCaveMouth)
{
    EXPECT_EQ(buildingSize(0), Coord(15, 15, 0));
    EXPECT_EQ(buildingSize(2), Coord(11, 12, 0));
    EXPECT_EQ(buildingSize(21), Coord(3, 2, 0));
    // A number without a drawing has size zero, and buildingChar answers a blank for it.
    for (int t : {32, 33, 34, 36, -1}) EXPECT_EQ(buildingSize(t), Coord(0, 0, 0)) << t;
    for (int t : {19, 22, 23, 27, 28, 29}) {
        EXPECT_EQ(buildingSize(t), Coord(3, 3, 0));
        EXPECT_EQ(buildingChar(t, 1, 1), 'c');
    }
    // The stamping test meets these two again: with the drawing at (2, 2), 'U' lands on (11, 4)
    // and '%' on (13, 13).
    EXPECT_EQ(buildingChar(0, 9, 2), 'U');
    EXPECT_EQ(buildingChar(0, 11, 11), '%');
    EXPECT_EQ(buildingChar(1, 11, 0), ' ');
    EXPECT_EQ(buildingChar(33, 0, 0), ' ');
}

TEST(BuildingStamps, CharactersPickTheirKindByGround)
{
    // Ground is the kind already on the map, and a second of -1 means the character brings no
    // second value.
    struct Case {
        char c;
        int ground, kind, second;
    } cases[] = {
        {'c', 7, 139, -1}, {'c', 10, 140, -1}, {'c', 23, 138, -1}, {'c', 5, 138, -1}, {'m', 23, 136, -1},
        {'m', 9, 135, -1}, {'m', 12, 137, -1}, {'m', 57, 134, -1}, {' ', 25, 4, -1},  {' ', 8, 7, -1},
        {' ', 12, 10, -1}, {' ', 1, 1, -1},   {'3', 4, 92, 2},    {'W', 4, 32, 1},   {'H', 4, 59, 2},
    };
    for (const Case& c : cases) {
        // The outputs start at 0, so an expected -1 proves that second was written.
        int kind = 0, second = 0, tag = 0;
        buildingCharTile(c.c, c.ground, kind, second, tag);
        EXPECT_EQ(kind, c.kind) << c.c << " on " << c.ground;
        EXPECT_EQ(second, c.second) << c.c;
        EXPECT_EQ(tag, 0);
    }
    int kind = 0, second = 0, tag = 0;
    // The tag, 2, is what the stamping test later looks up with findTagged.
    buildingCharTile('%', 4, kind, second, tag);
    EXPECT_EQ(tag, 2);
}

TEST(BuildingStamps, FitScoresFollowTheFootprintAndItsRing)
{
    Random gen = seededRandom(1);
    SimpleMap m = plainMap();
    // The footprint covers 10 to 12 both ways, and its ring is 9 and 13.
    const Coord pos(10, 10, 0), size(3, 3, 0);
    m.set(11, 11, 0, 5);  // forest counts as plain
    int open = buildingFitScore(m, gen, pos, size, 0);
    EXPECT_GE(open, 0);
    EXPECT_LT(open, 100);

    // A river cell of kind 28 beside the footprint is worth 120 points; a corner is not.
    m.set(9, 9, 0, 28);
    // Without the bonus a score stays below 100, so the two ranges cannot be confused.
    EXPECT_LT(buildingFitScore(m, gen, pos, size, 0), 100);
    m.set(9, 10, 0, 28);
    EXPECT_GE(buildingFitScore(m, gen, pos, size, 0), 120);

    // Paving beside it rules out only the secluded modes.
    m.set(13, 11, 0, 23);
    // Open ground may score 0 by chance, so one zero would prove little; twenty in a row do.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(buildingFitScore(m, gen, pos, size, 3), 0);
    EXPECT_GT(buildingFitScore(m, gen, pos, size, 0), 0);

    // This is the last corner of the footprint itself, and one wrong cell there is enough to fail
    // it in all five modes.
    m.set(12, 12, 0, 7);
    Random untouched = gen;
    for (int mode = 0; mode <= 4; ++mode) EXPECT_EQ(buildingFitScore(m, gen, pos, size, mode), 0);
    EXPECT_TRUE(gen == untouched);  // a failed footprint draws nothing

    SimpleMap desert = plainMap(40, 7), ice = plainMap(40, 10);
    for (int mode = 0; mode <= 4; ++mode) {
        EXPECT_EQ(buildingFitScore(desert, gen, pos, size, mode) > 0, mode == 1) << mode;
        EXPECT_EQ(buildingFitScore(ice, gen, pos, size, mode) > 0, mode == 2) << mode;
    }
    // Off the map nothing fits.
    EXPECT_EQ(buildingFitScore(m, gen, Coord(38, 5, 0), size, 0), 0);
}

TEST(BuildingStamps, SearchFindsTheBestSpotOrNothing)
{
    Random gen = seededRandom(2);
    SimpleMap water = plainMap(100, 1);
    // A value the search would not produce, to show that a failed search leaves out untouched.
    Coord out(7, 7, 0);
    EXPECT_FALSE(findBuildingSite(13, water, gen, Coord(50, 50, 0), out));
    EXPECT_EQ(out, Coord(7, 7, 0));

    // One green 3 x 3 island: the only spot.
    fillRect(water, 60, 40, 62, 42, 4);
    EXPECT_TRUE(findBuildingSite(13, water, gen, Coord(50, 50, 0), out));
    EXPECT_EQ(out, Coord(60, 40, 0));
}

// The search is every try of the area scored in turn, dx outer, the last of
// equal scores kept: on ground broken by water, rivers, mountains and roads,
// for each way of judging a site and near the map's edges, it picks what
// scoring each try by itself picks, with the same draws.
TEST(BuildingStamps, SearchAgreesWithScoringEveryTry)
{
    for (int type : {0, 3, 4, 13, 9, 21}) {
        const int mode = buildingFitMode(type);
        // The ground must suit the type's mode, or no try could score.
        const unsigned ground = mode == 1 ? 7u : mode == 2 ? 10u : 4u;
        SimpleMap m = plainMap(120, ground);
        Random picture = seededRandom(unsigned(40 + type));
        const unsigned others[] = {1, 28, 29, 6, 23, 5, 4, 7, 10};
        // Patches of 3 by 3 on a grid of 40 by 40, each replaced with a chance of 12 in 100.
        for (int x = 0; x < 120; x += 3)
            for (int y = 0; y < 120; y += 3)
                if (picture.randInt(100) < 12) fillRect(m, x, y, x + 2, y + 2, int(others[picture.randInt(9)]));
        for (Coord centre : {Coord(60, 60, 0), Coord(4, 6, 0), Coord(112, 100, 0)}) {
            // Both generators start from the same state, so the search and the loop below must
            // draw alike to end equal.
            Random gen = seededRandom(unsigned(type) * 7 + unsigned(centre.x)), ref = gen;
            const Coord size = buildingSize(type);
            int best = 0;
            Coord expected(-1, -1, 0);
            // 61 by 61 tries, from 30 cells before the centre to 30 after it. Around (4, 6) they
            // begin at (-26, -24), off the map.
            for (int dx = 0; dx <= 60; ++dx)
                for (int dy = 0; dy <= 60; ++dy) {
                    const Coord p = centre.add(dx - 30, dy - 30, 0);
                    const int score = buildingFitScore(m, ref, p, size, mode);
                    // Since best starts at 0, failed tries also move expected; it means something
                    // only once best is above 0.
                    if (score >= best) {
                        best = score;
                        expected = p;
                    }
                }
            Coord out(-7, -7, 0);
            EXPECT_EQ(findBuildingSite(type, m, gen, centre, out), best > 0) << "type " << type;
            if (best > 0) {
                EXPECT_EQ(out, expected) << "type " << type << " around " << centre.x << "," << centre.y;
            }
            EXPECT_TRUE(gen == ref) << "type " << type << " around " << centre.x << "," << centre.y;
        }
    }
}

TEST(BuildingStamps, StampingWritesLevelsTagsAndHiddenMouths)
{
    Random gen = seededRandom(3);
    SimpleMap m = plainMap();
    // With the remap the way down comes out as 132; the glade below, without one, keeps 130.
    m.setRemap(130, 132);
    // The levels are handed out in order, here from left to right along row 6.
    ASSERT_TRUE(stampBuilding(11, m, gen, Coord(5, 5, 0), {28, 23, 29}));
    EXPECT_EQ(m.get(7, 6, 0), 132u);
    EXPECT_EQ(m.getSecond(7, 6, 0), 28u);
    EXPECT_EQ(m.getSecond(9, 6, 0), 23u);
    EXPECT_EQ(m.getSecond(11, 6, 0), 29u);
    EXPECT_EQ(m.get(6, 8, 0), 25u);

    // The glade: the way up (row 2) takes the first level, the way down the second.
    SimpleMap g = plainMap();
    g.set(2, 2, 0, 25);
    ASSERT_TRUE(stampBuilding(0, g, gen, Coord(2, 2, 0), {36, 30}));
    EXPECT_EQ(g.get(11, 4, 0), 147u);
    EXPECT_EQ(g.getSecond(11, 4, 0), 36u);
    EXPECT_EQ(g.get(12, 12, 0), 130u);
    EXPECT_EQ(g.getSecond(12, 12, 0), 30u);
    EXPECT_EQ(g.get(2, 2, 0), 4u);  // a blank over a grave leaves plain land
    std::vector<Coord> graves;
    g.findTagged(2, graves);
    EXPECT_EQ(graves, std::vector<Coord>{Coord(13, 13, 0)});

    SimpleMap ice = plainMap(40, 10);
    ASSERT_TRUE(stampBuilding(20, ice, gen, Coord(4, 4, 0), {135}));
    ASSERT_EQ(ice.placedObjectList().size(), 1u);
    // The mouth is hidden under a placed object: restoreTile holds 140, the kind 'c' gives on
    // ground 10, while the level is already in the cell's second value.
    const PlacedObject& o = ice.placedObjectList()[0];
    EXPECT_EQ(o.pos, Coord(5, 5, 0));
    EXPECT_TRUE(o.time >= 100 && o.time <= 149);
    EXPECT_EQ(o.restoreTile, 140u);
    EXPECT_EQ(ice.getSecond(5, 5, 0), 135u);

    SimpleMap before = plainMap();
    SimpleMap edge = before;
    // A footprint off the map is refused, while a type without a drawing succeeds with nothing to
    // write. The comparison below covers both calls.
    EXPECT_FALSE(stampBuilding(13, edge, gen, Coord(-1, 5, 0), {58}));
    EXPECT_TRUE(stampBuilding(33, edge, gen, Coord(5, 5, 0), {}));
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) ASSERT_EQ(edge.get(x, y, 0), before.get(x, y, 0));
}

TEST(BuildingStamps, ClearingTheRingTakesPlantsAndMountainsOnly)
{
    SimpleMap m = plainMap();
    m.set(4, 4, 0, 5);   // ring corner
    m.set(8, 6, 0, 6);   // right side
    m.set(6, 8, 0, 8);   // bottom
    m.set(6, 9, 0, 5);   // outside the ring
    m.set(4, 6, 0, 23);  // left side, left alone
    m.set(6, 6, 0, 5);   // inside the footprint
    // The footprint covers 5 to 7, so the ring is 4 and 8. Cleared cells turn into the land that
    // goes with them: 5 and 6 become 4, and 8 becomes 7.
    clearAroundBuilding(13, m, Coord(5, 5, 0));
    expectCells(m, {{4, 4, 4}, {8, 6, 4}, {6, 8, 7}, {6, 9, 5}, {4, 6, 23}, {6, 6, 5}});
}
