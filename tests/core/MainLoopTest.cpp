// The platform loop: injected events and a recording client show that the
// quit event and the function keys stay with the loop, everything else goes
// to the client, a client's quit mutes the sound, and a frame reads the
// clock once and sleeps as long as the client says.
#include "core/LoopTestSupport.h"
#include "core/MainLoop.h"
#include "core/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <unistd.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using looptest::eventOf;
using looptest::keyDown;

namespace {

// The callbacks and the platform's recorder append to the same calls list, so one comparison
// checks the order across both sides. The other fields steer the answers, the clock and the event
// queue, and a test may change them after the loop is built.
struct Client final : LoopClient {
    std::vector<std::string> calls;
    std::deque<SDL_Event> events;
    unsigned now = 0;
    bool keepRunning = true;
    bool framed = true;
    unsigned delay = 40;
    bool noteFirstFrame = false;  // only the test of that call lists it

    void begin() override { calls.push_back("begin"); }
    bool handleEvent(const SDL_Event& e) override
    {
        calls.push_back("event(" + std::to_string(int(e.type)) + ")");
        return keepRunning;
    }
    void viewChanged() override { calls.push_back("viewChanged"); }
    void firstFrameShown() override
    {
        if (noteFirstFrame) calls.push_back("firstFrameShown");
    }
    bool prepareFrame() override
    {
        calls.push_back("prepareFrame");
        return framed;
    }
    unsigned drawFrame(unsigned frameTime) override
    {
        calls.push_back("drawFrame(" + std::to_string(frameTime) + ")");
        return delay;
    }
    void end() override { calls.push_back("end"); }

    // The platform keeps references to events, now and calls, so this client must stay in place
    // for as long as the loop uses it.
    LoopPlatform platform() { return looptest::recordingPlatform(events, now, calls); }
};

} // namespace

TEST(MainLoop, QuitEventEndsWithoutMuting)
{
    Client c;
    MainLoop loop(c, c.platform());
    EXPECT_EQ(loop.handleEvent(eventOf(SDL_QUIT)), 0);
    // The client is not offered the quit event, and muteSound stays out, unlike when the client
    // itself asks to quit.
    EXPECT_THAT(c.calls, ElementsAre("end"));
}

TEST(MainLoop, FunctionKeysStayWithTheLoop)
{
    struct Case {
        SDLKey key;
        std::vector<std::string> calls;
    };
    // The lists are compared whole, so order counts: the view change is told after the toggle, and
    // images reload before sounds. A screenshot by key has number 0, while the every-frame ones
    // start at 1.
    const Case cases[] = {
        {SDLK_F11, {"toggleFullscreen", "viewChanged"}},
        {SDLK_F9, {"reloadAllImages", "reloadSounds"}},
        {SDLK_F10, {"saveScreenshot(0)"}},
    };
    for (const Case& k : cases) {
        Client c;
        MainLoop loop(c, c.platform());
        EXPECT_FALSE(loop.handleEvent(keyDown(k.key)));
        EXPECT_EQ(c.calls, k.calls) << "key " << k.key;
    }
}

TEST(MainLoop, OtherEventsGoToTheClientWhoseQuitMutes)
{
    Client c;
    MainLoop loop(c, c.platform());
    EXPECT_FALSE(loop.handleEvent(eventOf(SDL_MOUSEBUTTONDOWN)));
    // The first event was answered with true and left only its own entry; from here the client
    // answers false, which adds muteSound and then end.
    c.keepRunning = false;
    EXPECT_EQ(loop.handleEvent(keyDown(SDLK_ESCAPE)), 0);
    EXPECT_THAT(c.calls, ElementsAre("event(" + std::to_string(SDL_MOUSEBUTTONDOWN) + ")",
                                     "event(" + std::to_string(SDL_KEYDOWN) + ")", "muteSound", "end"));
}

TEST(MainLoop, AFrameReadsTheClockOnceAndSleepsAsTheClientSays)
{
    Client c;
    c.now = 120;
    c.delay = 5;
    MainLoop loop(c, c.platform());
    loop.frame();
    // The frame time is the clock minus its value at the previous frame, counted from 0 at first:
    // 120 - 0 = 120 here, then 150 - 120 = 30 below.
    EXPECT_THAT(c.calls, ElementsAre("prepareFrame", "drawFrame(120)", "delay(5)", "tickSoundQueue"));
    c.calls.clear();
    c.now = 150;
    loop.frame();
    EXPECT_THAT(c.calls, Contains("drawFrame(30)"));
    // A client that ends the frame early gets no drawing and no delay.
    c.calls.clear();
    c.framed = false;
    loop.frame();
    EXPECT_THAT(c.calls, ElementsAre("prepareFrame"));
}

