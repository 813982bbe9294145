// One hero action (a wait) and the world's turn that follows, in a world of
// 5,000 things of which 200 move openly near the hero, and in one of 50,000.
// In heroWait and heroWaitSpread every thing is a creature (the others sneak
// on the other levels), so each acts whenever its timer fires. All start
// their timers together in heroWait, so most of them come due in the same
// passes; in a world that has run a while the timers are spread over their
// delays (heroWaitSpread), and a pass meets only the creatures that are due.
// heroWaitSleeping is the usual world: the 200 creatures near the hero, the
// rest items and fixtures lying still on the other levels, their timers
// spread over their delays; their firings change nothing but the timer.
#include "BenchWorld.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/TileTypes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int creatureTypes[] = {61, 63, 73, 96, 124, 125, 141};

enum class Others { sneaking, sneakingSpread, lyingStill };

// Items and fixtures that have no rules to run.
std::vector<int> stillTypes()
{
    std::vector<int> ids;
    for (int id = 287; id < typeTableSize; ++id) {
        if (Thing::isQuietType(std::uint32_t(id)) && typeIcon(id) != 0 && !typeName(id).empty()) ids.push_back(id);
    }
    return ids;
}

void populate(Game& game, int count, int awake, Others others)
{
    buildPlainLevels(game);
    game.setState(SessionState::Playing);
    Random rng;
    rng.seed(77);
    const std::vector<int> still = stillTypes();
    for (int i = 0; i < count; ++i) {
        const bool lying = i >= awake && others == Others::lyingStill;
        const int type = lying ? still[rng.randInt(std::uint32_t(still.size()))] : creatureTypes[rng.randInt(7)];
        Thing* t = game.things()->create(type, 1 + rng.randInt(10));
        if (!t) continue;
        if (i < awake) {
            t->setPosition(30 + int(rng.randInt(40)), 30 + int(rng.randInt(40)), 0);
            t->setSide(2 + rng.randInt(6));
        } else {
            t->setPosition(int(rng.randInt(100)), int(rng.randInt(100)), 1 + int(rng.randInt(156)));
            if (!lying) {
                t->setSide(3);
                t->setAwake(0);
            }
        }
        if (others != Others::sneaking)
            t->actionTimer()->setCountdown(1 + rng.randInt(t->actionTimer()->baseDelay()));
    }
}

void waitLoop(benchmark::State& state, Others others)
{
    Game game;
    populate(game, int(state.range(0)), 200, others);
    // A world that has run a while: its schedule is made before the timing.
    if (others == Others::lyingStill) game.perform(actionWait, nullptr, Coord());
    for (auto _ : state) {
        if (game.state() != SessionState::Playing) {
            game.player()->vitality()->refill();
            game.setState(SessionState::Playing);
        }
        game.perform(actionWait, nullptr, Coord());
    }
    state.counters["things"] = double(game.things()->size());
}

void heroWait(benchmark::State& state)
{
    waitLoop(state, Others::sneaking);
}

void heroWaitSpread(benchmark::State& state)
{
    waitLoop(state, Others::sneakingSpread);
}

void heroWaitSleeping(benchmark::State& state)
{
    waitLoop(state, Others::lyingStill);
}

} // namespace

BENCHMARK(heroWait)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWaitSpread)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWaitSleeping)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);
