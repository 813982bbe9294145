#include "ui/MapView.h"

#include "core/ImageStore.h"
#include "core/Tuning.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"
#include "map/TileKindIds.h"

#include "core/ImageSurfaces.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int neighbourDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int neighbourDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

ImageHandle shadeImage = 0;

void drawTransition(unsigned kind, int mask, Coord at)
{
    if (mask != 0) drawImage(tileTransitionImage(kind, mask), at);
}

void drawTransitionFrom(const MetaMap2& world, Coord p, unsigned neighbourKind, Coord at)
{
    drawTransition(neighbourKind, neighbourTileMask(world, p, neighbourKind), at);
}

// The variant of the cell's object picture: the mirror portal of level 30
// shows its second picture once the four obelisks 2 to 5 are destroyed.
unsigned objectVariant(const Game& game, Coord p, unsigned kind, unsigned second)
{
    if (p.z != 30 || kind != magicMirrorKind) return second;
    const QuestFlags& flags = *game.questFlags();
    for (int i = flagObelisk2Destroyed; i <= flagObelisk5Destroyed; ++i)
        if (!flags.at(i)) return 0;
    return 1;
}

void drawTransitions(const MetaMap2& world, Coord p, unsigned kind, Coord at)
{
    switch (kind) {
    case lavaKind:
        drawTransitionFrom(world, p, caveFloorKind, at);
        drawTransitionFrom(world, p, darkCryptFloorKind, at);
        break;
    case waterKind:
    case fordKind:
        if (p.z == 0 || p.z == 36) {
            const int m7 = neighbourTileMask(world, p, desertKind);
            int m10 = neighbourTileMask(world, p, iceKind);
            const int m46 = neighbourTileMask(world, p, plainKind) | neighbourTileMask(world, p, mountainKind);
            // Snow only at the lower right would sit badly under grass at
            // the upper left.
            if (m10 == 128 && (m46 & 1) != 0) m10 = 0;
            drawTransition(desertKind, m7, at);
            drawTransition(iceKind, m10, at);
            drawTransition(plainKind, m46, at);
        }
        drawTransitionFrom(world, p, caveFloorKind, at);
        drawTransitionFrom(world, p, rockKind, at);
        break;
    case rockKind:
        drawTransitionFrom(world, p, p.z == 135 ? iceKind : caveFloorKind, at);
        break;
    case desertKind:
    case iceKind:
        drawTransitionFrom(world, p, plainKind, at);
        break;
    case roadKind:
        drawTransitionFrom(world, p, plainKind, at);
        drawTransitionFrom(world, p, desertKind, at);
        break;
    default:
        break;
    }
    drawTransition(0, unexploredNeighbourMask(world, p), at);
}

// What one cell of the view draws, in order: every picture request (0
// included, as the direct drawing asks for it too) and the shade.
struct CellDraw {
    static constexpr int most = 10;
    ImageHandle images[most] = {};
    std::uint8_t count = 0;
    bool shade = false;
    void add(ImageHandle h)
    {
        if (count < most) images[count++] = h;
    }
    bool operator==(const CellDraw& o) const
    {
        return count == o.count && shade == o.shade &&
               std::memcmp(images, o.images, sizeof(ImageHandle) * count) == 0;
    }
};

// The kinds and explored flags of the view and a border of one cell, read
// once a frame: the masks of every cell read them eight times over.
class ViewCells {
public:
    ViewCells(const MetaMap2& world, Coord origin, Coord size)
        : w_(size.x + 2), h_(size.y + 2), kinds_(std::size_t(w_) * h_), seen_(kinds_.size())
    {
        for (int i = 0; i < w_; ++i)
            for (int j = 0; j < h_; ++j) {
                const int x = origin.x + i - 1, y = origin.y + j - 1;
                kinds_[index(i, j)] = world.get(x, y, origin.z);
                seen_[index(i, j)] = world.isSeen(x, y, origin.z);
            }
    }
    // i, j: view column and row, -1 to size.
    unsigned kind(int i, int j) const { return kinds_[index(i + 1, j + 1)]; }
    bool seen(int i, int j) const { return seen_[index(i + 1, j + 1)] != 0; }
    int mask(int i, int j, unsigned kind) const
    {
        int m = 0;
        for (int n = 0; n < 8; ++n)
            if (this->kind(i + neighbourDx[n], j + neighbourDy[n]) == kind) m |= 1 << n;
        return m;
    }
    int unexploredMask(int i, int j) const
    {
        int m = 0;
        for (int n = 0; n < 8; ++n)
            if (!seen(i + neighbourDx[n], j + neighbourDy[n])) m |= 1 << n;
        return m;
    }

private:
    std::size_t index(int i, int j) const { return std::size_t(i) * std::size_t(h_) + std::size_t(j); }
    int w_, h_;
    std::vector<unsigned> kinds_;
    std::vector<std::uint8_t> seen_;
};

