// Helpers of the program tests: a temporary folder, and the virtual file
// system with that folder as its write folder.
#pragma once

#include <physfs.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace programtest {

inline std::filesystem::path makeTempFolder(const std::string& tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("velthorne-" + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The virtual file system over a fresh temporary write folder, which is also
// on the search path; everything is unmounted again at the end.
class TempWriteFolder {
public:
    explicit TempWriteFolder(const std::string& tag)
    {
        if (!PHYSFS_isInit())
            PHYSFS_init(nullptr);
        folder_ = makeTempFolder(tag);
        PHYSFS_setWriteDir(folder_.c_str());
        PHYSFS_mount(folder_.c_str(), nullptr, 1);
    }
    ~TempWriteFolder()
    {
        PHYSFS_unmount(folder_.c_str());
        PHYSFS_setWriteDir(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempWriteFolder(const TempWriteFolder&) = delete;
    TempWriteFolder& operator=(const TempWriteFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace programtest
