// libFuzzer target of the data archive: the bytes are the archive file that
// the start-up mounts (from its directory, read ahead) and probes, and then
// reads whole after the first frame. The property: whatever the bytes, the
// candidate is accepted or refused within the run's time-out and memory
// bound, and the sanitizers see nothing.
#include "core/DataSearch.h"
#include "core/ImageStore.h"

#include <physfs.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string& archivePath()
{
    static std::string path;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!PHYSFS_init(nullptr)) std::abort();
    // Under TMPDIR (scripts/fuzz points it at memory where it can): every
    // input is written there.
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "velthorne-fuzz-archive-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) std::abort();
    archivePath() = folder + "/" + archiveName();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(archivePath()).parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = archivePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // The search's lines go nowhere; the probe picture is decoded anew.
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    readArchiveAhead(path);
    tryDataDir(path);
    readMountedArchiveWhole();
    std::cout.rdbuf(out);
    PHYSFS_unmount(path.c_str());
    resetImageStore();
    return 0;
}
