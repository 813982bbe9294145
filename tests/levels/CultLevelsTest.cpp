// The cult village's levels: the temple entrance, the streets and the
// deepest shrine, built as the cultists' site builds them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "levels/CultEntranceLevel.h"
#include "levels/CultShrineLevel.h"
#include "levels/CultStreetLevel.h"
#include "levels/LevelBuilder.h"
#include "levels/LevelTestSupport.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"

namespace {

// Builds each cult level from known seeds and checks the cells, ways, tags and random draws it
// leaves behind. The helpers size a map, set its remaps, seed a generator and call the builder,
// then can hand back the generator as it stood afterwards. Tests replay the expected draws on a
// second generator with the same seed and compare the two. The remaps go in before the build, and
// expectations name the remapped kinds.
constexpr unsigned hallFloor = 47, hallUp = 113, hallDown = 112;

void styleAsHalls(SimpleMap& m)
{
    m.setRemap(147, int(hallUp));
    m.setRemap(130, int(hallDown));
    m.setRemap(2, int(hallFloor));
}

// after receives a copy of the generator as the build left it; a test that does not count draws
// leaves it null.
SimpleMap entrance(unsigned seed, Random* after = nullptr)
{
    SimpleMap m = sizedMap(51);
    styleAsHalls(m);
    Random r = seeded(seed);
    buildCultEntranceLevel(&m, &r, 0, 2, 3);
    if (after) *after = r;
    return m;
}

SimpleMap street(unsigned seed, int variant, int up, int down, Random* after = nullptr)
{
    SimpleMap m = sizedMap(32);
    styleAsHalls(m);
    Random r = seeded(seed);
    buildCultStreetLevel(&m, &r, variant, up, down);
    if (after) *after = r;
    return m;
}

SimpleMap shrine(unsigned seed, Random* after = nullptr)
{
    SimpleMap m = sizedMap(40);
    m.setRemap(2, int(caveFloorKind));
    Random r = seeded(seed);
    buildCultShrineLevel(&m, &r, 1, 10, 0);
    if (after) *after = r;
    return m;
}

struct Way {
    Coord cell;
    unsigned kind;
    unsigned target;
    bool operator==(const Way&) const = default;
};

// Lists cells column by column, x before y, and the expected lists must follow that order because
// vectors compare element by element. A kind above 98 counts as a way.
std::vector<Way> ways(const SimpleMap& m)
{
    std::vector<Way> out;
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98) out.push_back({Coord(x, y, 0), m.get(x, y, 0), m.getSecond(x, y, 0)});
    return out;
}

// Every cell that is not rock can be walked to from start.
void expectAllOpenCellsReached(const SimpleMap& m, Coord start, const char* what, unsigned seed)
{
    // Only kind 3 blocks here, unlike in reachable(), which also stops at water and furniture. A
    // failing ASSERT leaves this helper but not the calling test.
    const auto seen = reachableFrom(m, start, {3});
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) != 3) {
                ASSERT_TRUE(seen[std::size_t(x)][std::size_t(y)]) << what << " seed " << seed << " cell " << x << "," << y;
            }
}

// Kinds mirror about column c (x and 2c - x) wherever both lie inside.
bool mirroredAbout(const SimpleMap& m, int c)
{
    // On an even width the first column has no partner: with width 40 and c = 20, column 0 would
    // pair with 40, which is outside and is skipped. Only kinds are compared, so ways with
    // different targets still match.
    for (int x = 0; x <= c; ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (2 * c - x < int(m.width()) && m.get(x, y, 0) != m.get(2 * c - x, y, 0)) return false;
    return true;
}

}  // namespace

TEST(CultEntrance, ThreeWaysTenSpotsAndOnlyRowsTwoToTwentyOpen)
{
    const std::vector<Coord> spots = {{21, 13}, {22, 13}, {28, 13}, {29, 13}, {17, 17},
                                      {18, 17}, {19, 17}, {31, 17}, {32, 17}, {33, 17}};
    std::set<std::vector<unsigned>> shapes;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Random after;
        const SimpleMap m = entrance(seed, &after);
        EXPECT_EQ(ways(m), (std::vector<Way>{{Coord(11, 19, 0), hallDown, 2},
                                             {Coord(25, 4, 0), hallUp, 0},
                                             {Coord(39, 19, 0), hallDown, 3}}))
            << seed;
        EXPECT_EQ(tagged(m, 1).size(), spots.size());
        for (Coord c : spots) {
            EXPECT_TRUE(hasTagAt(m, 1, c)) << c.x << "," << c.y;
            EXPECT_EQ(m.get(c.x, c.y, 0), hallFloor) << c.x << "," << c.y;
        }
        for (int x = 0; x < 51; ++x)
            for (int y = 0; y < 51; ++y)
                if (y < 2 || y > 20) {
                    ASSERT_EQ(m.get(x, y, 0), 3u) << seed << " " << x << "," << y;
                }
        EXPECT_TRUE(mirroredAbout(m, 25)) << seed;
        expectAllOpenCellsReached(m, Coord(25, 4, 0), "entrance", seed);

        // Six draws: three coin flips and two widths, then two more flips.
        Random r = seeded(seed);
        // A braced list is evaluated from left to right, so the draws happen in the written order.
        // Six two-way draws give 2^6 = 64 combinations, the size shapes must reach over the 300
        // seeds.
        std::vector<unsigned> draws = {r.randInt(2), r.randInt(2), r.randInt(2), r.randInt(2), r.randInt(2),
                                       r.randInt(2)};
        EXPECT_TRUE(r == after) << seed;
        shapes.insert(draws);
    }
    // Every combination of the draws was built.
    EXPECT_EQ(shapes.size(), 64u);
}

