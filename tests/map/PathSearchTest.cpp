#include "map/PathSearch.h"
#include "map/PathService.h"

#include "core/Random.h"
#include "map/SimpleMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <list>
#include <set>
#include <vector>

namespace {

SimpleMap openMap(unsigned w, unsigned h, unsigned kind)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(kind);
    return m;
}

std::vector<Coord> steps(const Path& p) { return p.steps; }

// The search exactly as first written down: a front-sorted linked list of
// nodes carrying whole routes, a linear scan for every insert and lookup.
struct ReferenceSearch {
    std::list<PathNode> open;
    std::set<IntPair> closed;
    IntPair goal;
    bool found = false;
    Path result;
    const Mapbase* map;
    std::set<int> passable;
    unsigned count = 0, limit = 9000;
    IntPair expanded{-1, -1};    // the cell the last step expanded, if it did

    void insert(PathNode n)
    {
        unsigned f = n.updateTotal(goal);
        auto it = open.begin();
        while (it != open.end() && it->total() < f) ++it;
        open.insert(it, n);
    }
    bool step()
    {
        ++count;
        expanded = IntPair(-1, -1);
        if (count > limit || found || open.empty()) return true;
        PathNode n = open.front();
        open.pop_front();
        if (closed.count(n.pos)) return false;
        if (n.pos == goal) {
            found = true;
            result = n.path;
            return true;
        }
        closed.insert(n.pos);
        expanded = n.pos;
        for (unsigned i = 0; i < 9; ++i) {
            if (i == 4) continue;
            // The cell first: a node (and its whole route) is copied only
            // for a neighbour that may be entered.
            const IntPair next(n.pos.x + neighbourSteps[i].x, n.pos.y + neighbourSteps[i].y);
            if (!map->isInside(next.x, next.y, 0)) continue;
            if (!passable.count(int(map->get(next.x, next.y, 0)))) continue;
            if (closed.count(next)) continue;
            PathNode m = n;
            m.advance(i);
            PathNode* e = nullptr;
            for (PathNode& o : open)
                if (o.pos == m.pos) {
                    e = &o;
                    break;
                }
            if (e) {
                unsigned f = m.updateTotal(goal);
                if (f > e->total()) continue;
                e->pos = m.pos;
                e->path = m.path;
                e->costSoFar = m.costSoFar;
                e->updateTotal(goal);
            } else {
                insert(m);
            }
        }
        return false;
    }
};

// A cell of a w by h map, x drawn before y (two draws as one call's
// arguments would leave their order, and the maps with it, to the compiler).
IntPair randomCell(Random& rnd, unsigned w, unsigned h)
{
    const int x = int(rnd.randInt(w));
    const int y = int(rnd.randInt(h));
    return IntPair(x, y);
}

// A search of m for kind 4 from `from` to `to`, within `limit` expansions.
void startSearch(PathSearch& s, SimpleMap& m, IntPair from, IntPair to, unsigned limit)
{
    s.setStepLimit(limit);
    s.setMap(&m);
    s.addPassable(4);
    s.setStart(from);
    s.setGoal(to);
}

// A search run whole ends as the same search stepped: its expansions, its
// open list and every cell of the w by h map alike.
void expectSameEnd(const PathSearch& whole, const PathSearch& stepped, unsigned w, unsigned h, int trial)
{
    ASSERT_EQ(whole.steps(), stepped.steps()) << "trial " << trial;
    ASSERT_EQ(whole.isOpenEmpty(), stepped.isOpenEmpty()) << "trial " << trial;
    for (unsigned x = 0; x < w; ++x)
        for (unsigned y = 0; y < h; ++y)
            ASSERT_EQ(whole.cellState(IntPair(int(x), int(y))), stepped.cellState(IntPair(int(x), int(y))))
                << "trial " << trial << " cell " << x << "," << y;
}

} // namespace