void addTransition(CellDraw& d, unsigned kind, int mask)
{
    if (mask != 0) d.add(tileTransitionImage(kind, mask));
}

// The same pictures, in the same order, as the direct drawing below.
CellDraw collectCell(const MetaMap2& world, const ViewCells& cells, const Mapbase& sight, const Game& game,
                     Coord origin, int i, int j)
{
    CellDraw d;
    const Coord p = origin.add(i, j, 0);
    if (!cells.seen(i, j)) {
        d.add(tileBaseImage(0, 0));
        return d;
    }
    const unsigned kind = cells.kind(i, j);
    const unsigned second = world.getSecond(p.x, p.y, p.z);
    d.add(tileBaseImage(kind, second));
    if (ImageHandle object = tileOverlayImage(kind, objectVariant(game, p, kind, second))) d.add(object);
    if (kind == 0) return d;
    auto from = [&](unsigned neighbourKind) { addTransition(d, neighbourKind, cells.mask(i, j, neighbourKind)); };
    switch (kind) {
    case lavaKind:
        from(caveFloorKind);
        from(darkCryptFloorKind);
        break;
    case waterKind:
    case fordKind:
        if (p.z == 0 || p.z == 36) {
            const int m7 = cells.mask(i, j, desertKind);
            int m10 = cells.mask(i, j, iceKind);
            const int m46 = cells.mask(i, j, plainKind) | cells.mask(i, j, mountainKind);
            if (m10 == 128 && (m46 & 1) != 0) m10 = 0;
            addTransition(d, desertKind, m7);
            addTransition(d, iceKind, m10);
            addTransition(d, plainKind, m46);
        }
        from(caveFloorKind);
        from(rockKind);
        break;
    case rockKind:
        from(p.z == 135 ? iceKind : caveFloorKind);
        break;
    case desertKind:
    case iceKind:
        from(plainKind);
        break;
    case roadKind:
        from(plainKind);
        from(desertKind);
        break;
    default:
        break;
    }
    addTransition(d, 0, cells.unexploredMask(i, j));
    d.shade = sight.get(i, j, 0) == 0;
    return d;
}

// A cell's look can be kept when its pictures cover the whole tile with
// opaque pixels: it is then the same whatever lay under it (the last
// frame's picture, the border). The pictures are the kinds whose opaque
// pixels are known: plain pictures, which cover what they are drawn over,
// and pictures with their own alpha; the shade, a plain picture drawn at
// half strength, covers nothing.
enum class PixelOp : std::uint8_t { copy, blend, shade };

bool pictureOp(SDL_Surface* s, const SDL_Surface* screen, bool isShade, PixelOp& op)
{
    const SDL_PixelFormat *f = s->format, *g = screen->format;
    if (f->BytesPerPixel != 4 || f->Rmask != g->Rmask || f->Gmask != g->Gmask || f->Bmask != g->Bmask) return false;
    if ((s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK)) != 0) return false;
    if (isShade) {
        if (f->Amask != 0 || (s->flags & SDL_SRCALPHA) == 0 || f->alpha != 128) return false;
        op = PixelOp::shade;
        return true;
    }
    if (f->Amask == 0xff000000 && (s->flags & SDL_SRCALPHA) != 0) {
        op = PixelOp::blend;
        return true;
    }
    if (f->Amask == 0 && (s->flags & SDL_SRCALPHA) == 0) {
        op = PixelOp::copy;
        return true;
    }
    return false;
}

