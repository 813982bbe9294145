// Routing of the main loop: injected events, a fake session and recording
// hooks show which handler gets each event in each state, and the quit paths.
#include "core/MainLoop.h"
#include "core/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::Not;

namespace {

SDL_Event keyDown(SDLKey sym)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event eventOf(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Fixture {
    std::vector<std::string> calls;
    std::deque<SDL_Event> events;
    int state = 1;
    int stateAfterDialogClick = -1;
    int stateAfterStart = -1;
    bool dialogTakes = false;
    bool anyDialogOpen = true;
    bool startVisible = true;
    bool gameTakes = false;
    bool menuResult = true;
    unsigned now = 0;
    GameHooks hooks;

    Fixture()
    {
        hooks.state = [this] { return state; };
        hooks.freshSession = [this] {
            calls.push_back("freshSession");
            state = 1;
        };
        hooks.destroySession = [this] { calls.push_back("destroySession"); };
        hooks.start = [this](const std::string& name) {
            calls.push_back("start(" + name + ")");
            if (stateAfterStart != -1)
                state = stateAfterStart;
        };
        hooks.advanceClock = [this](unsigned ms) { calls.push_back("advanceClock(" + std::to_string(ms) + ")"); };
        hooks.message = [this](const std::string& m) { calls.push_back("message(" + m + ")"); };
        hooks.invalidateView = [this] { calls.push_back("invalidateView"); };
        hooks.onDialogClick = [this] {
            calls.push_back("onDialogClick");
            if (stateAfterDialogClick != -1)
                state = stateAfterDialogClick;
        };
        hooks.onEvent = [this](const SDL_Event&) {
            calls.push_back("onEvent");
            return gameTakes;
        };
        hooks.drawFrame = [this] { calls.push_back("drawFrame"); };
        hooks.handleDialogEvent = [this](const SDL_Event&) {
            calls.push_back("handleDialogEvent");
            return dialogTakes;
        };
        hooks.isDialogOpen = [this](const std::string&) { return anyDialogOpen; };
        hooks.isDialogVisible = [this](const std::string&) { return startVisible; };
        hooks.setDialogVisible = [this](const std::string& n, bool v) {
            calls.push_back("setDialogVisible(" + n + "," + (v ? "1" : "0") + ")");
        };
        hooks.setCellText = [this](const std::string& d, const std::string& c, int i, const std::string& t) {
            calls.push_back("setCellText(" + d + "," + c + "," + std::to_string(i) + "," + t + ")");
        };
        hooks.hideAllDialogs = [this] { calls.push_back("hideAllDialogs"); };
        hooks.closeAllDialogs = [this] { calls.push_back("closeAllDialogs"); };
        hooks.openDialog = [this](const std::string& n) { calls.push_back("openDialog(" + n + ")"); };
        hooks.drawDialogs = [this](bool) { calls.push_back("drawDialogs"); };
        hooks.currentSavePath = [] { return std::string("/orvy2save_3"); };
        hooks.menuDispatch = [this] {
            calls.push_back("menuDispatch");
            return menuResult;
        };
        hooks.fillGameSummary = [this] { calls.push_back("fillGameSummary"); };
        hooks.pollScoreDownload = [this] { calls.push_back("pollScoreDownload"); };
    }

    LoopPlatform platform()
    {
        LoopPlatform p;
        p.pollEvent = [this](SDL_Event& e) {
            if (events.empty())
                return false;
            e = events.front();
            events.pop_front();
            return true;
        };
        p.ticks = [this] { return now; };
        p.delay = [this](unsigned ms) { calls.push_back("delay(" + std::to_string(ms) + ")"); };
        p.toggleFullscreen = [this] { calls.push_back("toggleFullscreen"); };
        p.setVideoMode = [this](int w, int h, bool fs, bool) {
            calls.push_back("setVideoMode(" + std::to_string(w) + "x" + std::to_string(h) + (fs ? ",fs" : "") + ")");
            return true;
        };
        p.reloadAllImages = [this] { calls.push_back("reloadAllImages"); };
        p.reloadSounds = [this] { calls.push_back("reloadSounds"); };
        p.saveScreenshot = [this](int n) { calls.push_back("saveScreenshot(" + std::to_string(n) + ")"); };
        p.clearScreen = [this] { calls.push_back("clearScreen"); };
        p.presentScreen = [this] { calls.push_back("presentScreen"); };
        p.muteSound = [this] { calls.push_back("muteSound"); };
        p.tickSoundQueue = [this] { calls.push_back("tickSoundQueue"); };
        return p;
    }
};

// Routes one event through a fresh loop and returns the calls and the result.
struct Routed {
    std::vector<std::string> calls;
    std::optional<int> result;
};

Routed route(Fixture& f, const SDL_Event& e)
{
    MainLoop loop(f.hooks, f.platform());
    Routed r;
    r.result = loop.handleEvent(e);
    r.calls = f.calls;
    return r;
}

} // namespace

TEST(MainLoopRouting, QuitEventEndsInEveryStateWithoutMuting)
{
    for (int s = 1; s <= 9; ++s) {
        Fixture f;
        f.state = s;
        Routed r = route(f, eventOf(SDL_QUIT));
        ASSERT_EQ(r.result, 0) << "state " << s;
        EXPECT_THAT(r.calls, ElementsAre("destroySession")) << "state " << s;
    }
}

TEST(MainLoopRouting, FunctionKeysComeBeforeTheDialogsInEveryState)
{
    struct Case {
        SDLKey key;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {SDLK_F11, {"toggleFullscreen", "invalidateView"}},
        {SDLK_F9, {"reloadAllImages", "reloadSounds"}},
        {SDLK_F10, {"saveScreenshot(0)"}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 6; ++s) {
            Fixture f;
            f.state = s;
            Routed r = route(f, keyDown(c.key));
            EXPECT_FALSE(r.result);
            EXPECT_EQ(r.calls, c.calls) << "key " << c.key << " state " << s;
        }
    }
}

TEST(MainLoopRouting, WhoGetsAnEventPerState)
{
    struct Case {
        int state;
        bool dialogTakes;
        std::vector<std::string> calls;
    };
    // A mouse click: not a loop key, so only the handlers show.
    const Case cases[] = {
        {1, true, {"handleDialogEvent", "menuDispatch"}},
        {1, false, {"handleDialogEvent"}},
        {2, true, {"handleDialogEvent"}},
        {2, false, {"handleDialogEvent"}},
        {3, true, {"handleDialogEvent", "onDialogClick"}},
        {3, false, {"handleDialogEvent", "onEvent"}},
        {4, true, {"onEvent"}}, // no dialog sees an event in state 4
        {4, false, {"onEvent"}},
        {5, true, {"handleDialogEvent"}},
        {5, false, {"handleDialogEvent"}},
        {6, true, {"handleDialogEvent", "fillGameSummary", "menuDispatch"}},
        {6, false, {"handleDialogEvent"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.state = c.state;
        f.dialogTakes = c.dialogTakes;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_FALSE(r.result) << "state " << c.state;
        EXPECT_EQ(r.calls, c.calls) << "state " << c.state << " taken " << c.dialogTakes;
    }
}

TEST(MainLoopRouting, DialogTakingTheLastOpenScreenQuitsOutsidePlay)
{
    struct Case {
        int state;
        bool quits;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, false}, {5, false}, {6, true}};
    for (const Case& c : cases) {
        Fixture f;
        f.state = c.state;
        f.dialogTakes = true;
        f.anyDialogOpen = false;
        f.startVisible = false;
        Routed r = route(f, keyDown(SDLK_ESCAPE));
        if (c.quits) {
            EXPECT_EQ(r.result, 0) << "state " << c.state;
            EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "muteSound", "destroySession"));
        } else {
            EXPECT_FALSE(r.result) << "state " << c.state;
        }
    }
}