TEST(PathSearch, StraightRouteAndStepCount)
{
    SimpleMap m = openMap(10, 10, 4);
    PathSearch s;
    s.setMap(&m);
    s.addPassable(4);
    s.setStart(IntPair(0, 0));
    s.setGoal(IntPair(3, 0));
    EXPECT_FALSE(s.step());
    EXPECT_FALSE(s.step());
    EXPECT_FALSE(s.step());
    EXPECT_TRUE(s.step());
    ASSERT_TRUE(s.isFound());
    EXPECT_EQ(steps(s.foundPath()),
              (std::vector<Coord>{Coord(0, 0, 0), Coord(1, 0, 0), Coord(2, 0, 0), Coord(3, 0, 0)}));
}

TEST(PathSearch, EdgeCases)
{
    SimpleMap m = openMap(10, 10, 4);
    {    // start at the goal
        PathSearch s;
        s.setMap(&m);
        s.addPassable(4);
        s.setStart(IntPair(5, 5));
        s.setGoal(IntPair(5, 5));
        EXPECT_TRUE(s.step());
        EXPECT_EQ(steps(s.foundPath()), std::vector<Coord>{Coord(5, 5, 0)});
    }
    {    // impassable goal: run gives up without a step
        m.set(7, 7, 0, 9);
        PathSearch s;
        s.setMap(&m);
        s.addPassable(4);
        s.setStart(IntPair(0, 0));
        s.setGoal(IntPair(7, 7));
        EXPECT_FALSE(s.run());
        EXPECT_EQ(s.steps(), 0u);
    }
    {    // a limit of one expands the start, then reports exhaustion
        PathSearch s;
        s.setStepLimit(1);
        s.setMap(&m);
        s.addPassable(4);
        s.setStart(IntPair(0, 0));
        s.setGoal(IntPair(5, 0));
        EXPECT_FALSE(s.step());
        EXPECT_TRUE(s.step());
        EXPECT_TRUE(s.isExhausted());
        EXPECT_FALSE(s.isFound());
    }
    {    // unset start: done at once, nothing counted
        PathSearch s;
        s.setMap(&m);
        s.setGoal(IntPair(1, 1));
        EXPECT_TRUE(s.step());
        EXPECT_EQ(s.steps(), 0u);
    }
}

TEST(PathSearch, WithoutAMapNothingIsSearched)
{
    PathSearch s;
    s.addPassable(4);
    s.setStart(IntPair(0, 0));
    s.setGoal(IntPair(3, 0));
    EXPECT_TRUE(s.step());
    EXPECT_FALSE(s.run());
    EXPECT_FALSE(s.isFound());

    PathService service(nullptr);
    service.requestPath(Coord(0, 0, 0), Coord(3, 0, 0));
    for (int i = 0; i < 5; ++i) service.processRequests();
    EXPECT_EQ(service.cachedRoutes(), 0u);
    EXPECT_EQ(service.queuedRequests(), 1u);
    EXPECT_EQ(service.nextStepOrSearch(Coord(0, 0, 0), Coord(3, 0, 0), 400), Coord());
}

TEST(PathSearch, DiagonalBetweenBlockedCellsIsTaken)
{
    SimpleMap m = openMap(3, 3, 9);
    m.set(0, 0, 0, 4);
    m.set(1, 1, 0, 4);
    PathSearch s;
    s.setMap(&m);
    s.addPassable(4);
    s.setStart(IntPair(0, 0));
    s.setGoal(IntPair(1, 1));
    ASSERT_TRUE(s.run());
    EXPECT_EQ(steps(s.foundPath()), (std::vector<Coord>{Coord(0, 0, 0), Coord(1, 1, 0)}));
}

