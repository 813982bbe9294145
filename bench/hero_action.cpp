// One hero action (a wait) and the world's turn that follows, in a world of
// 5,000 things of which 200 move openly near the hero, and in one of 50,000.
// In heroWait and heroWaitSpread every thing is a creature (the others sneak
// on the other levels), so each acts whenever its timer fires. All start
// their timers together in heroWait and all wait as long as the hero, so
// every creature acts once in each wait (checked before the timing); in a
// world that has run a while the timers are spread over their delays
// (heroWaitSpread), and a pass meets only the creatures that are due.
// These waits come after the first one of their world, which schedules
// every thing (as the first step after a load or a new game does):
// heroWaitFirst times that first wait in the world of heroWaitSpread.
// heroWaitSleeping is the usual world: the 200 creatures near the hero, the
// rest items and fixtures lying still on the other levels, their timers
// spread over their delays; their firings change nothing but the timer.
// heroWaitFighting is that world with the creatures acting by the story's
// behaviour rules: wolves, bats, orcs, guards, snakes, ghosts, skeletons,
// cultists, mummies, goblins and armour of six sides, hostile to the hero
// and to each other, watching, chasing, striking, shooting, fleeing and
// calling for help (200 or 2,000 of them among the 5,000 things); the dead
// are replaced between the hero's actions, outside the timing.
#include "BenchWorld.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/TileTypes.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

enum class Others { sneaking, sneakingSpread, lyingStill };

constexpr int creatureTypes[] = {61, 63, 73, 96, 124, 125, 141};
// For heroWait, where every creature acts once in each wait: a sneaking
// creature is slowed (by 50), so the sneakers are of the types that wait 50
// and the awake ones of those that wait 100, as the hero does.
constexpr int quickTypes[] = {61, 63};
constexpr int steadyTypes[] = {73, 96, 124, 125, 141};

int creatureType(Random& rng, Others others, bool awake)
{
    if (others != Others::sneaking) return creatureTypes[rng.randInt(7)];
    if (awake) return steadyTypes[rng.randInt(std::uint32_t(std::size(steadyTypes)))];
    return quickTypes[rng.randInt(std::uint32_t(std::size(quickTypes)))];
}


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
        const int type = lying ? still[rng.randInt(std::uint32_t(still.size()))] : creatureType(rng, others, i < awake);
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

// How many creatures other than the hero act in a wait: each one that acts
// counts the time of its action.
int actedInWait(Game& game)
{
    std::vector<std::uint32_t> before;
    for (const auto& p : game.things()->list()) before.push_back(p->actionTime());
    game.perform(actionWait, nullptr, Coord());
    int acted = 0;
    std::size_t i = 0;
    for (const auto& p : game.things()->list()) {
        const Thing* t = p.get();
        if (i < before.size() && !t->isHero() && t->kind() == kindCreature && t->actionTime() != before[i]) ++acted;
        ++i;
    }
    return acted;
}

void waitLoop(benchmark::State& state, Others others)
{
    Game game;
    const int count = int(state.range(0));
    populate(game, count, 200, others);
    // A world that has run a while: its schedule is made before the timing.
    game.perform(actionWait, nullptr, Coord());
    if (others == Others::sneaking) {
        // Every creature is due in every wait.
        for (int i = 0; i < 2; ++i) {
            const int acted = actedInWait(game);
            if (acted != count) {
                state.SkipWithError("not every creature is due in each wait");
                return;
            }
        }
    }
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

// The first wait after the world was made or loaded, which schedules every
// thing: the world of heroWaitSpread made anew, outside the timing, for
// each wait.
void heroWaitFirst(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        populate(*game, int(state.range(0)), 200, Others::sneakingSpread);
        state.ResumeTiming();
        game->perform(actionWait, nullptr, Coord());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

// The fighters' types: each carries another list of rules.
constexpr int fighterTypes[] = {61, 71, 124, 182, 84, 189, 138, 107, 141, 87, 268, 81};

class Fighters {
public:
    Fighters(Game& game, int awake) : game_(game), awake_(awake)
    {
        // Spread so that each has about eight cells: the 200 round the hero,
        // the 2,000 over the whole level.
        side_ = std::min(100, int(std::lround(40.0 * std::sqrt(double(awake) / 200.0))));
        rng_.seed(78);
    }
    void add()
    {
        const int type = fighterTypes[rng_.randInt(std::uint32_t(std::size(fighterTypes)))];
        Thing* t = game_.things()->create(type, 1 + rng_.randInt(12));
        if (!t) return;
        const int from = 50 - side_ / 2;
        t->setPosition(from + int(rng_.randInt(std::uint32_t(side_))), from + int(rng_.randInt(std::uint32_t(side_))), 0);
        t->setSide(3 + rng_.randInt(6));
        t->actionTimer()->setCountdown(1 + rng_.randInt(t->actionTimer()->baseDelay()));
        ids_.push_back(t->id());
    }
    // The dead and the vanished replaced, so that the fight goes on alike.
    void topUp()
    {
        ids_.erase(std::remove_if(ids_.begin(), ids_.end(),
                                  [&](std::uint32_t id) {
                                      const Thing* t = game_.things()->findById(id);
                                      return !t || !t->isLive();
                                  }),
                   ids_.end());
        while (int(ids_.size()) < awake_) add();
    }

private:
    Game& game_;
    int awake_;
    int side_ = 40;
    Random rng_;
    std::vector<std::uint32_t> ids_;
};

void heroWaitFighting(benchmark::State& state)
{
    const int count = 5000;
    const int awake = int(state.range(0));
    Game game;
    // Seeded first: the hero draws his skills from it, and each run is the
    // same fight.
    globalRandom()->seed(79);
    buildPlainLevels(game);
    game.setState(SessionState::Playing);
    game.setBehaviourRules(&storyBehaviourRules());
    Random rng;
    rng.seed(77);
    const std::vector<int> still = stillTypes();
    for (int i = awake; i < count; ++i) {
        Thing* t = game.things()->create(still[rng.randInt(std::uint32_t(still.size()))], 1 + rng.randInt(10));
        if (!t) continue;
        t->setPosition(int(rng.randInt(100)), int(rng.randInt(100)), 1 + int(rng.randInt(156)));
        t->actionTimer()->setCountdown(1 + rng.randInt(t->actionTimer()->baseDelay()));
    }
    Fighters fighters(game, awake);
    fighters.topUp();
    std::int64_t deaths = 0;
    for (int i = 0; i < 20; ++i) game.perform(actionWait, nullptr, Coord());
    for (auto _ : state) {
        state.PauseTiming();
        if (game.state() != SessionState::Playing) {
            ++deaths;
            game.player()->vitality()->refill();
            game.setState(SessionState::Playing);
        }
        fighters.topUp();
        state.ResumeTiming();
        game.perform(actionWait, nullptr, Coord());
    }
    state.counters["things"] = double(game.things()->size());
    state.counters["heroDeaths"] = double(deaths);
}

} // namespace

BENCHMARK(heroWaitFighting)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWait)->Arg(5000)->Arg(50000)->Arg(200000)->Arg(500000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWaitSpread)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWaitFirst)->Arg(5000)->Arg(50000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(heroWaitSleeping)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);