Uint32 pixelOf(const SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Row y of a picture as a bit per pixel (x from the low bit), set where
// it is opaque; kept by handle until a picture changes.
std::uint64_t opaqueRow(ImageHandle handle, const SDL_Surface* s, PixelOp op, int y)
{
    if (y >= s->h || op == PixelOp::shade) return 0;
    const std::uint64_t all = s->w >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << s->w) - 1;
    if (op == PixelOp::copy) return all;
    static std::vector<std::vector<std::uint64_t>> rows;  // by handle, then row
    static std::uint64_t generation = 0;
    if (generation != imageGeneration()) {
        rows.clear();
        generation = imageGeneration();
    }
    if (std::size_t(handle) >= rows.size()) rows.resize(std::size_t(handle) + 1);
    std::vector<std::uint64_t>& r = rows[std::size_t(handle)];
    if (r.empty()) {
        r.assign(std::size_t(s->h), 0);
        for (int row = 0; row < s->h; ++row)
            for (int x = 0; x < s->w && x < 64; ++x)
                if ((pixelOf(s, x, row) >> 24) == 255) r[std::size_t(row)] |= std::uint64_t(1) << x;
    }
    return r[std::size_t(y)];
}

// Whether the cell's pictures are all of the kinds above, stay inside the
// tile, and cover every pixel of it opaquely.
bool coversTile(const CellDraw& d, const SDL_Surface* screen, Coord tile)
{
    struct Layer {
        SDL_Surface* s;
        PixelOp op;
        ImageHandle handle;
    };
    Layer layers[CellDraw::most];
    int n = 0;
    for (int k = 0; k < d.count; ++k) {
        SDL_Surface* s = imageSurface(d.images[k]);
        if (!s) continue;
        if (s->w > tile.x || s->h > tile.y || SDL_MUSTLOCK(s)) return false;
        PixelOp op;
        if (!pictureOp(s, screen, false, op)) return false;
        layers[n++] = {s, op, d.images[k]};
    }
    if (d.shade)
        if (SDL_Surface* s = imageSurface(shadeImage)) {
            SDL_SetAlpha(s, SDL_SRCALPHA, 128);
            PixelOp op;
            if (SDL_MUSTLOCK(s) || !pictureOp(s, screen, true, op)) return false;
        }
    const std::uint64_t wanted = tile.x >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << tile.x) - 1;
    for (int y = 0; y < tile.y; ++y) {
        std::uint64_t covered = 0;
        for (int k = 0; k < n && (covered & wanted) != wanted; ++k)
            covered |= opaqueRow(layers[k].handle, layers[k].s, layers[k].op, y);
        if ((covered & wanted) != wanted) return false;
    }
    return true;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// One cell's pictures drawn together, tile width by tile height, row by row.
struct CellPicture {
    std::vector<Uint32> pixels;
};

struct CellDrawHash {
    std::size_t operator()(const CellDraw& d) const
    {
        std::size_t h = d.shade ? 0x9e3779b9u : 0;
        for (int k = 0; k < d.count; ++k) h = h * 1000003u ^ std::size_t(d.images[k]);
        return h ^ d.count;
    }
};

// The view's cells as composed pictures: one per view cell, kept by what it
// was drawn from and shared by every cell that draws the same (the ground
// of a level comes in a few dozen looks), so that a look is composed only
// once.
struct ViewLayer {
    std::unique_ptr<SDL_Surface, SurfaceFree> scratch;  // one tile, the screen's format
    std::unordered_map<CellDraw, std::unique_ptr<const CellPicture>, CellDrawHash> looks;
    std::vector<const CellPicture*> cells;  // by view row and column
    Coord tile;
    std::uint64_t generation = 0;
    Uint32 rMask = 0, gMask = 0, bMask = 0;
    bool enabled = true;
    unsigned cellsDrawn = 0;
    unsigned framesFromLayer = 0;

