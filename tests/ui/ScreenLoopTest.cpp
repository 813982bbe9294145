// Routing of the screen loop under the main loop: injected events and a
// recording desk with a fake session show which handler gets each event in
// each state, the quit paths and the frame's work per state.
#include "core/LoopTestSupport.h"
#include "core/MainLoop.h"
#include "core/Settings.h"
#include "game/SessionState.h"
#include "ui/LoopDesk.h"
#include "ui/ScreenLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using looptest::eventOf;
using looptest::keyDown;
using ::testing::Contains;
using ::testing::Not;
using enum SessionState;

namespace {

// Stands in for the whole program behind the loop. Commands are written to calls in the order they
// come, while questions such as state() and isDialogOpen() are answered from the fields and leave
// no trace. A test sets the fields, sends an event or a frame and compares the list.
struct Fixture final : LoopDesk {
    std::vector<std::string> calls;
    std::deque<SDL_Event> events;
    SessionState current = MainMenu;
    // Empty leaves the state alone. A value is taken over inside the call, which lets a test check
    // that the loop reads the state again afterwards.
    std::optional<SessionState> stateAfterDialogClick;
    // Used by start() and by beginLoad(); without a value start() keeps the state and beginLoad()
    // goes to Preparing.
    std::optional<SessionState> stateAfterStart;
    bool dialogTakes = false;
    // True together with startVisible, because the loop takes "no screen left" outside play as a
    // wish to quit.
    bool anyDialogOpen = true;
    bool startVisible = true;
    bool gameTakes = false;
    // False is the menu's way to ask for the end of the program.
    bool menuResult = true;
    // The platform reads this field anew on each frame, so a test moves the time by assigning to
    // it. The fixture must outlive the loop.
    unsigned now = 0;
    // Replaces the whole of onEvent, the note included, so an override has to write its own entry
    // in calls.
    std::function<bool(const SDL_Event&)> onEventOverride;

    void note(const std::string& call) { calls.push_back(call); }

    void createSession() override { note("createSession"); }
    // A new session starts at the main menu; the loop's later decisions in the same pass depend on
    // that.
    void freshSession() override
    {
        note("freshSession");
        current = MainMenu;
    }
    void destroySession() override { note("destroySession"); }
    SessionState state() const override { return current; }
    void start(const std::string& name) override
    {
        note("start(" + name + ")");
        if (stateAfterStart)
            current = *stateAfterStart;
    }
    bool pending = false;
    SessionState resume = MainMenu; // the state a dropped load goes back to
    void beginLoad(const std::string& name) override
    {
        note("beginLoad(" + name + ")");
        pending = true;
        current = stateAfterStart.value_or(Preparing);
    }
    bool loadPending() const override { return pending; }
    // Goes back to resume and not always to the menu, since a load may have been started from a
    // running game.
    void abandonLoad(const std::string& text) override
    {
        note("abandonLoad(" + text + ")");
        pending = false;
        current = resume;
    }
    void advanceClock(unsigned ms) override { note("advanceClock(" + std::to_string(ms) + ")"); }
    void message(const std::string& m) override { note("message(" + m + ")"); }
    void invalidateView() override { note("invalidateView"); }
    void onDialogClick() override
    {
        note("onDialogClick");
        if (stateAfterDialogClick)
            current = *stateAfterDialogClick;
    }
    bool onEvent(const SDL_Event& e) override
    {
        if (onEventOverride)
            return onEventOverride(e);
        note("onEvent");
        return gameTakes;
    }
    void drawFrame() override { note("drawFrame"); }
    void createTitleDialogs() override { note("createTitleDialogs"); }
    void createOtherDialogs() override { note("createOtherDialogs"); }
    bool handleDialogEvent(const SDL_Event&) override
    {
        note("handleDialogEvent");
        return dialogTakes;
    }
    // The name is ignored: one answer serves each question about an open dialog.
    bool isDialogOpen(const std::string&) const override { return anyDialogOpen; }
    bool isDialogVisible(const std::string&) const override { return startVisible; }
    void setDialogVisible(const std::string& n, bool v) override
    {
        note("setDialogVisible(" + n + "," + (v ? "1" : "0") + ")");
    }
    // Leaves no entry, so moving a dialog does not show in the expected lists.
    void setDialogPosition(const std::string&, Coord) override {}
    void hideAllDialogs() override { note("hideAllDialogs"); }
    void closeAllDialogs() override { note("closeAllDialogs"); }
    void openDialog(const std::string& n) override { note("openDialog(" + n + ")"); }
    void drawDialogs() override { note("drawDialogs"); }
    void showLoadFailed(const std::string& text) override { note("showLoadFailed(" + text + ")"); }
    std::optional<SessionState> stateAfterMenu;
    bool menuDispatch() override
    {
        note("menuDispatch");
        if (stateAfterMenu) current = *stateAfterMenu;
        return menuResult;
    }
    void pickStartTip() override { note("pickStartTip"); }
    // A fixed choice, which is why loads appear as beginLoad(/orvy2save_3) below.
    std::string currentSavePath() const override { return "/orvy2save_3"; }
    void fillGameSummary() override { note("fillGameSummary"); }
    void pollScoreDownload() override { note("pollScoreDownload"); }
    void clearScreen() override { note("clearScreen"); }
    void presentScreen() override { note("presentScreen"); }
    void resizeWindow(int w, int h) override { note("resizeWindow(" + std::to_string(w) + "x" + std::to_string(h) + ")"); }