// The fast open list must expand in exactly the order of the plain one.
TEST(PathSearch, MatchesReferenceOnRandomMaps)
{
    Random rnd;
    rnd.seed(1234);
    int foundCount = 0, failedCount = 0;
    for (int trial = 0; trial < 120; ++trial) {
        unsigned w = 8 + rnd.randInt(40), h = 8 + rnd.randInt(40);
        SimpleMap m = openMap(w, h, 4);
        unsigned wallPercent = rnd.randInt(45);
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y)
                if (rnd.randInt(100) < wallPercent) m.set(int(x), int(y), 0, rnd.coinFlip() ? 9 : 7);
        IntPair from(int(rnd.randInt(w)), int(rnd.randInt(h)));
        IntPair to(int(rnd.randInt(w)), int(rnd.randInt(h)));
        unsigned limit = trial % 3 == 0 ? 50 + rnd.randInt(200) : 9000;

        PathSearch fast;
        fast.setStepLimit(limit);
        fast.setMap(&m);
        fast.addPassable(4);
        fast.addPassable(7);
        fast.setStart(from);
        fast.setGoal(to);

        ReferenceSearch ref;
        ref.map = &m;
        ref.passable = {4, 7};
        ref.limit = limit;
        ref.goal = IntPair(-1, -1);
        ref.insert(PathNode(from));
        ref.goal = to;

        for (int i = 0; i < 20000; ++i) {
            bool a = fast.step(), b = ref.step();
            ASSERT_EQ(a, b) << "trial " << trial << " step " << i;
            ASSERT_EQ(fast.isFound(), ref.found);
            // Both expand the same cell in every step: the first step where
            // they differ leaves the reference's cell open in the fast one.
            if (ref.expanded.x != -1 && !(ref.expanded == from)) {
                ASSERT_EQ(fast.cellState(ref.expanded), 3) << "trial " << trial << " step " << i;
            }
            if (a) break;
        }
        if (ref.found) {
            Path expect = ref.result;
            appendPathCell(expect, to.x, to.y);
            ASSERT_EQ(steps(fast.foundPath()), steps(expect)) << "trial " << trial;
            ++foundCount;
        } else {
            ++failedCount;
        }
    }
    // Both outcomes must have been exercised.
    EXPECT_GT(foundCount, 30);
    EXPECT_GT(failedCount, 5);
}

// A whole search at once (run) takes its own loop where it can: it must end
// exactly where stepping the same search does, when started fresh and when
// taken over after some steps, at the edges of small maps and within tight
// step limits.
TEST(PathSearch, RunEndsWhereSteppingDoes)
{
    Random rnd;
    rnd.seed(4321);
    int foundCount = 0, failedCount = 0;
    for (int trial = 0; trial < 90; ++trial) {
        const unsigned w = 3 + rnd.randInt(40), h = 3 + rnd.randInt(40);
        SimpleMap m = openMap(w, h, 4);
        const unsigned wallPercent = rnd.randInt(45);
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y)
                if (rnd.randInt(100) < wallPercent) m.set(int(x), int(y), 0, 9);
        auto cell = [&] { return randomCell(rnd, w, h); };
        const IntPair from = cell();
        const IntPair to = cell();
        m.set(to.x, to.y, 0, 4);
        const unsigned limit = trial % 3 == 0 ? 5 + rnd.randInt(100) : 9000;
        const unsigned stepsFirst = trial % 2 == 0 ? 0 : 1 + rnd.randInt(20);
        PathSearch whole, stepped;
        startSearch(whole, m, from, to, limit);
        startSearch(stepped, m, from, to, limit);
        bool ended = false;
        for (unsigned i = 0; i < stepsFirst && !ended; ++i) ended = whole.step();
        const bool found = ended ? whole.isFound() : whole.run();
        while (!stepped.step()) {
        }
        ASSERT_EQ(found, stepped.isFound()) << "trial " << trial;
        if (found) {
            ASSERT_EQ(steps(whole.foundPath()), steps(stepped.foundPath())) << "trial " << trial;
        }
        expectSameEnd(whole, stepped, w, h, trial);
        if (HasFatalFailure()) return;
        (found ? foundCount : failedCount)++;
    }
    // Both ends are met several times (the maps of this seed give 5
    // searches that fail).
    EXPECT_GT(foundCount, 20);
    EXPECT_GT(failedCount, 3);
}

