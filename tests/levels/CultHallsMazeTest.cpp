// The cult halls' hub and the lava-bridge maze below it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "levels/CultHubLevel.h"
#include "levels/LavaBridgeMaze.h"
#include "levels/LevelTestSupport.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"

namespace {

SimpleMap hub(unsigned seed, Random* after = nullptr)
{
    SimpleMap m = sizedMap(51);
    m.setRemap(2, 47);
    Random r = seeded(seed);
    buildCultHubLevel(&m, &r, 2, 3, 5, 6, 7, 9, 8);
    if (after) *after = r;
    return m;
}

SimpleMap maze(unsigned seed, bool styled = true, Random* after = nullptr)
{
    SimpleMap m = sizedMap(40);
    if (styled) {
        m.setRemap(147, 114);
        m.setRemap(130, 142);
        m.setRemap(2, 21);
    }
    Random r = seeded(seed);
    buildLavaBridgeMaze(&m, &r, caveFloorKind, 4, 10);
    if (after) *after = r;
    return m;
}

bool isPost(Coord c) { return c.x >= 3 && c.x <= 27 && c.y >= 4 && c.y <= 22 && c.x % 3 == 0 && (c.y - 1) % 3 == 0; }

// The turn masks a route alone leaves on a maze whose masks were cleared.
std::map<std::pair<int, int>, unsigned> masksOfRoute(const std::vector<Coord>& route)
{
    SimpleMap m = maze(1);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            if (isPost(Coord(x, y, 0))) m.setSecond(x, y, 0, 0);
    Random none = seeded(1);
    writeLavaMazeRoute(m, none, route, false);
    std::map<std::pair<int, int>, unsigned> out;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            if (isPost(Coord(x, y, 0)) && m.getSecond(x, y, 0) != 0) out[{x, y}] = m.getSecond(x, y, 0);
    return out;
}

// The route that the builder's shuffle made whole: the third of the order.
int fullRouteOf(unsigned seed)
{
    Random r = seeded(seed);
    std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
    r.shuffle(order);
    return order[2];
}

}  // namespace

TEST(CultHub, SevenWaysTheSpotAndWaterAcrossTheMiddle)
{
    std::set<std::vector<unsigned>> shapes;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        Random after;
        const SimpleMap m = hub(seed, &after);
        const std::vector<std::pair<Coord, int>> ways = {
            {Coord(23, 18, 0), 2}, {Coord(27, 18, 0), 3}, {Coord(25, 34, 0), 5}, {Coord(19, 48, 0), 6},
            {Coord(23, 43, 0), 7}, {Coord(31, 48, 0), 9}, {Coord(27, 43, 0), 8}};
        EXPECT_EQ(countPortalCells(m), 7) << seed;
        for (const auto& [cell, target] : ways) {
            EXPECT_EQ(m.get(cell.x, cell.y, 0), cell.y == 18 ? 147u : 130u) << seed << " " << cell.x << "," << cell.y;
            EXPECT_EQ(int(m.getSecond(cell.x, cell.y, 0)), target) << seed;
        }
        EXPECT_EQ(tagged(m, 2), (std::vector<Coord>{Coord(25, 36, 0)}));
        EXPECT_EQ(m.get(25, 36, 0), 47u);
        for (int x = 20; x <= 30; ++x)
            for (int y = 24; y <= 26; ++y) EXPECT_EQ(m.get(x, y, 0), 1u) << seed << " " << x << "," << y;
        // The rims join the halves: every way of the level from the first
        // way up, on foot and dry.
        const auto seen = reachableFrom(m, Coord(23, 18, 0), {3, 1});
        for (const auto& [cell, target] : ways) EXPECT_TRUE(seen[std::size_t(cell.x)][std::size_t(cell.y)]) << seed << " to " << target;
        EXPECT_TRUE(seen[25][36]);
        // Four-fold symmetric but for the ways and, below, the landing.
        auto isWay = [&ways](int x, int y) {
            for (const auto& w : ways)
                if (w.first.x == x && w.first.y == y) return true;
            return false;
        };
        for (int x = 0; x < 51; ++x)
            for (int y = 0; y < 51; ++y) {
                if (isWay(x, y) || isWay(50 - x, y)) continue;
                EXPECT_EQ(m.get(x, y, 0), m.get(50 - x, y, 0)) << seed << " " << x << "," << y;
                if (y >= 5 && y <= 45 && !isWay(x, 50 - y)) {
                    EXPECT_EQ(m.get(x, y, 0), m.get(x, 50 - y, 0)) << seed << " " << x << "," << y;
                }
            }

        // Four draws.
        Random r = seeded(seed);
        shapes.insert({r.randInt(7), r.randInt(4), r.randInt(4), r.randInt(2)});
        EXPECT_TRUE(r == after) << seed;
    }
    EXPECT_EQ(shapes.size(), 7u * 4 * 4 * 2);
}