    // The platform writes to the same list, so the order between its calls and the desk's can be
    // checked, for example muteSound before destroySession.
    LoopPlatform platform() { return looptest::recordingPlatform(events, now, calls); }
};

// Routes one event through a fresh loop and returns the calls and the result.
struct Routed {
    std::vector<std::string> calls;
    // Empty means the loop goes on; a value is the exit code.
    std::optional<int> result;
};

// Handles the event without drawing a frame and without begin(), so the list holds just what the
// event caused.
Routed route(Fixture& f, const SDL_Event& e)
{
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    Routed r;
    r.result = loop.handleEvent(e);
    r.calls = f.calls;
    return r;
}

} // namespace

TEST(MainLoopRouting, QuitEventEndsInEveryStateWithoutMuting)
{
    for (SessionState s : {MainMenu, Preparing, Playing, Ended, Curtain, PostGame, LoadRequested, LoadFailed,
                           BackToMenu}) {
        Fixture f;
        f.current = s;
        Routed r = route(f, eventOf(SDL_QUIT));
        ASSERT_EQ(r.result, 0) << "state " << int(s);
        // No handler sees the event, and the sound is not muted, unlike when the player quits by
        // the menu or Escape.
        EXPECT_THAT(r.calls, ElementsAre("destroySession")) << "state " << int(s);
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
        for (SessionState s : {MainMenu, Preparing, Playing, Ended, Curtain, PostGame}) {
            Fixture f;
            f.current = s;
            Routed r = route(f, keyDown(c.key));
            EXPECT_FALSE(r.result);
            // handleDialogEvent is missing from these lists, which shows that the keys are dealt
            // with before a dialog could take them.
            EXPECT_EQ(r.calls, c.calls) << "key " << c.key << " state " << int(s);
        }
    }
}

