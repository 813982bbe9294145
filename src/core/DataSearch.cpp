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
#include <iostream>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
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
// these same bytes, whatever happened to the file since. (The archive the
// game starts with is read whole only after the first frame: see
// ArchiveSource.)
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

// Up to n bytes from offset on, fewer where the file ends; -1 on an error.
PHYSFS_sint64 readAt(int fd, unsigned char* out, std::size_t n, std::uint64_t offset)
{
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out + got, n - got, off_t(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return got > 0 ? PHYSFS_sint64(got) : -1;
        if (r == 0)
            break;
        got += std::size_t(r);
    }
    return PHYSFS_sint64(got);
}

// The bytes of a mounted archive: in memory, or, for the archive the game
// starts with, until it is read whole, from the file. Reading all of the
// game's data (and clearing the memory for it) took a tenth of the start,
// and the title needs a few of its entries: so the directory (the end of the
// file) is read at once, the entries are read from the file as they are
// opened, and the whole file is read after the first frame
// (readMountedArchiveWhole), from then on as above. Until then a file
// rewritten in place reads as it is now (an entry broken by that fails its
// load), and a cut one fails the reads past its end: never a bus error.
class ArchiveSource {
public:
    explicit ArchiveSource(std::shared_ptr<const ArchiveBytes> whole) : whole_(std::move(whole)), size_(whole_->size) {}
    ArchiveSource(int fd, const struct stat& opened) : fd_(fd), opened_(opened), size_(std::uint64_t(opened.st_size)) {}
    ~ArchiveSource()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ArchiveSource(const ArchiveSource&) = delete;
    ArchiveSource& operator=(const ArchiveSource&) = delete;

    std::uint64_t size() const { return size_; }
    bool whole() const { return whole_ != nullptr; }

    // The end of the file from its directory on (or its last 64 kB, where
    // the directory cannot be found), which the mount parses.
    bool readDirectory()
    {
        constexpr std::uint64_t endRecord = 22, longestComment = 65535;
        tailFrom_ = size_ - std::min(size_, endRecord + longestComment);
        if (!readTail())
            return false;
        // The end record, searched from the end: its directory's size and
        // offset, where they lie before it.
        for (std::size_t at = tail_.size() >= endRecord ? tail_.size() - endRecord + 1 : 0; at-- > 0;) {
            const unsigned char* r = tail_.data() + at;
            if (r[0] != 'P' || r[1] != 'K' || r[2] != 5 || r[3] != 6)
                continue;
            const std::uint64_t length = littleEndian32(r + 12), offset = littleEndian32(r + 16);
            const std::uint64_t recordAt = tailFrom_ + at;
            if (offset < tailFrom_ && offset + length <= recordAt && recordAt - offset <= maxDirectory) {
                tailFrom_ = offset;
                return readTail();
            }
            break;
        }
        return true;
    }

    PHYSFS_sint64 read(std::uint64_t offset, unsigned char* out, std::uint64_t length)
    {
        if (offset >= size_)
            return 0;
        length = std::min(length, size_ - offset);
        if (whole_) {
            std::memcpy(out, whole_->data + offset, std::size_t(length));
            return PHYSFS_sint64(length);
        }
        if (offset >= tailFrom_ && !tail_.empty()) {
            const std::uint64_t n = std::min<std::uint64_t>(length, tail_.size() - (offset - tailFrom_));
            std::memcpy(out, tail_.data() + (offset - tailFrom_), std::size_t(n));
            return PHYSFS_sint64(n);
        }
        // Large reads go straight to the caller. Small ones (an entry's
        // header, a font's tables and glyphs, read here and there) go
        // through blocks of the file kept for the next ones.
        if (length >= 4 * blockSize)
            return readAt(fd_, out, std::size_t(length), offset);
        std::uint64_t done = 0;
        while (done < length) {
            const std::vector<unsigned char>* block = blockAt((offset + done) / blockSize);
            const std::uint64_t within = (offset + done) % blockSize;
            if (!block || within >= block->size())
                break;
            const std::uint64_t n = std::min<std::uint64_t>(length - done, block->size() - within);
            std::memcpy(out + done, block->data() + within, std::size_t(n));
            done += n;
        }
        return done > 0 || length == 0 ? PHYSFS_sint64(done) : -1;
    }

