/*
 * Draws text onto the SDL video surface with one TrueType font, read through PhysicsFS. A drawing
 * call asks renderedText for a surface, which is either a kept one or a new rendering with a font
 * from getFont, and blitToScreen then copies it. Opened fonts and rendered surfaces live in one
 * shared cache, which closeAllFonts empties and later calls fill again. SDL_ttf has to be started
 * before a font can be opened; until then new texts are skipped and textSize gives (0, 0).
 */
#include "core/FontFaces.h"

#include "core/ImageSurfaces.h"
#include "core/VfsStream.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

const char* const fontFileName = "font1.ttf";

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Text that is drawn every frame is rendered once and kept. The key holds
// everything the rendering depends on, so a kept surface is exactly what a
// fresh rendering would give.
struct RenderKey {
    std::string text;
    int pointSize;
    int colourCode;
    int backgroundCode;
    bool operator==(const RenderKey& o) const
    {
        return pointSize == o.pointSize && colourCode == o.colourCode && backgroundCode == o.backgroundCode &&
               text == o.text;
    }
};
struct RenderKeyHash {
    std::size_t operator()(const RenderKey& k) const
    {
        std::size_t h = std::hash<std::string>()(k.text);
        // Different keys may still share a hash; operator== tells them apart, so a collision costs
        // time but never returns the wrong picture.
        h ^= std::size_t(k.pointSize) * 0x9e3779b97f4a7c15ull + std::size_t(k.colourCode) * 131 +
             std::size_t(k.backgroundCode) * 17;
        return h;
    }
};

// Bounded: the screens show a few hundred distinct texts; once more pile up
// (changing numbers, typed text) the cache starts afresh.
constexpr std::size_t maxRenderedTexts = 2048;

struct FontCache {
    // Owned here, one per point size. Only fonts that opened are stored, so a size that failed is
    // tried again at the next request.
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<RenderKey, SurfacePtr, RenderKeyHash> rendered;

    ~FontCache() { closeAll(); }
    void closeAll()
    {
        rendered.clear();
        // Fonts can only be closed while the library is up; at process exit
        // after TTF_Quit they go with the process.
        if (TTF_WasInit())
            for (auto& [size, font] : fonts) TTF_CloseFont(font);
        // Emptied even when the fonts were not closed, so that the destructor finds nothing to
        // close twice after closeAllFonts.
        fonts.clear();
    }
};

FontCache& fontCache()
{
    static FontCache cache;
    return cache;
}

// Made before main, so that it outlives every static that is made later and
// may still use it in its destructor.
[[maybe_unused]] const bool fontCacheReady = (fontCache(), true);

// The surface returned belongs to the cache: callers must not free it, and a later call for a new
// text may drop it. Null means no font or a failed rendering; neither is remembered.
SDL_Surface* renderedText(const std::string& text, int pointSize, int colourCode, int backgroundCode)
{
    FontCache& cache = fontCache();
    RenderKey key{text, pointSize, colourCode, backgroundCode};
    auto it = cache.rendered.find(key);
    if (it != cache.rendered.end()) return it->second.get();
    TTF_Font* font = getFont(pointSize);
    if (!font) return nullptr;
    SDL_Color fg = colourFromCode(colourCode);
    // Background code 0 leaves the surroundings of the letters transparent; any other code fills
    // the text's whole box with that colour.
    SDL_Surface* s = backgroundCode != 0
                         ? TTF_RenderText_Shaded(font, text.c_str(), fg, colourFromCode(backgroundCode))
                         : TTF_RenderText_Blended(font, text.c_str(), fg);
    if (!s) return nullptr;
    // Cleared before the new entry goes in, since clearing afterwards would free the surface about
    // to be returned. With 2048 texts held, the next new one leaves a cache of one.
    if (cache.rendered.size() >= maxRenderedTexts) cache.rendered.clear();
    cache.rendered.emplace(std::move(key), SurfacePtr(s));
    return s;
}

void blitToScreen(SDL_Surface* s, IntPair at)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) return;
    SDL_Rect dest{Sint16(at.x), Sint16(at.y), 0, 0};
    // Recorded before the blit, because SDL writes the clipped rectangle back into dest. The
    // recorder reads the clip of the image store's screen, so only blits to that same surface are
    // passed on.
    if (screen == imageStore().screen) recordScreenBlit(s, nullptr, dest);
    SDL_BlitSurface(s, nullptr, screen, &dest);
}

} // namespace