TEST(LavaBridgeMaze, TwoWaysLavaAroundAndTheHiddenBridges)
{
    for (bool styled : {true, false}) {
        const SimpleMap m = maze(3, styled);
        EXPECT_EQ(countPortalCells(m), 2);
        EXPECT_EQ(m.get(36, 7, 0), styled ? 114u : 147u);
        EXPECT_EQ(m.getSecond(36, 7, 0), 4u);
        EXPECT_EQ(m.get(1, 13, 0), styled ? 142u : 130u);
        EXPECT_EQ(m.getSecond(1, 13, 0), 10u);
    }
    const SimpleMap m = maze(3);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(m.get(i, 0, 0), 26u);
        EXPECT_EQ(m.get(0, i, 0), 26u);
        for (int y = 27; y < 40; ++y) EXPECT_EQ(m.get(i, y, 0), 26u);
    }
    // 63 posts on the lattice; every other floor cell is plain ground.
    int posts = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            const Coord c(x, y, 0);
            if (isPost(c)) {
                EXPECT_EQ(m.get(x, y, 0), 21u) << x << "," << y;
                ++posts;
            } else if (m.get(x, y, 0) == 21u) {
                EXPECT_EQ(m.getSecond(x, y, 0), 0u) << x << "," << y;
            }
        }
    EXPECT_EQ(posts, 63);

    ASSERT_EQ(m.placedObjectList().size(), 220u);
    std::map<unsigned, int> byKind;
    for (const PlacedObject& o : m.placedObjectList()) {
        EXPECT_EQ(o.time, 99999u);
        EXPECT_EQ(o.tile, 26u);
        ++byKind[o.restoreTile];
        EXPECT_EQ(m.get(o.pos.x, o.pos.y, 0), 26u);
        // Between two neighbouring posts, across the bridge's own axis.
        const bool horizontal = o.restoreTile == 75;
        const int offset = horizontal ? (o.pos.x % 3 == 1 ? -1 : -2) : ((o.pos.y - 1) % 3 == 1 ? -1 : -2);
        const Coord post = horizontal ? Coord(o.pos.x + offset, o.pos.y, 0) : Coord(o.pos.x, o.pos.y + offset, 0);
        EXPECT_TRUE(isPost(post)) << o.pos.x << "," << o.pos.y;
        // The image half: 1 for the left half of a horizontal bridge and the
        // lower half of a vertical one.
        const unsigned half = horizontal ? (offset == -1 ? 1u : 0u) : (offset == -1 ? 0u : 1u);
        EXPECT_EQ(m.getSecond(o.pos.x, o.pos.y, 0), half) << o.pos.x << "," << o.pos.y;
    }
    EXPECT_EQ(byKind, (std::map<unsigned, int>{{75, 112}, {76, 108}}));
    // Column by column, top to bottom within a column.
    for (std::size_t i = 1; i < m.placedObjectList().size(); ++i) {
        const Coord a = m.placedObjectList()[i - 1].pos, b = m.placedObjectList()[i].pos;
        EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y)) << i;
    }
    // Opened, every post and both ways are one walk.
    const SimpleMap open = opened(m);
    const auto seen = reachableFrom(open, Coord(36, 7, 0), {3, 26});
    EXPECT_TRUE(seen[1][13]);
    for (int x = 3; x <= 27; x += 3)
        for (int y = 4; y <= 22; y += 3) EXPECT_TRUE(seen[std::size_t(x)][std::size_t(y)]) << x << "," << y;
    // Shut, the ground of the way up does not reach the way down.
    EXPECT_FALSE(reachableFrom(m, Coord(36, 7, 0), {3, 26})[1][13]);
}

