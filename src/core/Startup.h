// The game run proper: the banner, the platform services in their fixed
// order, the data, the session and the screens, then the main loop.
#pragma once

#include <string>

// 0 when the player quit or start-up ended on the fallback screen; 1 when the
// video, the video mode or the font library fails to start.
int gameMain(int width, int height, bool fullscreen, bool audio, const std::string& dataFolder);

// The tip of the start screen, stepped by the title menu.
extern unsigned tipIndex;
