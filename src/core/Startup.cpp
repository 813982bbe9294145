#include "core/Startup.h"

#include "core/DataSearch.h"
#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/Random.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/MainLoop.h"
#include "core/Settings.h"
#include "core/StartupLog.h"
#include "core/TextCatalogue.h"
#include "core/Video.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <physfs.h>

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
    if (Mix_QuerySpec(nullptr, nullptr, nullptr))
        Mix_CloseAudio();
    closeAllFonts();
    releaseImages();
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
    Random::reseedGlobal();

    setWindowIcon("icon.png");
    client.begin();

    std::cout << "mainloop" << std::endl;
    int result = MainLoop(client, defaultLoopPlatform()).run();
    shutDownServices();
    return result;
}
