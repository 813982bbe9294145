#include "core/SaveStream.h"

#include "core/VfsStream.h"

#include <physfs.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <unistd.h>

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

// The shared read stream.
struct ReadStream {
    std::string text;
    std::size_t pos = 0;
    bool failed = false;
    bool ended = false;
    std::uint32_t count = 0;

    bool good() const { return !failed && !ended; }
    void fail() { failed = true; }
};

ReadStream& stream()
{
    static ReadStream s;
    return s;
}

// Made before main, so that it outlives every static that is made later and
// may still use it in its destructor.
[[maybe_unused]] const bool streamReady = (stream(), true);

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Extracts a decimal number the way a formatted stream read does: white space,
// an optional sign, digits. The value must lie in [lo, hi]. Reaching the end
// of the text marks the stream ended (the value still counts when it had
// digits); anything else that does not fit fails it.
bool extractNumber(ReadStream& s, bool allowMinus, long long lo, long long hi, long long& out)
{
    const std::string& t = s.text;
    std::size_t p = s.pos;
    while (p < t.size() && isSpace(t[p])) ++p;
    if (p == t.size()) {
        s.pos = p;
        s.ended = true;
        s.fail();
        return false;
    }
    bool negative = false;
    if (t[p] == '+' || (allowMinus && t[p] == '-')) {
        negative = t[p] == '-';
        ++p;
    }
    std::size_t digitsStart = p;
    bool overflow = false;
    unsigned long long v = 0;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') {
        if (v > (ULLONG_MAX - 9) / 10) overflow = true;
        else v = v * 10 + unsigned(t[p] - '0');
        ++p;
    }
    s.pos = p;
    if (p == t.size()) s.ended = true;
    if (p == digitsStart || overflow) {
        s.fail();
        return false;
    }
    long long value;
    if (negative) {
        if (v > static_cast<unsigned long long>(LLONG_MAX)) { s.fail(); return false; }
        value = -static_cast<long long>(v);
    } else {
        if (v > static_cast<unsigned long long>(LLONG_MAX)) { s.fail(); return false; }
        value = static_cast<long long>(v);
    }
    if (value < lo || value > hi) {
        s.fail();
        return false;
    }
    out = value;
    return true;
}

// The common frame of every number read: nothing once the stream is bad,
// otherwise count the value and extract it.
bool readNumber(bool allowMinus, long long lo, long long hi, long long& out)
{
    ReadStream& s = stream();
    out = 0;
    if (!s.good()) return false;
    ++s.count;
    if (!extractNumber(s, allowMinus, lo, hi, out)) {
        out = 0;
        return false;
    }
    return true;
}

} // namespace

SaveWriter::SaveWriter(std::string fileName) : fileName_(std::move(fileName)) {}

void SaveWriter::appendUnsigned(std::uint32_t v)
{
    // The digits from the back, without a format string to parse: a save
    // writes hundreds of thousands of numbers. Same text as "%u\n".
    char buf[12];
    char* p = buf + sizeof buf;
    *--p = '\n';
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    text_.append(p, std::size_t(buf + sizeof buf - p));
}

void SaveWriter::writeInt(int v) { appendUnsigned(static_cast<std::uint32_t>(v)); }

void SaveWriter::writeSigned(int v)
{
    // As "%d\n"; the magnitude taken unsigned, so that INT_MIN has one too.
    char buf[13];
    char* p = buf + sizeof buf;
    *--p = '\n';
    std::uint32_t m = v < 0 ? 0u - std::uint32_t(v) : std::uint32_t(v);
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (v < 0) *--p = '-';
    text_.append(p, std::size_t(buf + sizeof buf - p));
}

void SaveWriter::writeByte(std::uint8_t v) { appendUnsigned(v); }

void SaveWriter::writeBool(bool v) { text_ += v ? "1\n" : "0\n"; }

void SaveWriter::writeString(const std::string& s)
{
    text_ += s;
    text_ += '\n';
}

void SaveWriter::writeCoord(const Coord& c)
{
    writeSigned(c.x);
    writeSigned(c.y);
    writeSigned(c.z);
}