TEST(MainLoopRouting, WhoGetsAnEventPerState)
{
    // dialogTakes decides what follows the first call. In play an event the dialogs left goes to
    // the game screen; on the menu, while preparing, during the curtain and after the game it goes
    // no further.
    struct Case {
        SessionState state;
        bool dialogTakes;
        std::vector<std::string> calls;
    };
    // A mouse click: not a loop key, so only the handlers show.
    const Case cases[] = {
        {MainMenu, true, {"handleDialogEvent", "menuDispatch"}},
        {MainMenu, false, {"handleDialogEvent"}},
        {Preparing, true, {"handleDialogEvent"}},
        {Preparing, false, {"handleDialogEvent"}},
        {Playing, true, {"handleDialogEvent", "onDialogClick"}},
        {Playing, false, {"handleDialogEvent", "onEvent"}},
        {Ended, true, {"onEvent"}}, // no dialog sees an event once the game has ended
        {Ended, false, {"onEvent"}},
        {Curtain, true, {"handleDialogEvent"}},
        {Curtain, false, {"handleDialogEvent"}},
        {PostGame, true, {"handleDialogEvent", "fillGameSummary", "menuDispatch"}},
        {PostGame, false, {"handleDialogEvent"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.current = c.state;
        f.dialogTakes = c.dialogTakes;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        // The click ends nothing here, as a dialog is still open and the menu returns true.
        EXPECT_FALSE(r.result) << "state " << int(c.state);
        EXPECT_EQ(r.calls, c.calls) << "state " << int(c.state) << " taken " << c.dialogTakes;
    }
}

TEST(MainLoopRouting, DialogTakingTheLastOpenScreenQuitsOutsidePlay)
{
    struct Case {
        SessionState state;
        bool quits;
    };
    // In play no open dialog is the normal case, and a start under preparation has its own way
    // back, so these states must not quit.
    const Case cases[] = {{MainMenu, true}, {Preparing, false}, {Playing, false}, {Curtain, false}, {PostGame, true}};
    for (const Case& c : cases) {
        Fixture f;
        f.current = c.state;
        f.dialogTakes = true;
        // Stands for the dialog manager having closed the last screen with this very key. Both
        // flags are needed: a visible start screen would count as a screen left.
        f.anyDialogOpen = false;
        f.startVisible = false;
        Routed r = route(f, keyDown(SDLK_ESCAPE));
        if (c.quits) {
            EXPECT_EQ(r.result, 0) << "state " << int(c.state);
            EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "muteSound", "destroySession"));
        } else {
            // What the loop does instead depends on the state and is left to the tests that
            // follow.
            EXPECT_FALSE(r.result) << "state " << int(c.state);
        }
    }
}

TEST(MainLoopRouting, EscapeWhilePreparingReturnsToTheTitle)
{
    Fixture f;
    f.current = Preparing;
    f.dialogTakes = true; // the dialog manager closes the progress screen
    f.anyDialogOpen = false;
    f.startVisible = false;
    Routed r = route(f, keyDown(SDLK_ESCAPE));
    EXPECT_FALSE(r.result);
    // The half-prepared session is replaced before the title opens, so the title belongs to a
    // session at the main menu.
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "freshSession", "hideAllDialogs", "closeAllDialogs",
                                     "openDialog(start)"));
    EXPECT_EQ(f.current, MainMenu);
}

TEST(MainLoopRouting, EscapeWhileALoadIsPreparedGoesBackToTheRunningSession)
{
    Fixture f;
    f.current = Preparing;
    // This flag makes the difference to the test before: the loop asks loadPending() and drops the
    // load instead of the session.
    f.pending = true;
    f.resume = Playing;
    f.dialogTakes = true;
    f.anyDialogOpen = false;
    f.startVisible = false;
    Routed r = route(f, keyDown(SDLK_ESCAPE));
    // There is no freshSession in the list, because the game that was running is still there and
    // must survive.
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "abandonLoad()"));
    EXPECT_EQ(f.current, Playing);
}

TEST(MainLoopRouting, TheTitlesSaveListLoadsBesideTheTitle)
{
    Fixture f;
    f.current = MainMenu;
    f.dialogTakes = true;
    // The state changes inside menuDispatch, and the loop acts on it while still handling the same
    // event.
    f.stateAfterMenu = LoadRequested;
    Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
    // The screens are closed before the load begins. The title's session is neither destroyed nor
    // renewed, so a failed load has something to go back to.
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "menuDispatch", "hideAllDialogs", "closeAllDialogs",
                                     "beginLoad(/orvy2save_3)"));
    EXPECT_EQ(f.current, Preparing);
}

TEST(MainLoopRouting, OtherEventsWhilePreparingAreDropped)
{
    // The h key is included because on the main menu it asks for the hint. While preparing, it
    // must leave the counter at 0.
    for (SDL_Event e : {keyDown(SDLK_a), keyDown(SDLK_h), eventOf(SDL_KEYUP), eventOf(SDL_MOUSEBUTTONDOWN)}) {
        Fixture f;
        f.current = Preparing;
        ScreenLoop screens(f);
        MainLoop loop(screens, f.platform());
        EXPECT_FALSE(loop.handleEvent(e));
        EXPECT_THAT(f.calls, ElementsAre("handleDialogEvent"));
        EXPECT_EQ(screens.hintCounter(), 0u);
    }
}

