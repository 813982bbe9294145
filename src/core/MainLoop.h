// The main loop: drains the pending events and routes each by the session
// state to the function keys, the dialogs, the game screen, the menus or its
// own keys; then runs one frame. All timing comes from one tick reading per
// pass.
#pragma once

#include "core/GameHooks.h"

#include <functional>
#include <optional>

// The platform services the loop uses, so that a test can feed events and a
// clock of its own. defaultLoopPlatform() binds the real ones.
struct LoopPlatform {
    std::function<bool(SDL_Event& event)> pollEvent;
    std::function<unsigned()> ticks;
    std::function<void(unsigned ms)> delay;
    std::function<void()> toggleFullscreen;
    std::function<bool(int width, int height, bool fullscreen, bool openGL)> setVideoMode;
    std::function<void()> reloadAllImages;
    std::function<void()> reloadSounds;
    std::function<void(int number)> saveScreenshot;
    std::function<void()> clearScreen;
    std::function<void()> presentScreen;
    std::function<void()> muteSound;
    std::function<void()> tickSoundQueue;
};

LoopPlatform defaultLoopPlatform();

class MainLoop {
public:
    MainLoop(GameHooks& hooks, LoopPlatform platform);

    // Runs until a quit path; the result is the run's result (0).
    int run();
    // One pass: every pending event, then one frame. A value means the loop
    // ended with that result (the session is destroyed by then).
    std::optional<int> pass();
    // Routes one event; a value means the loop ends.
    std::optional<int> handleEvent(const SDL_Event& event);
    void frame();

    unsigned hintCounter() const { return hintCounter_; }
    int hintMarker() const { return hintMarker_; }

    static constexpr const char* kHintText =
        "Arrows/numpad to move. F1 for help. Escape for Menu. 'i' for inventory.";

private:
    int state() const;
    std::optional<int> quit(bool mute);
    void backToTitle();
    void showLoadFailed(const std::string& cell, int index, const std::string& text);

    GameHooks& hooks_;
    LoopPlatform platform_;
    unsigned lastTicks_ = 0;
    unsigned hintCounter_ = 0;
    int hintMarker_ = 0;
    int screenshotCounter_ = 0;
};
