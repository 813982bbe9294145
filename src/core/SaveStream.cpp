#include "core/SaveStream.h"

#include "core/VfsStream.h"

#include <physfs.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

std::string parentFolder(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool syncPath(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // Some file systems refuse to sync a folder; the rename itself stands.
    if (!ok && (flags & O_DIRECTORY) && (errno == EINVAL || errno == EROFS)) ok = true;
    ::close(fd);
    return ok;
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
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%u\n", unsigned(v));
    text_.append(buf, std::size_t(n));
}

void SaveWriter::writeInt(int v) { appendUnsigned(static_cast<std::uint32_t>(v)); }

void SaveWriter::writeSigned(int v)
{
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d\n", v);
    text_.append(buf, std::size_t(n));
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

bool SaveWriter::flush()
{
    // The new text goes to a temporary file first; only once it is complete
    // and on disk does it replace the old file, so a crash or a full disc at
    // any moment leaves either the old save or the new one.
    const std::string tempName = fileName_ + ".tmp";
    PHYSFS_File* f = PHYSFS_openWrite(tempName.c_str());
    if (!f) {
        std::cerr << "error open for write " << fileName_ << "  " << physfsErrorText() << std::endl;
        return false;
    }
    PHYSFS_sint64 written = PHYSFS_writeBytes(f, text_.data(), text_.size());
    bool ok = written == static_cast<PHYSFS_sint64>(text_.size());
    ok = PHYSFS_flush(f) != 0 && ok;
    ok = PHYSFS_close(f) != 0 && ok;

    const std::string realTemp = writeFolderRealPath(tempName);
    const std::string realTarget = writeFolderRealPath(fileName_);
    if (ok) ok = !realTemp.empty() && syncPath(realTemp, O_RDONLY);
    if (ok && std::rename(realTemp.c_str(), realTarget.c_str()) != 0) {
        std::cerr << "error replacing " << fileName_ << "  " << std::strerror(errno) << std::endl;
        ok = false;
    }
    if (!ok) {
        PHYSFS_delete(tempName.c_str());
        return false;
    }
    syncPath(parentFolder(realTarget), O_RDONLY | O_DIRECTORY);
    return true;
}

bool SaveReader::load(const std::string& fileName)
{
    PHYSFS_File* f = PHYSFS_openRead(fileName.c_str());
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
