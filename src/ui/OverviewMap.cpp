#include "ui/OverviewMap.h"

#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/ImageSurfaces.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"
#include "map/TileKindIds.h"
#include "ui/LocationsPanel.h"

#include <SDL.h>

#include <cstdint>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int heroRed = 250;
const Coord chartMountain(119, 109, 83);

// A marker shows once any of these cells from its corner is explored, and
// only with a label or a symbol.
const Coord markerProbes[] = {Coord(0, 0, 0), Coord(10, 0, 0), Coord(10, 10, 0), Coord(0, 10, 0)};

bool markerDrawable(const std::string& label, ImageHandle symbol) { return !label.empty() || symbol != 0; }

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
        // Neighbouring cells mostly share a colour.
        if (!(rgb == lastRgb_) || !mapped_) {
            lastColour_ = SDL_MapRGBA(target_->format, Uint8(rgb.x), Uint8(rgb.y), Uint8(rgb.z), 255);
            lastRgb_ = rgb;
            mapped_ = true;
        }
        const Uint32 colour = lastColour_;
        const int x0 = at.x - origin_.x, y0 = at.y - origin_.y;
        // A cell of a pixel or a few, a quarter of a million of them: written
        // as SDL_FillRect writes them, without its set-up.
        if (target_->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target_) && size.x * size.y <= 64) {
            const int x1 = std::min(x0 + size.x, target_->w), y1 = std::min(y0 + size.y, target_->h);
            for (int y = std::max(y0, 0); y < y1; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + std::ptrdiff_t(y) * target_->pitch);
                for (int x = std::max(x0, 0); x < x1; ++x) row[x] = colour;
            }
            return;
        }
        SDL_Rect r = rectOf(x0, y0, size.x, size.y);
        SDL_FillRect(target_, &r, colour);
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
    Coord lastRgb_;
    Uint32 lastColour_ = 0;
    bool mapped_ = false;
};