// A goal moved between steps leaves the totals of the nodes made before as
// they were (so a new route to one of them is judged against its old
// estimate), and a passable kind past the small kinds takes the general
// reading of the map: both still expand as the reference does.
TEST(PathSearch, MovedGoalAndLargeKindsMatchTheReference)
{
    Random rnd;
    rnd.seed(4321);
    int moved = 0;
    for (int trial = 0; trial < 80; ++trial) {
        const unsigned w = 10 + rnd.randInt(30), h = 10 + rnd.randInt(30);
        const bool largeKind = trial % 2 == 1;
        SimpleMap m = openMap(w, h, 4);
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y) {
                const unsigned r = rnd.randInt(100);
                if (r < 25) m.set(int(x), int(y), 0, 9);
                else if (largeKind && r < 45) m.set(int(x), int(y), 0, 5000);
            }
        auto cell = [&] { return randomCell(rnd, w, h); };
        const IntPair from = cell();
        const IntPair to = cell();
        const IntPair later = cell();
        const int moveAt = 5 + int(rnd.randInt(40));

        PathSearch fast;
        fast.setMap(&m);
        fast.addPassable(4);
        if (largeKind) fast.addPassable(5000);
        fast.setStart(from);
        fast.setGoal(to);
        ReferenceSearch ref;
        ref.map = &m;
        ref.passable = {4};
        if (largeKind) ref.passable.insert(5000);
        ref.goal = IntPair(-1, -1);
        ref.insert(PathNode(from));
        ref.goal = to;

        for (int i = 0; i < 20000; ++i) {
            if (i == moveAt && !ref.found) {
                fast.setGoal(later);
                ref.goal = later;
                ++moved;
            }
            const bool a = fast.step(), b = ref.step();
            ASSERT_EQ(a, b) << "trial " << trial << " step " << i;
            if (ref.expanded.x != -1 && !(ref.expanded == from)) {
                ASSERT_EQ(fast.cellState(ref.expanded), 3) << "trial " << trial << " step " << i;
            }
            if (a) break;
        }
        ASSERT_EQ(fast.isFound(), ref.found) << "trial " << trial;
        if (ref.found) {
            Path expect = ref.result;
            appendPathCell(expect, fast.goalCell().x, fast.goalCell().y);
            ASSERT_EQ(steps(fast.foundPath()), steps(expect)) << "trial " << trial;
        }
    }
    EXPECT_GT(moved, 30) << moved;
}

TEST(PathOps, FreeOperations)
{
    Path p;
    appendPathCell(p, 1, 2);
    appendPathStep(p, Coord(2, 3, 4));
    unsigned i = 99;
    EXPECT_TRUE(findPathStep(p, Coord(2, 3, 4), i));
    EXPECT_EQ(i, 1u);
    EXPECT_FALSE(findPathStep(p, Coord(2, 3, 0), i));
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(pathDirectionBetween(p, 0, 1), 9);
    EXPECT_EQ(pathDirectionBetween(p, 0, 2), 0);
    Path q, empty;
    appendPathSteps(q, p);
    EXPECT_EQ(q.steps, p.steps);
    EXPECT_EQ(p.cursor, 0u);
    appendPathSteps(q, empty);
    EXPECT_EQ(q.steps.back(), Coord());
}

namespace {
struct ServiceFixture : ::testing::Test {
    SimpleMap m = openMap(30, 30, 4);
    PathService service{&m};
};
} // namespace

