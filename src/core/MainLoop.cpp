/*
 * Drives the program one pass at a time: the pending events are drained first, then one frame is
 * drawn. An empty optional means carry on, and run repeats pass until a value comes back. Each
 * ending goes through quit, which lets the client end before the result 0 travels up. The platform
 * services are function objects that may be unset, and an unset one is skipped.
 */
#include "core/MainLoop.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/Sound.h"
#include "core/Video.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

template <typename F, typename... Args>
void callIfSet(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

} // namespace

LoopPlatform defaultLoopPlatform()
{
    LoopPlatform p;
    p.pollEvent = [](SDL_Event& e) { return SDL_PollEvent(&e) != 0; };
    p.ticks = [] { return static_cast<unsigned>(SDL_GetTicks()); };
    p.delay = [](unsigned ms) { SDL_Delay(ms); };
    p.toggleFullscreen = [] { toggleFullscreen(); };
    p.reloadAllImages = [] { reloadAllImages(); };
    p.saveScreenshot = [](int number) { saveScreenshot(static_cast<unsigned>(number)); };
    p.reloadSounds = [] { reloadSounds(); };
    p.muteSound = [] { muteSound(); };
    p.tickSoundQueue = [] { tickSoundQueue(); };
    return p;
}

int takeFirstFrameReportFd()
{
    const char* value = std::getenv("VELTHORNE_FIRST_FRAME_FD");
    if (!value)
        return -1;
    int fd = 0;
    const char* c = value;
    // The bound keeps fd from overflowing: "1234567" stops at 123456 with the 7 unread, so the end
    // check below rejects it.
    for (; *c >= '0' && *c <= '9' && fd < 100000; ++c)
        fd = fd * 10 + (*c - '0');
    const bool number = c != value && *c == '\0';
    // Parsing is finished by now, because value may no longer be valid once the variable is gone.
    unsetenv("VELTHORNE_FIRST_FRAME_FD");
    if (!number || fcntl(fd, F_GETFD) == -1)
        return -1;
    return fd;
}

MainLoop::MainLoop(LoopClient& client, LoopPlatform platform) : client_(client), platform_(std::move(platform)) {}

std::optional<int> MainLoop::quit(bool mute)
{
    if (mute)
        callIfSet(platform_.muteSound);
    client_.end();
    return 0;
}

int MainLoop::run()
{
    for (;;) {
        if (std::optional<int> result = pass())
            return *result;
    }
}

std::optional<int> MainLoop::pass()
{
    SDL_Event event;
    // An event that ends the loop returns at once: later events stay queued and no frame is drawn.
    while (platform_.pollEvent && platform_.pollEvent(event)) {
        if (std::optional<int> result = handleEvent(event))
            return result;
    }
    frame();
    if (reported_)
        return quit(false);
    return std::nullopt;
}

std::optional<int> MainLoop::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT)
        return quit(false);

    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_F11:
            callIfSet(platform_.toggleFullscreen);
            client_.viewChanged();
            return std::nullopt;
        case SDLK_F9:
            callIfSet(platform_.reloadAllImages);
            callIfSet(platform_.reloadSounds);
            return std::nullopt;
        case SDLK_F10:
            callIfSet(platform_.saveScreenshot, 0);
            return std::nullopt;
        default:
            break;
        }
    }

    if (!client_.handleEvent(event))
        return quit(true);
    return std::nullopt;
}

void MainLoop::frame()
{
    if (!client_.prepareFrame())
        return;

    unsigned now = platform_.ticks ? platform_.ticks() : 0;
    // Unsigned subtraction survives a wrap of the clock: from 4294967290 to 10 gives 16. Passes
    // refused by prepareFrame leave lastTicks_ alone, so their time counts towards the next drawn
    // frame.
    unsigned frameTime = now - lastTicks_;
    lastTicks_ = now;
    unsigned delay = client_.drawFrame(frameTime);

    if (reportFd_ >= 0) {
        const char shown = 1;
        (void)!write(reportFd_, &shown, 1);
        close(reportFd_);
        reportFd_ = -1;
        // Set whatever write returned, so pass quits after this frame; firstFrameShown and the
        // delay are skipped.
        reported_ = true;
        return;
    }
    if (!shown_) {
        shown_ = true;
        client_.firstFrameShown();
    }

    if (isScreenshotEveryFrame()) {
        // Counted up before use, so numbers start at 1; 0 would ask for numbering by the clock.
        ++screenshotCounter_;
        callIfSet(platform_.saveScreenshot, screenshotCounter_);
    }

    callIfSet(platform_.delay, delay);
    callIfSet(platform_.tickSoundQueue);
}
