// One overland map from the start of its region plan to its stamped towns
// and hidden valley, as the start sequence builds it for a new game or a
// load. Seeds whose first attempt is accepted, so each run is one whole
// overland; then one first attempt of each of the seeds 1 to 40 (take the
// median of those), labelled when the attempt is not accepted.
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"

namespace {

void generateOverlandOnce(benchmark::State& state)
{
    prepareWorldGenerator();
    const unsigned seed = unsigned(state.range(0));
    bool ok = true;
    for (auto _ : state) {
        MetaMap2 world;
        RegionGrid grid;
        Random gen;
        gen.seed(seed);
        OverlandContext ctx;
        ctx.worldSeed = seed;
        ok = generateWorld(grid, world, gen, ctx) && ok;
        benchmark::DoNotOptimize(world.levelMap(0));
    }
    if (!ok) state.SkipWithError("the seed's first attempt failed");
    // Seconds per overland cell.
    state.counters["per_cell"] = benchmark::Counter(double(overlandSize) * overlandSize,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void overlandAttempt(benchmark::State& state)
{
    prepareWorldGenerator();
    const unsigned seed = unsigned(state.range(0));
    bool ok = true;
    for (auto _ : state) {
        MetaMap2 world;
        RegionGrid grid;
        Random gen;
        gen.seed(seed);
        OverlandContext ctx;
        ctx.worldSeed = seed;
        ok = generateWorld(grid, world, gen, ctx);
        benchmark::DoNotOptimize(world.levelMap(0));
    }
    if (!ok) state.SetLabel("not accepted");
}

}  // namespace

BENCHMARK(overlandAttempt)->ArgName("seed")->DenseRange(1, 40)->Unit(benchmark::kMillisecond);
BENCHMARK(generateOverlandOnce)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
