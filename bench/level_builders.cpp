// Every level builder on its usual map size and call, a new seed each
// iteration so the figure averages over the shapes drawn (retry paths in
// their share).
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "map/SimpleMap.h"
#include "levels/BuilderTable.h"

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
    for (const BuilderEntry& e : levelBuilders())
        benchmark::RegisterBenchmark(e.name, [&e](benchmark::State& state) { runBuilder(state, e); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
