// One world step over a populated world: 5,000 things spread over the 157
// levels (creatures with their kit, and items on the ground), and the id
// look-up over that container.
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

namespace {

ImageHandle countingLoader(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

// The creature and item types the world is made of.
constexpr int creatureTypes[] = {61, 63, 73, 96, 124, 125, 20, 141};
constexpr int itemTypes[] = {290, 301, 323, 335, 409, 440};

void populate(Game& game, int count)
{
    setTypeImageLoader(&countingLoader);
    buildTypeTable();
    Random rng;
    rng.seed(77);
    for (int i = 0; i < count; ++i) {
        const bool creature = i % 2 == 0;
        const int type = creature ? creatureTypes[rng.randInt(8)] : itemTypes[rng.randInt(6)];
        Thing* t = game.things()->create(type, 1 + rng.randInt(10));
        if (!t) continue;
        t->setPosition(int(rng.randInt(100)), int(rng.randInt(100)), int(rng.randInt(157)));
        t->setSide(creature ? 2 + rng.randInt(6) : 0);
    }
}

void worldStep(Game& game)
{
    ThingContainer* things = game.things();
    std::uint32_t dt = 5000;
    things->earliestCountdown(dt);
    things->advanceTime(dt);
    things->runTurns(dt);
}

} // namespace

static void BM_WorldStep(benchmark::State& state)
{
    Game game;
    populate(game, 5000);
    for (auto _ : state) worldStep(game);
    state.SetItemsProcessed(state.iterations() * std::int64_t(game.things()->size()));
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

static void BM_FindById(benchmark::State& state)
{
    Game game;
    populate(game, 5000);
    Random rng;
    rng.seed(3);
    const std::uint32_t top = game.things()->nextId();
    for (auto _ : state) benchmark::DoNotOptimize(game.things()->findById(2 + rng.randInt(top - 1)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindById);
