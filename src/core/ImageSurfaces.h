#pragma once
// The surfaces behind the image handles, for the platform sources of core
// and the screens; the rules reach the pictures only by handle.
#include "core/ImageStore.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct ImageEntry {
    std::string name;
    SDL_Surface* surface = nullptr;
};

struct DirtyCell {
    std::uint8_t marked = 0;
    std::uint8_t saved = 0;
};

struct ImageStore {
    ImageStore() = default;
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;
    ~ImageStore();

    std::vector<std::vector<DirtyCell>> dirtyGrid; // [column][row]
    std::vector<SDL_Rect> updateRects;
    bool openGl = false;
    std::vector<ImageEntry> images;                // index = handle; slot 0 is a placeholder
    std::unordered_map<std::string, int> byName;
    SDL_Surface* screen = nullptr;
    SDL_Surface* backBuffer = nullptr;
    bool recordUpdateRects = false;
    bool saveUnderBlits = false;
    IntPair cellSize{32, 32};
    ImageLoadFailedHook loadFailed = nullptr;
};

ImageStore& imageStore();

// The picture of a handle, or null (handle 0, a handle outside the table, a
// picture that failed to load).
SDL_Surface* imageSurface(ImageHandle handle);