    // The whole file into memory, when it is still the file that was
    // mounted: of the same size and times, and with the same directory.
    // Otherwise it stays read from the file.
    void readWhole()
    {
        if (whole_ || fd_ < 0)
            return;
        auto bytes = std::make_shared<ArchiveBytes>();
        if (!bytes->reserve(std::size_t(size_)))
            return;
        const PHYSFS_sint64 got = readAt(fd_, bytes->data, std::size_t(size_), 0);
        struct stat now;
        if (got != PHYSFS_sint64(size_) || ::fstat(fd_, &now) != 0 || !sameFile(now) ||
            std::memcmp(bytes->data + tailFrom_, tail_.data(), tail_.size()) != 0)
            return;
        bytes->size = std::size_t(size_);
        whole_ = std::move(bytes);
        ::close(fd_);
        fd_ = -1;
        tail_ = {};
        blocks_ = {};
    }

private:
    static constexpr std::size_t blockSize = 16384;
    static constexpr std::size_t blocksKept = 64;
    static constexpr std::uint64_t maxDirectory = std::uint64_t(64) << 20;

    struct Block {
        std::uint64_t index;
        std::vector<unsigned char> bytes;
    };

    // The block read from the file, the oldest one giving way when enough
    // are kept; null when it cannot be read.
    const std::vector<unsigned char>* blockAt(std::uint64_t index)
    {
        for (const Block& b : blocks_)
            if (b.index == index)
                return &b.bytes;
        if (blocks_.size() == blocksKept)
            blocks_.erase(blocks_.begin());
        Block b{index, std::vector<unsigned char>(blockSize)};
        const PHYSFS_sint64 got = readAt(fd_, b.bytes.data(), blockSize, index * blockSize);
        if (got <= 0)
            return nullptr;
        b.bytes.resize(std::size_t(got));
        blocks_.push_back(std::move(b));
        return &blocks_.back().bytes;
    }

    static std::uint64_t littleEndian32(const unsigned char* p)
    {
        return std::uint64_t(p[0]) | (std::uint64_t(p[1]) << 8) | (std::uint64_t(p[2]) << 16) | (std::uint64_t(p[3]) << 24);
    }

    bool readTail()
    {
        tail_.resize(std::size_t(size_ - tailFrom_));
        return readAt(fd_, tail_.data(), tail_.size(), tailFrom_) == PHYSFS_sint64(tail_.size());
    }

    bool sameFile(const struct stat& now) const
    {
        return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino && now.st_size == opened_.st_size &&
               now.st_mtim.tv_sec == opened_.st_mtim.tv_sec && now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec &&
               now.st_ctim.tv_sec == opened_.st_ctim.tv_sec && now.st_ctim.tv_nsec == opened_.st_ctim.tv_nsec;
    }

    std::shared_ptr<const ArchiveBytes> whole_;
    int fd_ = -1;
    struct stat opened_ {};
    std::uint64_t size_ = 0;
    std::uint64_t tailFrom_ = 0;
    std::vector<unsigned char> tail_;
    std::vector<Block> blocks_;
};

// One reader of the archive; PhysicsFS opens one per archive entry.
struct ArchiveIo {
    PHYSFS_Io io{};
    std::shared_ptr<ArchiveSource> archive;
    PHYSFS_uint64 position = 0;
};

ArchiveIo& archiveIo(PHYSFS_Io* io) { return *static_cast<ArchiveIo*>(io->opaque); }

PHYSFS_Io* newArchiveIo(std::shared_ptr<ArchiveSource> archive);

PHYSFS_uint64 archiveSize(const ArchiveIo& m) { return m.archive->size(); }

PHYSFS_sint64 archiveRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length)
{
    ArchiveIo& m = archiveIo(io);
    const PHYSFS_sint64 count = m.archive->read(m.position, static_cast<unsigned char*>(buffer), length);
    if (count < 0) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return -1;
    }
    m.position += PHYSFS_uint64(count);
    return count;
}