TEST_F(ServiceFixture, CachedRouteServesEveryCellOnIt)
{
    Path* p = service.searchNow(Coord(0, 0, 0), Coord(5, 0, 0), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(service.nextStep(Coord(2, 0, 0), Coord(5, 0, 0)), Coord(1, 0, 0));
    EXPECT_EQ(service.nextStep(Coord(2, 1, 0), Coord(5, 0, 0)), Coord());
    // At the destination the walker stays rather than turning back.
    EXPECT_EQ(service.nextStep(Coord(5, 0, 0), Coord(5, 0, 0)), Coord());
    // Other levels get no step.
    EXPECT_EQ(service.nextStepOrSearch(Coord(1, 1, 3), Coord(4, 4, 3), 400), Coord());
    EXPECT_EQ(service.searchNow(Coord(0, 0, 0), Coord(4, 4, 1), 0), nullptr);
}

TEST_F(ServiceFixture, ImmediateSearchCachesItsRouteOrGivesUpAtItsBudget)
{
    // Too small a budget finds nothing and caches nothing.
    EXPECT_EQ(service.nextStepOrSearch(Coord(0, 0, 0), Coord(20, 5, 0), 3), Coord());
    EXPECT_EQ(service.cachedRoutes(), 0u);
    // A route found at once is cached and serves the walk from then on.
    EXPECT_EQ(service.nextStepOrSearch(Coord(0, 0, 0), Coord(20, 5, 0), 400), Coord(1, 1, 0));
    EXPECT_EQ(service.cachedRoutes(), 1u);
    const Path& route = service.routes().back();
    EXPECT_EQ(route.steps.front(), Coord(0, 0, 0));
    EXPECT_EQ(route.last(), Coord(20, 5, 0));
    const Coord at = route.steps[3];
    Coord step = route.steps[4];
    step -= at;
    EXPECT_EQ(service.nextStepOrSearch(at, Coord(20, 5, 0), 400), step);
    EXPECT_EQ(service.cachedRoutes(), 1u);
}

TEST_F(ServiceFixture, QueueDeduplicatesAndWorksOffOneStepPerFrame)
{
    service.requestPath(Coord(0, 0, 0), Coord(3, 0, 0));
    service.requestPath(Coord(0, 0, 0), Coord(3, 0, 0));
    EXPECT_EQ(service.queuedRequests(), 1u);
    // One frame to start, four expansions, one frame to cache.
    for (int i = 0; i < 6; ++i) service.processRequests();
    EXPECT_EQ(service.cachedRoutes(), 1u);
    EXPECT_EQ(service.nextStep(Coord(0, 0, 0), Coord(3, 0, 0)), Coord(1, 0, 0));
    service.requestPath(Coord(1, 0, 0), Coord(3, 0, 0));
    EXPECT_EQ(service.queuedRequests(), 0u);
}

TEST_F(ServiceFixture, UnreachableRequestDoesNotBlockTheQueue)
{
    // Wall off a pocket around (20, 20).
    for (int x = 18; x <= 22; ++x)
        for (int y = 18; y <= 22; ++y)
            if (x == 18 || x == 22 || y == 18 || y == 22) m.set(x, y, 0, 9);
    service.requestPath(Coord(0, 0, 0), Coord(20, 20, 0));
    service.requestPath(Coord(0, 0, 0), Coord(2, 0, 0));
    for (int i = 0; i < 2000 && service.cachedRoutes() == 0; ++i) service.processRequests();
    EXPECT_EQ(service.cachedRoutes(), 1u);
    EXPECT_EQ(service.routes().back().last(), Coord(2, 0, 0));
}

TEST_F(ServiceFixture, CacheKeepsTheNewestHundred)
{
    for (int i = 0; i < 101; ++i) ASSERT_NE(service.searchNow(Coord(0, 0, 0), Coord(i % 29 + 1, i / 29, 0), 0), nullptr);
    EXPECT_EQ(service.cachedRoutes(), 100u);
    EXPECT_EQ(service.routes().front().last(), Coord(2, 0, 0));
}

namespace {

// The benchmark's map: 512 by 512, a quarter of the cells walls.
SimpleMap benchWallMap()
{
    SimpleMap m = openMap(512, 512, 4);
    Random r;
    r.seed(77);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y)
            if (r.randInt(4) == 0) m.set(x, y, 0, 3);
    return m;
}

// A query cell of the benchmark, y drawn before x: the order its routes
// were pinned in (two draws as one call's arguments would leave the order
// to the compiler).
IntPair benchQueryCell(Random& r)
{
    const int y = int(r.randInt(512));
    const int x = int(r.randInt(512));
    return IntPair(x, y);
}

struct RouteDigest {
    std::uint64_t hash = 1469598103934665603ull;
    void add(long long v)
    {
        hash ^= std::uint64_t(v);
        hash *= 1099511628211ull;
    }
    void add(const PathSearch& s)
    {
        add(s.isFound());
        add(s.steps());
        if (s.isFound())
            for (const Coord& c : s.foundPath().steps) {
                add(c.x);
                add(c.y);
            }
    }
};

} // namespace

