// Draws per second of the generator behind every world build.
#include "core/Random.h"

#include <benchmark/benchmark.h>
#include <vector>

// Each benchmark seeds its own generator identically outside the timed loop, so runs repeat the
// same sequence, and reports a rate per word, bounded integer or shuffled element.
static void BM_RandomWord(benchmark::State& state)
{
    Random r;
    r.seed(5489);
    for (auto _ : state) benchmark::DoNotOptimize(r.word());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomWord);

static void BM_RandomRandInt(benchmark::State& state)
{
    Random r;
    r.seed(5489);
    const unsigned n = unsigned(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(r.randInt(n));
    // Counts results, not words drawn: for 5, with three in eight rejected, a result costs 8/5 =
    // 1.6 words on average.
    state.SetItemsProcessed(state.iterations());
}
// 5 rejects three in eight words; 512 never rejects.
BENCHMARK(BM_RandomRandInt)->Arg(5)->Arg(100)->Arg(512);

static void BM_RandomShuffle(benchmark::State& state)
{
    Random r;
    r.seed(5489);
    std::vector<int> v(size_t(state.range(0)));
    for (size_t i = 0; i < v.size(); ++i) v[i] = int(i);
    for (auto _ : state) {
        // Shuffles the order the last pass left, so no refill is timed.
        r.shuffle(v);
        benchmark::ClobberMemory();
    }
    // Counts elements, 64 a pass, not shuffles.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RandomShuffle)->Arg(64);
