// Level maps on the hot path of world generation: every painter reads and
// writes through Mapbase, and the map block is written at every save.
#include <benchmark/benchmark.h>

#include "core/SaveStream.h"
#include "map/MetaMap2.h"

namespace {

void BM_SimpleMapSetThroughMapbase(benchmark::State& state)
{
    SimpleMap level;
    level.resize(512);
    // Hide the concrete type, so every call is a virtual one as in the painters.
    Mapbase* view = &level;
    benchmark::DoNotOptimize(view);
    Mapbase& map = *view;
    unsigned kind = 0;
    for (auto _ : state) {
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 512; ++y) map.set(x, y, 0, kind);
        ++kind;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_SimpleMapSetThroughMapbase);

void BM_SimpleMapGetThroughMapbase(benchmark::State& state)
{
    SimpleMap level;
    level.resize(512);
    level.fill(4);
    Mapbase* view = &level;
    benchmark::DoNotOptimize(view);
    const Mapbase& map = *view;
    for (auto _ : state) {
        unsigned sum = 0;
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 512; ++y) sum += map.get(x, y, 0) + map.getSecond(x, y, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_SimpleMapGetThroughMapbase);

MetaMap2 playedWorld()
{
    MetaMap2 world;
    SimpleMap overland;
    overland.resize(512);
    overland.fill(4);
    world.setLevelMap(overland, 0);
    SimpleMap cave;
    cave.resize(60);
    cave.fill(21);
    for (int z = 1; z < 60; ++z) world.setLevelMap(cave, z);
    world.startRecording();
    // An explored band and a few thousand writes of play.
    for (int i = 0; i < 200; ++i) world.revealDisc(Coord(i * 2 + 50, 100 + i % 40, 0), 9);
    for (int i = 0; i < 3000; ++i) world.set(i % 512, (i * 7) % 512, 0, 23);
    return world;
}

void BM_WorldBlockSave(benchmark::State& state)
{
    const MetaMap2 world = playedWorld();
    for (auto _ : state) {
        SaveWriter out("bench");
        world.save(out);
        benchmark::DoNotOptimize(out.text().size());
    }
}
BENCHMARK(BM_WorldBlockSave);

void BM_WorldBlockLoad(benchmark::State& state)
{
    const MetaMap2 world = playedWorld();
    SaveWriter out("bench");
    world.save(out);
    MetaMap2 fresh;
    SimpleMap overland;
    overland.resize(512);
    fresh.setLevelMap(overland, 0);
    SimpleMap cave;
    cave.resize(60);
    for (int z = 1; z < 60; ++z) fresh.setLevelMap(cave, z);
    SaveReader in;
    for (auto _ : state) {
        state.PauseTiming();
        MetaMap2 target = fresh;
        in.loadText(out.text());
        state.ResumeTiming();
        target.load(in);
        if (target.failed()) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_WorldBlockLoad);

}  // namespace
