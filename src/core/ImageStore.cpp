#include "core/ImageSurfaces.h"

#include "core/FileReplacement.h"
#include "core/VfsStream.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>

namespace {

ImageStore& images() { return imageStore(); }

bool validHandle(ImageHandle h) { return h > 0 && h < static_cast<int>(images().images.size()); }

Sint16 narrow16(int v) { return static_cast<Sint16>(std::clamp(v, int(SHRT_MIN), int(SHRT_MAX))); }
Uint16 narrowSize(int v) { return static_cast<Uint16>(std::clamp(v, 0, int(USHRT_MAX))); }

SDL_Rect makeRect(int x, int y, int w, int h) { return SDL_Rect{narrow16(x), narrow16(y), narrowSize(w), narrowSize(h)}; }

int surfaceWidth() { return images().screen ? images().screen->w : 0; }
int surfaceHeight() { return images().screen ? images().screen->h : 0; }

int gridColumns() { return static_cast<int>(images().dirtyGrid.size()); }
int gridRows() { return images().dirtyGrid.empty() ? 0 : static_cast<int>(images().dirtyGrid[0].size()); }

// The cell rectangle, cut at the screen's right and bottom edges when asked.
SDL_Rect cellRect(int cx, int cy, bool cutToScreen)
{
    const IntPair cs = images().cellSize;
    int w = cs.x, h = cs.y;
    if (cutToScreen) {
        if (cx == gridColumns() - 1) w = std::max(0, surfaceWidth() - cx * cs.x);
        if (cy == gridRows() - 1) h = std::max(0, surfaceHeight() - cy * cs.y);
    }
    return makeRect(cx * cs.x, cy * cs.y, w, h);
}

// Calls f(column, row) for each grid cell that the rectangle covers; both
// ends are included, so a rectangle touches one more cell than it fills.
template <class F>
void forCoveredCells(int x, int y, int width, int height, F f)
{
    if (x + width < 0 || y + height < 0) return;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x >= surfaceWidth() || y >= surfaceHeight()) return;
    const IntPair cs = images().cellSize;
    int c0 = x / cs.x, r0 = y / cs.y;
    int c1 = c0 + width / cs.x, r1 = r0 + height / cs.y;
    c1 = std::min(c1, gridColumns() - 1);
    r1 = std::min(r1, gridRows() - 1);
    for (int cx = c0; cx <= c1; ++cx)
        for (int cy = r0; cy <= r1; ++cy) f(cx, cy);
}

void ensureBackBuffer()
{
    ImageStore& s = images();
    if (s.backBuffer || !s.screen) return;
    const SDL_PixelFormat* fmt = s.screen->format;
    s.backBuffer = SDL_CreateRGBSurface(0, s.screen->w, s.screen->h, fmt->BitsPerPixel, fmt->Rmask, fmt->Gmask,
                                        fmt->Bmask, fmt->Amask);
}

} // namespace

namespace {
// Frees every picture and the back buffer; the table and its names stay.
void freeSurfaces(ImageStore& s)
{
    for (ImageEntry& e : s.images) {
        if (e.surface) SDL_FreeSurface(e.surface);
        e.surface = nullptr;
        e.pending = false;
    }
    if (s.backBuffer) SDL_FreeSurface(s.backBuffer);
    s.backBuffer = nullptr;
}
} // namespace

ImageStore::~ImageStore() { freeSurfaces(*this); }

ImageStore& imageStore()
{
    static ImageStore s;
    return s;
}

namespace {

// Made before main, so that it outlives every static that is made later and
// may still use it in its destructor.
[[maybe_unused]] const bool imageStoreReady = (imageStore(), true);
} // namespace

void releaseImages()
{
    freeSurfaces(images());
    ++images().generation;
}

std::uint64_t imageGeneration() { return images().generation; }

namespace {
std::vector<ScreenOperation>* operationRecorder = nullptr;
} // namespace

void recordScreenBlit(SDL_Surface* image, const SDL_Rect* source, const SDL_Rect& dest)
{
    if (!operationRecorder) return;
    ScreenOperation op;
    op.source = image;
    op.wholeSource = source == nullptr;
    if (source) op.sourceRect = *source;
    op.dest = dest;
    SDL_GetClipRect(images().screen, &op.clip);
    op.alphaFlags = image->flags & (SDL_SRCALPHA | SDL_RLEACCEL);
    op.alpha = image->format->alpha;
    operationRecorder->push_back(op);
}

