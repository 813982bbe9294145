// Saving and loading a played world: seed 7 with the autoplay tool's beasts
// after 3000 random hero actions. The save as text, the save to disc (with
// its sync and rename), the whole load (the world rebuilt from the seed,
// then the file), and the last start step alone, which reads the file. Then
// the save to disc of the same world grown to 5,000 and 50,000 things, and
// the load of that grown world: whole, its last step, and beside them what
// they are measured against, a new game of the same seed and a bare read of
// the same file; and the end of a session of that grown world. Last, the
// first load of that file in a fresh process beside the first new game of
// one, which is what a player waits for.
#include <benchmark/benchmark.h>

#include "ChildReport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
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

void runStart(Game& game, const std::string& slot)
{
    game.setBuilders(&siteBuilders());
    installStory(game);
    runStartToPlay(game, slot);
}

// The choices of every game here: seed 7, the first role, the fourth
// difficulty and one avatar.
void chooseSeed7(Game& game)
{
    game.setRequestedSeed(7);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
}

void raiseHero(Game& game)
{
    if (game.player()->isDead()) game.player()->vitality()->refill();
    game.setState(SessionState::Playing);
}

// The played game, saved once as the autosave of a folder of its own.
struct PlayedWorld {
    std::string folder;
    Game game;

    PlayedWorld()
    {
        prepareWorldGenerator();
        setTypeImageLoader(&distinctImages);
        buildTypeTable();
        char name[] = "/tmp/velthorne-bench-XXXXXX";
        folder = mkdtemp(name) ? name : "";
        useSaveFolder(folder);
        globalRandom()->seed(7);
        chooseSeed7(game);
        runStart(game, "");
        static constexpr int beasts[] = {61, 63, 73, 96, 124, 125, 141};
        for (int i = 0; i < 400; ++i)
            if (Thing* t = game.spawnNear(beasts[i % 7], 1 + i % 8, game.player()->position(), 0, false))
                t->setSide(std::uint32_t(10 + i % 2 * 2));
        Random moves;
        moves.seed(7);
        // The beasts fight: a hero who falls is raised, as a file with a dead
        // hero would not load.
        for (int i = 0; i < 3000; ++i) {
            raiseHero(game);
            game.perform(stepAction(int(moves.randInt(stepActionCount))), nullptr, Coord());
        }
        raiseHero(game);
        game.save(true);
    }
    ~PlayedWorld()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

PlayedWorld& played()
{
    static PlayedWorld world;
    return world;
}

void saveAsText(benchmark::State& state)
{
    const Game& game = played().game;
    std::size_t bytes = 0;
    for (auto _ : state) {
        SaveWriter out("bench");
        game.writeSaveText(out);
        bytes = out.text().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    state.counters["things"] = double(game.things()->size());
}

void saveToDisc(benchmark::State& state)
{
    Game& game = played().game;
    bool ok = true;
    for (auto _ : state) ok = game.save(true) && ok;
    if (!ok) state.SkipWithError("the save failed");
}

// The played world of seed 7 grown to n things: beasts asleep on the levels
// below, as a world that has been played a long while has them.
struct CrowdedWorld {
    Game game;
    explicit CrowdedWorld(int n)
    {
        played();
        // The outfits draw from the shared generator, which the benchmarks
        // run before have moved on: seeded here, the crowd of n things is the
        // same file whichever of them ran.
        globalRandom()->seed(13);
        chooseSeed7(game);
        runStart(game, "");
        static constexpr int beasts[] = {61, 63, 73, 96, 124, 125, 141};
        Random r;
        r.seed(13);
        for (int i = 0; int(game.things()->size()) < n && i < 2 * n; ++i)
            if (Thing* t = game.things()->create(beasts[i % 7], 1 + r.randInt(10))) {
                // One draw a statement: the order is the program's, not the compiler's.
                const int z = 1 + int(r.randInt(156));
                const int y = int(r.randInt(100));
                const int x = int(r.randInt(100));
                t->setPosition(x, y, z);
                t->setSide(3);
                t->setAwake(0);
            }
        game.setState(SessionState::Playing);
    }
};

void saveCrowdedToDisc(benchmark::State& state)
{
    CrowdedWorld world(int(state.range(0)));
    bool ok = world.game.state() == SessionState::Playing;
    for (auto _ : state) ok = world.game.save(true) && ok;
    if (!ok) state.SkipWithError("the save failed");
    state.counters["things"] = double(world.game.things()->size());
    SaveWriter out("bench");
    world.game.writeSaveText(out);
    state.counters["bytes"] = double(out.text().size());
    // The loads read the played world's autosave: put it back.
    played().game.save(true);
}

void loadWhole(benchmark::State& state)
{
    played();
    bool ok = true;
    for (auto _ : state) {
        Game loaded;
        runStart(loaded, "/orvy2save_auto");
        ok = ok && loaded.state() == SessionState::Playing;
    }
    if (!ok) state.SkipWithError("the load failed");
}

// A load of the file run up to its last start step, the one that reads the
// file's blocks after the world's rebuild.
std::unique_ptr<Game> startedToLastStep(const std::string& file)
{
    auto loaded = std::make_unique<Game>();
    loaded->setBuilders(&siteBuilders());
    installStory(*loaded);
    loaded->start(file);
    for (int calls = 0; loaded->startStep() != 32 && calls < 10000; ++calls) loaded->start("");
    return loaded;
}

void loadLastStep(benchmark::State& state)
{
    played();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = startedToLastStep("/orvy2save_auto");
        state.ResumeTiming();
        loaded->start("");
        ok = ok && loaded->state() == SessionState::Playing;
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the load failed");
}

// The crowded world of n things saved once as a file of its own, which the
// crowded loads read.
struct CrowdedSave {
    std::string file;
    std::size_t things = 0;
    std::size_t bytes = 0;
    bool ok = false;
    explicit CrowdedSave(int n) : file("/crowded" + std::to_string(n))
    {
        CrowdedWorld world(n);
        // The file holds the live things: a few of the made ones are not.
        for (const auto& t : world.game.things()->list()) things += t && t->isLive();
        SaveWriter out(file);
        ok = world.game.state() == SessionState::Playing && world.game.things()->size() == std::size_t(n) &&
             things > std::size_t(n) * 99 / 100 && world.game.writeSaveText(out);
        bytes = out.text().size();
        ok = ok && out.flush();
    }
};

CrowdedSave& crowdedSave(int n)
{
    static std::map<int, std::unique_ptr<CrowdedSave>> saves;
    std::unique_ptr<CrowdedSave>& save = saves[n];
    if (!save) save = std::make_unique<CrowdedSave>(n);
    return *save;
}

// Whether the session is the crowded world: in play, holding every thing the
// file holds.
bool holdsCrowd(const Game& game, const CrowdedSave& save)
{
    return game.state() == SessionState::Playing && game.things()->size() == save.things;
}

void loadCrowded(benchmark::State& state)
{
    const CrowdedSave& save = crowdedSave(int(state.range(0)));
    // One load before the timing: it must bring the whole crowd into play.
    if (!save.ok || ![&] {
            Game first;
            runStart(first, save.file);
            return holdsCrowd(first, save);
        }()) {
        state.SkipWithError("the crowded save does not hold its things or does not load");
        return;
    }
    bool ok = true;
    // The session goes outside the timing: its end is not the load's.
    for (auto _ : state) {
        auto loaded = std::make_unique<Game>();
        runStart(*loaded, save.file);
        ok = ok && holdsCrowd(*loaded, save);
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the load failed");
    state.counters["things"] = double(save.things);
    state.counters["bytes"] = double(save.bytes);
}

void loadCrowdedLastStep(benchmark::State& state)
{
    const CrowdedSave& save = crowdedSave(int(state.range(0)));
    if (!save.ok) {
        state.SkipWithError("the crowded save does not hold its things");
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = startedToLastStep(save.file);
        state.ResumeTiming();
        loaded->start("");
        ok = ok && holdsCrowd(*loaded, save);
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the load failed");
}

// The end of a session of the crowded world, loaded from its file: what a
// load or a new game started from within it, or the return to the menu,
// pays first. Each session is loaded outside the timing and checked to hold
// the crowd.
void endCrowdedSession(benchmark::State& state)
{
    const CrowdedSave& save = crowdedSave(int(state.range(0)));
    bool ok = save.ok;
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<Game>();
        runStart(*loaded, save.file);
        ok = ok && holdsCrowd(*loaded, save);
        state.ResumeTiming();
        loaded.reset();
    }
    if (!ok) state.SkipWithError("the crowded save does not load with its things");
}

// The crowded file read into memory and nothing else, by the read the load
// itself makes (its open, its buffer zeroed only after the text, its one
// read to a place on a 64-byte boundary): the floor of its load. The buffer
// is held from one read to the next, as the load reads into the text of the
// load before the last, so that no run pays page faults the others do not.
void readCrowdedFile(benchmark::State& state)
{
    const CrowdedSave& save = crowdedSave(int(state.range(0)));
    TextBuffer text;
    bool ok = save.ok;
    for (auto _ : state) {
        ok = readPaddedSaveFile(save.file, text) && ok;
        benchmark::DoNotOptimize(text.data());
    }
    if (!ok || text.size() != save.bytes + saveRead::textPadding)
        state.SkipWithError("the file is not the crowded save");
}

// The start that the crowded loads repeat before they read the file: a new
// game of the same seed and choices.
void newGameOfSeed7(benchmark::State& state)
{
    played();
    bool ok = true;
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        chooseSeed7(*game);
        runStart(*game, "");
        ok = ok && game->state() == SessionState::Playing;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the start did not reach play");
}

// What a fresh process reports of its first start: a new game of seed 7
// or the load of a file, timed from the start's first step to play.
struct FirstStart {
    double seconds = 0;
    double cpuSeconds = 0;  // the process's own time: less of the machine's load
    std::uint64_t things = 0;
    std::uint32_t seed = 0;
    std::uint32_t playing = 0;
    std::uint32_t startsBefore = 1;  // made in that process before the timed one
};

constexpr const char* childOption = "--first-start-of-process";
// The name the child is given for a new game in place of a file.
constexpr const char* newGameName = "-";
constexpr int firstStartRuns = 15;

// The child's side: the world generator and the pictures as the bench has
// them, the save folder, then one start, timed, and its report down the pipe.
int firstStartChild(const char* folder, const std::string& file, int fd)
{
    // The start's own lines are not the bench's.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    prepareWorldGenerator();
    setTypeImageLoader(&distinctImages);
    useSaveFolder(folder);
    static std::uint32_t starts = 0;
    FirstStart r;
    r.startsBefore = starts;
    Game game;
    chooseSeed7(game);
    const double cpuBegin = processSeconds();
    const auto begin = std::chrono::steady_clock::now();
    runStart(game, file == newGameName ? "" : file);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    r.cpuSeconds = processSeconds() - cpuBegin;
    ++starts;
    r.playing = game.state() == SessionState::Playing;
    r.seed = game.worldSeed();
    r.things = game.things()->size();
    const int status = sendReport(fd, r);
    // The session's end is not the start's: the process ends without it.
    std::fflush(nullptr);
    std::_Exit(status);
}

// Starts in fresh processes, each checked to be its process's first and to
// be what it names, before its time counts; median_ms is the figure.
void timeFirstStarts(benchmark::State& state, const std::string& file, std::uint64_t things)
{
    timeFreshProcesses(state, [&](double& seconds, double& cpuSeconds) -> const char* {
        FirstStart r;
        if (!reportOfChild({childOption, played().folder, file}, r)) return "the child process gave no report";
        if (r.startsBefore != 0 || !r.playing || r.seed != 7 || (things != 0 && r.things != things))
            return "the child's start is not its process's first, or did not bring this world into play";
        seconds = r.seconds;
        cpuSeconds = r.cpuSeconds;
        return nullptr;
    });
}

// The first load of a process, of the crowded file: a player's load is most
// often the first of the program's run, and it pays for fresh memory that
// the repeated loads above find made already.
void loadCrowdedFirstOfProcess(benchmark::State& state)
{
    const CrowdedSave& save = crowdedSave(int(state.range(0)));
    if (!save.ok) {
        state.SkipWithError("the crowded save does not hold its things");
        return;
    }
    timeFirstStarts(state, save.file, save.things);
    state.counters["things"] = double(save.things);
}

// What that is measured against: the first new game of a process, of the
// same seed and choices.
void newGameFirstOfProcess(benchmark::State& state)
{
    played();
    timeFirstStarts(state, newGameName, 0);
}

}  // namespace

BENCHMARK(saveAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(saveToDisc)->Unit(benchmark::kMillisecond);
BENCHMARK(loadWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(loadLastStep)->Unit(benchmark::kMillisecond);
BENCHMARK(saveCrowdedToDisc)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(newGameOfSeed7)->Unit(benchmark::kMillisecond);
BENCHMARK(loadCrowded)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadCrowdedLastStep)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCrowdedFile)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(endCrowdedSession)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(newGameFirstOfProcess)->UseManualTime()->Iterations(firstStartRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(loadCrowdedFirstOfProcess)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(firstStartRuns)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], childOption) == 0) return firstStartChild(argv[2], argv[3], std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
