// The platform loop: drains the pending events, handles the quit event and
// the global function keys itself, and hands every other event and each
// frame to its client, which decides what they mean; then the frame pacing,
// the screenshots and the delayed sounds. All timing comes from one tick
// reading per pass.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

// What the loop's events and frames mean: the screens implement it.
class LoopClient {
public:
    virtual ~LoopClient() = default;
    // Once, before the first pass: the session, the screens and the title.
    virtual void begin() = 0;
    // One event that is neither the quit event nor a function key; false
    // ends the loop (the sound is muted first).
    virtual bool handleEvent(const SDL_Event& event) = 0;
    // The video mode changed (F11): the next frame redraws in full.
    virtual void viewChanged() = 0;
    // The start of a frame, before the clock is read; false begins the next
    // pass at once, without drawing or delay.
    virtual bool prepareFrame() = 0;
    // The frame proper, given the time since the last one; answers the delay
    // before the next pass in milliseconds.
    virtual unsigned drawFrame(unsigned frameTime) = 0;
    // Once, after the first frame drawn: what the start left for later.
    virtual void firstFrameShown() = 0;
    // Every way out of the loop ends here: the session goes.
    virtual void end() = 0;

protected:
    LoopClient() = default;
    LoopClient(const LoopClient&) = default;
    LoopClient& operator=(const LoopClient&) = default;
};

// The platform services the loop uses, so that a test can feed events and a
// clock of its own. defaultLoopPlatform() binds the real ones. These are
// calls sideways into core's own platform code, not up into the game, and a
// test swaps single ones (the clock, the event queue), hence functions.
struct LoopPlatform {
    std::function<bool(SDL_Event& event)> pollEvent;
    std::function<unsigned()> ticks;
    std::function<void(unsigned ms)> delay;
    std::function<void()> toggleFullscreen;
    std::function<void()> reloadAllImages;
    std::function<void()> reloadSounds;
    std::function<void(int number)> saveScreenshot;
    std::function<void()> muteSound;
    std::function<void()> tickSoundQueue;
};

LoopPlatform defaultLoopPlatform();

// For timing a start from outside: the environment variable
// VELTHORNE_FIRST_FRAME_FD names an open file descriptor, to which the loop
// writes one byte after the first frame it draws; then the loop ends as on a
// window close. Read once at start; the variable is removed so that nothing
// the program starts inherits it. -1 when it is absent or names no open
// descriptor (a plain decimal number only).
int takeFirstFrameReportFd();

class MainLoop {
public:
    MainLoop(LoopClient& client, LoopPlatform platform);

    // Runs until a quit path; the result is the run's result (0).
    int run();
    // One pass: every pending event, then one frame. A value means the loop
    // ended with that result (the client has ended by then).
    std::optional<int> pass();
    // Routes one event; a value means the loop ends.
    std::optional<int> handleEvent(const SDL_Event& event);
    void frame();
    // After the first frame drawn, one byte goes to fd (which the loop then
    // closes) and the loop ends; -1 (the default) reports nothing.
    void reportFirstFrameTo(int fd) { reportFd_ = fd; }

private:
    std::optional<int> quit(bool mute);

    LoopClient& client_;
    LoopPlatform platform_;
    unsigned lastTicks_ = 0;
    int screenshotCounter_ = 0;
    int reportFd_ = -1;
    bool reported_ = false;
    bool shown_ = false;
};