namespace {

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
// the same way last time; the missing write folder is told once a run.
void reportFailure(const std::string& fileName, const std::string& line, bool noFolder)
{
    WriteReports& r = reports();
    r.lastError = line;
    if (noFolder) {
        if (r.noFolderTold) return;
        r.noFolderTold = true;
    } else {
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

bool writeFileSafely(const std::string& fileName, const std::string& bytes)
{
    // The new text goes to a temporary file first; only once it is complete
    // and on disk does it replace the old file, so a crash or a full disc at
    // any moment leaves either the old save or the new one. The file is
    // written through the write folder's real path: PhysicsFS can neither
    // sync nor rename, and a PhysicsFS handle whose final sync fails can
    // never be closed.
    if (!isWriteFolderName(fileName)) {
        reportFailure(fileName, "error open for write " + fileName + "  not a name in the write folder", false);
        return false;
    }
    const std::string realTarget = writeFolderRealPath(fileName);
    if (realTarget.empty()) {
        reportFailure(fileName, "error open for write " + fileName + "  no write folder", true);
        return false;
    }
    const std::string realTemp = realTarget + ".tmp";
    int fd = ::open(realTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reportFailure(fileName, "error open for write " + fileName + "  " + std::strerror(errno), false);
        return false;
    }
    // The first step that fails names the failure.
    std::string failure;
    auto fail = [&](const char* what) {
        if (failure.empty()) failure = std::string(what) + fileName + "  " + std::strerror(errno);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (failure.empty() && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) fail("error writing ");
        else {
            p += n;
            left -= std::size_t(n);
        }
    }
    if (::fsync(fd) != 0) fail("error syncing ");
    if (::close(fd) != 0) fail("error closing ");
    if (failure.empty() && std::rename(realTemp.c_str(), realTarget.c_str()) != 0) fail("error replacing ");
    if (!failure.empty()) {
        ::unlink(realTemp.c_str());
        reportFailure(fileName, failure, false);
        return false;
    }
    syncFolder(parentFolder(realTarget));
    reportSuccess(fileName);
    return true;
}

bool useSaveFolder(const std::string& folder)
{
    if (!PHYSFS_isInit() && PHYSFS_init(nullptr) == 0) return false;
    return PHYSFS_setWriteDir(folder.c_str()) != 0 && PHYSFS_mount(folder.c_str(), nullptr, 0) != 0;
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

const std::string& lastSaveError() { return reports().lastError; }

void forgetSaveReports() { reports() = WriteReports{}; }

bool SaveWriter::flush() { return writeFileSafely(fileName_, text_); }

bool SaveReader::load(const std::string& fileName)
{
    PHYSFS_File* f = openRegularFile(fileName.c_str());
    if (!f) return false;
    PHYSFS_sint64 length = PHYSFS_fileLength(f);
    if (length <= 0 || static_cast<std::uint64_t>(length) > maxSaveFileBytes) {
        PHYSFS_close(f);
        return false;
    }
    std::string buffer(static_cast<std::size_t>(length), '\0');
    PHYSFS_sint64 got = PHYSFS_readBytes(f, buffer.data(), buffer.size());
    PHYSFS_close(f);
    if (got < 0) return false;
    buffer.resize(static_cast<std::size_t>(got));
    loadText(std::move(buffer));
    return true;
}

void SaveReader::loadText(std::string text)
{
    ReadStream& s = stream();
    s.text = std::move(text);
    s.pos = 0;
    s.failed = false;
    s.ended = false;
    s.count = 0;
}

void SaveReader::readBool(bool& out)
{
    long long v;
    readNumber(false, 0, 1, v);
    out = v == 1;
}

void SaveReader::readInt(int& out)
{
    long long v;
    readNumber(true, INT_MIN, INT_MAX, v);
    out = static_cast<int>(v);
}

void SaveReader::readUnsigned(std::uint32_t& out)
{
    long long v;
    readNumber(false, 0, UINT32_MAX, v);
    out = static_cast<std::uint32_t>(v);
}

int SaveReader::readValue()
{
    std::uint32_t v;
    readUnsigned(v);
    return static_cast<int>(v);
}

void SaveReader::readByte(std::uint8_t& out)
{
    std::uint32_t v;
    readUnsigned(v);
    out = static_cast<std::uint8_t>(v & 0xff);
}

void SaveReader::readCoord(Coord& out)
{
    readInt(out.x);
    readInt(out.y);
    readInt(out.z);
}

void SaveReader::readLine(std::string& out)
{
    ReadStream& s = stream();
    out.clear();
    if (!s.good()) return;
    ++s.count;
    std::size_t nl = s.text.find('\n', s.pos);
    if (nl == std::string::npos) {
        // A line cut by the end of the text counts as unreadable.
        bool any = s.pos < s.text.size();
        s.pos = s.text.size();
        s.ended = true;
        if (!any) s.fail();
        return;
    }
    out.assign(s.text, s.pos, nl - s.pos);
    s.pos = nl + 1;
}

void SaveReader::resetCount() { stream().count = 0; }

std::uint32_t SaveReader::count() const { return stream().count; }

bool SaveReader::good() const { return stream().good(); }

std::size_t SaveReader::remaining() const
{
    const ReadStream& s = stream();
    return s.good() ? s.text.size() - s.pos : 0;
}
