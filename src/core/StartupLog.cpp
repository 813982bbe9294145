/*
 * Collects start-up messages in one shared list and, when the game can't start, draws them on the
 * SDL window in a built-in bitmap font. startupLog fills the list; fallbackScreen then redraws
 * header and lines through drawFallbackFrame and drawBitmapText until the player ends it.
 */
#include "core/StartupLog.h"

#include "core/BitmapFont.h"

#include <SDL.h>

#include <iostream>

namespace {

// The list is built on first use, so a line can be logged at any point of the start-up.
std::vector<std::string>& logLines()
{
    static std::vector<std::string> lines;
    return lines;
}

const char* const kWebAddress = "https://velthorne.example.org";

} // namespace

void startupLog(const std::string& line) { logLines().push_back(line); }
const std::vector<std::string>& startupLogLines() { return logLines(); }
bool startupLogHasLines() { return !logLines().empty(); }

void drawBitmapText(SDL_Surface* surface, int x, int y, const std::string& text)
{
    if (!surface)
        return;
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    constexpr int advance = kBitmapGlyphColumns * kBitmapFontScale;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char* const* glyph = bitmapGlyph(text[k]);
        // The place of a missing glyph still counts, because left is worked out from k: at x 80,
        // character 3 starts at 116 either way. The newline that ends the header also draws
        // nothing.
        if (!glyph)
            continue;
        long left = x + static_cast<long>(advance) * static_cast<long>(k);
        // Characters wholly off the right edge draw nothing; stop early on long lines.
        if (left >= surface->w)
            break;
        for (int r = 0; r < kBitmapGlyphRows; ++r) {
            for (int c = 0; c < kBitmapGlyphColumns; ++c) {
                // A '.' in the pattern is a filled cell; other characters leave the background
                // showing.
                if (glyph[r][c] != '.')
                    continue;
                SDL_Rect cell;
                cell.x = static_cast<Sint16>(left + kBitmapFontScale * c);
                cell.y = static_cast<Sint16>(y + kBitmapFontScale * r);
                cell.w = kBitmapFontScale;
                cell.h = kBitmapFontScale;
                SDL_FillRect(surface, &cell, white);
            }
        }
    }
}

std::string fallbackHeader()
{
    return std::string("Velthorne") + "  " + "1.0" + "   " + kWebAddress + "\n";
}

void drawFallbackFrame(SDL_Surface* surface)
{
    drawBitmapText(surface, 80, 50, fallbackHeader());
    const std::vector<std::string>& lines = logLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        long y = 100 + 30 * static_cast<long>(i);
        if (surface && y >= surface->h)
            break; // the rest lies below the window
        drawBitmapText(surface, 80, static_cast<int>(y), lines[i]);
    }
}

int fallbackScreen()
{
    std::cout << "fallback run " << std::endl;
    for (;;) {
        SDL_Event event;
        bool any = false;
        while (SDL_PollEvent(&event)) {
            any = true;
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)
                return 0;
        }
        // Waiting events are drained before the next redraw and delay.
        if (any)
            continue;
        SDL_Surface* screen = SDL_GetVideoSurface();
        drawFallbackFrame(screen);
        if (screen)
            SDL_Flip(screen);
        SDL_Delay(20);
    }
}
