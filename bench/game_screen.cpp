// One frame of the game screen on the dummy video driver, in a new game of
// seed 1 with the generated data (the build's velthorne_data target; without
// it nothing is timed): the frame of a turn in which the hero steps one cell
// (the view scrolls), the full redraw after invalidateView (border, view,
// things, minimap, HUD, message log), the same with the world map open, an
// animation frame between turns, and the world map just after an explored
// cell changed (the cell drawn again into the kept map). Each first checks that its frame shows the
// terrain, and that the pictures kept between frames give the same pixels
// as drawing everything anew. The baselines replay, with bare SDL calls, every blit and fill
// that one such frame makes: once as the frame draws today (what it keeps
// is used) and once as drawing everything directly would (caches off).
#include "FrameCheck.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ImageStore.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/TileTypes.h"
#include "ui/DialogManager.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "ui/GameHud.h"
#include "ui/GameView.h"
#include "ui/MapView.h"
#include "ui/OverviewMap.h"
#include "core/ImageSurfaces.h"
#include "map/MetaMap2.h"
#include <vector>
#include "ui/ScreenBuilder.h"
#include "worldgen/WorldBuild.h"

namespace {

struct Screen {
    std::unique_ptr<Game> game;
    bool withData = false;
};

Screen& screen()
{
    static Screen s;
    if (s.game) return s;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
    SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    TTF_Init();
    initScreenLayer(false);
    PHYSFS_init(nullptr);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto zip = exe.parent_path().parent_path() / "src" / "orvy2-data_10.zip";
    s.withData = !ec && std::filesystem::exists(zip) && PHYSFS_mount(zip.c_str(), nullptr, 1) != 0;
    prepareWorldGenerator();
    buildTypeTable();
    initTileTypes();
    createDialogs();
    s.game = std::make_unique<Game>();
    Game& g = *s.game;
    g.setBuilders(&siteBuilders());
    installStory(g);
    g.setRequestedSeed(1);
    g.setRole(1);
    g.setDifficulty(4);
    g.setAvatar(523);
    runStartToPlay(g);
    if (Dialog* overlay = getDialog("overlay")) overlay->setVisible(true);
    refreshOverlay(g);
    return s;
}

// The screen's colours (its fourth byte is padding).
std::vector<std::uint32_t> screenColours()
{
    SDL_Surface* s = SDL_GetVideoSurface();
    const std::uint32_t colours = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    std::vector<std::uint32_t> px;
    px.reserve(std::size_t(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px.push_back(colours & static_cast<const std::uint32_t*>(s->pixels)[std::size_t(y) * s->pitch / 4 + x]);
    return px;
}

// The frames of a short walk that ends where it began (east, south, back,
// the world map opened on the way), drawn from the start of a cleared
// screen; every frame's colours.
std::vector<std::vector<std::uint32_t>> walk(Game& g)
{
    std::vector<std::vector<std::uint32_t>> frames;
    clearScreenForCheck();
    g.invalidateView();
    drawGameFrame(g);
    frames.push_back(screenColours());
    const int steps[][2] = {{1, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, -1}, {0, -1}, {-1, 0}, {-1, 0}};
    for (int i = 0; i < 8; ++i) {
        Thing* hero = g.player();
        const Coord at = hero->position();
        hero->setPosition(at.x + steps[i][0], at.y + steps[i][1], at.z);
        g.updateVisibility();
        g.setTurn(g.turn() + 1);
        if (i == 4) {
            g.setMapOpen(true);
            g.invalidateView();
            drawGameFrame(g);
            frames.push_back(screenColours());
            // Explored cells forgotten and found again under the open map:
            // the kept map draws only them again.
            for (const bool seen : {false, true}) {
                const Coord h = hero->position();
                for (int k = -3; k <= 3; ++k) g.worldMap()->levelMap(h.z)->setSeen(h.x + 3 * k, h.y + 4, h.z, seen);
                g.invalidateView();
                drawGameFrame(g);
                frames.push_back(screenColours());
            }
            g.setMapOpen(false);
            g.invalidateView();
        }
        drawGameFrame(g);
        frames.push_back(screenColours());
    }
    return frames;
}

// Whether what the frames keep gives the pixels of drawing everything anew,
// on the game's own pictures: the walk once to explore what it shows and
// let the HUD's flashes fade, then drawn anew and drawn from what is kept.
bool keptFramesMatch(Game& g)
{
    static int answer = -1;
    if (answer >= 0) return answer == 1;
    for (int i = 0; i < 8; ++i) walk(g);
    setFrameCachesEnabled(false);
    const auto direct = walk(g);
    setFrameCachesEnabled(true);
    const auto kept = walk(g);
    answer = direct == kept ? 1 : 0;
    return answer == 1;
}

// Before anything is timed: the start reached play, and the frame about to
// be timed shows the terrain (the data was found, the tile table has its
// pictures).
bool readyToTime(benchmark::State& state, Screen& s)
{
    if (!s.withData) {
        state.SkipWithError("no game data beside the build (the velthorne_data target makes it)");
        return false;
    }
    if (s.game->state() != SessionState::Playing) {
        state.SkipWithError("the start did not reach play");
        return false;
    }
    // Unexplored cells draw the fog picture, which is not the tile table's:
    // the ground under the hero must have its picture too.
    const Coord at = s.game->player()->position();
    if (tileBaseImage(s.game->worldMap()->get(at.x, at.y, at.z), 0) == 0) {
        state.SkipWithError("the tile table has no picture for the ground under the hero");
        return false;
    }
    if (!keptFramesMatch(*s.game)) {
        state.SkipWithError("the kept pictures give other pixels than drawing everything anew");
        return false;
    }
    clearScreenForCheck();
    s.game->invalidateView();
    drawGameFrame(*s.game);
    if (!frameShowsTerrain(3, 3, viewColumns, viewRows, viewTile)) {
        state.SkipWithError("the frame shows no terrain");
        return false;
    }
    return true;
}

// kept 0: every frame drawn directly, as the reference for what is kept.
void fullFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.game->setMapOpen(state.range(0) != 0);
    if (readyToTime(state, s)) {
        setFrameCachesEnabled(state.range(1) != 0);
        for (auto _ : state) {
            s.game->invalidateView();
            drawGameFrame(*s.game);
        }
        setFrameCachesEnabled(true);
    }
    s.game->setMapOpen(false);
}

// One step of the hero east or west (the view scrolls by a cell), the
// sight and the explored cells brought up to date, and the turn counted on:
// what a turn asks of the next frame.
void stepHero(Game& g, int& dx)
{
    Thing* hero = g.player();
    const Coord at = hero->position();
    hero->setPosition(at.x + dx, at.y, at.z);
    dx = -dx;
    g.updateVisibility();
    g.setTurn(g.turn() + 1);
}

void turnFrame(benchmark::State& state)
{
    Screen& s = screen();
    if (!readyToTime(state, s)) return;
    Game& g = *s.game;
    const Coord start = g.player()->position();
    int dx = 1;
    setFrameCachesEnabled(state.range(0) != 0);
    const unsigned cellsBefore = mapViewCellsDrawn();
    for (auto _ : state) {
        state.PauseTiming();
        stepHero(g, dx);
        state.ResumeTiming();
        // kept 2: every look of the view composed anew (new ground).
        if (state.range(0) == 2) {
            setMapViewCacheEnabled(false);
            setMapViewCacheEnabled(true);
        }
        drawGameFrame(g);
    }
    state.counters["cellsDrawn"] =
        benchmark::Counter(double(mapViewCellsDrawn() - cellsBefore), benchmark::Counter::kAvgIterations);
    setFrameCachesEnabled(true);
    g.player()->setPosition(start.x, start.y, start.z);
    g.updateVisibility();
}

// The frame the benchmark above names, recorded once and replayed bare.
enum class Baseline { turn, full, worldMap };

std::vector<ScreenOperation> recordFrame(Game& g, Baseline which)
{
    std::vector<ScreenOperation> ops;
    int dx = 1;
    if (which == Baseline::turn) stepHero(g, dx);
    if (which != Baseline::turn) g.invalidateView();
    setScreenOperationRecorder(&ops);
    drawGameFrame(g);
    setScreenOperationRecorder(nullptr);
    if (which == Baseline::turn) stepHero(g, dx);
    return ops;
}

void bareBlit(benchmark::State& state)
{
    Screen& s = screen();
    Game& g = *s.game;
    const auto which = Baseline(state.range(0));
    const bool cached = state.range(1) != 0;
    g.setMapOpen(which == Baseline::worldMap);
    if (readyToTime(state, s)) {
        setFrameCachesEnabled(cached);
        // Twice: the first fills what is kept.
        recordFrame(g, which);
        const std::vector<ScreenOperation> ops = recordFrame(g, which);
        for (auto _ : state) {
            replayScreenOperations(ops);
            presentScreen();
        }
        state.counters["operations"] = double(ops.size());
        setFrameCachesEnabled(true);
    }
    g.setMapOpen(false);
}

void animationFrame(benchmark::State& state)
{
    Screen& s = screen();
    if (!readyToTime(state, s)) return;
    for (auto _ : state) drawGameFrame(*s.game);
}

void worldMapAfterExploring(benchmark::State& state)
{
    Screen& s = screen();
    Game& g = *s.game;
    g.setMapOpen(true);
    if (!readyToTime(state, s)) {
        g.setMapOpen(false);
        return;
    }
    const Coord at = g.player()->position();
    bool seen = true;
    const unsigned builds = wholeMapBuilds(), updates = wholeMapUpdates();
    for (auto _ : state) {
        // One cell's explored flag flips: the kept picture is out of date.
        seen = !seen;
        g.worldMap()->levelMap(0)->setSeen(at.x, at.y, 0, seen);
        g.invalidateView();
        drawGameFrame(g);
    }
    // How the kept map followed: drawn whole, or the cell drawn into it.
    state.counters["builds"] = benchmark::Counter(double(wholeMapBuilds() - builds), benchmark::Counter::kAvgIterations);
    state.counters["updates"] =
        benchmark::Counter(double(wholeMapUpdates() - updates), benchmark::Counter::kAvgIterations);
    g.worldMap()->levelMap(0)->setSeen(at.x, at.y, 0, true);
    g.setMapOpen(false);
}

}  // namespace

// kept: 1 what is kept is used, 2 the view's looks composed anew each
// frame (the worst a turn into new ground can ask), 0 everything drawn
// directly.
BENCHMARK(turnFrame)->ArgName("kept")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullFrame)->ArgNames({"worldMap", "kept"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(animationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(worldMapAfterExploring)->Unit(benchmark::kMicrosecond);

// Frames: 0 a turn's step, 1 the full redraw, 2 with the world map open;
// kept: 1 what the frame draws today, 0 everything drawn directly.
BENCHMARK(bareBlit)->ArgNames({"frame", "kept"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