TEST(CultEntrance, TheRingCorridorStartsAtRowFourteenElevenOrNine)
{
    std::set<int> tops;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const SimpleMap m = entrance(seed);
        // The ring's left side is column 16; its top is the first open row.
        int top = 0;
        while (top < 51 && m.get(16, top, 0) == 3) ++top;
        // A column that is all rock gives 51 here, skips the row loop below and fails the final
        // set comparison.
        tops.insert(top);
        for (int y = top; y <= 20; ++y) EXPECT_EQ(m.get(16, y, 0), hallFloor) << seed << " row " << y;
    }
    EXPECT_EQ(tops, (std::set<int>{9, 11, 14}));
}

TEST(CultStreet, WaysAtTheStreetsEndsByVariantAndLinks)
{
    struct Case {
        int variant, up, down;
        std::vector<Way> want;
    };
    // Variant 0 puts the way up at row 3 and the way down at row 27; variant 1 swaps the two. A
    // link of noLevel leaves its cell without a way, so two of them give an empty list.
    const std::vector<Case> cases = {
        {0, 1, 4, {{Coord(16, 3, 0), hallUp, 1}, {Coord(16, 27, 0), hallDown, 4}}},
        {0, 4, noLevel, {{Coord(16, 3, 0), hallUp, 4}}},
        {1, 1, 4, {{Coord(16, 3, 0), hallDown, 4}, {Coord(16, 27, 0), hallUp, 1}}},
        {0, noLevel, noLevel, {}},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 20; ++seed)
            EXPECT_EQ(ways(street(seed, c.variant, c.up, c.down)), c.want) << c.variant << " " << c.up << " " << c.down;
}

TEST(CultStreet, MiddleColumnOpenPillarsBesideItAndEveryHouseOnTheStreet)
{
    std::set<int> steps;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Random after;
        const SimpleMap m = street(seed, 0, 1, 4, &after);
        for (int y = 2; y <= 27; ++y) EXPECT_NE(m.get(16, y, 0), 3u) << seed << " row " << y;
        // Inside the street only the pillars are rock: columns 15 and 17,
        // from row 3 at one step of 2 to 4 rows.
        std::vector<int> pillarRows;
        // Rows run in the outer loop so that pillarRows comes out ascending, which the step
        // computed below relies on. Column 17 need not be collected, since each pillar's partner
        // at 32 - x is checked here.
        for (int y = 2; y <= 27; ++y)
            for (int x = 13; x <= 19; ++x) {
                if (m.get(x, y, 0) != 3) continue;
                EXPECT_TRUE(x == 15 || x == 17) << seed << " " << x << "," << y;
                EXPECT_EQ(m.get(32 - x, y, 0), 3u) << seed << " " << x << "," << y;
                if (x == 15) pillarRows.push_back(y);
            }
        ASSERT_GE(pillarRows.size(), 2u);
        EXPECT_EQ(pillarRows[0], 3);
        const int step = pillarRows[1] - pillarRows[0];
        steps.insert(step);
        for (std::size_t i = 0; i < pillarRows.size(); ++i) EXPECT_EQ(pillarRows[i], 3 + int(i) * step) << seed;
        // The row of pillars may not stop early: one more step has to land on row 27 or beyond.
        // With step 4 the pillars stand at 3, 7, 11, 15, 19 and 23, and 23 + 4 = 27.
        EXPECT_GE(pillarRows.back() + step, 27) << seed;
        EXPECT_TRUE(mirroredAbout(m, 16)) << seed;
        // Doorless houses too: 300 streets of ten houses hold many.
        expectAllOpenCellsReached(m, Coord(16, 3, 0), "street", seed);

        // 21 draws: four per house, then the pillars' step.
        Random r = seeded(seed);
        for (int i = 0; i < 21; ++i) r.randInt(i % 4 == 0 && i < 20 ? 4 : (i == 20 ? 3 : 2));
        EXPECT_TRUE(r == after) << seed;
    }
    EXPECT_EQ(steps, (std::set<int>{2, 3, 4}));
}