PHYSFS_sint64 archiveWrite(PHYSFS_Io*, const void*, PHYSFS_uint64)
{
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int archiveSeek(PHYSFS_Io* io, PHYSFS_uint64 offset)
{
    ArchiveIo& m = archiveIo(io);
    if (offset > archiveSize(m)) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    m.position = offset;
    return 1;
}

PHYSFS_sint64 archiveTell(PHYSFS_Io* io) { return PHYSFS_sint64(archiveIo(io).position); }
PHYSFS_sint64 archiveLength(PHYSFS_Io* io) { return PHYSFS_sint64(archiveSize(archiveIo(io))); }
PHYSFS_Io* archiveDuplicate(PHYSFS_Io* io) { return newArchiveIo(archiveIo(io).archive); }
int archiveFlush(PHYSFS_Io*) { return 1; }
void archiveDestroy(PHYSFS_Io* io) { std::unique_ptr<ArchiveIo> owned(&archiveIo(io)); }

PHYSFS_Io* newArchiveIo(std::shared_ptr<ArchiveSource> archive)
{
    auto m = std::make_unique<ArchiveIo>();
    m->archive = std::move(archive);
    m->io.version = 0;
    m->io.opaque = m.get();
    m->io.read = archiveRead;
    m->io.write = archiveWrite;
    m->io.seek = archiveSeek;
    m->io.tell = archiveTell;
    m->io.length = archiveLength;
    m->io.duplicate = archiveDuplicate;
    m->io.flush = archiveFlush;
    m->io.destroy = archiveDestroy;
    return &m.release()->io;
}

// The regular file, open, with what fstat says of it; -1 for a folder, a
// FIFO, a file that cannot be read or is larger than the bound.
int openArchiveFile(const std::string& path, struct stat& st)
{
    // Non-blocking, so that a FIFO of that name cannot hold the start; the
    // flag means nothing for the regular file that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        std::uint64_t(st.st_size) <= maxArchiveInMemory)
        return fd;
    ::close(fd);
    return -1;
}

// The whole regular file, or null (see openArchiveFile).
std::shared_ptr<ArchiveSource> readArchive(const std::string& path)
{
    struct stat st;
    const int fd = openArchiveFile(path, st);
    if (fd < 0)
        return nullptr;
    auto out = std::make_shared<ArchiveBytes>();
    bool ok = out->reserve(std::size_t(st.st_size));
    if (ok) {
        // A file cut while it was read is taken as far as it went: the
        // archive's own directory then tells whether it is whole.
        const PHYSFS_sint64 got = readAt(fd, out->data, out->capacity, 0);
        ok = got > 0;
        out->size = ok ? std::size_t(got) : 0;
    }
    ::close(fd);
    return ok ? std::make_shared<ArchiveSource>(std::move(out)) : nullptr;
}

// The archive that the search will mount first, opened with its directory
// read, before the window and the fonts are made; null where it could not
// be (the mount then reads it whole and answers for it).
struct ArchiveReadAhead {
    std::string path;
    std::shared_ptr<ArchiveSource> source;
};
ArchiveReadAhead readAhead;

// The archive mounted from its directory, until it is read whole.
std::shared_ptr<ArchiveSource> mountedFromDirectory;

std::shared_ptr<ArchiveSource> archiveWithDirectory(const std::string& path)
{
    struct stat st;
    const int fd = openArchiveFile(path, st);
    if (fd < 0)
        return nullptr;
    auto source = std::make_shared<ArchiveSource>(fd, st);
    return source->readDirectory() ? source : nullptr;
}

// What was opened ahead for this path, else the whole file read now. What
// was opened ahead for another path is dropped.
std::shared_ptr<ArchiveSource> archiveSource(const std::string& path)
{
    std::shared_ptr<ArchiveSource> ahead = std::move(readAhead.source);
    if (ahead && readAhead.path == path)
        return ahead;
    return readArchive(path);
}

// False leaves the mounting to PHYSFS_mount: a folder, a file that cannot be
// read or is not an archive (its error then comes from PhysicsFS as usual).
bool mountArchiveStream(const std::string& path)
{
    if (PHYSFS_getMountPoint(path.c_str()))
        return false;    // already mounted: PHYSFS_mount answers that
    std::shared_ptr<ArchiveSource> archive = archiveSource(path);
    if (!archive)
        return false;
    // On success PhysicsFS owns the stream and destroys it when unmounting.
    PHYSFS_Io* io = newArchiveIo(archive);
    if (PHYSFS_mountIo(io, path.c_str(), nullptr, 0)) {
        if (!archive->whole())
            mountedFromDirectory = std::move(archive);
        return true;
    }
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
    readAhead.source = archiveWithDirectory(readAhead.path);
}

void readMountedArchiveWhole()
{
    if (mountedFromDirectory)
        mountedFromDirectory->readWhole();
    mountedFromDirectory.reset();
}

bool tryDataDir(const std::string& path)
{
    std::string mounted = mountedPath(path);
    onlyZipArchives();
    bool ok;
    {
        ZoneReadOnce zone;
        ok = mountArchiveStream(mounted) || PHYSFS_mount(mounted.c_str(), nullptr, 0);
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
