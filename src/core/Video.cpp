#include "core/Video.h"

#include "core/ImageSurfaces.h"
#include "core/Settings.h"

#include <SDL.h>

#include <iostream>

namespace {

SDL_Surface* sdlSetVideoMode(int width, int height, int bitsPerPixel, unsigned flags)
{
    return SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

VideoModeSetter modeSetter = sdlSetVideoMode;

} // namespace

void setVideoModeSetter(VideoModeSetter setter) { modeSetter = setter ? setter : sdlSetVideoMode; }

bool setVideoMode(int width, int height, bool fullscreen, bool openGL)
{
    Uint32 flags = openGL ? (SDL_OPENGL | SDL_RESIZABLE) : 0;
    if (fullscreen)
        flags |= SDL_FULLSCREEN;
    // 32 bits rather than the display's depth: a display (or the headless
    // driver) that reports 8 bits would otherwise give a palette screen.
    SDL_Surface* surface = modeSetter(width, height, 32, flags);
    if (!surface) {
        std::cerr << "SDL_SetVideoMode error " << width << "x" << height << " " << (fullscreen ? 1 : 0)
                  << "  " << SDL_GetError() << std::endl;
        return false;
    }
    setScreenSize(width, height);
    setOpenGL(openGL);
    initScreenLayer(openGL);
    SDL_EnableUNICODE(1);
    return true;
}

bool isFullscreen()
{
    SDL_Surface* surface = SDL_GetVideoSurface();
    return surface && (surface->flags & SDL_FULLSCREEN) != 0;
}

bool setFullscreen(bool on)
{
    SDL_Surface* surface = SDL_GetVideoSurface();
    int width = surface ? surface->w : screenWidth();
    int height = surface ? surface->h : screenHeight();
    bool was = isFullscreen();
    if (setVideoMode(width, height, on, false))
        return true;
    // Never leave the game without a screen: back to the mode we had.
    if (!setVideoMode(width, height, was, false))
        setVideoMode(800, 600, false, false);
    return false;
}

bool toggleFullscreen()
{
    return setFullscreen(!isFullscreen());
}