TEST(MainLoopRouting, MenuQuitMutesAndEnds)
{
    Fixture f;
    f.dialogTakes = true;
    f.menuResult = false;
    Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(r.result, 0);
    // The same ending as with Escape: the sound is muted, then the session goes.
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "menuDispatch", "muteSound", "destroySession"));
}

TEST(MainLoopRouting, EscapeNobodyTookQuits)
{
    for (SessionState s : {MainMenu, Playing, Ended, Curtain, PostGame}) {
        // Neither the dialogs nor the game screen take the key, as both flags are false by
        // default.
        Fixture f;
        f.current = s;
        Routed r = route(f, keyDown(SDLK_ESCAPE));
        EXPECT_EQ(r.result, 0) << "state " << int(s);
        // The calls before the end differ by state, so the last one and the muting are checked and
        // not the full list.
        EXPECT_EQ(r.calls.back(), "destroySession");
        EXPECT_THAT(r.calls, Contains("muteSound"));
    }
}

TEST(MainLoopRouting, GameScreenTakingEscapeKeepsTheLoop)
{
    Fixture f;
    f.current = Playing;
    // A game screen that uses Escape itself, for example to leave a mode, keeps the program
    // running.
    f.gameTakes = true;
    Routed r = route(f, keyDown(SDLK_ESCAPE));
    EXPECT_FALSE(r.result);
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onEvent"));
}

TEST(MainLoopRouting, StateFollowUpsOfADialogClickInPlay)
{
    {
        Fixture f;
        f.current = Playing;
        f.dialogTakes = true;
        // The click itself asks for the menu. The loop must look at the state after onDialogClick,
        // or it would stay in a game that has ended.
        f.stateAfterDialogClick = BackToMenu;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "freshSession", "hideAllDialogs",
                                         "closeAllDialogs", "openDialog(start)"));
    }
    {
        Fixture f;
        f.current = Playing;
        f.dialogTakes = true;
        f.stateAfterDialogClick = PostGame;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        // The summary is filled as the game ends, before its page is drawn for the first time.
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "fillGameSummary"));
    }
    {
        // A load from the running game whose file cannot be read: the
        // running game comes back.
        Fixture f;
        f.current = Playing;
        // abandonLoad returns to this state; the default would lead to the main menu.
        f.resume = Playing;
        f.dialogTakes = true;
        f.stateAfterDialogClick = LoadRequested;
        // Set by beginLoad itself, so the failure is known at once and is handled within the same
        // event, not in the next frame.
        f.stateAfterStart = LoadFailed;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "hideAllDialogs", "closeAllDialogs",
                                         "beginLoad(/orvy2save_3)", "abandonLoad(Loading failed!)"));
        EXPECT_EQ(f.current, Playing);
    }
    {
        // A load that begins well is prepared beside the running game.
        Fixture f;
        f.current = Playing;
        f.dialogTakes = true;
        f.stateAfterDialogClick = LoadRequested;
        Routed r = route(f, eventOf(SDL_MOUSEBUTTONDOWN));
        // Without a failure the list stops at beginLoad. The frames that follow do the rest of the
        // work in Preparing.
        EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "onDialogClick", "hideAllDialogs", "closeAllDialogs",
                                         "beginLoad(/orvy2save_3)"));
        EXPECT_EQ(f.current, Preparing);
    }
}

