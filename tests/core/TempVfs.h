#pragma once
// A throw-away virtual file system for one test: a fresh temporary folder as
// the write folder, mounted for reading too. PhysicsFS is started here when
// nothing started it yet, and left at the end as it was found: shut down
// only if started here, else the folder unmounted and the earlier write
// folder back. (A test program's environment may hold the file system open
// for every suite; shutting it down under them left the later suites with
// none, and those that mount a folder themselves crashed.)
#include <physfs.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempVfs {
public:
    TempVfs()
    {
        char tmpl[] = "/tmp/velthorne-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        dir_ = d ? d : "";
        startedHere_ = !PHYSFS_isInit() && PHYSFS_init(nullptr) != 0;
        if (const char* w = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr) earlierWriteDir_ = w;
        earlierSearchPath_ = searchPath();
        PHYSFS_setWriteDir(dir_.c_str());
        PHYSFS_mount(dir_.c_str(), nullptr, 0);
    }
    ~TempVfs()
    {
        if (startedHere_) {
            PHYSFS_deinit();
        } else if (PHYSFS_isInit()) {
            // the folder, and whatever the test mounted besides
            for (const std::string& p : searchPath())
                if (std::find(earlierSearchPath_.begin(), earlierSearchPath_.end(), p) == earlierSearchPath_.end())
                    PHYSFS_unmount(p.c_str());
            PHYSFS_setWriteDir(earlierWriteDir_.empty() ? nullptr : earlierWriteDir_.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempVfs(const TempVfs&) = delete;
    TempVfs& operator=(const TempVfs&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

private:
    static std::vector<std::string> searchPath()
    {
        std::vector<std::string> out;
        if (!PHYSFS_isInit()) return out;
        char** list = PHYSFS_getSearchPath();
        for (char** i = list; i && *i; ++i) out.emplace_back(*i);
        PHYSFS_freeList(list);
        return out;
    }

    std::string dir_;
    std::string earlierWriteDir_;
    std::vector<std::string> earlierSearchPath_;
    bool startedHere_ = false;
};

// The dummy video driver at 32 bits per pixel (asking for 0 gives 8 bits).
inline SDL_Surface* openTestScreen(int w = 800, int h = 600)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
}

// A small picture with a distinct colour at every pixel: red = x, green = y.
inline SDL_Surface* makeGradient(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = (Uint32(x & 255) << 16) | (Uint32(y & 255) << 8) | 7u;
    return s;
}

inline Uint32 pixelAt(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffffu;
}
