#include "core/DataSearch.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "core/StartupLog.h"
#include "core/VfsStream.h"

#include <physfs.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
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

// "-dir" may be given with or without its trailing "/"; an empty folder is
// the current one.
std::string archiveIn(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder + archiveName();
    return folder + "/" + archiveName();
}

// An archive is mapped into memory and mounted from there: reading the file
// itself, PhysicsFS parses the archive's directory a few bytes per system
// call (some 30,000 for the game's data) and reopens the file for every entry
// opened. The stream over the mapping is our own, as PhysicsFS's memory
// stream leaks when its archive is unmounted.
struct Mapping {
    const unsigned char* bytes;
    std::size_t size;
    Mapping(const unsigned char* b, std::size_t n) : bytes(b), size(n) {}
    ~Mapping() { ::munmap(const_cast<unsigned char*>(bytes), size); }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
};

// One reader of the mapping; PhysicsFS opens one per archive entry.
struct MappedIo {
    PHYSFS_Io io{};
    std::shared_ptr<const Mapping> mapping;
    PHYSFS_uint64 position = 0;
};

MappedIo& mappedIo(PHYSFS_Io* io) { return *static_cast<MappedIo*>(io->opaque); }

PHYSFS_Io* newMappedIo(std::shared_ptr<const Mapping> mapping);

PHYSFS_sint64 mappedRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length)
{
    MappedIo& m = mappedIo(io);
    PHYSFS_uint64 count = std::min<PHYSFS_uint64>(length, m.mapping->size - m.position);
    std::memcpy(buffer, m.mapping->bytes + m.position, std::size_t(count));
    m.position += count;
    return PHYSFS_sint64(count);
}

PHYSFS_sint64 mappedWrite(PHYSFS_Io*, const void*, PHYSFS_uint64)
{
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int mappedSeek(PHYSFS_Io* io, PHYSFS_uint64 offset)
{
    MappedIo& m = mappedIo(io);
    if (offset > m.mapping->size) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    m.position = offset;
    return 1;
}

PHYSFS_sint64 mappedTell(PHYSFS_Io* io) { return PHYSFS_sint64(mappedIo(io).position); }
PHYSFS_sint64 mappedLength(PHYSFS_Io* io) { return PHYSFS_sint64(mappedIo(io).mapping->size); }
PHYSFS_Io* mappedDuplicate(PHYSFS_Io* io) { return newMappedIo(mappedIo(io).mapping); }
int mappedFlush(PHYSFS_Io*) { return 1; }
void mappedDestroy(PHYSFS_Io* io) { std::unique_ptr<MappedIo> owned(&mappedIo(io)); }

PHYSFS_Io* newMappedIo(std::shared_ptr<const Mapping> mapping)
{
    auto m = std::make_unique<MappedIo>();
    m->mapping = std::move(mapping);
    m->io.version = 0;
    m->io.opaque = m.get();
    m->io.read = mappedRead;
    m->io.write = mappedWrite;
    m->io.seek = mappedSeek;
    m->io.tell = mappedTell;
    m->io.length = mappedLength;
    m->io.duplicate = mappedDuplicate;
    m->io.flush = mappedFlush;
    m->io.destroy = mappedDestroy;
    return &m.release()->io;
}

// False leaves the mounting to PHYSFS_mount: a folder, a file that cannot be
// mapped or is not an archive (its error then comes from PhysicsFS as usual).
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
    auto mapping = std::make_shared<const Mapping>(static_cast<const unsigned char*>(bytes),
                                                   static_cast<std::size_t>(st.st_size));
    // On success PhysicsFS owns the stream and destroys it when unmounting.
    PHYSFS_Io* io = newMappedIo(std::move(mapping));
    if (PHYSFS_mountIo(io, path.c_str(), nullptr, 0))
        return true;
    io->destroy(io);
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
    std::string mounted = asIs ? path : archiveIn(path);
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