TEST(CultStreet, AHouseWithoutDoorsOpensOntoTheStreet)
{
    // Each left edge the street uses, with no coin flip coming up true.
    for (int left : {7, 6, 4}) {
        SimpleMap m = sizedMap(32);
        m.fill(3);
        fillRect(m, 13, 2, 19, 27, 2);
        // A seed whose first three coin flips all come up false.
        unsigned seed = 1;
        for (;; ++seed) {
            Random probe = seeded(seed);
            if (!probe.coinFlip() && !probe.coinFlip() && !probe.coinFlip()) break;
        }
        // The probe has used up its three flips, so the house gets a fresh generator from the same
        // seed.
        Random never = seeded(seed);
        drawCultHouse(m, never, left, 8);
        for (int x = left; x <= left + 9; ++x) {
            // The house's top and bottom walls must not cross the street. With left = 7 the
            // columns 7 to 12 are rock and 13 to 16 keep the street's floor; with left = 4 only
            // column 13 does.
            EXPECT_EQ(m.get(x, 8, 0), x >= 13 ? 2u : 3u) << left << " " << x;
            EXPECT_EQ(m.get(x, 13, 0), x >= 13 ? 2u : 3u) << left << " " << x;
        }
        EXPECT_EQ(m.get(left, 10, 0), 3u);
        EXPECT_TRUE(reachable(m, Coord(16, 3, 0), Coord(left + 1, 9, 0))) << left;
        EXPECT_TRUE(reachable(m, Coord(16, 3, 0), Coord(left + 4, 12, 0))) << left;
    }
}

TEST(CultShrine, WayTagsBorderAndTheMiddlePassageOnlyForSmallDiamonds)
{
    std::set<bool> passages;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Random after;
        const SimpleMap m = shrine(seed, &after);
        Random r = seeded(seed);
        const int s = 5 + int(r.randInt(10));
        // t - s is 16 whatever s is, so the rows counted from t - s are fixed: tag 2 at row 13,
        // tag 3 at row 14, the block's walls at rows 11 and 17. Rows counted from t alone move
        // with s.
        const int t = 20 + s - 4;
        EXPECT_TRUE(r == after) << "one draw, seed " << seed;

        EXPECT_EQ(ways(m), (std::vector<Way>{{Coord(20, 38, 0), 147, 10}})) << seed;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(m.get(i, 0, 0), 3u);
            EXPECT_EQ(m.get(i, 39, 0), 3u);
            EXPECT_EQ(m.get(0, i, 0), 3u);
            EXPECT_EQ(m.get(39, i, 0), 3u);
        }
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(20, t - s - 3, 0)})) << seed;
        EXPECT_EQ(tagged(m, 3), (std::vector<Coord>{Coord(19, t - s - 2, 0), Coord(21, t - s - 2, 0)})) << seed;
        for (int x = 18; x <= 22; ++x) EXPECT_EQ(m.get(x, t - s - 2, 0), unsigned(caveFloorKind)) << seed;

        // The passage through the middle cuts the shrine block's top and
        // bottom walls; without it they stand.
        const bool passage = s <= 6;
        passages.insert(passage);
        // Testing passage in the loop condition skips the whole check for larger diamonds. For s =
        // 5, t is 21 and the passage spans rows 9 to 25, which includes both wall rows, 11 and 17.
        for (int y = t - 12; passage && y <= t + 4; ++y)
            for (int x = 19; x <= 21; ++x) EXPECT_EQ(m.get(x, y, 0), unsigned(caveFloorKind)) << seed << " " << x << "," << y;
        for (int x = 19; x <= 21; ++x) {
            EXPECT_EQ(m.get(x, t - s - 5, 0) == 3u, !passage) << seed << " s " << s;
            EXPECT_EQ(m.get(x, t - s + 1, 0) == 3u, !passage) << seed << " s " << s;
        }
        EXPECT_TRUE(mirroredAbout(m, 20)) << seed;
        expectAllOpenCellsReached(m, Coord(20, 37, 0), "shrine", seed);
    }
    EXPECT_EQ(passages, (std::set<bool>{false, true}));
}

TEST(CultShrine, StepLinesAreWalkableAndStopShortOfTheirEnd)
{
    SimpleMap m = sizedMap(12);
    m.fill(3);
    // Each of the three steps paints its cell and the next one in the same column before moving on
    // diagonally. That extra cell gives neighbours a common side, which reachable() needs because
    // it does not walk diagonally.
    drawStepLine(m, 6, 8, -1, -1, 3, 2);
    const std::vector<Coord> painted = {{6, 8}, {6, 7}, {5, 7}, {5, 6}, {4, 6}, {4, 5}};
    for (Coord c : painted) EXPECT_EQ(m.get(c.x, c.y, 0), 2u) << c.x << "," << c.y;
    EXPECT_EQ(m.get(3, 5, 0), 3u) << "the end cell";
    EXPECT_EQ(countTile(m, 2), int(painted.size()));
    EXPECT_TRUE(reachable(m, Coord(6, 8, 0), Coord(4, 5, 0)));
    // Off the map the line is cut, not wrapped.
    drawStepLine(m, 1, 1, -1, -1, 4, 2);
    // From (1, 1) only (1, 1), (1, 0) and (0, 0) lie on the map; the other cells of the four steps
    // would have a negative coordinate.
    EXPECT_EQ(countTile(m, 2), int(painted.size()) + 3);
}
