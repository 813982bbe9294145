#include "ui/OverviewMap.h"

#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/ImageSurfaces.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"
#include "ui/LocationsPanel.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int heroRed = 250;
const Coord chartMountain(119, 109, 83);

struct Images {
    ImageHandle background = 0, chartBackground = 0, pattern = 0, stains = 0;
};

Images& images()
{
    static Images i;
    if (i.background == 0) i.background = loadImage("div/hg01.png");
    if (i.chartBackground == 0) i.chartBackground = loadImage("div/kartenhintergrund01.png");
    if (i.pattern == 0) i.pattern = loadImage("div/kartenpattern02.png");
    return i;
}

// Where the cells go: the screen through the image store, or the kept
// picture of the whole map, whose top-left is the map's top-left.
class CellPainter {
public:
    virtual ~CellPainter() = default;
    virtual void fill(Coord at, Coord size, Coord rgb) = 0;
    virtual void pattern(ImageHandle image, Coord source, Coord at, Coord size) = 0;
};

class ScreenPainter final : public CellPainter {
public:
    void fill(Coord at, Coord size, Coord rgb) override { fillScreenRect(at, size, rgb.x, rgb.y, rgb.z, 255); }
    void pattern(ImageHandle image, Coord source, Coord at, Coord size) override
    {
        drawImagePart(image, source, at, size);
    }
};

SDL_Rect rectOf(int x, int y, int w, int h)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = Uint16(w);
    r.h = Uint16(h);
    return r;
}

class SurfacePainter final : public CellPainter {
public:
    SurfacePainter(SDL_Surface* target, Coord origin) : target_(target), origin_(origin) {}
    void fill(Coord at, Coord size, Coord rgb) override
    {
        SDL_Rect r = rectOf(at.x - origin_.x, at.y - origin_.y, size.x, size.y);
        SDL_FillRect(target_, &r, SDL_MapRGBA(target_->format, Uint8(rgb.x), Uint8(rgb.y), Uint8(rgb.z), 255));
    }
    void pattern(ImageHandle image, Coord source, Coord at, Coord size) override
    {
        SDL_Surface* s = imageSurface(image);
        if (!s) return;
        SDL_Rect src = rectOf(source.x, source.y, size.x, size.y);
        SDL_Rect dst = rectOf(at.x - origin_.x, at.y - origin_.y, 0, 0);
        SDL_UpperBlit(s, &src, target_, &dst);
    }

private:
    SDL_Surface* target_;
    Coord origin_;
};

// Every cell of the area, column by column.
void paintCells(CellPainter& painter, const MetaMap2& world, Coord topLeft, Coord screenPos, Coord size,
                Coord cellSize, int mode, ImageHandle pattern)
{
    constexpr unsigned kindWater = 1, kindGrassRocks = 6, kindWaterRocks = 27, kindFord = 58;
    const bool chart = mode == overviewChartMode;
    const Coord cell(cellSize.x, cellSize.y, 0);
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            const Coord c = topLeft.add(i, j, 0);
            const Coord at(screenPos.x + i * cellSize.x, screenPos.y + j * cellSize.y, 0);
            const bool explored = world.isSeen(c.x, c.y, c.z);
            const unsigned kind = explored || chart ? world.get(c.x, c.y, c.z) : 0;
            if (chart && !explored) {
                if (kind == kindWater || kind == kindWaterRocks || kind == kindFord) continue;
                if (kind == kindGrassRocks)
                    painter.fill(at, cell, chartMountain);
                else
                    painter.pattern(pattern, Coord(at.x % 32, at.y % 32, 0), at, cell);
                continue;
            }
            if (kind != 0) painter.fill(at, cell, tileColour(kind));
        }
}

// The kept picture of the whole map's cells over its background, and what
// it was drawn from.
struct CellCache {
    struct Key {
        std::uint64_t revision = 0;
        int mode = 0;
        Coord topLeft, screenPos, size, cellSize;
        ImageHandle background = 0, pattern = 0;
        Uint8 bits = 0;
        Uint32 rMask = 0, gMask = 0, bMask = 0;
        bool operator==(const Key&) const = default;
    };
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> picture;
    Key key;
    bool enabled = true;
    unsigned builds = 0;
};

CellCache& cellCache()
{
    static CellCache c;
    return c;
}

// A surface of the screen's own format, so that blitting it gives the very
// pixels the cells would have given.
SDL_Surface* makeLike(const SDL_Surface* screen, int w, int h)
{
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (s && f->palette && s->format->palette) SDL_SetColors(s, f->palette->colors, 0, f->palette->ncolors);
    return s;
}

