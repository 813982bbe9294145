#include "core/DataSearch.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "core/StartupLog.h"
#include "core/VfsStream.h"

#include <physfs.h>

#include <fcntl.h>
#include <iostream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

bool startupFailed = false;

namespace {

ProbeImageLoader probeLoader = nullptr;
SoundBankLoader soundLoader = nullptr;

const char* const kShortTitle = "orvy2";
const char* const kDataVersion = "10";

// An archive is mapped into memory and mounted from there: reading the file
// itself, PhysicsFS parses the archive's directory a few bytes per system
// call (some 30,000 for the game's data) and reopens the file for every entry
// opened. False leaves the mounting to PHYSFS_mount: a folder, a file that
// cannot be mapped or is not an archive (its error then comes from PhysicsFS
// as usual).
std::vector<std::pair<void*, std::size_t>> mappedArchives;

void unmapArchive(void* bytes)
{
    for (auto it = mappedArchives.begin(); it != mappedArchives.end(); ++it)
        if (it->first == bytes) {
            ::munmap(it->first, it->second);
            mappedArchives.erase(it);
            return;
        }
}

bool mountArchiveFromMemory(const std::string& path)
{
    if (PHYSFS_getMountPoint(path.c_str()))
        return false;    // already mounted: PHYSFS_mount answers that
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    void* bytes = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (bytes == MAP_FAILED)
        return false;
    auto size = static_cast<std::size_t>(st.st_size);
    mappedArchives.emplace_back(bytes, size);
    // On success PhysicsFS unmaps it when the archive is unmounted.
    if (PHYSFS_mountMemory(bytes, size, unmapArchive, path.c_str(), nullptr, 0))
        return true;
    unmapArchive(bytes);
    return false;
}

} // namespace

void setProbeImageLoader(ProbeImageLoader loader) { probeLoader = loader; }
void setSoundBankLoader(SoundBankLoader loader) { soundLoader = loader; }

std::string archiveName() { return std::string(kShortTitle) + "-data_" + kDataVersion + ".zip"; }
std::string probeImageName() { return std::string(kShortTitle) + "_" + kDataVersion + ".bmp"; }

std::vector<std::string> standardDataCandidates()
{
    const char* base = PHYSFS_getBaseDir();
    return {
        base ? std::string(base) : std::string(),
        "./",
        "data/",
        std::string("/usr/local/share/") + kShortTitle + "/",
        std::string("/usr/share/") + kShortTitle + "/",
    };
}

bool tryDataDir(const std::string& path)
{
    bool asIs = fileExtension(path) == "zip" || isDeveloperMode() || switchDataDirAsIs() != 0;
    std::string mounted = asIs ? path : path + archiveName();
    if (!mountArchiveFromMemory(mounted) && !PHYSFS_mount(mounted.c_str(), nullptr, 0)) {
        std::cout << " error opening " << mounted << "  " << physfsErrorText() << std::endl;
        return false;
    }
    std::string probe = probeImageName();
    if (!PHYSFS_exists(probe.c_str())) {
        std::cout << probe << " not found " << std::endl;
        return false;
    }
    if ((probeLoader ? probeLoader(probe) : loadImage(probe)) == 0) {
        std::cout << "failed to load image " << probe << std::endl;
        return false;
    }
    return true;
}

std::string findDataDir(const std::string& givenFolder)
{
    // The log names the place that failed last: the given folder itself, so
    // that the player sees which path was wrong.
    std::string lastTried = givenFolder;
    if (givenFolder.empty()) {
        for (const std::string& candidate : standardDataCandidates()) {
            std::cout << "  Looking in " << candidate << std::endl;
            if (tryDataDir(candidate))
                return candidate;
            startupLog("not found in " + candidate);
            lastTried = candidate;
        }
    }
    if (tryDataDir(givenFolder))
        return givenFolder;
    startupLog("not found in " + lastTried);
    std::cerr << "data files not found " << std::endl;
    startupLog(archiveName() + " not found.");
    startupLog("Fatal error.");
    startupFailed = true;
    return "";
}

void loadResources(const std::string& dataFolder)
{
    std::string found = findDataDir(dataFolder);
    if (found.empty()) {
        std::cout << "loading resources failed " << std::endl;
        return;
    }
    setDataDir(found);
    if (soundLoader)
        soundLoader(found);
}