// The routes the search finds are shared through the path service and decide
// where creatures walk: the benchmark's queries (its random pairs, and the
// search that spends all its expansions on a walled-in goal) must keep
// finding exactly these routes, expansion counts included.
TEST(PathSearch, BenchmarkQueriesKeepTheirRoutes)
{
    SimpleMap m = benchWallMap();
    Random r;
    r.seed(5);
    RouteDigest pairs;
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        const IntPair a = benchQueryCell(r);
        const IntPair b = benchQueryCell(r);
        PathSearch s;
        s.setMap(&m);
        s.addPassable(4);
        s.setStart(a);
        s.setGoal(b);
        found += s.run();
        pairs.add(s);
    }
    for (int x = 299; x <= 301; ++x)
        for (int y = 299; y <= 301; ++y)
            if (x != 300 || y != 300) m.set(x, y, 0, 3);
    m.set(300, 300, 0, 4);
    PathSearch walled;
    walled.setMap(&m);
    walled.addPassable(4);
    walled.setStart(IntPair(100, 100));
    walled.setGoal(IntPair(300, 300));
    EXPECT_FALSE(walled.run());
    RouteDigest exhausted;
    exhausted.add(walled);
    EXPECT_EQ(found, 198);
    EXPECT_EQ(pairs.hash, 0x47903f6f0d319eefull);
    EXPECT_EQ(walled.steps(), 9001u);
    EXPECT_EQ(exhausted.hash, 0x9a462a00c50d6710ull);
}

// Totals of very long routes lie past the search's flat tables: a route
// whose totals start just below that bound and climb past it at a detour,
// and one beyond it all along, expand as the reference does, step for step.
// Single lanes, so that the reference's copied routes stay cheap.
TEST(PathSearch, VeryLongRoutesMatchTheReference)
{
    struct Case {
        unsigned width, height;
        IntPair from, to;
        int wallColumn;  // a wall across the first row, passed through the second, or -1
    };
    const Case cases[] = {
        {6600, 2, IntPair(0, 0), IntPair(6553, 0), 3000},
        {7000, 1, IntPair(0, 0), IntPair(6999, 0), -1},
    };
    for (const Case& c : cases) {
        SimpleMap m = openMap(c.width, c.height, 4);
        if (c.wallColumn >= 0) {
            for (unsigned x = 0; x < c.width; ++x)
                if (std::abs(int(x) - c.wallColumn) > 1) m.set(int(x), 1, 0, 3);
            m.set(c.wallColumn, 0, 0, 3);
        }
        PathSearch fast;
        fast.setStepLimit(100000);
        fast.setMap(&m);
        fast.addPassable(4);
        fast.setStart(c.from);
        fast.setGoal(c.to);
        ReferenceSearch ref;
        ref.map = &m;
        ref.passable = {4};
        ref.limit = 100000;
        ref.goal = IntPair(-1, -1);
        ref.insert(PathNode(c.from));
        ref.goal = c.to;
        bool done = false;
        for (int i = 0; i < 100000 && !done; ++i) {
            bool a = fast.step(), b = ref.step();
            ASSERT_EQ(a, b) << c.width << " step " << i;
            done = a;
        }
        ASSERT_TRUE(ref.found) << c.width;
        ASSERT_TRUE(fast.isFound()) << c.width;
        Path expect = ref.result;
        appendPathCell(expect, c.to.x, c.to.y);
        EXPECT_EQ(steps(fast.foundPath()), steps(expect)) << c.width;
        EXPECT_EQ(fast.steps(), ref.count) << c.width;
    }
}