TEST(MainLoopRouting, EscapeWhilePreparingReturnsToTheTitle)
{
    Fixture f;
    f.state = 2;
    f.dialogTakes = true; // the dialog manager closes the progress screen
    f.anyDialogOpen = false;
    f.startVisible = false;
    Routed r = route(f, keyDown(SDLK_ESCAPE));
    EXPECT_FALSE(r.result);
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "freshSession", "hideAllDialogs", "closeAllDialogs",
                                     "openDialog(start)"));
    EXPECT_EQ(f.state, 1);
}

TEST(MainLoopRouting, OtherEventsWhilePreparingAreDropped)
{
    for (SDL_Event e : {keyDown(SDLK_a), keyDown(SDLK_h), eventOf(SDL_KEYUP), eventOf(SDL_MOUSEBUTTONDOWN)}) {
        Fixture f;
        f.state = 2;
        MainLoop loop(f.hooks, f.platform());
        EXPECT_FALSE(loop.handleEvent(e));
        EXPECT_THAT(f.calls, ElementsAre("handleDialogEvent"));
        EXPECT_EQ(loop.hintCounter(), 0u);
    }
}

TEST(MainLoopRouting, MenuQuitMutesAndEnds)
{
    Fixture f;
    f.dialogTakes = true;
    f.menuResult = false;
    Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(r.result, 0);
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "menuDispatch", "muteSound", "destroySession"));
}