namespace {
void recordFill(const SDL_Rect& rect, Uint32 colour)
{
    if (!operationRecorder) return;
    ScreenOperation op;
    op.dest = rect;
    op.colour = colour;
    SDL_GetClipRect(images().screen, &op.clip);
    operationRecorder->push_back(op);
}
} // namespace

void setScreenOperationRecorder(std::vector<ScreenOperation>* out) { operationRecorder = out; }

bool recordingScreenOperations() { return operationRecorder != nullptr; }

void replayScreenOperations(const std::vector<ScreenOperation>& operations)
{
    SDL_Surface* screen = images().screen;
    if (!screen) return;
    for (const ScreenOperation& op : operations) {
        SDL_Rect clip = op.clip;
        SDL_SetClipRect(screen, &clip);
        SDL_Rect d = op.dest;
        if (!op.source) {
            SDL_FillRect(screen, &d, op.colour);
            continue;
        }
        SDL_SetAlpha(op.source, op.alphaFlags, op.alpha);
        SDL_Rect s = op.sourceRect;
        SDL_UpperBlit(op.source, op.wholeSource ? nullptr : &s, screen, &d);
    }
    SDL_SetClipRect(screen, nullptr);
}

void resetImageStore()
{
    ImageStore& s = images();
    releaseImages();
    s.images.clear();
    s.byName.clear();
    s.updateRects.clear();
    s.recordUpdateRects = false;
    s.saveUnderBlits = false;
    ++s.generation;
    for (auto& column : s.dirtyGrid) column.assign(column.size(), DirtyCell{});
}

void initScreenLayer(bool openGl)
{
    ImageStore& s = images();
    s.screen = SDL_GetVideoSurface();
    s.openGl = openGl;
    int cols = surfaceWidth() / s.cellSize.x + 1;
    int rows = surfaceHeight() / s.cellSize.y + 1;
    s.dirtyGrid.resize(std::size_t(cols));
    for (auto& column : s.dirtyGrid) column.resize(std::size_t(rows));
}

bool imageScreenIsSet() { return images().screen != nullptr; }

void setImageLoadFailedHook(ImageLoadFailedHook hook) { images().loadFailed = hook; }

bool findImage(const std::string& name, int& index)
{
    const ImageStore& s = images();
    auto it = s.byName.find(name);
    if (it == s.byName.end()) return false;
    index = it->second;
    return true;
}

ImageHandle loadImage(const std::string& name)
{
    ImageStore& s = images();
    int index;
    if (findImage(name, index)) return index;
    if (s.images.empty()) {
        s.images.push_back(ImageEntry{});
        s.byName.emplace(std::string(), 0);
    }
    int slot = static_cast<int>(s.images.size());
    s.images.push_back(ImageEntry{name, nullptr});
    if (!loadImageInto(slot, name)) {
        s.images.pop_back();
        return 0;
    }
    s.byName.emplace(name, slot);
    return slot;
}

namespace {

// Larger pictures than any of the game's are refused before decoding.
constexpr std::uint32_t maxPictureSide = 4096;

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t littleEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool fitsPicture(std::uint32_t w, std::uint32_t h)
{
    return w > 0 && h > 0 && w <= maxPictureSide && h <= maxPictureSide;
}

enum class PictureKind { none, png, bmp };

// The game's pictures are PNG files and the probe is a BMP file: only those
// two decoders are asked, and only for a size that a picture of the game can
// have. Left to choose by the bytes, SDL_image tries a dozen more, some of
// which read on past the end of a cut file for every pixel that the header
// declares: a "picture" of 200 bytes naming 3000 by 3000 pixels took seconds
// to load, and a header may ask for any amount of memory.
constexpr int headerBytes = 26;

PictureKind kindOfHeader(const unsigned char* head, int got)
{
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got >= 24 && std::memcmp(head, pngSignature, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0)
        return fitsPicture(bigEndian32(head + 16), bigEndian32(head + 20)) ? PictureKind::png : PictureKind::none;
    if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
        std::uint32_t w, h;
        if (littleEndian32(head + 14) == 12) {
            w = std::uint32_t(head[18] | (head[19] << 8));
            h = std::uint32_t(head[20] | (head[21] << 8));
        } else {
            w = littleEndian32(head + 18);
            // Negative for a picture stored top row first.
            const std::int32_t signedHeight = std::int32_t(littleEndian32(head + 22));
            h = signedHeight < 0 ? std::uint32_t(0) - std::uint32_t(signedHeight) : std::uint32_t(signedHeight);
        }
        return fitsPicture(w, h) ? PictureKind::bmp : PictureKind::none;
    }
    SDL_SetError("not a PNG or BMP picture");
    return PictureKind::none;
}

