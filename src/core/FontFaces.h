#pragma once
// The opened font faces and the colour codes as SDL values, for the platform
// sources of core and the screens.
#include "core/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

// "font1.ttf" at that size, or null (with a line on standard error).
TTF_Font* getFont(int pointSize);
SDL_Color colourFromCode(int code);
