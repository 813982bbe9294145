#include "core/SaveStream.h"

#include "core/FileReplacement.h"
#include "core/LargePages.h"
#include "core/VfsStream.h"

#include <physfs.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "core/AddressChecker.h"
#ifdef VELTHORNE_ADDRESS_CHECKER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The text of the shared read stream; the cursor reads it.
TextBuffer& streamText()
{
    static TextBuffer text;
    return text;
}

// The text the stream held before the last: the next load reads its file
// into it, so that a large save's buffer is not made again (its pages
// faulted in and zeroed by the system) at every load.
TextBuffer& spareText()
{
    static TextBuffer text;
    return text;
}

// Made before main, so that they outlive every static that is made later
// and may still read them in its destructor.
[[maybe_unused]] const bool streamReady = (streamText(), spareText(), true);

using ReadStream = saveRead::Cursor;

constexpr std::size_t textAlignmentBytes = 64;
constexpr std::align_val_t textAlignment{textAlignmentBytes};

[[gnu::always_inline]] inline ReadStream& stream() { return saveRead::cursor; }

[[gnu::always_inline]] inline bool isGood(const ReadStream& s) { return !s.failed && !s.ended; }

inline bool isSpace(char c)
{
    // ' ', and '\t', '\n', '\v', '\f', '\r', which follow one another.
    return c == ' ' || unsigned(c - '\t') < 5u;
}

