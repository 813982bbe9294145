#include "core/DataSearch.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "core/StartupLog.h"
#include "core/VfsStream.h"

#include <physfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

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

// An archive is read into memory once and mounted from there: reading the
// file itself, PhysicsFS parses the archive's directory a few bytes per
// system call (some 30,000 for the game's data) and reopens the file for
// every entry opened. It is read, not mapped: a mapped archive that is
// rewritten or cut while the game runs (an update, a copy over it) kills the
// game with a bus error at the next sound or picture it loads. The stream
// over the bytes is our own, as PhysicsFS's memory stream leaks when its
// archive is unmounted. Its pictures are decoded long after the mount, from
// these same bytes, whatever happened to the file since.
//
// The bytes lie in memory of their own, in large pages where the system
// gives them, and are not cleared before the read fills them: the first
// touch of each of some 1,400 small pages was most of the mount's time.
struct ArchiveBytes {
    ArchiveBytes() = default;
    ArchiveBytes(const ArchiveBytes&) = delete;
    ArchiveBytes& operator=(const ArchiveBytes&) = delete;
    ~ArchiveBytes()
    {
        if (base)
            ::munmap(base, baseLength);
    }
    // Room for size bytes; false when no memory could be had.
    bool reserve(std::size_t size)
    {
        constexpr std::size_t largePage = std::size_t(2) << 20;
        const std::size_t length = (size + largePage - 1) / largePage * largePage;
        // One large page more, so that the bytes can start on a large page.
        void* p = ::mmap(nullptr, length + largePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        base = p;
        baseLength = length + largePage;
        const auto start = (reinterpret_cast<std::uintptr_t>(p) + largePage - 1) / largePage * largePage;
        data = reinterpret_cast<unsigned char*>(start);
        ::madvise(data, length, MADV_HUGEPAGE);  // only advice: small pages do too
        capacity = size;
        return true;
    }
    void* base = nullptr;
    std::size_t baseLength = 0;
    unsigned char* data = nullptr;
    std::size_t capacity = 0;
    std::size_t size = 0;  // of what was read
};

// Larger archives are left to PhysicsFS, which reads the file as it goes.
constexpr std::size_t maxArchiveInMemory = std::size_t(512) << 20;

// One reader of the bytes; PhysicsFS opens one per archive entry.
struct MemoryIo {
    PHYSFS_Io io{};
    std::shared_ptr<const ArchiveBytes> archive;
    PHYSFS_uint64 position = 0;
};

MemoryIo& memoryIo(PHYSFS_Io* io) { return *static_cast<MemoryIo*>(io->opaque); }

PHYSFS_Io* newMemoryIo(std::shared_ptr<const ArchiveBytes> archive);

PHYSFS_uint64 archiveSize(const MemoryIo& m) { return m.archive->size; }

PHYSFS_sint64 memoryRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length)
{
    MemoryIo& m = memoryIo(io);
    PHYSFS_uint64 count = std::min<PHYSFS_uint64>(length, archiveSize(m) - m.position);
    if (count > 0) std::memcpy(buffer, m.archive->data + m.position, std::size_t(count));
    m.position += count;
    return PHYSFS_sint64(count);
}

