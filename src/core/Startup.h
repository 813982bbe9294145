// The game run proper: the banner, the platform services in their fixed
// order, the data, then the client's session and screens and the main loop.
#pragma once

#include <string>

class LoopClient;

// 0 when the player quit or start-up ended on the fallback screen; 1 when the
// video, the video mode or the font library fails to start.
int gameMain(int width, int height, bool fullscreen, bool audio, const std::string& dataFolder, LoopClient& client);
