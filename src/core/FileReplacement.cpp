#include "core/FileReplacement.h"

#include "core/VfsStream.h"

#include <physfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string parentFolder(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncFolder(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot sync a folder; the rename itself stands.
    ::fsync(fd);
    ::close(fd);
}

// What the writes have reported, so that a failure that repeats (the name is
// saved after every typed letter) is told once and not at every letter.
struct WriteReports {
    std::string lastError;
    bool noFolderTold = false;
    std::map<std::string, std::string> toldByFile;
};

WriteReports& reports()
{
    static WriteReports r;
    return r;
}

// One line on standard error for a failed write, unless the same file failed
// the same way last time; the missing write folder is told once a run. A
// file under a name that is new each time (remember false) keeps no record:
// there is no next write of it to tell again.
void reportFailure(const std::string& fileName, const std::string& line, bool noFolder, bool remember = true)
{
    WriteReports& r = reports();
    r.lastError = line;
    if (noFolder) {
        if (r.noFolderTold) return;
        r.noFolderTold = true;
    } else if (remember) {
        auto told = r.toldByFile.find(fileName);
        if (told != r.toldByFile.end() && told->second == line) return;
        r.toldByFile[fileName] = line;
    }
    std::cerr << line << std::endl;
}

void reportSuccess(const std::string& fileName)
{
    WriteReports& r = reports();
    r.lastError.clear();
    r.toldByFile.erase(fileName);
}

// Reports how the write of the file through its replacement ended.
bool reportOutcome(const std::string& fileName, const FileReplacement& replacement, bool done, bool remember = true)
{
    if (done) reportSuccess(fileName);
    else reportFailure(fileName, replacement.failure(), replacement.noFolder(), remember);
    return done;
}

// A name of the write folder: no "." or ".." part, which would reach outside
// it, no empty part and no NUL, which would cut the real path short.
bool isWriteFolderName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) return false;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

namespace {

// The temporaries of the game's own pattern: the file's name, ".tmp-" and six
// letters or digits. Each save has its own, so two saves of one file (two
// instances of the game) never write into each other's.
constexpr const char* tempMark = ".tmp-";
constexpr std::size_t tempSuffixLength = 6;

bool isTempName(const std::string& name)
{
    const std::size_t mark = std::strlen(tempMark);
    if (name.size() <= mark + tempSuffixLength) return false;
    const std::size_t at = name.size() - tempSuffixLength - mark;
    if (name.compare(at, mark, tempMark) != 0) return false;
    for (std::size_t i = name.size() - tempSuffixLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::string tempSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[tempSuffixLength];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != ssize_t(sizeof raw)) {
        // No entropy yet: the clock, the process and a counter still make
        // a name that the exclusive create below either gets or retries.
        static unsigned counter = 0;
        std::uint64_t mix = std::uint64_t(std::time(nullptr)) * 6364136223846793005ull + std::uint64_t(::getpid()) +
                            (std::uint64_t(++counter) << 32) + std::uint64_t(std::clock());
        for (unsigned char& c : raw) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            c = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string suffix;
    for (unsigned char c : raw) suffix += letters[c % (sizeof letters - 1)];
    return suffix;
}

} // namespace

FileReplacement::FileReplacement(const std::string& fileName, const std::string& bytes) : fileName_(fileName)
{
    open();
    if (append(bytes.data(), bytes.size())) finish();
}

FileReplacement::FileReplacement(const std::string& fileName) : fileName_(fileName) { open(); }

void FileReplacement::open()
{
    // The file is written through the write folder's real path: PhysicsFS
    // can neither sync nor rename, and a PhysicsFS handle whose final sync
    // fails can never be closed.
    if (!isWriteFolderName(fileName_)) {
        failure_ = "error open for write " + fileName_ + "  not a name in the write folder";
        return;
    }
    target_ = writeFolderRealPath(fileName_);
    if (target_.empty()) {
        failure_ = "error open for write " + fileName_ + "  no write folder";
        noFolder_ = true;
        return;
    }
    // Created exclusively: a name that exists, a planted link included, is
    // never opened, and the next name is tried.
    for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
        temp_ = target_ + tempMark + tempSuffix();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        failure_ = "error open for write " + fileName_ + "  " + std::strerror(errno);
        temp_.clear();
        return;
    }
    // Held until the temporary is renamed or removed: a game that opens the
    // folder meanwhile sees that it is in use and leaves it alone. Until the
    // lock is taken, the temporary's fresh time keeps that game away.
    ::flock(fd_, LOCK_EX);
}