TEST(LavaBridgeMaze, RoutesAreChainsOfNeighbouringPostsFromTheEdgeToTheWayDown)
{
    for (std::size_t i = 0; i < lavaMazePaths.size(); ++i) {
        const std::vector<Coord>& route = lavaMazePaths[i];
        const Coord first = route.front(), last = route.back();
        for (Coord c : route) EXPECT_TRUE(isPost(c)) << i;
        for (std::size_t j = 1; j < route.size(); ++j) {
            const int dx = std::abs(route[j].x - route[j - 1].x), dy = std::abs(route[j].y - route[j - 1].y);
            EXPECT_TRUE((dx == 3 && dy == 0) || (dx == 0 && dy == 3)) << i << " post " << j;
        }
        EXPECT_TRUE(first.x == 27 || first.y == 22 || (first.y == 4 && first.x >= 12)) << i;
        EXPECT_EQ(last.x, 3) << i;
        EXPECT_TRUE(last.y == 10 || last.y == 13 || last.y == 16) << i;
    }
}

TEST(LavaBridgeMaze, TurnMasksOfTheExamplesTwoVisitsAndTwoRoutes)
{
    const auto route0 = masksOfRoute(lavaMazePaths[0]);
    EXPECT_EQ(route0.at({27, 13}), 32800u);
    EXPECT_EQ(route0.at({24, 13}), 32800u);
    EXPECT_EQ(route0.at({21, 13}), 16386u);
    EXPECT_EQ(route0.count({3, 13}), 0u) << "the last post records nothing";
    EXPECT_EQ(route0.size(), lavaMazePaths[0].size() - 1);

    // Route 1 passes (24, 19) twice: from the right on up, then from the
    // left on down.
    const unsigned twice = (1u << lavaMazeBit(3, 0)) | (1u << lavaMazeBit(2, 1)) | (1u << lavaMazeBit(1, 2)) |
                           (1u << lavaMazeBit(0, 3));
    EXPECT_EQ(masksOfRoute(lavaMazePaths[1]).at({24, 19}), twice);

    // Two routes on one post carry the bits of both.
    SimpleMap m = maze(1);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            if (isPost(Coord(x, y, 0))) m.setSecond(x, y, 0, 0);
    Random r = seeded(1);
    writeLavaMazeRoute(m, r, lavaMazePaths[0], false);
    writeLavaMazeRoute(m, r, lavaMazePaths[2], false);
    EXPECT_EQ(m.getSecond(24, 13, 0), masksOfRoute(lavaMazePaths[0]).at({24, 13}) | masksOfRoute(lavaMazePaths[2]).at({24, 13}));
}

TEST(LavaBridgeMaze, TheFullRouteIsWrittenWholeAndDecoysStopBeforeColumnSix)
{
    std::set<int> fullRoutes;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const SimpleMap m = maze(seed);
        const int full = fullRouteOf(seed);
        fullRoutes.insert(full);
        const std::vector<Coord>& route = lavaMazePaths[std::size_t(full)];
        // Each post of the whole route but the last holds at least its bits.
        for (const auto& [cell, mask] : masksOfRoute(route))
            EXPECT_EQ(m.getSecond(cell.first, cell.second, 0) & mask, mask) << seed << " " << cell.first << "," << cell.second;
        // Columns 3 and 6 hold the whole route's bits and nothing else.
        const auto own = masksOfRoute(route);
        for (int x : {3, 6})
            for (int y = 4; y <= 22; y += 3) {
                const auto it = own.find({x, y});
                EXPECT_EQ(m.getSecond(x, y, 0), it == own.end() ? 0u : it->second) << seed << " " << x << "," << y;
            }
    }
    EXPECT_EQ(fullRoutes.size(), 6u);
}

TEST(LavaBridgeMaze, OnlyTheShuffleAndTheDecoysDraw)
{
    // The painting draws nothing: a maze whose five routes all are decoys
    // that stop at once would draw only the shuffle. So the draws after the
    // shuffle are at least four (one per decoy's first post) and are the
    // same whatever the map held before.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        Random a, b;
        SimpleMap dirty = sizedMap(40);
        dirty.fill(5);
        for (int x = 0; x < 40; ++x) dirty.setSecond(x, 3, 0, 12345);
        Random r = seeded(seed);
        buildLavaBridgeMaze(&dirty, &r, caveFloorKind, 4, 10);
        maze(seed, false, &a);
        EXPECT_TRUE(r == a) << seed;
        // A shuffle and four first-post chances at the least.
        b = seeded(seed);
        std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
        b.shuffle(order);
        int extra = 0;
        while (!(b == a) && extra < 200) {
            b.randInt(100);
            ++extra;
        }
        EXPECT_TRUE(b == a) << seed;
        EXPECT_GE(extra, 4) << seed;
    }
}
