#pragma once
// A throw-away virtual file system for one test: a fresh temporary folder as
// the write folder, mounted for reading too. PhysicsFS and SDL are started
// here and shut down at the end of the test.
#include <physfs.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempVfs {
public:
    TempVfs()
    {
        char tmpl[] = "/tmp/velthorne-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        dir_ = d ? d : "";
        if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
        PHYSFS_setWriteDir(dir_.c_str());
        PHYSFS_mount(dir_.c_str(), nullptr, 0);
    }
    ~TempVfs()
    {
        PHYSFS_deinit();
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
    std::string dir_;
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
