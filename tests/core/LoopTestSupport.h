#pragma once
// Synthetic events and a recording platform for the tests of the main loop
// and of the screen loop under it.
#include "core/MainLoop.h"

#include <deque>
#include <string>
#include <vector>

namespace looptest {

inline SDL_Event keyDown(SDLKey sym)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

inline SDL_Event eventOf(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// Feeds the queued events, reads now as its clock and notes every other
// call in calls.
inline LoopPlatform recordingPlatform(std::deque<SDL_Event>& events, const unsigned& now,
                                      std::vector<std::string>& calls)
{
    LoopPlatform p;
    p.pollEvent = [&events](SDL_Event& e) {
        if (events.empty())
            return false;
        e = events.front();
        events.pop_front();
        return true;
    };
    p.ticks = [&now] { return now; };
    p.delay = [&calls](unsigned ms) { calls.push_back("delay(" + std::to_string(ms) + ")"); };
    p.toggleFullscreen = [&calls] { calls.push_back("toggleFullscreen"); };
    p.reloadAllImages = [&calls] { calls.push_back("reloadAllImages"); };
    p.reloadSounds = [&calls] { calls.push_back("reloadSounds"); };
    p.saveScreenshot = [&calls](int n) { calls.push_back("saveScreenshot(" + std::to_string(n) + ")"); };
    p.muteSound = [&calls] { calls.push_back("muteSound"); };
    p.tickSoundQueue = [&calls] { calls.push_back("tickSoundQueue"); };
    return p;
}

} // namespace looptest