// What the start leaves for later runs once, after the first frame drawn
// (a frame the client ends early is none).
TEST(MainLoop, TheFirstFrameDrawnIsToldOnce)
{
    Client c;
    c.noteFirstFrame = true;
    MainLoop loop(c, c.platform());
    c.framed = false;
    loop.frame();
    c.framed = true;
    loop.frame();
    loop.frame();
    // The frame ended early leaves a lone prepareFrame and does not use up the notice. The second
    // call gives it between drawing and delay; the third goes straight from drawing to delay. The
    // clock stays at 0, hence drawFrame(0).
    EXPECT_THAT(c.calls, ElementsAre("prepareFrame", "prepareFrame", "drawFrame(0)", "firstFrameShown", "delay(40)",
                                     "tickSoundQueue", "prepareFrame", "drawFrame(0)", "delay(40)", "tickSoundQueue"));
}

TEST(MainLoop, ScreenshotEveryFrameNumbersThem)
{
    // The setting outlives the test and is flipped, not set, so it needs a known start here and
    // the second toggle below to undo it for later tests.
    resetSettings();
    toggleScreenshotEveryFrame();
    Client c;
    MainLoop loop(c, c.platform());
    loop.frame();
    loop.frame();
    toggleScreenshotEveryFrame();
    EXPECT_THAT(c.calls, Contains("saveScreenshot(1)"));
    EXPECT_THAT(c.calls, Contains("saveScreenshot(2)"));
}

TEST(MainLoop, AllPendingEventsComeBeforeTheFrame)
{
    Client c;
    c.events = {keyDown(SDLK_x), keyDown(SDLK_y)};
    MainLoop loop(c, c.platform());
    EXPECT_FALSE(loop.pass());
    EXPECT_THAT(c.calls, ElementsAre("event(" + std::to_string(SDL_KEYDOWN) + ")",
                                     "event(" + std::to_string(SDL_KEYDOWN) + ")", "prepareFrame", "drawFrame(0)",
                                     "delay(40)", "tickSoundQueue"));
    // The quit stands between two keys: x reaches the client, then run returns 0 without offering
    // y or drawing a frame.
    c.events = {keyDown(SDLK_x), eventOf(SDL_QUIT), keyDown(SDLK_y)};
    c.calls.clear();
    EXPECT_EQ(loop.run(), 0);
    EXPECT_THAT(c.calls, ElementsAre("event(" + std::to_string(SDL_KEYDOWN) + ")", "end"));
}

TEST(MainLoop, AFirstFrameReportWritesOneByteAndEndsTheLoopAsAWindowClose)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Client c;
    // No quit event is queued and the client keeps answering true, so run can return only because
    // of the report.
    c.events = {keyDown(SDLK_x)};
    MainLoop loop(c, c.platform());
    loop.reportFirstFrameTo(fds[1]);
    EXPECT_EQ(loop.run(), 0);
    // The frame is drawn, then the loop ends unmuted without the frame's delay.
    EXPECT_THAT(c.calls, ElementsAre("event(" + std::to_string(SDL_KEYDOWN) + ")", "prepareFrame", "drawFrame(0)",
                                     "end"));
    char bytes[2] = {};
    EXPECT_EQ(read(fds[0], bytes, 2), 1) << "one byte, and the writing end closed";
    EXPECT_EQ(bytes[0], 1);
    close(fds[0]);
}

TEST(MainLoop, TheFirstFrameReportDescriptorIsTakenFromTheEnvironmentOnce)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    struct Case {
        std::string value;
        int expected;
    };
    // The pipe's writing end must stay open through all rows, so that those with an x or a leading
    // space fail for their form, not for naming a closed descriptor.
    const std::vector<Case> cases = {
        {std::to_string(fds[1]), fds[1]},
        {"", -1},
        {"-1", -1},
        {std::to_string(fds[1]) + "x", -1},
        {" " + std::to_string(fds[1]), -1},
        {"99999", -1},                  // no such descriptor
        {"123456789012345678901", -1}, // no overflow into a real one
    };
    for (const Case& k : cases) {
        setenv("VELTHORNE_FIRST_FRAME_FD", k.value.c_str(), 1);
        EXPECT_EQ(takeFirstFrameReportFd(), k.expected) << "'" << k.value << "'";
        // The variable is gone after a refused value too, so each row sets it anew.
        EXPECT_EQ(std::getenv("VELTHORNE_FIRST_FRAME_FD"), nullptr);
    }
    EXPECT_EQ(takeFirstFrameReportFd(), -1);
    close(fds[0]);
    close(fds[1]);
}