// The kind from the stream's header; the stream is left open where it was.
PictureKind pictureKind(SDL_RWops* rw)
{
    unsigned char head[headerBytes] = {};
    const int start = SDL_RWtell(rw);
    const int got = SDL_RWread(rw, head, 1, headerBytes);
    if (start < 0 || SDL_RWseek(rw, start, RW_SEEK_SET) != start) return PictureKind::none;
    return kindOfHeader(head, got);
}

// The file's kind, from its header; none when it cannot be opened or is no
// picture of the game. Read without the stream and its buffer, which would
// be filled with a whole picture for the few bytes wanted.
PictureKind fileKind(const std::string& name)
{
    PHYSFS_File* file = openRegularFile(name.c_str());
    if (!file) return PictureKind::none;
    unsigned char head[headerBytes] = {};
    const PHYSFS_sint64 got = PHYSFS_readBytes(file, head, headerBytes);
    PHYSFS_close(file);
    return kindOfHeader(head, got < 0 ? 0 : int(got));
}

SDL_Surface* decodeFile(const std::string& name)
{
    SDL_RWops* rw = PHYSFSRWOPS_openRead(name.c_str());
    if (!rw) return nullptr;
    SDL_Surface* picture = nullptr;
    switch (pictureKind(rw)) {
    case PictureKind::png: picture = IMG_LoadPNG_RW(rw); break;
    case PictureKind::bmp: picture = IMG_LoadBMP_RW(rw); break;
    case PictureKind::none: break;
    }
    SDL_RWclose(rw);
    return picture;
}

// Without a video mode (tools, tests) there is no display format to convert
// to, and the decoded picture is kept as it is.
bool convertsOnLoad() { return !images().openGl && SDL_GetVideoSurface() != nullptr; }

// Converted once, so that no blit converts; null when the conversion fails
// (the picture then draws as nothing).
SDL_Surface* inDisplayFormat(SDL_Surface* picture)
{
    if (!SDL_GetVideoSurface()) return picture;
    SDL_Surface* converted = picture->format->Amask != 0 ? SDL_DisplayFormatAlpha(picture) : SDL_DisplayFormat(picture);
    SDL_FreeSurface(picture);
    return converted;
}

// A checked picture decoded on its first use. One that fails now draws as
// nothing and is reported then.
void decodePending(ImageEntry& e)
{
    e.pending = false;
    SDL_Surface* picture = decodeFile(e.name);
    if (!picture) {
        if (images().loadFailed) images().loadFailed(e.name);
        return;
    }
    e.surface = e.convert ? inDisplayFormat(picture) : picture;
}

} // namespace

// The PNG pictures of the data are only checked here (the file is there, its
// header names a PNG of a size the game can have) and decoded when first
// asked for: most of them are not shown for a long time, and decoding them
// all made up most of the start. A picture that already has a surface (a
// reload) is decoded at once, so that a failed reload keeps the old one; so
// are BMP files, which are the probe and the save pictures, rewritten while
// the game runs and expected to show what they held when they were loaded.
bool loadImageInto(int slot, const std::string& name)
{
    ImageStore& s = images();
    if (slot == 0) return true;
    if (slot < 0 || slot >= static_cast<int>(s.images.size())) return false;
    ImageEntry& e = s.images[std::size_t(slot)];
    const bool convert = convertsOnLoad();
    if (!e.surface && fileKind(name) == PictureKind::png) {
        ++s.generation;
        e.name = name;
        e.pending = true;
        e.convert = convert;
        return true;
    }
    SDL_Surface* picture = decodeFile(name);
    if (!picture) {
        if (s.loadFailed) s.loadFailed(name);
        return false;
    }
    if (convert) picture = inDisplayFormat(picture);
    ++s.generation;
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = picture;
    e.name = name;
    e.pending = false;
    e.convert = convert;
    return true;
}

