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
    // The file was found and its header read, but the picture is decoded
    // only when it is first asked for (see loadImageInto).
    bool pending = false;
    // Whether the picture, once decoded, is converted to the display format
    // (decided when it was loaded, as an eager load would have).
    bool convert = false;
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
    // Changes whenever a picture behind a handle may have changed (a load, a
    // reload, a release), so that pictures composed from them can be kept.
    std::uint64_t generation = 1;
};

ImageStore& imageStore();

// The picture of a handle, or null (handle 0, a handle outside the table, a
// picture that failed to load).
SDL_Surface* imageSurface(ImageHandle handle);

// A count that changes whenever the picture behind any handle may have
// changed: what was composed from pictures stays good while it is the same.
std::uint64_t imageGeneration();

// Blits a surface onto the screen as drawImage does (clip, dirty cells, the
// operation recorder) for the screens' own composed pictures. src null: the
// whole surface.
void blitSurfaceToScreen(SDL_Surface* surface, const SDL_Rect* src, int x, int y);

// For the benchmarks: every blit and fill the screen layer makes onto the
// screen, as it was made (source, rectangles, clip, the source's alpha), so
// that a frame can be replayed with bare SDL calls.
struct ScreenOperation {
    SDL_Surface* source = nullptr;  // null for a fill
    bool wholeSource = true;
    SDL_Rect sourceRect{};
    SDL_Rect dest{};
    SDL_Rect clip{};
    Uint32 colour = 0;
    Uint32 alphaFlags = 0;
    Uint8 alpha = 255;
};
// Null stops the recording.
void recordScreenBlit(SDL_Surface* source, const SDL_Rect* sourceRect, const SDL_Rect& dest);
void setScreenOperationRecorder(std::vector<ScreenOperation>* out);
bool recordingScreenOperations();
// Replays recorded operations onto the screen with plain SDL calls.
void replayScreenOperations(const std::vector<ScreenOperation>& operations);
