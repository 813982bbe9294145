// A* over the overland-sized map, sight over one view, and the path service.
// The game's search runs beside a plain binary-heap A* with the same costs,
// estimate and neighbour order on the same queries, as a yardstick.
#include "core/Random.h"
#include "map/LineOfSight.h"
#include "map/PathSearch.h"
#include "map/PathService.h"
#include "map/SimpleMap.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace {
// 512x512 with walls on `walls` in `outOf` cells, drawn cell by cell.
SimpleMap makeWallMap(unsigned walls, unsigned outOf)
{
    SimpleMap s;
    s.resize(512, 512);
    s.fill(4);
    Random r;
    r.seed(77);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y)
            if (r.randInt(outOf) < walls) s.set(x, y, 0, 3);
    return s;
}

// A quarter of the cells walls.
const SimpleMap& wallMap()
{
    static SimpleMap m = makeWallMap(1, 4);
    return m;
}

PathSearch makeSearch(const SimpleMap& m, IntPair from, IntPair to)
{
    PathSearch s;
    s.setMap(const_cast<SimpleMap*>(&m));
    s.addPassable(4);
    s.setStart(from);
    s.setGoal(to);
    return s;
}

// The yardstick: a binary heap of (total, cell) with stale entries skipped,
// costs and closed flags in flat per-cell arrays made for each query. Its
// tie-break differs, so its routes and expansion order do too.
bool plainHeapSearch(const SimpleMap& m, IntPair from, IntPair to, unsigned limit = 9000, unsigned* expandedOut = nullptr)
{
    const int w = int(m.width()), h = int(m.height());
    auto index = [w](int x, int y) { return unsigned(y * w + x); };
    auto estimate = [to](int x, int y) { return 10u * unsigned(std::abs(to.x - x) + std::abs(to.y - y)); };
    if (m.get(to.x, to.y, 0) != 4) return false;
    std::vector<unsigned> cost(size_t(w) * size_t(h), UINT_MAX);
    std::vector<unsigned char> closed(size_t(w) * size_t(h), 0);
    using Item = std::pair<unsigned, unsigned>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    cost[index(from.x, from.y)] = 0;
    open.push({estimate(from.x, from.y), index(from.x, from.y)});
    for (unsigned expanded = 0; !open.empty() && expanded < limit;) {
        unsigned cell = open.top().second;
        open.pop();
        if (closed[cell]) continue;
        closed[cell] = 1;
        ++expanded;
        if (expandedOut) *expandedOut = expanded;
        int x = int(cell) % w, y = int(cell) / w;
        if (x == to.x && y == to.y) return true;
        for (unsigned i = 0; i < 9; ++i) {
            if (i == 4) continue;
            int nx = x + neighbourSteps[i].x, ny = y + neighbourSteps[i].y;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || m.get(nx, ny, 0) != 4) continue;
            unsigned next = index(nx, ny), c = cost[cell] + neighbourCosts[i];
            if (closed[next] || c >= cost[next]) continue;
            cost[next] = c;
            open.push({c + estimate(nx, ny), next});
        }
    }
    return false;
}

SimpleMap exhaustingMap(const SimpleMap& walls)
{
    SimpleMap m = walls;
    for (int x = 299; x <= 301; ++x)
        for (int y = 299; y <= 301; ++y)
            if (x != 300 || y != 300) m.set(x, y, 0, 3);
    m.set(300, 300, 0, 4);
    return m;
}
// A query cell, y drawn before x, as the search tests pin the same queries
// (two draws as one call's arguments would leave the order to the compiler).
IntPair queryCell(Random& r)
{
    const int y = int(r.randInt(512));
    const int x = int(r.randInt(512));
    return IntPair(x, y);
}

} // namespace

static void BM_AStarRandomPairs(benchmark::State& state)
{
    const SimpleMap& m = wallMap();
    Random r;
    r.seed(5);
    double steps = 0;
    for (auto _ : state) {
        const IntPair a = queryCell(r);
        const IntPair b = queryCell(r);
        PathSearch s = makeSearch(m, a, b);
        benchmark::DoNotOptimize(s.run());
        steps += s.steps();
    }
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AStarRandomPairs)->Unit(benchmark::kMicrosecond);

static void BM_PlainHeapRandomPairs(benchmark::State& state)
{
    const SimpleMap& m = wallMap();
    Random r;
    r.seed(5);
    for (auto _ : state) {
        const IntPair a = queryCell(r);
        const IntPair b = queryCell(r);
        benchmark::DoNotOptimize(plainHeapSearch(m, a, b));
    }
}
BENCHMARK(BM_PlainHeapRandomPairs)->Unit(benchmark::kMicrosecond);

// The goal is walled in: the search spends all of its 9000 expansions (and
// the step that finds the limit), on a quarter and on two fifths of walls.
// Each first checks that it does: a start shut in a small pocket would
// empty the list early and time something else.
const IntPair exhaustedFrom(100, 100), exhaustedTo(300, 300);

static void BM_AStarExhausted(benchmark::State& state, unsigned walls, unsigned outOf)
{
    const SimpleMap m = exhaustingMap(makeWallMap(walls, outOf));
    {
        PathSearch s = makeSearch(m, exhaustedFrom, exhaustedTo);
        if (s.run() || s.steps() != 9001 || s.isOpenEmpty()) {
            state.SkipWithError("the search does not spend its whole budget");
            return;
        }
    }
    for (auto _ : state) {
        PathSearch s = makeSearch(m, exhaustedFrom, exhaustedTo);
        benchmark::DoNotOptimize(s.run());
    }
}
BENCHMARK_CAPTURE(BM_AStarExhausted, walls25, 1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AStarExhausted, walls40, 2, 5)->Unit(benchmark::kMicrosecond);

static void BM_PlainHeapExhausted(benchmark::State& state, unsigned walls, unsigned outOf)
{
    const SimpleMap m = exhaustingMap(makeWallMap(walls, outOf));
    unsigned expanded = 0;
    if (plainHeapSearch(m, exhaustedFrom, exhaustedTo, 9000, &expanded) || expanded != 9000) {
        state.SkipWithError("the heap search does not spend its whole budget");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(plainHeapSearch(m, exhaustedFrom, exhaustedTo));
}
BENCHMARK_CAPTURE(BM_PlainHeapExhausted, walls25, 1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainHeapExhausted, walls40, 2, 5)->Unit(benchmark::kMicrosecond);

static void BM_SightOverOneView(benchmark::State& state)
{
    const SimpleMap& m = wallMap();
    Coord hero(200, 200, 0);
    for (auto _ : state) {
        int seen = 0;
        for (int dx = -9; dx <= 9; ++dx)
            for (int dy = -8; dy <= 8; ++dy) seen += hasLineOfSight(m, hero, hero.add(dx, dy, 0), true);
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_SightOverOneView);

static void BM_PathServiceHundredRequests(benchmark::State& state)
{
    SimpleMap m = wallMap();
    for (auto _ : state) {
        PathService service(&m);
        Random r;
        r.seed(9);
        for (int i = 0; i < 100; ++i) {
            int x = 100 + int(r.randInt(200)), y = 100 + int(r.randInt(200));
            service.requestPath(Coord(x, y, 0), Coord(x + int(r.randInt(40)) - 20, y + int(r.randInt(40)) - 20, 0));
        }
        int frames = 0;
        while ((service.queuedRequests() > 0 || frames < 3) && frames < 2000000) {
            service.processRequests();
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_PathServiceHundredRequests)->Unit(benchmark::kMillisecond);
