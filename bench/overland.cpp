// One overland map from the start of its region plan to its stamped towns
// and hidden valley, as the start sequence builds it for a new game or a
// load. Seeds whose first attempt is accepted, so each run is one whole
// overland; then one first attempt of each of the seeds 1 to 40 (take the
// median of those), labelled when the attempt is not accepted. Last, the
// first overland of a fresh process, which is what a player waits for.
#include <benchmark/benchmark.h>

#include "ChildReport.h"

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// What a fresh process reports of its first overland.
struct FirstOverland {
    double seconds = 0;
    double cpuSeconds = 0;  // the process's own time: less of the machine's load
    std::uint64_t hash = 0;
    std::uint32_t accepted = 0;
    std::uint32_t overlandsBefore = 1;  // made in that process before the timed one
};

unsigned overlandsMade = 0;

// One attempt of seed on a fresh world, as the start sequence makes it.
FirstOverland timedOverland(unsigned seed)
{
    FirstOverland r;
    r.overlandsBefore = overlandsMade;
    Random gen;
    const double cpuBegin = processSeconds();
    const auto begin = std::chrono::steady_clock::now();
    MetaMap2 world;
    RegionGrid grid;
    gen.seed(seed);
    OverlandContext ctx;
    ctx.worldSeed = seed;
    r.accepted = generateWorld(grid, world, gen, ctx);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    r.cpuSeconds = processSeconds() - cpuBegin;
    ++overlandsMade;
    r.hash = levelHash(*world.levelMap(0));
    return r;
}

constexpr const char* childOption = "--first-overland-of-process";
constexpr unsigned firstOfProcessSeeds = 30;

// The child's side: the tile rules as the start sequence has them by then,
// one overland, its report down the pipe.
int firstOverlandChild(unsigned seed, int fd)
{
    prepareWorldGenerator();
    return sendReport(fd, timedOverland(seed));
}

// A new process of this program makes the overland of seed.
bool firstOverlandOfProcess(unsigned seed, FirstOverland& out)
{
    return reportOfChild({childOption, std::to_string(seed)}, out);
}

// The first overland of a fresh process for the seeds 1 to 30, one process
// each, timed in the child around the generator alone (not its start-up).
// Each child must have made no overland before and must make this process's
// overland of its seed. The time is the mean; median_ms is the figure, and
// cpu_median_ms the same in the child's processor time.
void overlandFirstOfProcess(benchmark::State& state)
{
    prepareWorldGenerator();
    std::vector<std::uint64_t> expected;
    for (unsigned seed = 1; seed <= firstOfProcessSeeds; ++seed) expected.push_back(timedOverland(seed).hash);
    unsigned seed = 0;
    timeFreshProcesses(state, [&](double& seconds, double& cpuSeconds) -> const char* {
        FirstOverland r;
        seed = seed % firstOfProcessSeeds + 1;
        if (!firstOverlandOfProcess(seed, r)) return "the child process gave no report";
        if (r.overlandsBefore != 0 || r.hash != expected[seed - 1])
            return "the child's overland is not the first of its process, or not this seed's";
        seconds = r.seconds;
        cpuSeconds = r.cpuSeconds;
        return nullptr;
    });
}

}  // namespace

BENCHMARK(overlandAttempt)->ArgName("seed")->DenseRange(1, 40)->Unit(benchmark::kMillisecond);
BENCHMARK(generateOverlandOnce)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(overlandFirstOfProcess)->UseManualTime()->Iterations(firstOfProcessSeeds)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], childOption) == 0)
        return firstOverlandChild(unsigned(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
