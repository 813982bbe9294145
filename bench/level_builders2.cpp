// The second half of the level builders, each on its usual map size, with a
// new seed for every run so that retry paths are timed in their share.
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "map/SimpleMap.h"
#include "sites/levels/BuilderTable.h"

namespace {

void runBuilder(benchmark::State& state, const BuilderEntry& entry)
{
    SimpleMap map;
    map.resize(entry.width, entry.height);
    Random rng;
    unsigned seed = 1;
    for (auto _ : state) {
        rng.seed(seed++);
        benchmark::DoNotOptimize(entry.build(map, rng));
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    static const std::vector<BuilderEntry> builders = secondHalfBuilders();
    for (const BuilderEntry& e : builders)
        benchmark::RegisterBenchmark(e.name, [&e](benchmark::State& s) { runBuilder(s, e); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