TEST(MainLoopRouting, GameScreenEndingTheGameFillsTheSummary)
{
    Fixture f;
    f.current = Ended;
    // The state changes from Ended to PostGame inside the handler. A loop that kept the state from
    // before the call would miss the summary.
    f.onEventOverride = [&f](const SDL_Event&) {
        f.calls.push_back("onEvent");
        f.current = PostGame;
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
    // The dialogs are offered the event first; since none takes it, the loop sets the new size.
    EXPECT_THAT(r.calls, ElementsAre("handleDialogEvent", "resizeWindow(1024x700)"));
}

TEST(MainLoopHint, SixUntakenKeysShowTheHintOnceInPlay)
{
    Fixture f;
    f.current = Playing;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    // Eight keys are sent, and space and the up arrow are left out of the count, which gives 6. A
    // key that a dialog or the game took would not count either.
    for (SDLKey k : {SDLK_x, SDLK_y, SDLK_z, SDLK_SPACE, SDLK_UP, SDLK_b, SDLK_c, SDLK_e})
        loop.handleEvent(keyDown(k)); // space and the arrows do not count
    EXPECT_EQ(screens.hintCounter(), 6u);
    // Cleared so that the search below sees the calls of the frame alone.
    f.calls.clear();
    loop.frame();
    EXPECT_THAT(f.calls, Contains("message(" + std::string(ScreenLoop::kHintText) + ")"));
    // Showing the hint puts the counter back, and the marker records that it was shown. The second
    // frame therefore has nothing to show.
    EXPECT_EQ(screens.hintCounter(), 0u);
    EXPECT_EQ(screens.hintMarker(), 1000);
    f.calls.clear();
    loop.frame();
    EXPECT_THAT(f.calls, Not(Contains("message(" + std::string(ScreenLoop::kHintText) + ")")));
}

TEST(MainLoopHint, HelpKeyOnTheMenuAsksForTheHintAndThenClearsTheMarker)
{
    Fixture f;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    loop.handleEvent(keyDown(SDLK_h));
    // One press puts the counter straight to 6, the count at which the next frame in play shows
    // the hint.
    EXPECT_EQ(screens.hintCounter(), 6u);
    loop.frame(); // not looked at outside play
    // A frame on the menu leaves the request standing, so it is still there when play begins.
    EXPECT_EQ(screens.hintCounter(), 6u);
    f.current = Playing;
    loop.frame();
    EXPECT_EQ(screens.hintMarker(), 1000);
    f.current = MainMenu;
    loop.handleEvent(keyDown(SDLK_F1));
    // The help key works differently once the marker is set: it clears the marker and asks for no
    // new hint, so the counter stays 0.
    EXPECT_EQ(screens.hintMarker(), 0);
    EXPECT_EQ(screens.hintCounter(), 0u);
}

TEST(MainLoopFrame, DrawingDelayAndClockPerState)
{
    {
        Fixture f;
        f.current = Playing;
        // The loop counts from 0, so the first frame passes on the full 120. The second passes on
        // the difference, 150 - 120 = 30.
        f.now = 120;
        ScreenLoop screens(f);
        MainLoop loop(screens, f.platform());
        loop.frame();
        // In play the clock moves before the picture is drawn, and the delay is 5, against 40 in
        // the other states here.
        EXPECT_THAT(f.calls, ElementsAre("advanceClock(120)", "drawFrame", "delay(5)", "tickSoundQueue"));
        f.calls.clear();
        f.now = 150;
        loop.frame();
        EXPECT_EQ(f.calls.front(), "advanceClock(30)");
    }
    for (SessionState s : {Ended, Curtain}) {
        Fixture f;
        f.current = s;
        ScreenLoop screens(f);
        MainLoop loop(screens, f.platform());
        loop.frame();
        // The game picture is still drawn, but there is no advanceClock: time stands still once
        // the game is over.
        EXPECT_THAT(f.calls, ElementsAre("drawFrame", "delay(40)", "tickSoundQueue"));
    }
    for (SessionState s : {MainMenu, PostGame}) {
        Fixture f;
        f.current = s;
        ScreenLoop screens(f);
        MainLoop loop(screens, f.platform());
        loop.frame();
        // The score answer is polled before the dialogs are drawn, so rows it fills show in the
        // same frame.
        EXPECT_THAT(f.calls, ElementsAre("clearScreen", "pollScoreDownload", "drawDialogs", "presentScreen",
                                         "delay(40)", "tickSoundQueue"));
    }
}

TEST(MainLoopFrame, PreparingRunsOneStartStep)
{
    Fixture f;
    f.current = Preparing;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    loop.frame();
    // The first and the last call are enough here: the start step comes before any drawing, and
    // the frame runs to its end.
    EXPECT_EQ(f.calls.front(), "start()");
    EXPECT_EQ(f.calls.back(), "tickSoundQueue");
}

TEST(MainLoopFrame, LoadFailingLaterShowsTheStatusWithoutDrawing)
{
    Fixture f;
    f.current = Preparing;
    // The failure comes out of start() in a frame, not out of beginLoad() as in the routing test.
    f.stateAfterStart = LoadFailed;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    loop.frame();
    // The frame stops after abandonLoad: no drawing, no delay and no sound tick for a session that
    // is being dropped. The state goes back to resume, here the main menu.
    EXPECT_THAT(f.calls, ElementsAre("start()", "abandonLoad(Loading failed!)"));
    EXPECT_EQ(f.current, MainMenu);
}

TEST(MainLoopFrame, AGivenUpStartTakesAFreshSessionWithoutDrawing)
{
    Fixture f;
    f.current = Preparing;
    // A start that ends at the main menu by itself counts as given up.
    f.stateAfterStart = MainMenu;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    loop.frame();
    // The session may be half prepared, so a new one takes its place, and the frame ends before
    // anything draws the old one.
    EXPECT_THAT(f.calls, ElementsAre("start()", "freshSession"));
    EXPECT_EQ(f.current, MainMenu);
}

TEST(MainLoopFrame, ScreenshotEveryFrameNumbersThem)
{
    resetSettings();
    // A toggle on a setting shared by the process, so it is switched back after the two frames;
    // otherwise later tests would find extra calls.
    toggleScreenshotEveryFrame();
    Fixture f;
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    loop.frame();
    loop.frame();
    toggleScreenshotEveryFrame();
    // The numbers start at 1 and rise by one each frame, whereas the F10 key passes 0.
    EXPECT_THAT(f.calls, Contains("saveScreenshot(1)"));
    EXPECT_THAT(f.calls, Contains("saveScreenshot(2)"));
}

TEST(MainLoopRun, AllPendingEventsComeBeforeTheFrame)
{
    Fixture f;
    // The quit event is last in the queue, so the two keys before it must still be handled.
    f.events = {keyDown(SDLK_x), keyDown(SDLK_y), eventOf(SDL_QUIT)};
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    EXPECT_EQ(loop.run(), 0);
    // No drawing call appears: the pass ends with the quit event before its frame begins.
    EXPECT_THAT(f.calls, ElementsAre("handleDialogEvent", "handleDialogEvent", "destroySession"));
}

TEST(MainLoopRun, BeginBuildsTheSessionAndTheTitleWithItsTip)
{
    Fixture f;
    ScreenLoop screens(f);
    screens.begin();
    // The session comes first, and the tip is picked once the title is open. createOtherDialogs is
    // not called yet, which keeps the time to the first picture short.
    EXPECT_THAT(f.calls, ElementsAre("createSession", "createTitleDialogs", "openDialog(start)", "pickStartTip"));
}

namespace {

// The calls of a title that has begun and then runs its passes.
std::vector<std::string> titleCalls(Fixture& f, int passes)
{
    ScreenLoop screens(f);
    MainLoop loop(screens, f.platform());
    screens.begin();
    f.calls.clear();
    for (int i = 0; i < passes; ++i) loop.pass();
    return f.calls;
}

} // namespace

// The title is drawn before the other dialogs are made; they are made once,
// before the next pass does anything else, or before an event that comes
// earlier.
TEST(MainLoopRun, TheOtherDialogsFollowTheFirstFrameOnce)
{
    Fixture f;
    f.events = {keyDown(SDLK_x)};
    // The key is already waiting, so the other dialogs are made before it is handled, since an
    // event may need one of them. The second pass does not make them again.
    EXPECT_THAT(titleCalls(f, 2),
                ElementsAre("createOtherDialogs", "handleDialogEvent", "clearScreen", "pollScoreDownload",
                            "drawDialogs", "presentScreen", "delay(40)", "tickSoundQueue", "clearScreen",
                            "pollScoreDownload", "drawDialogs", "presentScreen", "delay(40)", "tickSoundQueue"));
    Fixture quiet;
    // With no event the first pass draws the title alone. The dialogs are made at the start of the
    // second pass, and the third shows that this happens once.
    EXPECT_THAT(titleCalls(quiet, 3),
                ElementsAre("clearScreen", "pollScoreDownload", "drawDialogs", "presentScreen", "delay(40)",
                            "tickSoundQueue", "createOtherDialogs", "clearScreen", "pollScoreDownload",
                            "drawDialogs", "presentScreen", "delay(40)", "tickSoundQueue", "clearScreen",
                            "pollScoreDownload", "drawDialogs", "presentScreen", "delay(40)", "tickSoundQueue"));
}