// Draws the whole map's cells, from the kept picture when it still shows
// the level as it is; false when it cannot (no screen, no memory), and the
// caller then draws them directly.
bool drawCachedCells(const MetaMap2& world, Coord topLeft, Coord screenPos, Coord size, Coord cellSize, int mode,
                     ImageHandle background, ImageHandle pattern)
{
    CellCache& cache = cellCache();
    SDL_Surface* screen = imageStore().screen;
    if (!cache.enabled || !screen) return false;
    CellCache::Key key;
    key.revision = world.revision(topLeft.z);
    key.mode = mode;
    key.topLeft = topLeft;
    key.screenPos = screenPos;
    key.size = size;
    key.cellSize = cellSize;
    key.background = background;
    key.pattern = pattern;
    key.bits = screen->format->BitsPerPixel;
    key.rMask = screen->format->Rmask;
    key.gMask = screen->format->Gmask;
    key.bMask = screen->format->Bmask;
    const int w = size.x * cellSize.x, h = size.y * cellSize.y;
    if (w <= 0 || h <= 0) return true;
    if (!cache.picture || !(cache.key == key) || cache.picture->w != w || cache.picture->h != h) {
        if (!cache.picture || cache.picture->w != w || cache.picture->h != h || !(cache.key.bits == key.bits) ||
            cache.key.rMask != key.rMask || cache.key.gMask != key.gMask || cache.key.bMask != key.bMask)
            cache.picture.reset(makeLike(screen, w, h));
        if (!cache.picture) return false;
        // The background lies at (3, 3) on the screen, over the view's
        // black.
        SDL_Surface* target = cache.picture.get();
        SDL_FillRect(target, nullptr, 0);
        if (SDL_Surface* bg = imageSurface(background)) {
            SDL_Rect dst = rectOf(3 - screenPos.x, 3 - screenPos.y, 0, 0);
            SDL_UpperBlit(bg, nullptr, target, &dst);
        }
        SurfacePainter painter(target, screenPos);
        paintCells(painter, world, topLeft, screenPos, size, cellSize, mode, pattern);
        cache.key = key;
        ++cache.builds;
    }
    SDL_Rect dst = rectOf(screenPos.x, screenPos.y, 0, 0);
    SDL_UpperBlit(cache.picture.get(), nullptr, screen, &dst);
    markDirtyCells(screenPos.x, screenPos.y, w, h, 1);
    return true;
}

void heroSquare(Coord screenPos, Coord size, Coord cellSize)
{
    fillScreenRect(Coord(screenPos.x + size.x / 2 * cellSize.x - 1, screenPos.y + size.y / 2 * cellSize.y - 1, 0),
                   Coord(2 * cellSize.x, 2 * cellSize.y, 0), heroRed, 0, 0, 255);
}

} // namespace

void setOverviewCacheEnabled(bool on)
{
    cellCache().enabled = on;
    if (!on) cellCache().picture.reset();
}

unsigned overviewCacheBuilds() { return cellCache().builds; }

void drawOverviewMap(Game& game, const MetaMap2& world, Coord centre, Coord screenPos, Coord size, Coord cellSize,
                     Coord marked, int mode)
{
    Images& img = images();
    const bool fullMap = !marked.isZero();
    const ImageHandle background = mode == overviewChartMode ? img.chartBackground : img.background;
    const Coord topLeft = centre.sub(size.x / 2, size.y / 2, 0);
    const int w = size.x * cellSize.x, h = size.y * cellSize.y;

    bool drawn = false;
    if (fullMap) {
        drawImage(background, Coord(3, 3, 0));
        drawn = drawCachedCells(world, topLeft, screenPos, size, cellSize, mode, background, img.pattern);
        setClipRect(screenPos.x, screenPos.y, w, h);
    } else {
        setClipRect(screenPos.x, screenPos.y, w, h);
        drawImage(background, screenPos);
    }
    if (!drawn) {
        ScreenPainter painter;
        paintCells(painter, world, topLeft, screenPos, size, cellSize, mode, img.pattern);
    }

    if (centre.z != 0) {
        heroSquare(screenPos, size, cellSize);
        resetClipRect();
        return;
    }

    std::string label;
    ImageHandle symbol = 0;
    Coord position;
    // The list is short; the bound only guards against a list that never
    // answers false.
    for (int index = 0; index < 10000 && mapSymbolImage(game, index, label, symbol, position); ++index) {
        if (position.z != 0) continue;
        drawOverviewMarker(position, symbol, label, screenPos, topLeft, cellSize, world);
    }

    if (fullMap) {
        if (marked.z == 0) {
            fillScreenRect(Coord(screenPos.x + marked.x - 2, screenPos.y + marked.y - 2, 0),
                           Coord(5 * cellSize.x, 5 * cellSize.y, 0), heroRed, 0, 0, 255);
            fillScreenRect(Coord(screenPos.x + marked.x, screenPos.y, 0), Coord(3, 9, 0), heroRed, 0, 0, 255);
            fillScreenRect(Coord(screenPos.x + marked.x, screenPos.y + h - 9, 0), Coord(3, 9, 0), heroRed, 0, 0,
                           255);
            fillScreenRect(Coord(screenPos.x, screenPos.y + marked.y, 0), Coord(9, 3, 0), heroRed, 0, 0, 255);
            fillScreenRect(Coord(screenPos.x + w - 9, screenPos.y + marked.y, 0), Coord(9, 3, 0), heroRed, 0, 0,
                           255);
        }
    } else {
        heroSquare(screenPos, size, cellSize);
    }

    if (img.stains == 0) img.stains = loadImage("div/kartenflecken01.png");
    resetClipRect();
    if (fullMap) drawImage(img.stains, Coord(3, 3, 0));
}

void drawOverviewMarker(Coord location, ImageHandle symbol, const std::string& label, Coord screenPos,
                        Coord topLeft, Coord cellSize, const MetaMap2& world)
{
    if (label.empty() && symbol == 0) return;
    const Coord l = location;
    if (!world.isSeen(l.x, l.y, l.z) && !world.isSeen(l.x + 10, l.y, l.z) && !world.isSeen(l.x + 10, l.y + 10, l.z) &&
        !world.isSeen(l.x, l.y + 10, l.z))
        return;
    const Coord p(screenPos.x + (l.x - topLeft.x) * cellSize.x, screenPos.y + (l.y - topLeft.y) * cellSize.y, 0);
    if (symbol != 0) drawImage(symbol, p);
    static const TextStyle markerStyle{3, 10, 0, 0, Coord(0, 0, 0), 4};
    drawTextAligned(p.sub(0, 4, 0), label, markerStyle);
}
