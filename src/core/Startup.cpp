#include "core/Startup.h"

#include "core/DataSearch.h"
#include "core/GameHooks.h"
#include "core/MainLoop.h"
#include "core/Settings.h"
#include "core/StartupLog.h"
#include "core/Video.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <physfs.h>

#include <cstdlib>
#include <iostream>
#include <vector>

unsigned tipIndex = 0;

namespace {

void printBanner()
{
    std::cout << std::endl << std::endl;
    std::cout << "Velthorne" << " " << "1.0" << std::endl;
    std::cout << "\t" << "Made by the Velthorne developers." << std::endl;
    std::cout << "\t" << "https://velthorne.example.org" << std::endl;
    std::cout << "\t" << "516_120907_rc77" << std::endl;
    std::cout << "\t Using SDL,SDL_image,SDL_ttf,SDL_mixer under the terms of the GNU LGPL" << std::endl;
    std::cout << "\t Please consult the README file/website in case of problems/questions." << std::endl;
    std::cout << std::endl;
}

// Until the image store is linked in: the probe counts when it decodes as a BMP.
int probeBmp(const std::string& name)
{
    PHYSFS_File* f = PHYSFS_openRead(name.c_str());
    if (!f)
        return 0;
    PHYSFS_sint64 length = PHYSFS_fileLength(f);
    std::vector<char> bytes(length > 0 && length < (64 << 20) ? static_cast<std::size_t>(length) : 0);
    PHYSFS_sint64 got = bytes.empty() ? 0 : PHYSFS_readBytes(f, bytes.data(), bytes.size());
    PHYSFS_close(f);
    if (got <= 0)
        return 0;
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(got)), 1);
    if (!s)
        return 0;
    SDL_FreeSurface(s);
    return 1;
}

bool fontFilePresent()
{
    return PHYSFS_exists("font1.ttf") != 0;
}

} // namespace

int gameMain(int width, int height, bool fullscreen, bool audio, const std::string& dataFolder)
{
    printBanner();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == -1) {
        std::cerr << "SDL_Init error SDL_INIT_VIDEO" << std::endl;
        return 1;
    }
    std::atexit(SDL_Quit);

    if (!setVideoMode(width, height, fullscreen, false)) {
        std::cerr << "SDL_SetVideoMode error" << std::endl;
        return 1;
    }
    if (TTF_Init() == -1) {
        std::cerr << "TTF_Init: " << SDL_GetError() << std::endl;
        return 1;
    }
    std::atexit(TTF_Quit);
    SDL_EnableKeyRepeat(500, 30);

    if (audio)
        std::cout << "Starting audio subsys. " << std::endl;

    std::cout << "Loading Resources: " << std::endl;
    startupFailed = false;
    setProbeImageLoader(probeBmp);
    loadResources(dataFolder);
    if (startupFailed)
        return fallbackScreen();

    std::cout << "Save Directory: " << std::endl;
    const char* writeDir = PHYSFS_getWriteDir();
    std::cout << (writeDir ? writeDir : "") << std::endl;

    std::cout << "Uploading Font. " << std::endl;
    if (!fontFilePresent()) {
        startupLog("error loading font1.ttf");
        return fallbackScreen();
    }

    GameHooks& hooks = gameHooks();
    if (hooks.createSession)
        hooks.createSession();
    if (hooks.createDialogs)
        hooks.createDialogs();
    if (hooks.openDialog)
        hooks.openDialog("start");
    SDL_WM_SetCaption("Velthorne", "");
    tipIndex = 0;
    if (hooks.showStartTip)
        hooks.showStartTip();

    std::cout << "mainloop" << std::endl;
    MainLoop loop(hooks, defaultLoopPlatform());
    return loop.run();
}