TEST(MainLoopRouting, EscapeNobodyTookQuits)
{
    for (int s : {1, 3, 4, 5, 6}) {
        Fixture f;
        f.state = s;
        Routed r = route(f, keyDown(SDLK_ESCAPE));
        EXPECT_EQ(r.result, 0) << "state " << s;
        EXPECT_EQ(r.calls.back(), "destroySession");
        EXPECT_THAT(r.calls, Contains("muteSound"));
    }
}

TEST(MainLoopRouting, GameScreenTakingEscapeKeepsTheLoop)
{
    Fixture f;
    f.state = 3;
    f.gameTakes = true;
    Routed r = route(f, keyDown(SDLK_ESCAPE));
    EXPECT_FALSE(r.result);
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onEvent"));
}

TEST(MainLoopRouting, StateFollowUpsOfADialogClickInPlay)
{
    {
        Fixture f;
        f.state = 3;
        f.dialogTakes = true;
        f.stateAfterDialogClick = 9;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "freshSession", "hideAllDialogs",
                                         "closeAllDialogs", "openDialog(start)"));
    }
    {
        Fixture f;
        f.state = 3;
        f.dialogTakes = true;
        f.stateAfterDialogClick = 6;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "fillGameSummary"));
    }
    {
        // A load from the running game whose file cannot be read.
        Fixture f;
        f.state = 3;
        f.dialogTakes = true;
        f.stateAfterDialogClick = 7;
        f.stateAfterStart = 8;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_THAT(r.calls,
                    ElementsAre("handleDialogEvent", "onDialogClick", "hideAllDialogs", "closeAllDialogs",
                                "freshSession", "start(/orvy2save_3)", "closeAllDialogs", "openDialog(start)",
                                "openDialog(savestatus)", "setCellText(savestatus,close,2,loading failed)",
                                "freshSession"));
    }
}

TEST(MainLoopRouting, GameScreenEndingTheGameFillsTheSummary)
{
    Fixture f;
    f.state = 4;
    f.hooks.onEvent = [&f](const SDL_Event&) {
        f.calls.push_back("onEvent");
        f.state = 6;
        return true;
    };
    Routed r = route(f, keyDown(SDLK_x));
    EXPECT_THAT(r.calls, ElementsAre("onEvent", "fillGameSummary"));
}

TEST(MainLoopRouting, WindowResizeSetsTheModeWindowed)
{
    Fixture f;
    SDL_Event e = eventOf(SDL_VIDEORESIZE);
    e.resize.w = 1024;
    e.resize.h = 700;
    Routed r = route(f, e);
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "setVideoMode(1024x700)"));
}

TEST(MainLoopHint, SixUntakenKeysShowTheHintOnceInPlay)
{
    Fixture f;
    f.state = 3;
    MainLoop loop(f.hooks, f.platform());
    for (SDLKey k : {SDLK_x, SDLK_y, SDLK_z, SDLK_SPACE, SDLK_UP, SDLK_b, SDLK_c, SDLK_e})
        loop.handleEvent(keyDown(k)); // space and the arrows do not count
    EXPECT_EQ(loop.hintCounter(), 6u);
    f.calls.clear();
    loop.frame();
    EXPECT_THAT(f.calls, Contains("message(" + std::string(MainLoop::kHintText) + ")"));
    EXPECT_EQ(loop.hintCounter(), 0u);
    EXPECT_EQ(loop.hintMarker(), 1000);
    f.calls.clear();
    loop.frame();
    EXPECT_THAT(f.calls, Not(Contains("message(" + std::string(MainLoop::kHintText) + ")")));
}

