#pragma once
// A folder of one-pixel pictures under the names a screen asks for, on the
// search path while it lives, so that every picture the screen loads has a
// handle of its own without the game's data, and a wrong name shows as 0.
// The virtual file system must be started.
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A 1 x 1 picture, 24 bits, as a BMP file: written by hand, since a folder
// may be made before the video layer is.
inline void writeOnePixelPicture(const std::filesystem::path& p)
{
    const unsigned char bytes[58] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
        0x20, 0x40, 0x80, 0,                                         // one pixel, padded
    };
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class PictureFolder {
public:
    // tag names the temporary folder; behind: after the folders already on
    // the search path, else in front of them.
    template <class Names>
    PictureFolder(const std::string& tag, const Names& names, bool behind = false)
    {
        std::string pattern = "/tmp/velthorne-" + tag + "-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        for (const auto& name : names) writeOnePixelPicture(std::filesystem::path(dir_) / name);
        mounted_ = PHYSFS_mount(dir_.c_str(), nullptr, behind ? 1 : 0) != 0;
    }
    ~PictureFolder()
    {
        if (mounted_ && PHYSFS_isInit()) PHYSFS_unmount(dir_.c_str());
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::string dir_;
    bool mounted_ = false;
};
