// One new game from its seed to the first turn of play: the whole start
// sequence, one step per call as the main loop runs it, with the builders
// the program has.
#include <benchmark/benchmark.h>

#include <string>

#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

namespace {

ImageHandle distinctImages(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

void newGameToPlay(benchmark::State& state)
{
    prepareWorldGenerator();
    setTypeImageLoader(&distinctImages);
    buildTypeTable();
    bool ok = true;
    for (auto _ : state) {
        Game game;
        game.setBuilders(&siteBuilders());
        installStory(game);
        game.setRequestedSeed(unsigned(state.range(0)));
        game.setRole(1);
        game.setDifficulty(4);
        game.setAvatar(523);
        ok = runStartToPlay(game) && ok;
        benchmark::DoNotOptimize(game.player());
    }
    if (!ok) state.SkipWithError("the start did not reach play");
}

}  // namespace

BENCHMARK(newGameToPlay)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
