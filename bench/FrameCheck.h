#pragma once
// Whether a drawn frame shows its pictures: a frame timed without them (the
// data not found, or the tile table built before the data was mounted)
// measures a nearly blank screen. Checked once before a benchmark times.
#include <SDL.h>

#include <cstdint>

// Black, so that what an earlier benchmark drew does not count: call before
// drawing the frame to check.
inline void clearScreenForCheck()
{
    if (SDL_Surface* s = SDL_GetVideoSurface()) SDL_FillRect(s, nullptr, 0);
}

// The cells of a grid of tile-sized squares on the screen (columns by rows
// from left, top) that have at least one pixel other than black, the
// background the screen starts with.
inline int cellsShowingPictures(int left, int top, int columns, int rows, int tile)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    if (!s || s->format->BytesPerPixel != 4) return 0;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    int showing = 0;
    for (int cx = 0; cx < columns; ++cx)
        for (int cy = 0; cy < rows; ++cy) {
            bool drawn = false;
            for (int y = top + cy * tile; y < top + (cy + 1) * tile && y < s->h && !drawn; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                        std::ptrdiff_t(y) * s->pitch);
                for (int x = left + cx * tile; x < left + (cx + 1) * tile && x < s->w; ++x)
                    if ((row[x] & (s->format->Rmask | s->format->Gmask | s->format->Bmask)) != 0) {
                        drawn = true;
                        break;
                    }
            }
            showing += drawn;
        }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return showing;
}

// At least half of the cells show something: the terrain is there, not only
// the few things standing on it.
inline bool frameShowsTerrain(int left, int top, int columns, int rows, int tile)
{
    return 2 * cellsShowingPictures(left, top, columns, rows, tile) > columns * rows;
}
