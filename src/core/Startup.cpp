#include "core/Startup.h"

#include "core/DataSearch.h"
#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/Random.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/MainLoop.h"
#include "core/MixerLibrary.h"
#include "core/Settings.h"
#include "core/StartupLog.h"
#include "core/TextCatalogue.h"
#include "core/Video.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <physfs.h>

#include <dlfcn.h>
#include <strings.h>

#include <cstdlib>
#include <iostream>
#include <vector>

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

// Frees what the platform services hold, in the reverse order of their
// start, before SDL itself is shut down at exit.
void shutDownServices()
{
    releaseSounds();
    closeAudio();
    closeAllFonts();
    releaseImages();
}

// SDL's X11 driver opens the display twice: a probe that it closes at once,
// then the connection it keeps. A server that resets when its last client
// leaves (Xvfb's and a bare X server's default) resets on the probe's close
// and now and then drops the second connection, and SDL_Init fails with
// "Couldn't open X11 display". A connection of our own, held while SDL
// starts, keeps the server from resetting. Xlib is loaded as SDL loads it,
// at run time, so the program needs no X11 library to build or to start.
class DisplayHold {
public:
    DisplayHold()
    {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* display = std::getenv("DISPLAY");
        if ((driver && *driver && strcasecmp(driver, "x11") != 0) || !display || !*display) return;
        // Never unloaded: SDL uses the same library for the whole run.
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!xlib) return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XCloseDisplay"));
        if (open && close_) connection_ = open(nullptr);
    }
    ~DisplayHold()
    {
        if (connection_) close_(connection_);
    }
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    void* connection_ = nullptr;
    int (*close_)(void*) = nullptr;
};

bool initVideo()
{
    DisplayHold hold;
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != -1;
}

int endOnFallbackScreen()
{
    int result = fallbackScreen();
    shutDownServices();
    return result;
}

} // namespace

int gameMain(int width, int height, bool fullscreen, bool audio, const std::string& dataFolder, LoopClient& client)
{
    const int reportFd = takeFirstFrameReportFd();
    if (audio)
        loadMixerAhead();
    readArchiveAhead(dataFolder);
    printBanner();

    if (!initVideo()) {
        std::cerr << "SDL_Init error SDL_INIT_VIDEO: " << SDL_GetError() << std::endl;
        return 1;
    }
    std::atexit(SDL_Quit);

    if (!setVideoMode(width, height, fullscreen, false)) {
        std::cerr << "SDL_SetVideoMode error" << std::endl;
        return 1;
    }
    // Once for the whole run: the window keeps it through every mode change,
    // and the fallback screen shows it too.
    SDL_WM_SetCaption("Velthorne", "");
    if (TTF_Init() == -1) {
        std::cerr << "TTF_Init: " << SDL_GetError() << std::endl;
        return 1;
    }
    std::atexit(TTF_Quit);
    SDL_EnableKeyRepeat(500, 30);

    if (audio) {
        std::cout << "Starting audio subsys. " << std::endl;
        if (!openAudio())
            std::cerr << "  Error in Mix_OpenAudio" << std::endl;
    } else {
        fadeOutSound();
    }

    std::cout << "Loading Resources: " << std::endl;
    startupFailed = false;
    setSoundBankLoader(loadSounds);
    loadResources(dataFolder);
    if (startupFailed)
        return endOnFallbackScreen();

    std::cout << "Save Directory: " << std::endl;
    const char* writeDir = PHYSFS_getWriteDir();
    std::cout << (writeDir ? writeDir : "") << std::endl;

    std::cout << "Uploading Font. " << std::endl;
    if (!fontsAvailable()) {
        startupLog("error loading font1.ttf");
        return endOnFallbackScreen();
    }

    playSound(soundTitle, 0, 0);
    if (const unsigned seed = testSeed())
        Random::seedGlobal(seed);
    else
        Random::reseedGlobal();

    setWindowIcon("icon.png");
    client.begin();

    std::cout << "mainloop" << std::endl;
    MainLoop loop(client, defaultLoopPlatform());
    loop.reportFirstFrameTo(reportFd);
    int result = loop.run();
    shutDownServices();
    return result;
}