// Extracts a decimal number the way a formatted stream read does: white space,
// an optional sign, digits. The value must lie in [lo, hi]. Reaching the end
// of the text marks the stream ended (the value still counts when it had
// digits); anything else that does not fit fails it.
[[gnu::always_inline]] inline bool extractNumber(ReadStream& s, bool allowMinus, long long lo, long long hi,
                                                long long& out)
{
    // A large save reads millions of values: the loops run on pointers, and
    // the text's terminating zero, neither space nor digit, ends them without
    // a test for the end.
    const char* const begin = s.text;
    const char* const end = begin + s.size;
    const char* p = begin + s.pos;
    while (isSpace(*p)) ++p;
    if (p == end) {
        s.pos = s.size;
        s.ended = true;
        s.failed = true;
        return false;
    }
    bool negative = false;
    if (*p == '+' || (allowMinus && *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digitsStart = p;
    unsigned long long v = 0;
    while (unsigned(*p - '0') < 10u) {
        v = v * 10 + unsigned(*p - '0');
        ++p;
    }
    // Eighteen digits always fit; more are counted again with a check on
    // each (leading zeros may still make a value that fits).
    bool overflow = false;
    if (p - digitsStart > 18) {
        v = 0;
        for (const char* q = digitsStart; q != p; ++q) {
            if (v > (ULLONG_MAX - 9) / 10) overflow = true;
            else v = v * 10 + unsigned(*q - '0');
        }
    }
    s.pos = std::size_t(p - begin);
    if (p == end) s.ended = true;
    if (p == digitsStart || overflow) {
        s.failed = true;
        return false;
    }
    long long value;
    if (negative) {
        if (v > static_cast<unsigned long long>(LLONG_MAX)) { s.failed = true; return false; }
        value = -static_cast<long long>(v);
    } else {
        if (v > static_cast<unsigned long long>(LLONG_MAX)) { s.failed = true; return false; }
        value = static_cast<long long>(v);
    }
    if (value < lo || value > hi) {
        s.failed = true;
        return false;
    }
    out = value;
    return true;
}

// The common frame of every number read: nothing once the stream is bad,
// otherwise count the value and extract it.
[[gnu::always_inline]] inline bool readNumber(bool allowMinus, long long lo, long long hi, long long& out)
{
    ReadStream& s = stream();
    out = 0;
    if (!isGood(s)) return false;
    ++s.count;
    if (!extractNumber(s, allowMinus, lo, hi, out)) {
        out = 0;
        return false;
    }
    return true;
}

} // namespace

saveRead::Cursor saveRead::cursor;

SaveWriter::SaveWriter(std::string fileName) : fileName_(std::move(fileName)) {}

namespace {

// The buffer of the last streaming writer, kept for the next: a fresh one
// would cost its page faults and its zeroing at every save.
std::string& spareStreamBuffer()
{
    static thread_local std::string spare;
    return spare;
}

} // namespace

SaveWriter::~SaveWriter()
{
    if (streaming_) spareStreamBuffer().swap(buffer_);
}

void SaveWriter::streamToFile()
{
    if (file_ || size() != 0) return;
    file_ = std::make_unique<FileReplacement>(fileName_);
    streaming_ = true;
    buffer_.swap(spareStreamBuffer());
    if (buffer_.size() < streamBuffer) buffer_.resize(streamBuffer);
}

void SaveWriter::drain()
{
    if (used_ == 0) return;
    // A failed temporary keeps its failure for the flush to report; the
    // text goes nowhere meanwhile.
    file_->append(buffer_.data(), used_);
    drained_ += used_;
    used_ = 0;
}

void SaveWriter::grow(std::size_t n)
{
    if (file_) {
        drain();
        if (buffer_.size() >= n) return;
    }
    const std::size_t need = used_ + n;
    const std::size_t reserved = buffer_.capacity();
    // Within the room already reserved (by reserve, or before a text() cut
    // the buffer) a little at a time, so that the spare room filled by the
    // resize stays small; beyond it, doubling keeps the appends linear.
    if (need <= reserved)
        buffer_.resize(std::min(reserved, std::max(need, buffer_.size() + 4096)));
    else
        buffer_.resize(std::max({need, 2 * reserved, std::size_t(4096)}));
}

void SaveWriter::reserve(std::size_t bytes)
{
    // A streaming writer's buffer is written out, never grown.
    if (file_) return;
    if (buffer_.capacity() - used_ < bytes) {
        buffer_.resize(used_);
        buffer_.reserve(used_ + bytes);
    }
}

const std::string& SaveWriter::text() const
{
    buffer_.resize(used_);
    return buffer_;
}

void SaveWriter::insertInt(std::size_t at, int v)
{
    char digits[longestNumber];
    char* end = std::to_chars(digits, digits + longestNumber, static_cast<std::uint32_t>(v)).ptr;
    *end++ = '\n';
    const auto n = std::size_t(end - digits);
    if (at < drained_) {
        // That part is in the file already: the text cannot be right.
        lost_ = true;
        return;
    }
    at = std::min(at - drained_, used_);
    if (buffer_.size() - used_ < n) {
        // Made room for in place: a streaming writer must not write out the
        // part the number goes in front of.
        buffer_.resize(std::max(used_ + n, buffer_.size()));
    }
    char* p = buffer_.data() + used_;
    char* from = buffer_.data() + at;
    std::memmove(from + n, from, std::size_t(p - from));
    std::memcpy(from, digits, n);
    used_ += n;
}

void SaveWriter::writeString(const std::string& s)
{
    char* p = room(s.size() + 1);
    s.copy(p, s.size());
    p[s.size()] = '\n';
    used_ += s.size() + 1;
}

bool SaveWriter::flush()
{
    if (!file_ && lost_) return false;
    if (!file_) return writeFileSafely(fileName_, text());
    drain();
    // The temporary of a cut text is never renamed over the file.
    if (lost_ && file_->failure().empty()) {
        file_.reset();
        reportWriteFailure(fileName_, "error writing " + fileName_ + "  the text was cut");
        return false;
    }
    const bool done = reportReplacement(fileName_, *file_, file_->finish() && file_->commit());
    // Nothing more goes to that file: a second flush fails.
    file_.reset();
    lost_ = true;
    return done;
}

TextBuffer::~TextBuffer()
{
    release();
}

void TextBuffer::release() noexcept
{
#ifdef VELTHORNE_ADDRESS_CHECKER
    if (data_) ASAN_UNPOISON_MEMORY_REGION(data_, capacity_);
#endif
    if (large_) largepages::give(data_);
    else ::operator delete(data_, textAlignment);
    data_ = nullptr;
    capacity_ = size_ = 0;
    large_ = false;
}

char* TextBuffer::prepare(std::size_t bytes)
{
    size_ = 0;
    if (data_ && (capacity_ < bytes || capacity_ / 2 > bytes)) release();
    if (!data_) {
        large_ = bytes >= largepages::pageBytes;
        if (large_) {
            capacity_ = largepages::roundUp(bytes);
            data_ = static_cast<char*>(largepages::take(capacity_));
        } else {
            capacity_ = (std::max<std::size_t>(bytes, 1) + textAlignmentBytes - 1) / textAlignmentBytes * textAlignmentBytes;
            data_ = static_cast<char*>(::operator new(capacity_, textAlignment, std::nothrow));
        }
        if (!data_) {
            capacity_ = 0;
            large_ = false;
            return nullptr;
        }
    }
#ifdef VELTHORNE_ADDRESS_CHECKER
    ASAN_UNPOISON_MEMORY_REGION(data_, capacity_);
#endif
    return data_;
}

void TextBuffer::setSize(std::size_t bytes)
{
    size_ = std::min(bytes, capacity_);
#ifdef VELTHORNE_ADDRESS_CHECKER
    if (data_) ASAN_POISON_MEMORY_REGION(data_ + size_, capacity_ - size_);
#endif
}

void TextBuffer::swap(TextBuffer& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(size_, other.size_);
    std::swap(large_, other.large_);
}

bool readPaddedSaveFile(const std::string& fileName, TextBuffer& out)
{
    out.setSize(0);
    PHYSFS_File* f = openRegularFile(fileName.c_str());
    if (!f) return false;
    PHYSFS_sint64 length = PHYSFS_fileLength(f);
    if (length <= 0 || static_cast<std::uint64_t>(length) > maxSaveFileBytes) {
        PHYSFS_close(f);
        return false;
    }
    // Read with the stream's padding after it: the text is not copied again.
    const std::size_t n = static_cast<std::size_t>(length);
    char* text = out.prepare(n + saveRead::textPadding);
    PHYSFS_sint64 got = text ? PHYSFS_readBytes(f, text, n) : -1;
    PHYSFS_close(f);
    if (got < 0) return false;
    const std::size_t end = static_cast<std::size_t>(got);
    std::memset(text + end, 0, saveRead::textPadding);
    out.setSize(end + saveRead::textPadding);
    return true;
}

bool SaveReader::load(const std::string& fileName)
{
    // The stream keeps its text until the file is read whole.
    TextBuffer& buffer = spareText();
    if (!readPaddedSaveFile(fileName, buffer)) return false;
    adoptPadded(buffer);
    return true;
}

void SaveReader::loadText(const std::string& text)
{
    TextBuffer& buffer = spareText();
    char* to = buffer.prepare(text.size() + saveRead::textPadding);
    if (!to) throw std::bad_alloc();
    text.copy(to, text.size());
    std::memset(to + text.size(), 0, saveRead::textPadding);
    buffer.setSize(text.size() + saveRead::textPadding);
    adoptPadded(buffer);
}

void SaveReader::adoptPadded(TextBuffer& text)
{
    TextBuffer& kept = streamText();
    // The text before becomes the caller's.
    kept.swap(text);
    ReadStream& s = stream();
    s.text = kept.data();
    s.size = kept.size() - saveRead::textPadding;
    s.pos = 0;
    s.failed = false;
    s.ended = false;
    s.count = 0;
    s.version = 0;
}

void SaveReader::readBoolFully(bool& out)
{
    long long v;
    readNumber(false, 0, 1, v);
    out = v == 1;
}

void SaveReader::readIntFully(int& out)
{
    long long v;
    readNumber(true, INT_MIN, INT_MAX, v);
    out = static_cast<int>(v);
}

void SaveReader::readUnsignedFully(std::uint32_t& out)
{
    long long v;
    readNumber(false, 0, UINT32_MAX, v);
    out = static_cast<std::uint32_t>(v);
}

void SaveReader::readLine(std::string& out)
{
    ReadStream& s = stream();
    out.clear();
    if (!isGood(s)) return;
    ++s.count;
    const char* nl = static_cast<const char*>(std::memchr(s.text + s.pos, '\n', s.size - s.pos));
    if (!nl) {
        // A line cut by the end of the text counts as unreadable.
        bool any = s.pos < s.size;
        s.pos = s.size;
        s.ended = true;
        if (!any) s.failed = true;
        return;
    }
    const std::size_t at = std::size_t(nl - s.text);
    out.assign(s.text + s.pos, at - s.pos);
    s.pos = at + 1;
}

void SaveReader::resetCount() { stream().count = 0; }
void SaveReader::setFormatVersion(unsigned version) { stream().version = version; }
unsigned SaveReader::formatVersion() const { return stream().version; }

std::uint32_t SaveReader::count() const { return stream().count; }

