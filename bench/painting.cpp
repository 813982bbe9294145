// The painters the world generator leans on hardest: the blob fill with its
// retry loop, the region clean-up of a cave level and the scan that
// randomCellOfTile falls back to on a 512 x 512 overland map.
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "map/GenerateCheck.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "worldgen/SubdivisionFill.h"

static void BM_GenerateIsland(benchmark::State& state)
{
    map::ReallySimpleMap scratch;
    scratch.resize(unsigned(state.range(0)));
    Random gen;
    gen.seed(5489);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateUntilValid(subdivisionFiller(), scratch, gen, Coord(0, 0, 0),
                                                    Coord(int(scratch.width()), int(scratch.height()), 0), 4, 1));
    }
}
BENCHMARK(BM_GenerateIsland)->Arg(32)->Arg(64)->Arg(128);

static void BM_KeepMainRegionOfACave(benchmark::State& state)
{
    SimpleMap level;
    level.resize(128, 128);
    Random gen;
    gen.seed(7);
    for (auto _ : state) {
        state.PauseTiming();
        fillRandomFromList(level, gen, {3, 4, 4});
        state.ResumeTiming();
        keepMainRegion(level, 4, false);
        removeLonelyCellsOf(level, gen, 0);
    }
}
BENCHMARK(BM_KeepMainRegionOfACave);

static void BM_RandomCellOfAbsentTile(benchmark::State& state)
{
    SimpleMap world;
    world.resize(512, 512);
    world.fill(1);
    Random gen;
    gen.seed(11);
    for (auto _ : state) benchmark::DoNotOptimize(randomCellOfTile(world, gen, 4));
}
BENCHMARK(BM_RandomCellOfAbsentTile);
