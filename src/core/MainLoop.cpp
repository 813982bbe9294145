#include "core/MainLoop.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/Sound.h"
#include "core/Tuning.h"
#include "core/Video.h"

namespace {

template <typename F, typename... Args>
auto callHook(const F& f, Args&&... args)
{
    using Result = decltype(f(std::forward<Args>(args)...));
    if constexpr (std::is_void_v<Result>) {
        if (f)
            f(std::forward<Args>(args)...);
    } else {
        return f ? f(std::forward<Args>(args)...) : Result{};
    }
}

bool isKeyDown(const SDL_Event& e, int sym)
{
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == sym;
}

} // namespace

GameHooks& gameHooks()
{
    static GameHooks hooks;
    return hooks;
}

LoopPlatform defaultLoopPlatform()
{
    LoopPlatform p;
    p.pollEvent = [](SDL_Event& e) { return SDL_PollEvent(&e) != 0; };
    p.ticks = [] { return static_cast<unsigned>(SDL_GetTicks()); };
    p.delay = [](unsigned ms) { SDL_Delay(ms); };
    p.toggleFullscreen = [] { toggleFullscreen(); };
    p.setVideoMode = [](int w, int h, bool fs, bool gl) { return setVideoMode(w, h, fs, gl); };
    p.reloadAllImages = [] { reloadAllImages(); };
    p.saveScreenshot = [](int number) { saveScreenshot(static_cast<unsigned>(number)); };
    p.clearScreen = [] { clearScreen(); };
    p.presentScreen = [] { presentScreen(); };
    p.reloadSounds = [] { reloadSounds(); };
    p.muteSound = [] { muteSound(); };
    p.tickSoundQueue = [] { tickSoundQueue(); };
    return p;
}

MainLoop::MainLoop(GameHooks& hooks, LoopPlatform platform) : hooks_(hooks), platform_(std::move(platform)) {}

int MainLoop::state() const { return callHook(hooks_.state); }

std::optional<int> MainLoop::quit(bool mute)
{
    if (mute)
        callHook(platform_.muteSound);
    callHook(hooks_.destroySession);
    return 0;
}

void MainLoop::backToTitle()
{
    callHook(hooks_.freshSession);
    callHook(hooks_.hideAllDialogs);
    callHook(hooks_.closeAllDialogs);
    callHook(hooks_.openDialog, std::string("start"));
}

void MainLoop::showLoadFailed(const std::string& cell, int index, const std::string& text)
{
    callHook(hooks_.closeAllDialogs);
    callHook(hooks_.openDialog, std::string("start"));
    callHook(hooks_.openDialog, std::string("savestatus"));
    callHook(hooks_.setCellText, std::string("savestatus"), cell, index, text);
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
    while (callHook(platform_.pollEvent, event)) {
        if (std::optional<int> result = handleEvent(event))
            return result;
    }
    frame();
    return std::nullopt;
}

std::optional<int> MainLoop::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT)
        return quit(false);

    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_F11:
            callHook(platform_.toggleFullscreen);
            callHook(hooks_.invalidateView);
            return std::nullopt;
        case SDLK_F9:
            callHook(platform_.reloadAllImages);
            callHook(platform_.reloadSounds);
            return std::nullopt;
        case SDLK_F10:
            callHook(platform_.saveScreenshot, 0);
            return std::nullopt;
        default:
            break;
        }
    }

    bool taken = false;
    if (state() != 4)
        taken = callHook(hooks_.handleDialogEvent, event);

    // Escape on the title closes "start", which leaves nothing open: quit.
    // Not while a game is being prepared: there Escape only abandons it.
    int s = state();
    if (taken && s != 2 && s != 3 && s != 5 && !callHook(hooks_.isDialogOpen, std::string()) &&
        !callHook(hooks_.isDialogVisible, std::string("start")))
        return quit(true);

    if (s == 2) {
        if (isKeyDown(event, SDLK_ESCAPE))
            backToTitle();
        return std::nullopt;
    }

    if (taken) {
        if (s == 3) {
            callHook(hooks_.onDialogClick);
            switch (state()) {
            case 9:
                backToTitle();
                break;
            case 6:
                callHook(hooks_.fillGameSummary);
                break;
            case 7: {
                std::string path = callHook(hooks_.currentSavePath);
                callHook(hooks_.hideAllDialogs);
                callHook(hooks_.closeAllDialogs);
                callHook(hooks_.freshSession);
                callHook(hooks_.start, path);
                if (state() == 8) {
                    showLoadFailed("close", 2, "loading failed");
                    callHook(hooks_.freshSession);
                }
                break;
            }
            default:
                break;
            }
        } else if (s == 1 || s == 6) {
            if (s == 6)
                callHook(hooks_.fillGameSummary);
            if (!callHook(hooks_.menuDispatch))
                return quit(true);
        }
        return std::nullopt;
    }

    if (s == 3 || s == 4) {
        bool used = callHook(hooks_.onEvent, event);
        if (state() == 6)
            callHook(hooks_.fillGameSummary);
        if (used)
            return std::nullopt;
    }

    if (event.type == SDL_VIDEORESIZE) {
        callHook(platform_.setVideoMode, event.resize.w, event.resize.h, false, isOpenGL());
    } else if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_h:
        case SDLK_F1:
            if (hintMarker_ != 0)
                hintMarker_ = 0;
            else
                hintCounter_ = 6;
            break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_a:
        case SDLK_d:
        case SDLK_w:
        case SDLK_p:
        case SDLK_s:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_RIGHT:
        case SDLK_LEFT:
            break;
        case SDLK_ESCAPE:
            return quit(true);
        default:
            ++hintCounter_;
            break;
        }
    }
    return std::nullopt;
}

void MainLoop::frame()
{
    if (state() == 2) {
        callHook(hooks_.start, std::string());
        if (state() == 8) {
            showLoadFailed("status", 0, "Loading failed!");
            callHook(hooks_.setDialogVisible, std::string("overlay"), false);
            callHook(hooks_.freshSession);
            return; // the next pass begins at once
        }
    }

    unsigned now = callHook(platform_.ticks);
    unsigned frameTime = now - lastTicks_;
    lastTicks_ = now;
    unsigned delay = 40;

    if (state() == 3) {
        callHook(hooks_.advanceClock, frameTime);
        if (hintCounter_ > 5) {
            hintMarker_ = 1000;
            if (state() == 3)
                callHook(hooks_.message, std::string(kHintText));
            hintCounter_ = 0;
        }
        delay = 5;
    }

    int s = state();
    if (s == 3 || s == 4 || s == 5) {
        callHook(hooks_.drawFrame);
    } else {
        callHook(platform_.clearScreen);
        callHook(hooks_.pollScoreDownload);
        callHook(hooks_.setDialogPosition, std::string("start"), tuneStartScreenPos());
        callHook(hooks_.drawDialogs, false);
        callHook(platform_.presentScreen);
    }

    if (isScreenshotEveryFrame()) {
        ++screenshotCounter_;
        callHook(platform_.saveScreenshot, screenshotCounter_);
    }

    callHook(platform_.delay, delay);
    callHook(platform_.tickSoundQueue);
}
