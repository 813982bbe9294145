// One overland map from the start of its region plan to its stamped towns
// and hidden valley, as the start sequence builds it for a new game or a
// load. Seeds whose first attempt is accepted, so each run is one whole
// overland; then one first attempt of each of the seeds 1 to 40 (take the
// median of those), labelled when the attempt is not accepted. Last, the
// first overland of a fresh process, which is what a player waits for.
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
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

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return (v[(n - 1) / 2] + v[n / 2]) / 2;
}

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
    const FirstOverland r = timedOverland(seed);
    return write(fd, &r, sizeof r) == ssize_t(sizeof r) ? 0 : 1;
}

// A new process of this program (fork and exec, so that nothing of this
// one's heap, caches or tables is inherited) makes the overland of seed.
bool firstOverlandOfProcess(unsigned seed, FirstOverland& out)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string seedText = std::to_string(seed), fdText = std::to_string(fds[1]);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, const_cast<char*>(childOption), const_cast<char*>(seedText.c_str()),
                        const_cast<char*>(fdText.c_str()), nullptr};
        execv(self, argv);
        _exit(127);
    }
    close(fds[1]);
    const bool reported = child > 0 && read(fds[0], &out, sizeof out) == ssize_t(sizeof out);
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    std::vector<double> times, cpuTimes;
    unsigned seed = 0;
    for (auto _ : state) {
        FirstOverland r;
        seed = seed % firstOfProcessSeeds + 1;
        if (!firstOverlandOfProcess(seed, r)) {
            state.SkipWithError("the child process gave no report");
            return;
        }
        if (r.overlandsBefore != 0 || r.hash != expected[seed - 1]) {
            state.SkipWithError("the child's overland is not the first of its process, or not this seed's");
            return;
        }
        state.SetIterationTime(r.seconds);
        times.push_back(r.seconds);
        cpuTimes.push_back(r.cpuSeconds);
    }
    if (times.empty()) return;
    state.counters["median_ms"] = 1000 * median(times);
    state.counters["min_ms"] = 1000 * *std::min_element(times.begin(), times.end());
    state.counters["max_ms"] = 1000 * *std::max_element(times.begin(), times.end());
    state.counters["cpu_median_ms"] = 1000 * median(cpuTimes);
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
