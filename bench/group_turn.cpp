// One group pass over a full table: 268 settlements, dens and ingredient
// spots earning and recruiting across a 512 by 512 overland, and 17 armies
// marching on far targets along paths the path service has found, then the
// folding back of the world's things. The table is set back to its first
// state before each pass, outside the timing, so every pass does the same
// work.
#include "BenchWorld.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/PathService.h"
#include "map/TileTypes.h"
#include "story/GroupTurn.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void buildSession(Game& game)
{
    setTypeImageLoader(&benchImageLoader);
    buildTypeTable();
    initTileTypes();
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    overland.resize(512, 512);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) overland.set(x, y, 0, 4);
    Thing* hero = game.things()->create(2, 1);
    hero->setSide(1);
    hero->setPosition(256, 256, 0);
    game.setPlayer(hero);
    game.setTurn(5000);
    game.setState(SessionState::Playing);
    game.groups()->reset(&game);
    game.setGroupRules(&storyGroupRules());
    *game.pathService() = PathService(game.worldMap());

    Random rng;
    rng.seed(12);
    constexpr int kinds[] = {groupStronghold, groupDen, groupIngredientSpot};
    for (int id = 1; id <= 268; ++id) {
        Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
        g.id = id;
        // Out of the hero's reach: the pass is the groups' own work.
        do g.position = Coord(int(rng.randInt(512)), int(rng.randInt(512)), 0);
        while (g.position.distance(hero->position()) < 60.0f);
        g.faction = 2 + int(rng.randInt(6));
        g.kind = kinds[id % 3];
        g.wealth = 5000;
        for (int i = 0; i < 6; ++i) g.addMember(13 + i % 4, 3, 0, 15);
        for (int i = 0; i < 4; ++i) g.addOffer(13 + i, 400, 3, 0, 15);
        game.addGroup(g);
    }
    for (int id = 269; id <= 285; ++id) {
        Group a(0, 0, 0, 0, 5, 25.0f, 30.0f);
        a.id = id;
        a.kind = groupArmyEveryTurn;
        a.faction = 3 + id % 4;
        a.position = Coord(10 + 29 * (id - 269), 20, 0);
        a.wealth = 20000;
        for (int i = 0; i < 12; ++i) a.addMember(124, 8, 0, 15);
        for (int i = 0; i < 3; ++i) a.addOffer(124, 600, 8, 0, 15);
        // A far target, and the path to it already found.
        const int target = 1 + (id * 37) % 268;
        a.targetId = target;
        a.destination = a.position;
        game.addGroup(a);
        game.pathService()->requestPath(a.position, game.groups()->byId(target)->position);
    }
    for (int i = 0; i < 20000000 && game.pathService()->queuedRequests() > 0; ++i) game.pathService()->processRequests();
    for (int i = 0; i < 200000; ++i) game.pathService()->processRequests();
}

} // namespace

static void BM_GroupPass(benchmark::State& state)
{
    Game game;
    buildSession(game);
    const GroupTable start = *game.groups();
    Random rng;
    rng.seed(3);
    int marched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *game.groups() = start;
        game.groups()->bind(&game);
        state.ResumeTiming();
        game.groupRules()->runTurns(game, rng);
        for (const auto& t : game.things()->list())
            if (t && !t->isRemoved()) {
                FoldHint hint;
                game.groupRules()->returnToGroup(game, *t, game.player()->position(), hint);
            }
    }
    for (int id = 269; id <= 285; ++id)
        if (game.groups()->byId(id)->position != start.byId(id)->position) ++marched;
    state.counters["armies_marched"] = marched;
    state.counters["routes"] = game.pathService()->cachedRoutes();
}
BENCHMARK(BM_GroupPass)->Unit(benchmark::kMicrosecond);

// A hero action and the world's turn after it with the story's group rules
// installed, so that every pass offers the world's things to the fold-back
// rule. The world holds N things: 200 awake creatures near the hero, and
// sleeping ones that stay in the world: members of overland groups whose
// despawn radius covers the hero, members of dungeon groups on the other
// levels that the hero has only just left, and items lying near the hero,
// long idle. The same world without group rules gives the cost of the rest
// of the turn.
namespace {

constexpr int wanderers[] = {61, 63, 73, 96, 124, 125, 141};
constexpr int wares[] = {290, 301, 323, 335, 409, 440};

void buildFoldWorld(Game& game, int count)
{
    buildPlainLevels(game);
    game.setTurn(1000);
    game.setState(SessionState::Playing);
    game.groups()->reset(&game);
    // Overland groups 1..100 keep their creatures near the hero; groups
    // 101..256 are bound to levels 1..156 and were in reach a moment ago.
    for (int id = 1; id <= 256; ++id) {
        Group g(0, 0, 0, 0, 5, 10.0f, 500.0f);
        g.id = id;
        g.faction = 3;
        g.kind = groupPassive;
        if (id <= 100) {
            g.position = Coord(id, 5, 0);
        } else {
            g.levelId = id - 100;
            g.position = Coord(50, 50, g.levelId);
            g.lastSpawnTurn = 3000000000u;
        }
        game.addGroup(g);
    }
    Random rng;
    rng.seed(77);
    for (int i = 0; i < count; ++i) {
        const int share = i % 10;
        const bool item = share >= 8;
        Thing* t = game.things()->create(item ? wares[rng.randInt(6)] : wanderers[rng.randInt(7)], 1 + rng.randInt(10));
        if (!t) continue;
        t->inventory()->clear();
        if (item) {
            t->setPosition(30 + int(rng.randInt(40)), 30 + int(rng.randInt(40)), 0);
            t->setIdleTurns(500);
            continue;
        }
        t->setSide(3);
        if (i < 2000 && share == 0 && i / 10 < 200) {
            t->setPosition(30 + int(rng.randInt(40)), 30 + int(rng.randInt(40)), 0);
            t->setGroupIndex(1 + rng.randInt(100));
            continue;
        }
        t->setAwake(0);
        t->actionTimer()->setCountdown(1 + rng.randInt(t->actionTimer()->baseDelay()));
        if (share < 4) {
            t->setPosition(int(rng.randInt(100)), int(rng.randInt(100)), 0);
            t->setGroupIndex(1 + rng.randInt(100));
        } else {
            const int level = 1 + int(rng.randInt(156));
            t->setPosition(int(rng.randInt(100)), int(rng.randInt(100)), level);
            t->setGroupIndex(std::uint32_t(100 + level));
        }
    }
}

void foldLoop(benchmark::State& state, bool groups, bool walk)
{
    Game game;
    buildFoldWorld(game, int(state.range(0)));
    if (groups) game.setGroupRules(&storyGroupRules());
    int step = 0;
    for (auto _ : state) {
        if (game.state() != SessionState::Playing) {
            game.player()->vitality()->refill();
            game.setState(SessionState::Playing);
        }
        // Ten steps east, ten back west.
        const ActionCode code = !walk ? actionWait : (step++ / 10) % 2 == 0 ? actionStepEast : actionStepWest;
        game.perform(code, nullptr, Coord());
    }
    state.counters["things"] = double(game.things()->size());
}

void heroWaitGroups(benchmark::State& state)
{
    foldLoop(state, true, false);
}

void heroWalkGroups(benchmark::State& state)
{
    foldLoop(state, true, true);
}

void heroWaitNoGroups(benchmark::State& state)
{
    foldLoop(state, false, false);
}

} // namespace

BENCHMARK(heroWaitGroups)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWalkGroups)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroWaitNoGroups)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
