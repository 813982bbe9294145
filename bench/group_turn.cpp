// One group pass over a full table: 268 settlements, dens and ingredient
// spots earning and recruiting across a 512 by 512 overland, and 17 armies
// marching on far targets along paths the path service has found, then the
// folding back of the world's things. The table is set back to its first
// state before each pass, outside the timing, so every pass does the same
// work.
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

ImageHandle countingLoader(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

void buildSession(Game& game)
{
    setTypeImageLoader(&countingLoader);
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
            if (t && !t->isRemoved()) game.groupRules()->returnToGroup(game, *t, game.player()->position());
    }
    for (int id = 269; id <= 285; ++id)
        if (game.groups()->byId(id)->position != start.byId(id)->position) ++marched;
    state.counters["armies_marched"] = marched;
    state.counters["routes"] = game.pathService()->cachedRoutes();
}
BENCHMARK(BM_GroupPass)->Unit(benchmark::kMicrosecond);
