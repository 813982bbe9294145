// The game window (or full screen) on SDL 1.2: every mode change goes through
// setVideoMode, which records the size in the settings and re-binds the
// screen layer of the image store.
#pragma once

// True when the mode was set; false with a line on standard error.
bool setVideoMode(int width, int height, bool fullscreen, bool openGL);
// Whether the current video surface is full screen (false without one).
bool isFullscreen();
// Sets the mode again at the current size, full screen or windowed. When the
// switch fails the previous mode is set again (windowed 800 by 600 as the
// last resort), so a screen always exists afterwards. True when the asked
// mode was set.
bool setFullscreen(bool on);
bool toggleFullscreen();

// The call that makes the video surface (SDL_SetVideoMode); tests put in one
// that fails on purpose. Null restores SDL's own.
struct SDL_Surface;
using VideoModeSetter = SDL_Surface* (*)(int width, int height, int bitsPerPixel, unsigned flags);
void setVideoModeSetter(VideoModeSetter setter);
