// Drawing the text of a screen: 40 lines, as the message log and the panels
// draw them on every frame, kept renderings against rendering afresh.
#include "core/FontFaces.h"
#include "core/ImageSurfaces.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Shared by both benchmarks: a display, SDL_ttf and one font file, in a temporary directory
// mounted for PhysFS.
struct Platform {
    std::string dir;
    std::vector<std::string> lines;
    Platform()
    {
        // The last argument 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
        initScreenLayer(false);
        TTF_Init();
        char tmpl[] = "/tmp/velthorne-bench-XXXXXX";
        // mkdtemp writes the chosen name over the Xs, so the template must be a writable array.
        dir = mkdtemp(tmpl);
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir + "/font1.ttf");
        PHYSFS_init(nullptr);
        PHYSFS_mount(dir.c_str(), nullptr, 0);
        for (int i = 0; i < 40; ++i)
            lines.push_back("Line " + std::to_string(i) + ": the orc raises its axe and misses you.");
    }
    ~Platform()
    {
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        closeAllFonts();
        TTF_Quit();
        PHYSFS_deinit();
        std::filesystem::remove_all(dir);
    }
};

Platform& platform()
{
    // Built on the first call, which both benchmarks make before their timed loop, so the setup is
    // not measured.
    static Platform p;
    return p;
}

void BM_Draw40CachedLines(benchmark::State& state)
{
    Platform& p = platform();
    TextStyle style;
    // Lines are 14 pixels apart: the last starts at 10 + 39 * 14 = 556, still on the 600-pixel
    // screen.
    for (auto _ : state)
        for (int i = 0; i < 40; ++i) drawTextAligned(Coord(10, 10 + i * 14), p.lines[std::size_t(i)], style);
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Draw40CachedLines)->Unit(benchmark::kMicrosecond);

// The same lines rendered by SDL_ttf on every draw, for comparison.
void BM_Draw40FreshLines(benchmark::State& state)
{
    Platform& p = platform();
    TTF_Font* font = getFont(16);
    SDL_Surface* screen = SDL_GetVideoSurface();
    for (auto _ : state)
        for (int i = 0; i < 40; ++i) {
            SDL_Surface* s = TTF_RenderText_Blended(font, p.lines[std::size_t(i)].c_str(), colourFromCode(3));
            // Set anew for each line because SDL_BlitSurface writes the clipped rectangle back
            // into it.
            SDL_Rect at{10, Sint16(10 + i * 14), 0, 0};
            SDL_BlitSurface(s, nullptr, screen, &at);
            SDL_FreeSurface(s);
        }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Draw40FreshLines)->Unit(benchmark::kMicrosecond);

} // namespace