    void clear()
    {
        looks.clear();
        cells.clear();
        scratch.reset();
    }
};

ViewLayer& viewLayer()
{
    static ViewLayer l;
    return l;
}

// The kept looks are for this screen's format, tile size and pictures.
bool prepareLayer(ViewLayer& l, SDL_Surface* screen, Coord tile)
{
    const SDL_PixelFormat* f = screen->format;
    if (!l.scratch || !(l.tile == tile) || l.rMask != f->Rmask || l.gMask != f->Gmask || l.bMask != f->Bmask ||
        l.generation != imageGeneration()) {
        l.clear();
        l.scratch.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, tile.x, tile.y, 32, f->Rmask, f->Gmask, f->Bmask, 0));
        if (!l.scratch) return false;
        l.tile = tile;
        l.rMask = f->Rmask;
        l.gMask = f->Gmask;
        l.bMask = f->Bmask;
        l.generation = imageGeneration();
    }
    // A bound on the kept looks; dropping them only costs composing again.
    if (l.looks.size() > 4096) l.looks.clear();
    return true;
}

// The look of a cell drawn as drawMapView draws it onto the screen: the
// same blits onto a tile of the screen's format. Null when it cannot be
// kept (see coversTile).
std::unique_ptr<const CellPicture> composeLook(SDL_Surface* scratch, const CellDraw& d, const SDL_Surface* screen,
                                               Coord tile)
{
    if (!coversTile(d, screen, tile)) return nullptr;
    for (int n = 0; n < d.count; ++n)
        if (SDL_Surface* s = imageSurface(d.images[n])) {
            SDL_Rect at{0, 0, 0, 0};
            SDL_UpperBlit(s, nullptr, scratch, &at);
        }
    if (d.shade)
        if (SDL_Surface* s = imageSurface(shadeImage)) {
            // As drawImageAlpha draws it.
            SDL_SetAlpha(s, SDL_SRCALPHA, 128);
            SDL_Rect src{0, 0, Uint16(tile.x), Uint16(tile.y)};
            SDL_Rect at{0, 0, 0, 0};
            SDL_UpperBlit(s, &src, scratch, &at);
        }
    auto look = std::make_unique<CellPicture>();
    look->pixels.resize(std::size_t(tile.x) * std::size_t(tile.y));
    for (int y = 0; y < tile.y; ++y)
        std::memcpy(&look->pixels[std::size_t(y) * std::size_t(tile.x)],
                    static_cast<const Uint8*>(scratch->pixels) + std::ptrdiff_t(y) * scratch->pitch,
                    std::size_t(tile.x) * 4);
    return look;
}