TEST(MainLoopHint, HelpKeyOnTheMenuAsksForTheHintAndThenClearsTheMarker)
{
    Fixture f;
    MainLoop loop(f.hooks, f.platform());
    loop.handleEvent(keyDown(SDLK_h));
    EXPECT_EQ(loop.hintCounter(), 6u);
    loop.frame(); // not looked at outside play
    EXPECT_EQ(loop.hintCounter(), 6u);
    f.state = 3;
    loop.frame();
    EXPECT_EQ(loop.hintMarker(), 1000);
    f.state = 1;
    loop.handleEvent(keyDown(SDLK_F1));
    EXPECT_EQ(loop.hintMarker(), 0);
    EXPECT_EQ(loop.hintCounter(), 0u);
}

TEST(MainLoopFrame, DrawingDelayAndClockPerState)
{
    {
        Fixture f;
        f.state = 3;
        f.now = 120;
        MainLoop loop(f.hooks, f.platform());
        loop.frame();
        EXPECT_THAT(f.calls, ElementsAre("advanceClock(120)", "drawFrame", "delay(5)", "tickSoundQueue"));
        f.calls.clear();
        f.now = 150;
        loop.frame();
        EXPECT_EQ(f.calls.front(), "advanceClock(30)");
    }
    for (int s : {4, 5}) {
        Fixture f;
        f.state = s;
        MainLoop loop(f.hooks, f.platform());
        loop.frame();
        EXPECT_THAT(f.calls, ElementsAre("drawFrame", "delay(40)", "tickSoundQueue"));
    }
    for (int s : {1, 6}) {
        Fixture f;
        f.state = s;
        MainLoop loop(f.hooks, f.platform());
        loop.frame();
        EXPECT_THAT(f.calls, ElementsAre("clearScreen", "pollScoreDownload", "drawDialogs", "presentScreen",
                                         "delay(40)", "tickSoundQueue"));
    }
}

TEST(MainLoopFrame, PreparingRunsOneStartStep)
{
    Fixture f;
    f.state = 2;
    MainLoop loop(f.hooks, f.platform());
    loop.frame();
    EXPECT_EQ(f.calls.front(), "start()");
    EXPECT_EQ(f.calls.back(), "tickSoundQueue");
}

TEST(MainLoopFrame, LoadFailingLaterShowsTheStatusWithoutDrawing)
{
    Fixture f;
    f.state = 2;
    f.stateAfterStart = 8;
    MainLoop loop(f.hooks, f.platform());
    loop.frame();
    EXPECT_THAT(f.calls, ElementsAre("start()", "closeAllDialogs", "openDialog(start)", "openDialog(savestatus)",
                                     "setCellText(savestatus,status,0,Loading failed!)",
                                     "setDialogVisible(overlay,0)", "freshSession"));
    EXPECT_EQ(f.state, 1);
}

TEST(MainLoopFrame, ScreenshotEveryFrameNumbersThem)
{
    resetSettings();
    toggleScreenshotEveryFrame();
    Fixture f;
    MainLoop loop(f.hooks, f.platform());
    loop.frame();
    loop.frame();
    toggleScreenshotEveryFrame();
    EXPECT_THAT(f.calls, Contains("saveScreenshot(1)"));
    EXPECT_THAT(f.calls, Contains("saveScreenshot(2)"));
}

TEST(MainLoopRun, AllPendingEventsComeBeforeTheFrameAndEmptyHooksAreSafe)
{
    Fixture f;
    f.events = {keyDown(SDLK_x), keyDown(SDLK_y), eventOf(SDL_QUIT)};
    MainLoop loop(f.hooks, f.platform());
    EXPECT_EQ(loop.run(), 0);
    EXPECT_THAT(f.calls, ElementsAre("handleDialogEvent", "handleDialogEvent", "destroySession"));

    GameHooks empty;
    LoopPlatform p = f.platform();
    f.events = {keyDown(SDLK_x), keyDown(SDLK_ESCAPE)};
    MainLoop bare(empty, p);
    EXPECT_EQ(bare.run(), 0);
}