// Every cell of the area, column by column.
void paintCells(CellPainter& painter, const MetaMap2& world, Coord topLeft, Coord screenPos, Coord size,
                Coord cellSize, int mode, ImageHandle pattern)
{
    const bool chart = mode == overviewChartMode;
    const Coord cell(cellSize.x, cellSize.y, 0);
    const SimpleMap* level = world.levelMap(topLeft.z);
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            const Coord c = topLeft.add(i, j, 0);
            const Coord at(screenPos.x + i * cellSize.x, screenPos.y + j * cellSize.y, 0);
            // The level read directly where the cell is on it (as the
            // world reads it, without the calls through the world).
            bool explored;
            unsigned kind;
            if (level && level->isInside(c.x, c.y, 0)) {
                explored = level->isSeen(c.x, c.y, 0);
                kind = explored || chart ? level->tileInside(c.x, c.y) : 0;
            } else {
                explored = world.isSeen(c.x, c.y, c.z);
                kind = explored || chart ? world.get(c.x, c.y, c.z) : 0;
            }
            if (chart && !explored) {
                if (kind == waterKind || kind == waterMountainKind || kind == fordKind) continue;
                if (kind == mountainKind)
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

namespace {

struct Marker {
    Coord position;
    ImageHandle symbol = 0;
    std::string label;
    bool operator==(const Marker&) const = default;
};

std::vector<Marker> listedMarkers(Game& game)
{
    std::vector<Marker> out;
    Marker m;
    // The list is short; the bound only guards against a list that never
    // answers false.
    for (int index = 0; index < 10000 && mapSymbolImage(game, index, m.label, m.symbol, m.position); ++index)
        if (m.position.z == 0) out.push_back(m);
    return out;
}

struct Rect {
    int x, y, w, h;
};

// The hero's marks on the whole map (a square and four ticks on the edges),
// cut to the map's rectangle.
std::vector<Rect> heroMarks(Coord screenPos, Coord cellSize, Coord marked, int w, int h)
{
    const Rect raw[5] = {{screenPos.x + marked.x - 2, screenPos.y + marked.y - 2, 5 * cellSize.x, 5 * cellSize.y},
                         {screenPos.x + marked.x, screenPos.y, 3, 9},
                         {screenPos.x + marked.x, screenPos.y + h - 9, 3, 9},
                         {screenPos.x, screenPos.y + marked.y, 9, 3},
                         {screenPos.x + w - 9, screenPos.y + marked.y, 9, 3}};
    std::vector<Rect> out;
    for (const Rect& r : raw) {
        const int x0 = std::max(r.x, screenPos.x), y0 = std::max(r.y, screenPos.y);
        const int x1 = std::min(r.x + r.w, screenPos.x + w), y1 = std::min(r.y + r.h, screenPos.y + h);
        out.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    }
    return out;
}

void drawHeroMarks(Coord screenPos, Coord cellSize, Coord marked, int w, int h)
{
    fillScreenRect(Coord(screenPos.x + marked.x - 2, screenPos.y + marked.y - 2, 0),
                   Coord(5 * cellSize.x, 5 * cellSize.y, 0), heroRed, 0, 0, 255);
    fillScreenRect(Coord(screenPos.x + marked.x, screenPos.y, 0), Coord(3, 9, 0), heroRed, 0, 0, 255);
    fillScreenRect(Coord(screenPos.x + marked.x, screenPos.y + h - 9, 0), Coord(3, 9, 0), heroRed, 0, 0, 255);
    fillScreenRect(Coord(screenPos.x, screenPos.y + marked.y, 0), Coord(9, 3, 0), heroRed, 0, 0, 255);
    fillScreenRect(Coord(screenPos.x + w - 9, screenPos.y + marked.y, 0), Coord(9, 3, 0), heroRed, 0, 0, 255);
}

// The whole map as it shows but for the hero's marks: its background, cells,
// markers and stains over them, kept until any of them changes. The marks
// are drawn over it each frame, and the stains again over the marks alone.
struct WholeMap {
    struct Key {
        CellCache::Key cells;
        std::vector<Marker> markers;
        ImageHandle stains = 0;
        std::uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    std::unique_ptr<SDL_Surface, CellCache::SurfaceFree> picture;
    Key key;
    bool valid = false;
    unsigned builds = 0;
    unsigned updates = 0;
    std::vector<Coord> changed;  // reused
};

WholeMap& wholeMap()
{
    static WholeMap m;
    return m;
}

bool opaquePicture(const SDL_Surface* s)
{
    return s && s->format->Amask == 0 && (s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) == 0;
}

bool inside(int x, int y, int w, int h, const SDL_Surface* around)
{
    return x >= 3 && y >= 3 && x + w <= 3 + around->w && y + h <= 3 + around->h;
}

void drawMarkers(const std::vector<Marker>& markers, Coord screenPos, Coord topLeft, Coord cellSize,
                 const MetaMap2& world)
{
    for (const Marker& m : markers) drawOverviewMarker(m.position, m.symbol, m.label, screenPos, topLeft, cellSize, world);
}

// The cells a marker's drawing looks at: whether any of them is explored
// decides whether it shows (one without label or symbol never does).
bool probedByMarker(const std::vector<Marker>& markers, Coord c)
{
    for (const Marker& m : markers)
        if (markerDrawable(m.label, m.symbol))
            for (const Coord& d : markerProbes)
                if (m.position.x + d.x == c.x && m.position.y + d.y == c.y) return true;
    return false;
}

// The kept whole map brought up to date where only a few of its cells
// changed since it was drawn (a turn explores a handful): each such cell is
// drawn again as the whole picture draws it (background, cell, the markers
// and stains over it), cut to the cell, and copied into the picture (which
// is valid and of the map's size). False, with the picture as it was, when
// the changes are not known or a marker may have come or gone with them.
bool updateWholeMap(WholeMap& m, const WholeMap::Key& key, const MetaMap2& world, ImageHandle stains,
                    const std::vector<Marker>& markers)
{
    const CellCache::Key& was = m.key.cells;
    const CellCache::Key& now = key.cells;
    WholeMap::Key same = key;
    same.cells.revision = was.revision;
    if (!(same == m.key) || !world.changedSince(0, was.revision, m.changed)) return false;
    for (const Coord& c : m.changed)
        if (probedByMarker(markers, c)) return false;
    SDL_Surface* screen = imageStore().screen;
    for (const Coord& c : m.changed) {
        if (c.x < now.topLeft.x || c.y < now.topLeft.y || c.x >= now.topLeft.x + now.size.x ||
            c.y >= now.topLeft.y + now.size.y)
            continue;
        const Coord at(now.screenPos.x + (c.x - now.topLeft.x) * now.cellSize.x,
                       now.screenPos.y + (c.y - now.topLeft.y) * now.cellSize.y, 0);
        setClipRect(at.x, at.y, now.cellSize.x, now.cellSize.y);
        drawImage(now.background, Coord(3, 3, 0));
        ScreenPainter painter;
        paintCells(painter, world, Coord(c.x, c.y, 0), at, Coord(1, 1, 0), now.cellSize, now.mode, now.pattern);
        drawMarkers(markers, now.screenPos, now.topLeft, now.cellSize, world);
        drawImage(stains, Coord(3, 3, 0));
        resetClipRect();
        SDL_Rect from = rectOf(at.x, at.y, now.cellSize.x, now.cellSize.y);
        SDL_Rect to = rectOf(at.x - 3, at.y - 3, 0, 0);
        SDL_UpperBlit(screen, &from, m.picture.get(), &to);
    }
    m.key = key;
    ++m.updates;
    return true;
}

// The whole overland from the kept picture; false, with nothing drawn,
// when it cannot be used this frame.
bool drawWholeMapKept(const MetaMap2& world, Coord topLeft, Coord screenPos, Coord size, Coord cellSize, Coord marked,
                      int mode, ImageHandle background, const std::vector<Marker>& markers)
{
    Images& img = images();
    SDL_Surface* screen = imageStore().screen;
    if (!cellCache().enabled || imageDrawObserved() || !screen || imageStore().openGl || imageStore().saveUnderBlits ||
        topLeft.z != 0)
        return false;
    if (img.stains == 0) img.stains = loadImage("div/kartenflecken01.png");
    SDL_Surface* bg = imageSurface(background);
    SDL_Surface* stains = imageSurface(img.stains);
    const int w = size.x * cellSize.x, h = size.y * cellSize.y;
    // The background covers what lay under it, and all the rest stays on it.
    if (!opaquePicture(bg) || !stains || !inside(3, 3, stains->w, stains->h, bg) ||
        !inside(screenPos.x, screenPos.y, w, h, bg) || 3 + bg->w > screen->w || 3 + bg->h > screen->h)
        return false;
    std::vector<Rect> marks;
    if (marked.z == 0) {
        marks = heroMarks(screenPos, cellSize, marked, w, h);
        // Stains drawn twice over a pixel would darken it.
        for (std::size_t i = 0; i < marks.size(); ++i)
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                const Rect &a = marks[i], &b = marks[j];
                if (a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
                    a.y < b.y + b.h && b.y < a.y + a.h)
                    return false;
            }
    }
    WholeMap& m = wholeMap();
    WholeMap::Key key;
    key.cells.revision = world.revision(0);
    key.cells.mode = mode;
    key.cells.topLeft = topLeft;
    key.cells.screenPos = screenPos;
    key.cells.size = size;
    key.cells.cellSize = cellSize;
    key.cells.background = background;
    key.cells.pattern = img.pattern;
    key.cells.bits = screen->format->BitsPerPixel;
    key.cells.rMask = screen->format->Rmask;
    key.cells.gMask = screen->format->Gmask;
    key.cells.bMask = screen->format->Bmask;
    key.markers = markers;
    key.stains = img.stains;
    key.generation = imageGeneration();
    SDL_Rect area{3, 3, Uint16(bg->w), Uint16(bg->h)};
    const bool fits = m.picture && m.picture->w == bg->w && m.picture->h == bg->h;
    const bool kept = fits && m.valid;
    const bool current = kept && (m.key == key || updateWholeMap(m, key, world, img.stains, markers));
    if (!current) {
        m.valid = false;
        if (!fits || m.picture->format->BitsPerPixel != screen->format->BitsPerPixel ||
            m.picture->format->Rmask != screen->format->Rmask)
            m.picture.reset(makeLike(screen, bg->w, bg->h));
        if (!m.picture) return false;
        drawImage(background, Coord(3, 3, 0));
        if (!drawCachedCells(world, topLeft, screenPos, size, cellSize, mode, background, img.pattern)) {
            setClipRect(screenPos.x, screenPos.y, w, h);
            ScreenPainter painter;
            paintCells(painter, world, topLeft, screenPos, size, cellSize, mode, img.pattern);
        }
        setClipRect(screenPos.x, screenPos.y, w, h);
        drawMarkers(markers, screenPos, topLeft, cellSize, world);
        resetClipRect();
        drawImage(img.stains, Coord(3, 3, 0));
        SDL_Rect from = area;
        SDL_UpperBlit(screen, &from, m.picture.get(), nullptr);
        m.key = key;
        m.valid = true;
        ++m.builds;
    } else {
        blitSurfaceToScreen(m.picture.get(), nullptr, 3, 3);
    }
    if (marked.z == 0) {
        setClipRect(screenPos.x, screenPos.y, w, h);
        drawHeroMarks(screenPos, cellSize, marked, w, h);
        resetClipRect();
        for (const Rect& r : marks)
            if (r.w > 0 && r.h > 0) drawImagePart(img.stains, Coord(r.x - 3, r.y - 3, 0), Coord(r.x, r.y, 0), Coord(r.w, r.h, 0));
    }
    return true;
}

} // namespace

unsigned wholeMapBuilds() { return wholeMap().builds; }

unsigned wholeMapUpdates() { return wholeMap().updates; }

void drawOverviewMap(Game& game, const MetaMap2& world, Coord centre, Coord screenPos, Coord size, Coord cellSize,
                     Coord marked, int mode)
{
    Images& img = images();
    const bool fullMap = !marked.isZero();
    const ImageHandle background = mode == overviewChartMode ? img.chartBackground : img.background;
    const Coord topLeft = centre.sub(size.x / 2, size.y / 2, 0);
    const int w = size.x * cellSize.x, h = size.y * cellSize.y;

    std::vector<Marker> markers;
    if (centre.z == 0) markers = listedMarkers(game);
    if (fullMap && centre.z == 0 &&
        drawWholeMapKept(world, topLeft, screenPos, size, cellSize, marked, mode, background, markers))
        return;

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

    drawMarkers(markers, screenPos, topLeft, cellSize, world);

    if (fullMap) {
        if (marked.z == 0) drawHeroMarks(screenPos, cellSize, marked, w, h);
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
    if (!markerDrawable(label, symbol)) return;
    const Coord l = location;
    if (std::none_of(std::begin(markerProbes), std::end(markerProbes),
                     [&](const Coord& d) { return world.isSeen(l.x + d.x, l.y + d.y, l.z); }))
        return;
    const Coord p(screenPos.x + (l.x - topLeft.x) * cellSize.x, screenPos.y + (l.y - topLeft.y) * cellSize.y, 0);
    if (symbol != 0) drawImage(symbol, p);
    static const TextStyle markerStyle{3, 10, 0, 0, Coord(0, 0, 0), 4};
    drawTextAligned(p.sub(0, 4, 0), label, markerStyle);
}