PHYSFS_sint64 memoryWrite(PHYSFS_Io*, const void*, PHYSFS_uint64)
{
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int memorySeek(PHYSFS_Io* io, PHYSFS_uint64 offset)
{
    MemoryIo& m = memoryIo(io);
    if (offset > archiveSize(m)) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    m.position = offset;
    return 1;
}

PHYSFS_sint64 memoryTell(PHYSFS_Io* io) { return PHYSFS_sint64(memoryIo(io).position); }
PHYSFS_sint64 memoryLength(PHYSFS_Io* io) { return PHYSFS_sint64(archiveSize(memoryIo(io))); }
PHYSFS_Io* memoryDuplicate(PHYSFS_Io* io) { return newMemoryIo(memoryIo(io).archive); }
int memoryFlush(PHYSFS_Io*) { return 1; }
void memoryDestroy(PHYSFS_Io* io) { std::unique_ptr<MemoryIo> owned(&memoryIo(io)); }

PHYSFS_Io* newMemoryIo(std::shared_ptr<const ArchiveBytes> archive)
{
    auto m = std::make_unique<MemoryIo>();
    m->archive = std::move(archive);
    m->io.version = 0;
    m->io.opaque = m.get();
    m->io.read = memoryRead;
    m->io.write = memoryWrite;
    m->io.seek = memorySeek;
    m->io.tell = memoryTell;
    m->io.length = memoryLength;
    m->io.duplicate = memoryDuplicate;
    m->io.flush = memoryFlush;
    m->io.destroy = memoryDestroy;
    return &m.release()->io;
}

// The whole regular file, or false (a folder, a FIFO, a file that cannot be
// read or is larger than the bound).
bool readArchiveFile(const std::string& path, ArchiveBytes& out)
{
    // Non-blocking, so that a FIFO of that name cannot hold the start; the
    // flag means nothing for the regular file that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              std::uint64_t(st.st_size) <= maxArchiveInMemory && out.reserve(std::size_t(st.st_size));
    if (ok) {
        std::size_t got = 0;
        while (got < out.capacity) {
            ssize_t n = ::read(fd, out.data + got, out.capacity - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        // A file cut while it was read is taken as far as it went: the
        // archive's own directory then tells whether it is whole.
        out.size = got;
        ok = got > 0;
    }
    ::close(fd);
    return ok;
}

// The archive that the search will mount first, read on a thread of its own
// while the window and the fonts are made; null bytes where it could not be
// read (the mount then reads it again and answers for it).
struct ArchiveReadAhead {
    std::string path;
    std::future<std::shared_ptr<ArchiveBytes>> bytes;
};
ArchiveReadAhead readAhead;

std::shared_ptr<ArchiveBytes> readArchive(const std::string& path, std::shared_ptr<ArchiveBytes> archive)
{
    if (!readArchiveFile(path, *archive))
        return nullptr;
    return archive;
}

// The bytes read ahead for this path (waiting for the read to end), else a
// read now. What was read ahead for another path is dropped.
std::shared_ptr<ArchiveBytes> archiveBytes(const std::string& path)
{
    if (readAhead.bytes.valid()) {
        std::shared_ptr<ArchiveBytes> ahead = readAhead.bytes.get();
        if (ahead && readAhead.path == path)
            return ahead;
    }
    return readArchive(path, std::make_shared<ArchiveBytes>());
}

// False leaves the mounting to PHYSFS_mount: a folder, a file that cannot be
// read or is not an archive (its error then comes from PhysicsFS as usual).
bool mountArchiveFromMemory(const std::string& path)
{
    if (PHYSFS_getMountPoint(path.c_str()))
        return false;    // already mounted: PHYSFS_mount answers that
    std::shared_ptr<ArchiveBytes> archive = archiveBytes(path);
    if (!archive)
        return false;
    // On success PhysicsFS owns the stream and destroys it when unmounting.
    PHYSFS_Io* io = newMemoryIo(std::move(archive));
    if (PHYSFS_mountIo(io, path.c_str(), nullptr, 0))
        return true;
    io->destroy(io);
    return false;
}

// PhysicsFS turns the time of every entry into calendar time with mktime,
// which, while TZ is not set, looks at the zone file anew on every call:
// some 1,600 system calls for the game's data. For the mount the zone is
// named by that same file, so that it is read once; afterwards TZ is as it
// was.
class ZoneReadOnce {
public:
    ZoneReadOnce() : named_(std::getenv("TZ") == nullptr)
    {
        if (named_)
            ::setenv("TZ", ":/etc/localtime", 1);
    }
    ~ZoneReadOnce()
    {
        if (!named_)
            return;
        ::unsetenv("TZ");
        ::tzset();
    }
    ZoneReadOnce(const ZoneReadOnce&) = delete;
    ZoneReadOnce& operator=(const ZoneReadOnce&) = delete;

private:
    bool named_;
};

// The game's data is a zip archive or a folder. On a file that is no zip,
// PhysicsFS tries every other archive format it knows, and some of its
// readers never end on a few crafted bytes (a Descent HOG file of 210 bytes
// whose entry size wraps the read position back to that entry): only the
// zip reader is kept. Idempotent; a restarted PhysicsFS has them all again.
void onlyZipArchives()
{
    std::vector<std::string> others;
    for (const PHYSFS_ArchiveInfo** i = PHYSFS_supportedArchiveTypes(); i && *i; ++i)
        if (std::strcmp((*i)->extension, "ZIP") != 0)
            others.push_back((*i)->extension);
    for (const std::string& extension : others)
        PHYSFS_deregisterArchiver(extension.c_str());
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

namespace {

// What tryDataDir mounts for a candidate: the path itself or the archive in
// that folder.
std::string mountedPath(const std::string& path)
{
    bool asIs = fileExtension(path) == "zip" || isDeveloperMode() || switchDataDirAsIs() != 0;
    return asIs ? path : archiveIn(path);
}

} // namespace

void readArchiveAhead(const std::string& givenFolder)
{
    const std::string first = givenFolder.empty() ? standardDataCandidates().front() : givenFolder;
    readAhead.path = mountedPath(first);
    try {
        // Made here: an allocation on the thread would open an arena of its own.
        readAhead.bytes = std::async(std::launch::async, readArchive, readAhead.path, std::make_shared<ArchiveBytes>());
    } catch (const std::system_error&) {
        // No thread to be had: the mount reads it.
    }
}

bool tryDataDir(const std::string& path)
{
    std::string mounted = mountedPath(path);
    onlyZipArchives();
    bool ok;
    {
        ZoneReadOnce zone;
        ok = mountArchiveFromMemory(mounted) || PHYSFS_mount(mounted.c_str(), nullptr, 0);
    }
    if (!ok) {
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