void reloadImage(ImageHandle handle)
{
    if (!validHandle(handle)) return;
    std::string name = images().images[std::size_t(handle)].name;
    loadImageInto(handle, name);
}

void reloadAllImages()
{
    for (int i = 1; i < static_cast<int>(images().images.size()); ++i) reloadImage(i);
}

SDL_Surface* imageSurface(ImageHandle handle)
{
    if (!validHandle(handle)) return nullptr;
    ImageEntry& e = images().images[std::size_t(handle)];
    if (e.pending) decodePending(e);
    return e.surface;
}

IntPair imageSize(ImageHandle handle)
{
    SDL_Surface* sf = imageSurface(handle);
    return sf ? IntPair(sf->w, sf->h) : IntPair(0, 0);
}

int imageCount() { return static_cast<int>(images().images.size()); }

void blitImage(ImageHandle handle, Coord position, Coord size, Coord sourceOffset)
{
    ImageStore& s = images();
    SDL_Surface* image = imageSurface(handle);
    if (!image || !s.screen) return;
    SDL_Rect dest = makeRect(position.x, position.y, image->w, image->h);
    if (s.recordUpdateRects) s.updateRects.push_back(dest);
    SDL_Rect source = makeRect(sourceOffset.x, sourceOffset.y, size.x, size.y);
    SDL_Rect* sourcePtr = size.isZero() ? nullptr : &source;
    if (s.saveUnderBlits) {
        ensureBackBuffer();
        saveUnderCells(IntPair(position.x, position.y), IntPair(image->w, image->h));
    }
    markDirtyCells(position.x, position.y, size.x ? size.x : image->w, size.y ? size.y : image->h, 1);
    SDL_Rect d = dest;
    SDL_Rect src = source;
    recordScreenBlit(image, sourcePtr, dest);
    if (SDL_UpperBlit(image, sourcePtr ? &src : nullptr, s.screen, &d) == -2) {
        std::cout << "blit failed: reloading" << std::endl;
        reloadAllImages();
        image = imageSurface(handle);
        if (!image) return;
        d = dest;
        src = source;
        if (SDL_UpperBlit(image, sourcePtr ? &src : nullptr, s.screen, &d) == -2)
            std::cout << "blit failed again: fatal" << std::endl;
    }
}

namespace {
ImageDrawObserver drawObserver = nullptr;
} // namespace

void setImageDrawObserver(ImageDrawObserver observer) { drawObserver = observer; }

bool imageDrawObserved() { return drawObserver != nullptr; }

void drawImage(ImageHandle handle, Coord position)
{
    if (drawObserver) drawObserver(handle, position);
    if (images().openGl) return;
    blitImage(handle, position, Coord(0, 0, 0), Coord(0, 0, 0));
}

void blitSurfaceToScreen(SDL_Surface* surface, const SDL_Rect* src, int x, int y)
{
    ImageStore& s = images();
    if (!surface || !s.screen || s.openGl) return;
    const int w = src ? src->w : surface->w, h = src ? src->h : surface->h;
    SDL_Rect dest = makeRect(x, y, w, h);
    if (s.recordUpdateRects) s.updateRects.push_back(dest);
    markDirtyCells(x, y, w, h, 1);
    recordScreenBlit(surface, src, dest);
    SDL_Rect d = dest;
    SDL_Rect copy = src ? *src : SDL_Rect{};
    SDL_UpperBlit(surface, src ? &copy : nullptr, s.screen, &d);
}

void drawImagePart(ImageHandle handle, Coord sourceOffset, Coord position, Coord size)
{
    blitImage(handle, position, size, sourceOffset);
}

