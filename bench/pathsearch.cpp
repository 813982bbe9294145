// A* over the overland-sized map, sight over one view, and the path service.
#include "core/Random.h"
#include "map/LineOfSight.h"
#include "map/PathSearch.h"
#include "map/PathService.h"
#include "map/SimpleMap.h"

#include <benchmark/benchmark.h>

namespace {
const SimpleMap& wallMap()
{
    static SimpleMap m = [] {
        SimpleMap s;
        s.resize(512, 512);
        s.fill(4);
        Random r;
        r.seed(77);
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 512; ++y)
                if (r.randInt(4) == 0) s.set(x, y, 0, 3);
        return s;
    }();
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
} // namespace

static void BM_AStarRandomPairs(benchmark::State& state)
{
    const SimpleMap& m = wallMap();
    Random r;
    r.seed(5);
    for (auto _ : state) {
        IntPair a(int(r.randInt(512)), int(r.randInt(512)));
        IntPair b(int(r.randInt(512)), int(r.randInt(512)));
        PathSearch s = makeSearch(m, a, b);
        benchmark::DoNotOptimize(s.run());
    }
}
BENCHMARK(BM_AStarRandomPairs)->Unit(benchmark::kMicrosecond);

// The goal is walled in: the search spends all of its 9000 expansions.
static void BM_AStarExhausted(benchmark::State& state)
{
    SimpleMap m = wallMap();
    for (int x = 299; x <= 301; ++x)
        for (int y = 299; y <= 301; ++y)
            if (x != 300 || y != 300) m.set(x, y, 0, 3);
    m.set(300, 300, 0, 4);
    for (auto _ : state) {
        PathSearch s = makeSearch(m, IntPair(100, 100), IntPair(300, 300));
        benchmark::DoNotOptimize(s.run());
    }
}
BENCHMARK(BM_AStarExhausted)->Unit(benchmark::kMicrosecond);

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
