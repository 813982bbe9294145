// The image store's hot paths: loading and first using the game's pictures and
// drawing one frame of the map view (19x17 tiles, three layers per cell).
// Each frame benchmark also blits the same tiles bare with SDL in the same
// run and reports its time as a multiple of that ("perBareBlit").
#include "FrameCheck.h"
#include "core/ImageStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0)
{
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put32(std::string& s, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
}

void chunk(std::string& png, const char* type, const std::string& data)
{
    put32(png, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put32(png, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

// An RGBA PNG with stored (uncompressed) deflate blocks: enough for the
// decoder to do its real work without a PNG library here.
std::string makePng(int w, int h, unsigned seed)
{
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            raw += char((x * 8 + seed) & 0xff);
            raw += char((y * 8 + seed * 3) & 0xff);
            raw += char(seed & 0xff);
            raw += char((x + y) % 3 == 0 ? 0 : 255);
        }
    }
    std::string z = "\x78\x01";
    for (std::size_t off = 0; off < raw.size(); off += 65535) {
        std::size_t len = std::min<std::size_t>(65535, raw.size() - off);
        z += char(off + len == raw.size() ? 1 : 0);
        z += char(len & 0xff);
        z += char(len >> 8);
        z += char(~len & 0xff);
        z += char((~len >> 8) & 0xff);
        z += raw.substr(off, len);
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    std::string ihdr;
    put32(ihdr, std::uint32_t(w));
    put32(ihdr, std::uint32_t(h));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

struct Platform {
    std::string dir;
    Platform()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
        initScreenLayer(false);
        char tmpl[] = "/tmp/velthorne-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        PHYSFS_init(nullptr);
        PHYSFS_setWriteDir(dir.c_str());
        PHYSFS_mount(dir.c_str(), nullptr, 0);
        std::filesystem::create_directory(dir + "/tiles");
        for (int i = 0; i < 1500; ++i)
            std::ofstream(dir + "/tiles/t" + std::to_string(i) + ".png", std::ios::binary) << makePng(32, 32, unsigned(i));
    }
    ~Platform()
    {
        resetImageStore();
        PHYSFS_deinit();
        std::filesystem::remove_all(dir);
    }
};

Platform& platform()
{
    static Platform p;
    return p;
}

// Loaded and used once each, which is what decodes a picture: the whole
// cost of a picture that is shown. The count of pictures ready to draw is
// checked once before the timing.
int loadAndUse1500Pngs()
{
    int ready = 0;
    for (int i = 0; i < 1500; ++i)
        if (imageSize(loadImage("tiles/t" + std::to_string(i) + ".png")) == IntPair(32, 32)) ++ready;
    return ready;
}

void BM_Load1500Pngs(benchmark::State& state)
{
    platform();
    resetImageStore();
    if (loadAndUse1500Pngs() != 1500) {
        state.SkipWithError("not every picture was decoded to its size");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        resetImageStore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadAndUse1500Pngs());
    }
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_Load1500Pngs)->Unit(benchmark::kMillisecond);

// The map view's cells: which of the tiles goes where in frame n.
template <typename Draw>
void mapFrame(std::size_t n, std::size_t tileCount, Draw draw)
{
    for (int layer = 0; layer < 3; ++layer)
        for (int x = 0; x < 19; ++x)
            for (int y = 0; y < 17; ++y) draw((n + std::size_t(layer * 7 + x * 3 + y)) % tileCount, 3 + x * 32, 3 + y * 32);
}

// The same pictures as the store's first tiles, decoded and converted to the
// display format as the store does, but blitted without the store.
struct BareTiles {
    std::vector<SDL_Surface*> surfaces;
    explicit BareTiles(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            SDL_Surface* decoded = IMG_Load((platform().dir + "/tiles/t" + std::to_string(i) + ".png").c_str());
            surfaces.push_back(decoded ? SDL_DisplayFormatAlpha(decoded) : nullptr);
            SDL_FreeSurface(decoded);
        }
    }
    ~BareTiles()
    {
        for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
    }
    BareTiles(const BareTiles&) = delete;
    BareTiles& operator=(const BareTiles&) = delete;

    void frame(std::size_t n)
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        mapFrame(n, surfaces.size(), [&](std::size_t tile, int x, int y) {
            SDL_Rect at{Sint16(x), Sint16(y), 0, 0};
            SDL_BlitSurface(surfaces[tile], nullptr, screen, &at);
        });
        SDL_Flip(screen);
    }
};

void drawFrame(const std::vector<ImageHandle>& tiles, benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    clearScreenForCheck();
    mapFrame(0, tiles.size(), [&](std::size_t tile, int x, int y) { drawImage(tiles[tile], Coord(x, y)); });
    if (!frameShowsTerrain(3, 3, 19, 17, 32)) {
        state.SkipWithError("the frame shows none of its tiles");
        return;
    }
    std::size_t n = 0;
    auto begin = Clock::now();
    for (auto _ : state) {
        mapFrame(n, tiles.size(), [&](std::size_t tile, int x, int y) { drawImage(tiles[tile], Coord(x, y)); });
        presentScreen();
        ++n;
    }
    double storeTime = std::chrono::duration<double>(Clock::now() - begin).count();
    // The bare blits run after the timed loop, as many frames again.
    BareTiles bare(tiles.size());
    begin = Clock::now();
    for (std::size_t i = 0; i < n; ++i) bare.frame(i);
    double bareTime = std::chrono::duration<double>(Clock::now() - begin).count();
    if (bareTime > 0) state.counters["perBareBlit"] = storeTime / bareTime;
}

void BM_BareBlitMapFrame(benchmark::State& state)
{
    platform();
    BareTiles bare(60);
    clearScreenForCheck();
    bare.frame(0);
    if (!frameShowsTerrain(3, 3, 19, 17, 32)) {
        state.SkipWithError("the frame shows none of its tiles");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) bare.frame(n++);
}
BENCHMARK(BM_BareBlitMapFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawMapFrame(benchmark::State& state)
{
    platform();
    resetImageStore();
    std::vector<ImageHandle> tiles;
    for (int i = 0; i < 60; ++i) tiles.push_back(loadImage("tiles/t" + std::to_string(i) + ".png"));
    drawFrame(tiles, state);
}
BENCHMARK(BM_DrawMapFrame)->Unit(benchmark::kMicrosecond);

// The game screen's own redraw: save-under, dirty cells and update rectangles.
void BM_DrawMapFrameWithRedrawAids(benchmark::State& state)
{
    platform();
    resetImageStore();
    std::vector<ImageHandle> tiles;
    for (int i = 0; i < 60; ++i) tiles.push_back(loadImage("tiles/t" + std::to_string(i) + ".png"));
    setSaveUnderBlits(true);
    setRecordUpdateRects(true);
    drawFrame(tiles, state);
    resetImageStore();
}
BENCHMARK(BM_DrawMapFrameWithRedrawAids)->Unit(benchmark::kMicrosecond);

} // namespace