void drawImageAlpha(ImageHandle handle, Coord position, Coord size, int alpha)
{
    if (drawObserver) drawObserver(handle, position);
    if (images().openGl) return;
    SDL_Surface* image = imageSurface(handle);
    if (!image) return;
    SDL_SetAlpha(image, SDL_SRCALPHA, static_cast<Uint8>(std::clamp(alpha, 0, 255)));
    blitImage(handle, position, size, Coord(0, 0, 0));
}

void copyScreenToImage(ImageHandle handle, int x, int y, int width, int height)
{
    ImageStore& s = images();
    SDL_Surface* image = imageSurface(handle);
    if (!image || !s.screen) return;
    SDL_Rect source = width == 0 ? makeRect(x, y, s.screen->w, s.screen->h) : makeRect(x, y, width, height);
    SDL_UpperBlit(s.screen, &source, image, nullptr);
}

void fillImageRect(ImageHandle handle, Coord position, Coord size, int red, int green, int blue, int alpha)
{
    if (images().openGl) return;
    SDL_Surface* image = imageSurface(handle);
    if (!image) return;
    SDL_Rect r = makeRect(position.x, position.y, size.x, size.y);
    SDL_FillRect(image, &r, SDL_MapRGBA(image->format, Uint8(red), Uint8(green), Uint8(blue), Uint8(alpha)));
}

void fillScreenRect(Coord position, Coord size, int red, int green, int blue, int alpha)
{
    ImageStore& s = images();
    if (s.openGl || !s.screen) return;
    SDL_Rect r = makeRect(position.x, position.y, size.x, size.y);
    const Uint32 colour = SDL_MapRGBA(s.screen->format, Uint8(red), Uint8(green), Uint8(blue), Uint8(alpha));
    recordFill(r, colour);
    // The overview maps fill thousands of squares of a few pixels: written
    // here directly, as SDL_FillRect writes them, without its set-up (not
    // while the rectangles are recorded, which keep them as SDL cut them).
    SDL_Surface* screen = s.screen;
    if (!s.recordUpdateRects && screen->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(screen) && size.x > 0 && size.y > 0 &&
        size.x * size.y <= 64) {
        const SDL_Rect& c = screen->clip_rect;
        const int x0 = std::max(position.x, int(c.x)), y0 = std::max(position.y, int(c.y));
        const int x1 = std::min(position.x + size.x, c.x + int(c.w)), y1 = std::min(position.y + size.y, c.y + int(c.h));
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + std::ptrdiff_t(y) * screen->pitch);
            for (int x = x0; x < x1; ++x) row[x] = colour;
        }
        return;
    }
    SDL_FillRect(s.screen, &r, colour);
    if (s.recordUpdateRects) s.updateRects.push_back(r);
}

void setClipRect(int x, int y, int width, int height)
{
    if (!images().screen) return;
    SDL_Rect r = makeRect(x, y, width, height);
    SDL_SetClipRect(images().screen, &r);
}

void resetClipRect()
{
    if (images().screen) SDL_SetClipRect(images().screen, nullptr);
}

void markDirtyCells(int x, int y, int width, int height, std::uint8_t value)
{
    forCoveredCells(x, y, width, height, [value](int cx, int cy) { images().dirtyGrid[cx][cy].marked = value; });
}

void resetDirtyGrid(std::uint8_t value)
{
    for (auto& column : images().dirtyGrid)
        for (DirtyCell& c : column) {
            c.marked = value;
            c.saved = 0;
        }
}

void saveUnderCells(IntPair position, IntPair size)
{
    ImageStore& s = images();
    if (s.dirtyGrid.empty()) return;
    forCoveredCells(position.x, position.y, size.x, size.y, [&s](int cx, int cy) {
        DirtyCell& c = s.dirtyGrid[cx][cy];
        if (c.saved) return;
        c.saved = 1;
        if (!s.backBuffer) return;
        SDL_Rect r = cellRect(cx, cy, true);
        if (r.w == 0 || r.h == 0) return;
        SDL_Rect d = r;
        SDL_UpperBlit(s.screen, &r, s.backBuffer, &d);
    });
}