TTF_Font* getFont(int pointSize)
{
    FontCache& cache = fontCache();
    auto it = cache.fonts.find(pointSize);
    if (it != cache.fonts.end()) return it->second;
    if (!TTF_WasInit()) {
        std::cerr << "error opening font (" << fontFileName << ") " << pointSize << std::endl;
        return nullptr;
    }
    SDL_RWops* rw = PHYSFSRWOPS_openRead(fontFileName);
    if (!rw) {
        std::cerr << "error loading font (" << fontFileName << ") " << pointSize << std::endl;
        return nullptr;
    }
    // The 1 hands rw over to SDL_ttf, which closes it with the font or when opening fails, so it
    // must not be closed here.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pointSize);
    if (!font) {
        std::cerr << "error opening font (" << fontFileName << ") " << pointSize << std::endl;
        return nullptr;
    }
    cache.fonts.emplace(pointSize, font);
    return font;
}

// Tries one size as a probe; on success that font stays in the cache for later use.
bool fontsAvailable() { return getFont(18) != nullptr; }

bool fontLibraryReady() { return TTF_WasInit() != 0; }

SDL_Color colourFromCode(int code)
{
    switch (code) {
    case 1: return SDL_Color{255, 0, 0, 0};
    case 2: return SDL_Color{255, 255, 0, 0};
    case 4: return SDL_Color{0, 0, 0, 0};
    case 5: return SDL_Color{0, 255, 0, 0};
    case 6: return SDL_Color{145, 145, 165, 0};
    // Every code without a case is white, including 3, the default of TextStyle.
    default: return SDL_Color{255, 255, 255, 0};
    }
}

// A 41 by 20 text at (100, 50) goes to (80, 40) with anchor 0, as 41 / 2 is cut to 20, and to (59,
// 40) with anchor 6.
IntPair textDestination(Coord position, int width, int height, int anchor)
{
    int x = position.x, y = position.y;
    if (anchor == 0) {
        x -= width / 2;
        y -= height / 2;
    } else if (anchor == 6) {
        x -= width;
        y -= height / 2;
    }
    return IntPair(Sint16(x), Sint16(y));
}

void drawTextAligned(Coord position, const std::string& text, TextStyle style)
{
    if (text.empty()) return;
    SDL_Surface* s = renderedText(text, style.pointSize, style.colourCode, style.backgroundCode);
    if (!s) return;
    blitToScreen(s, textDestination(position, s->w, s->h, style.anchor));
}

namespace {
TextDrawObserver textObserver = nullptr;
} // namespace

void setTextDrawObserver(TextDrawObserver observer) { textObserver = observer; }

void drawText(Coord position, const std::string& text, int colourCode, int pointSize)
{
    // Told before the checks below, so it also hears of empty texts and of requests in OpenGL
    // mode, which draw nothing here.
    if (textObserver) textObserver(text, position, colourCode, pointSize);
    if (imageStore().openGl || text.empty()) return;
    SDL_Surface* s = renderedText(text, pointSize, colourCode, 0);
    if (!s) return;
    blitToScreen(s, IntPair(position.x, position.y));
}

TextClip::TextClip(Coord position, Coord size)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) return;
    SDL_Rect old;
    SDL_GetClipRect(screen, &old);
    previous_[0] = old.x, previous_[1] = old.y, previous_[2] = old.w, previous_[3] = old.h;
    // The new clip is the overlap of both rectangles: with an old clip from x 0 to 640, a request
    // at 600 of width 100 gives 600 to 640, width 40.
    const int x0 = std::max(position.x, int(old.x));
    const int y0 = std::max(position.y, int(old.y));
    const int x1 = std::min(position.x + size.x, old.x + int(old.w));
    const int y1 = std::min(position.y + size.y, old.y + int(old.h));
    // Rectangles that do not meet give a negative difference, which the unsigned width would turn
    // into a huge one; 0 gives an empty clip instead.
    SDL_Rect r{Sint16(x0), Sint16(y0), Uint16(std::max(0, x1 - x0)), Uint16(std::max(0, y1 - y0))};
    SDL_SetClipRect(screen, &r);
    active_ = true;
}

// Puts back the clip found at construction, so nested clips must end in the reverse order of their
// making.
TextClip::~TextClip()
{
    // Without a screen at construction previous_ holds only zeros, and setting those would shut
    // out all drawing.
    if (!active_) return;
    SDL_Rect old{Sint16(previous_[0]), Sint16(previous_[1]), Uint16(previous_[2]), Uint16(previous_[3])};
    if (SDL_Surface* screen = SDL_GetVideoSurface()) SDL_SetClipRect(screen, &old);
}

IntPair textSize(const std::string& text, int pointSize)
{
    TTF_Font* font = getFont(pointSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeText(font, text.c_str(), &w, &h) != 0) return IntPair(0, 0);
    return IntPair(w, h);
}

void closeAllFonts() { fontCache().closeAll(); }

int renderedTextCount() { return static_cast<int>(fontCache().rendered.size()); }
