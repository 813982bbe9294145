// Generating the data runs in every clean build: the whole set, and its parts.
#include "Catalogue.h"
#include "Generate.h"
#include "Inventory.h"
#include "Sound.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace assetgen;

namespace {

// The process id in the name keeps benchmark runs going on at the same time out of each other's
// folder.
std::string scratch()
{
    return (std::filesystem::temp_directory_path() / ("assetgen_bench_" + std::to_string(::getpid()))).string();
}

void BM_WholeDataSet(benchmark::State& state)
{
    std::string out = scratch();
    // Every iteration writes to the same folder, so later ones meet the files of the first; the
    // removal comes after the timed loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(generateData(out, "", ""));
    std::filesystem::remove_all(out);
}
// Measured by wall clock, since the main thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_WholeDataSet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawAllPictures(benchmark::State& state)
{
    // The job list is built once, outside the timing.
    std::vector<ImageJob> jobs = imageJobs();
    for (auto _ : state)
        for (const auto& j : jobs)
            benchmark::DoNotOptimize(j.draw());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(jobs.size()));
}
BENCHMARK(BM_DrawAllPictures)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllSounds(benchmark::State& state)
{
    for (auto _ : state)
        for (int id = 0; id < kSoundCount; ++id)
            benchmark::DoNotOptimize(synthesiseSound(id));
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

} // namespace