// The kinds of a neighbourhood are compared with the passable ones a few
// lanes at a time: walls whose kinds agree with a passable kind in their
// low bits stay walls, and passable sets of one kind, of several and of
// more than the lanes hold all expand as the reference does.
TEST(PathSearch, PassableSetsAndLookalikeWallsMatchTheReference)
{
    struct Case {
        std::vector<int> passable;
        std::vector<unsigned> walls;    // drawn on the map among passable cells
    };
    std::vector<int> many;
    for (int k = 4; k < 4 + 17; ++k) many.push_back(k * 3);
    const Case cases[] = {
        {{4}, {4u + 65536u, 0x80000004u, 0xffff0004u, 32767u, 3u}},
        {{4, 7, 10, 23, 58, 68, 69, 70, 71}, {58u + 65536u, 0x80000045u, 5u, 32768u}},
        {many, {12u + 65536u, 13u, 0xffffffffu}},
    };
    Random rnd;
    rnd.seed(2468);
    for (const Case& c : cases)
        for (int trial = 0; trial < 12; ++trial) {
            const unsigned w = 12 + rnd.randInt(30), h = 12 + rnd.randInt(30);
            SimpleMap m = openMap(w, h, unsigned(c.passable[0]));
            for (unsigned x = 0; x < w; ++x)
                for (unsigned y = 0; y < h; ++y) {
                    const unsigned r = rnd.randInt(100);
                    if (r < 30) m.set(int(x), int(y), 0, c.walls[rnd.randInt(unsigned(c.walls.size()))]);
                    else m.set(int(x), int(y), 0, unsigned(c.passable[rnd.randInt(unsigned(c.passable.size()))]));
                }
            const IntPair from(int(rnd.randInt(w)), int(rnd.randInt(h)));
            const IntPair to(int(rnd.randInt(w)), int(rnd.randInt(h)));
            PathSearch fast;
            fast.setMap(&m);
            ReferenceSearch ref;
            ref.map = &m;
            for (int k : c.passable) {
                fast.addPassable(k);
                ref.passable.insert(k);
            }
            fast.setStart(from);
            fast.setGoal(to);
            ref.goal = IntPair(-1, -1);
            ref.insert(PathNode(from));
            ref.goal = to;
            for (int i = 0; i < 20000; ++i) {
                const bool a = fast.step(), b = ref.step();
                ASSERT_EQ(a, b) << c.passable.size() << " kinds, trial " << trial << " step " << i;
                if (ref.expanded.x != -1 && !(ref.expanded == from)) {
                    ASSERT_EQ(fast.cellState(ref.expanded), 3) << c.passable.size() << " kinds, trial " << trial;
                }
                if (a) break;
            }
            ASSERT_EQ(fast.isFound(), ref.found) << c.passable.size() << " kinds, trial " << trial;
            if (ref.found) {
                Path expect = ref.result;
                appendPathCell(expect, to.x, to.y);
                ASSERT_EQ(steps(fast.foundPath()), steps(expect)) << c.passable.size() << " kinds, trial " << trial;
            }
        }
}

// Wide open stretches with scattered walls, around a goal walled in so that
// the search spends its budget: routes found again at a lower cost leave
// long stretches of nodes whose totals fell behind the open list's head,
// more than its front holds, ties among them, and such nodes falling
// again or taken over by new ones while they wait there. Stepped and run
// whole, the search expands as the reference does.
TEST(PathSearch, LongStretchesOfFallenTotalsMatchTheReference)
{
    Random rnd;
    rnd.seed(97531);
    for (int trial = 0; trial < 150; ++trial) {
        const unsigned w = 60 + rnd.randInt(60), h = 60 + rnd.randInt(60);
        SimpleMap m = openMap(w, h, 4);
        const unsigned wallPercent = 20 + rnd.randInt(10);
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y)
                if (rnd.randInt(100) < wallPercent) m.set(int(x), int(y), 0, 9);
        const IntPair from = randomCell(rnd, w - 4, h - 4);
        const IntPair to(int(w) - 3, int(h) - 3);
        for (int x = to.x - 1; x <= to.x + 1; ++x)
            for (int y = to.y - 1; y <= to.y + 1; ++y) m.set(x, y, 0, 9);
        m.set(to.x, to.y, 0, 4);
        m.set(from.x, from.y, 0, 4);
        const unsigned limit = 3000;
        PathSearch stepped, whole;
        startSearch(stepped, m, from, to, limit);
        startSearch(whole, m, from, to, limit);
        ReferenceSearch ref;
        ref.map = &m;
        ref.passable = {4};
        ref.limit = limit;
        ref.goal = IntPair(-1, -1);
        ref.insert(PathNode(from));
        ref.goal = to;
        for (int i = 0; i < 5000; ++i) {
            const bool a = stepped.step(), b = ref.step();
            ASSERT_EQ(a, b) << "trial " << trial << " step " << i;
            if (ref.expanded.x != -1 && !(ref.expanded == from)) {
                ASSERT_EQ(stepped.cellState(ref.expanded), 3) << "trial " << trial << " step " << i;
            }
            if (a) break;
        }
        EXPECT_FALSE(whole.run()) << "trial " << trial;
        expectSameEnd(whole, stepped, w, h, trial);
        if (HasFatalFailure()) return;
    }
}