void updateDirtyCells()
{
    ImageStore& s = images();
    if (s.dirtyGrid.empty() || !s.screen) return;
    for (int cx = 0; cx < gridColumns(); ++cx)
        for (int cy = 0; cy < gridRows(); ++cy) {
            if (!s.dirtyGrid[cx][cy].marked) continue;
            SDL_Rect r = cellRect(cx, cy, true);
            // SDL reads a zero size as "the whole screen".
            if (r.w == 0 || r.h == 0) continue;
            SDL_UpdateRect(s.screen, r.x, r.y, r.w, r.h);
        }
}

void restoreDirtyCells()
{
    ImageStore& s = images();
    if (!s.backBuffer || !s.screen) return;
    for (int cx = 0; cx < gridColumns(); ++cx)
        for (int cy = 0; cy < gridRows(); ++cy) {
            if (!s.dirtyGrid[cx][cy].marked) continue;
            SDL_Rect r = cellRect(cx, cy, false);
            SDL_Rect d = r;
            SDL_UpperBlit(s.backBuffer, &r, s.screen, &d);
        }
}

void setSaveUnderBlits(bool on) { images().saveUnderBlits = on; }

void setRecordUpdateRects(bool on) { images().recordUpdateRects = on; }

void flushUpdateRects()
{
    ImageStore& s = images();
    const int sw = surfaceWidth(), sh = surfaceHeight();
    for (const SDL_Rect& rect : s.updateRects) {
        int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
        if (x + w <= 0 || y + h <= 0 || x >= sw || y >= sh) continue;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (x + w >= sw) w = sw - x;
        if (y + h >= sh) h = sh - y;
        if (w <= 0 || h <= 0) continue;
        SDL_UpdateRect(s.screen, x, y, Uint32(w), Uint32(h));
    }
    s.updateRects.clear();
}

void clearScreen()
{
    ImageStore& s = images();
    if (s.screen) SDL_FillRect(s.screen, nullptr, 0);
    resetDirtyGrid(1);
}

void presentScreen()
{
    ImageStore& s = images();
    s.updateRects.clear();
    resetDirtyGrid(0);
    if (s.openGl) {
        SDL_GL_SwapBuffers();
        return;
    }
    if (SDL_Surface* video = SDL_GetVideoSurface()) SDL_Flip(video);
}

namespace {

// The picture as the bytes of a BMP file, made whole in memory before any
// file is touched.
bool bmpBytes(SDL_Surface* surface, std::string& bytes)
{
    SDL_RWops* rw = openMemoryWrite(bytes);
    return rw && SDL_SaveBMP_RW(surface, rw, 1) == 0;
}

// The picture replaces the file in one step (see writeFileSafely): a picture
// that cannot be written leaves the old one, and a link planted at the name
// is replaced, never written through.
int writeBmpSafely(SDL_Surface* surface, const std::string& fileName)
{
    std::string bytes;
    if (!bmpBytes(surface, bytes)) return -1;
    return writeFileSafely(fileName, bytes) ? 0 : -1;
}

} // namespace

int saveImageBmp(const std::string& fileName, ImageHandle handle)
{
    SDL_Surface* image = imageSurface(handle);
    if (!image) return -1;
    return writeBmpSafely(image, fileName);
}

void setWindowIcon(const std::string& imageName)
{
    SDL_Surface* icon = imageSurface(loadImage(imageName));
    if (icon) SDL_WM_SetIcon(icon, nullptr);
}

std::string saveScreenshot(unsigned number)
{
    SDL_Surface* video = SDL_GetVideoSurface();
    if (images().openGl || !video) return std::string();
    if (number == 0) number = static_cast<unsigned>(std::time(nullptr));
    auto nameOf = [](unsigned n) { return "orvy2_screenshot_" + std::to_string(n) + ".bmp"; };
    // Two shots in the same second (or a numbered series meeting old files)
    // must not overwrite each other: take the next free number.
    std::string name = nameOf(number);
    for (int tries = 0; writeFolderHas(name); ++tries) {
        if (tries == 10000) return std::string();
        name = nameOf(++number);
    }
    // Written through a temporary, so that a shot the disc cannot take
    // leaves no cut file behind.
    std::string bytes;
    if (!bmpBytes(video, bytes)) return std::string();
    return writeFileWhole(name, bytes) ? name : std::string();
}