// The view from the kept looks; false when it cannot be used this frame
// (nothing drawn then).
bool drawFromLayer(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game,
                   Coord tile, Coord inset)
{
    ViewLayer& l = viewLayer();
    SDL_Surface* screen = imageStore().screen;
    // Between full frames (the save's thumbnail) the blits save what lay
    // under them for the animation to restore: the direct drawing does that.
    if (!l.enabled || imageDrawObserved() || !screen || imageStore().openGl || imageStore().saveUnderBlits ||
        size.x <= 0 || size.y <= 0 || SDL_MUSTLOCK(screen))
        return false;
    if (inset.x < 0 || inset.y < 0 || inset.x + size.x * tile.x > screen->w || inset.y + size.y * tile.y > screen->h ||
        tile.x > 64 || tile.y > 64 || screen->format->BytesPerPixel != 4)
        return false;
    if (!prepareLayer(l, screen, tile)) return false;
    const ViewCells cells(world, origin, size);
    l.cells.assign(std::size_t(size.x) * std::size_t(size.y), nullptr);
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            const CellDraw d = collectCell(world, cells, sight, game, origin, i, j);
            auto found = l.looks.find(d);
            if (found == l.looks.end()) {
                std::unique_ptr<const CellPicture> look = composeLook(l.scratch.get(), d, screen, tile);
                if (!look) return false;
                found = l.looks.emplace(d, std::move(look)).first;
                ++l.cellsDrawn;
            }
            l.cells[std::size_t(j) * std::size_t(size.x) + std::size_t(i)] = found->second.get();
        }
    // Row by row over the view, each cell's row of pixels copied.
    const std::size_t rowBytes = std::size_t(tile.x) * 4;
    for (int j = 0; j < size.y; ++j) {
        const CellPicture* const* row = &l.cells[std::size_t(j) * std::size_t(size.x)];
        for (int ty = 0; ty < tile.y; ++ty) {
            Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                                    std::ptrdiff_t(inset.y + j * tile.y + ty) * screen->pitch) +
                          inset.x;
            const std::size_t from = std::size_t(ty) * std::size_t(tile.x);
            for (int i = 0; i < size.x; ++i, dst += tile.x) std::memcpy(dst, &row[i]->pixels[from], rowBytes);
        }
    }
    markDirtyCells(inset.x, inset.y, tile.x * size.x, tile.y * size.y, 1);
    ++l.framesFromLayer;
    // For the benchmarks' bare replay: a view's worth of pixels copied.
    if (recordingScreenOperations()) {
        static std::unique_ptr<SDL_Surface, SurfaceFree> copy;
        const int w = tile.x * size.x, h = tile.y * size.y;
        if (!copy || copy->w != w || copy->h != h)
            copy.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, screen->format->Rmask, screen->format->Gmask,
                                            screen->format->Bmask, 0));
        SDL_Rect at{Sint16(inset.x), Sint16(inset.y), Uint16(w), Uint16(h)};
        if (copy) recordScreenBlit(copy.get(), nullptr, at);
    }
    return true;
}

} // namespace

void setMapViewCacheEnabled(bool on)
{
    ViewLayer& l = viewLayer();
    l.enabled = on;
    if (!on) l.clear();
}

unsigned mapViewCellsDrawn() { return viewLayer().cellsDrawn; }

unsigned mapViewFramesFromLayer() { return viewLayer().framesFromLayer; }

int neighbourTileMask(const Mapbase& map, Coord position, unsigned kind)
{
    int mask = 0;
    for (int n = 0; n < 8; ++n)
        if (map.get(position.x + neighbourDx[n], position.y + neighbourDy[n], position.z) == kind) mask |= 1 << n;
    return mask;
}

int unexploredNeighbourMask(const MetaMap2& world, Coord position)
{
    int mask = 0;
    for (int n = 0; n < 8; ++n)
        if (!world.isSeen(position.x + neighbourDx[n], position.y + neighbourDy[n], position.z)) mask |= 1 << n;
    return mask;
}

bool drawMapViewFromLayer(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game)
{
    if (shadeImage == 0) shadeImage = loadImage("div/los.png");
    return drawFromLayer(world, sight, origin, size, game, tuneTileSize(), tuneInset());
}

void drawMapView(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game)
{
    if (!drawMapViewFromLayer(world, sight, origin, size, game)) drawMapViewDirect(world, sight, origin, size, game);
}

void drawMapViewDirect(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game)
{
    if (shadeImage == 0) shadeImage = loadImage("div/los.png");
    const Coord tile = tuneTileSize();
    const Coord inset = tuneInset();
    setClipRect(inset.x, inset.y, tile.x * size.x, tile.y * size.y);
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            const Coord p = origin.add(i, j, 0);
            const Coord at(inset.x + tile.x * i, inset.y + tile.y * j, 0);
            if (!world.isSeen(p.x, p.y, p.z)) {
                drawImage(tileBaseImage(0, 0), at);
                continue;
            }
            const unsigned kind = world.get(p.x, p.y, p.z);
            const unsigned second = world.getSecond(p.x, p.y, p.z);
            const bool outOfSight = sight.get(i, j, 0) == 0;
            drawImage(tileBaseImage(kind, second), at);
            if (ImageHandle object = tileOverlayImage(kind, objectVariant(game, p, kind, second))) drawImage(object, at);
            if (kind == 0) continue;
            drawTransitions(world, p, kind, at);
            if (outOfSight) drawImageAlpha(shadeImage, at, Coord(tile.x, tile.y, 0), 128);
        }
    resetClipRect();
}