bool FileReplacement::append(const char* p, std::size_t left)
{
    if (fd_ < 0 || !failure_.empty() || synced_) return false;
    const std::size_t from = written_;
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) {
            failure_ = "error writing " + fileName_ + "  " + std::strerror(errno);
            discard();
            return false;
        }
        p += n;
        left -= std::size_t(n);
        written_ += std::size_t(n);
    }
    // The disc starts on these bytes now, while the caller makes the next
    // ones; the sync at the end waits only for what is still in flight.
    if (written_ > from) ::sync_file_range(fd_, off64_t(from), off64_t(written_ - from), SYNC_FILE_RANGE_WRITE);
    return true;
}

bool FileReplacement::finish()
{
    if (fd_ < 0 || !failure_.empty()) return false;
    if (synced_) return true;
    if (::fsync(fd_) != 0) {
        failure_ = "error syncing " + fileName_ + "  " + std::strerror(errno);
        discard();
        return false;
    }
    synced_ = true;
    return true;
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard()
{
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FileReplacement::commit()
{
    if (!ready() || !renameOver()) return false;
    syncFolder(parentFolder(target_));
    return true;
}

bool FileReplacement::commitUnsynced()
{
    if (fd_ < 0 || !failure_.empty()) return false;
    return renameOver();
}

bool FileReplacement::renameOver()
{
    // The rename is one step: the file is the old one or the new one, for
    // this writer and for any other that renames its own temporary.
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        failure_ = "error replacing " + fileName_ + "  " + std::strerror(errno);
        discard();
        return false;
    }
    temp_.clear();
    ::close(fd_);
    fd_ = -1;
    return true;
}

bool writeFileSafely(const std::string& fileName, const std::string& bytes)
{
    FileReplacement replacement(fileName, bytes);
    return reportOutcome(fileName, replacement, replacement.commit());
}

bool writeFileWhole(const std::string& fileName, const std::string& bytes)
{
    FileReplacement replacement(fileName);
    const bool done = replacement.append(bytes.data(), bytes.size()) && replacement.commitUnsynced();
    // A series failing frame after frame keeps no record of each shot.
    return reportOutcome(fileName, replacement, done, false);
}

namespace {

// A temporary younger than this may be one that another game has just
// created and not yet locked (the exclusive create names it a moment before
// the lock is taken); no save takes that long between the two.
constexpr std::time_t freshTemporarySeconds = 60;

// Removes the temporaries that a save killed before its rename left in the
// folder: those that no one holds locked and that were last written more than
// a minute ago. One that another running game writes is locked, or so new
// that its lock may still be coming, and stays (a killed save's temporary
// of the last minute waits for a later start).
void removeStaleTemporaries(const std::string& folder)
{
    const std::time_t now = std::time(nullptr);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir))
        if (isTempName(e->d_name)) names.push_back(e->d_name);
    for (const std::string& name : names) {
        struct stat byName;
        if (::fstatat(dirFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISLNK(byName.st_mode)) {
            // Never one of ours: the game creates no links. Removing it
            // touches only the link.
            ::unlinkat(dirFd, name.c_str(), 0);
            continue;
        }
        if (!S_ISREG(byName.st_mode)) continue;
        const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened;
        // A clock set back makes every temporary look fresh: it stays.
        if (::fstat(fd, &opened) == 0 && opened.st_ino == byName.st_ino && opened.st_dev == byName.st_dev &&
            opened.st_mtime <= now - freshTemporarySeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool openWriteFolder(const std::string& folder, bool inFront, std::string& why)
{
    why.clear();
    if (!PHYSFS_isInit() && PHYSFS_init(nullptr) == 0) {
        why = "cannot be used: " + std::string(physfsErrorText());
        return false;
    }
    // PhysicsFS opens anything that is not a folder as a file to write,
    // which empties it: only a folder, or a link to one, goes any further.
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) {
        why = std::string("cannot be used: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "is not a folder";
        return false;
    }
    if (PHYSFS_setWriteDir(folder.c_str()) == 0) {
        why = "cannot be used: " + std::string(physfsErrorText());
        return false;
    }
    PHYSFS_mount(folder.c_str(), nullptr, inFront ? 0 : 1);
    removeStaleTemporaries(folder);
    return true;
}

bool useSaveFolder(const std::string& folder)
{
    std::string why;
    return openWriteFolder(folder, true, why);
}

bool saveFileExists(const std::string& fileName)
{
    return isWriteFolderName(fileName) && writeFolderHas(fileName);
}

bool removeSaveFile(const std::string& fileName)
{
    if (!isWriteFolderName(fileName)) return false;
    const std::string real = writeFolderRealPath(fileName);
    if (real.empty()) return false;
    return ::unlink(real.c_str()) == 0 || errno == ENOENT;
}

bool reportReplacement(const std::string& fileName, const FileReplacement& replacement, bool done)
{
    return reportOutcome(fileName, replacement, done);
}

void reportWriteFailure(const std::string& fileName, const std::string& line)
{
    reportFailure(fileName, line, false);
}

const std::string& lastSaveError() { return reports().lastError; }

void forgetSaveReports() { reports() = WriteReports{}; }
