#pragma once
// The save stream: a saved game is plain text, one decimal value per line.
// Every block writes through a SaveWriter and reads back through a
// SaveReader; the structure lives entirely in the order of the values.
#include "core/Coord.h"

#include <array>
#include <charconv>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <string>

class FileReplacement;
class TextBuffer;

class SaveWriter {
public:
    explicit SaveWriter(std::string fileName);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Writes the text to the file's temporary while it is made, a buffer at
    // a time, so that the disc takes the first part while the rest is still
    // written, and a large save never holds its whole text. flush then
    // writes the last part, syncs and renames as before; a writer that
    // fails or is never flushed leaves the old file as it was. Call before
    // the first write; text() and a second flush are then not available.
    void streamToFile();

    // As unsigned 32-bit: -1 is "4294967295".
    [[gnu::always_inline]] void writeInt(int v) { appendUnsigned(static_cast<std::uint32_t>(v)); }
    // As signed: -1 is "-1".
    [[gnu::always_inline]] void writeSigned(int v)
    {
        if (v >= 0) {
            appendUnsigned(std::uint32_t(v));
            return;
        }
        char* p = room(longestNumber);
        char* end = std::to_chars(p, p + longestNumber, v).ptr;
        *end++ = '\n';
        used_ += std::size_t(end - p);
    }
    [[gnu::always_inline]] void writeByte(std::uint8_t v) { appendUnsigned(v); }
    [[gnu::always_inline]] void writeBool(bool v)
    {
        char* p = room(2);
        p[0] = v ? '1' : '0';
        p[1] = '\n';
        used_ += 2;
    }
    void writeString(const std::string& s);
    [[gnu::always_inline]] void writeCoord(const Coord& c)
    {
        writeSigned(c.x);
        writeSigned(c.y);
        writeSigned(c.z);
    }

    // Puts the number, as writeInt writes it, in front of what was written
    // since the text was `at` bytes long: for a count that is known only
    // once its entries are written. A streaming writer whose text from `at`
    // on has gone to the file fails its flush.
    void insertInt(std::size_t at, int v);

    // Room for that many more bytes at once, so that a large save grows its
    // buffer once and not a dozen times.
    void reserve(std::size_t bytes);

    // Writes the whole text to the file in the write folder (see
    // writeFileSafely). The file is replaced only once the new text is safely
    // on disk: a failure at any step answers false and leaves the old file as
    // it was. The text is kept, so a second flush writes the same file again.
    bool flush();

    // The text so far; the reference holds it until the next write.
    const std::string& text() const;
    // The length of the text so far.
    std::size_t size() const { return drained_ + used_; }
    const std::string& fileName() const { return fileName_; }

private:
    // The longest number with its line end: "-2147483648\n".
    static constexpr std::size_t longestNumber = 12;

    // Where the next n bytes go; the caller counts them into used_.
    char* room(std::size_t n)
    {
        if (buffer_.size() - used_ < n) grow(n);
        return buffer_.data() + used_;
    }
    void grow(std::size_t n);
    // A streaming writer's buffer, written out whenever it is full.
    static constexpr std::size_t streamBuffer = std::size_t(256) << 10;
    void drain();

    // The digits straight into the buffer: a save writes hundreds of
    // thousands of numbers. Same text as "%u\n".
    [[gnu::always_inline]] void appendUnsigned(std::uint32_t v)
    {
        char* p = room(longestNumber);
        if (v < 10) {
            p[0] = char('0' + v);
            p[1] = '\n';
            used_ += 2;
            return;
        }
        if (v < 100) {
            p[0] = char('0' + v / 10);
            p[1] = char('0' + v % 10);
            p[2] = '\n';
            used_ += 3;
            return;
        }
        char* end = std::to_chars(p, p + longestNumber, v).ptr;
        *end++ = '\n';
        used_ += std::size_t(end - p);
    }

    // The text, then spare room up to its size; text() cuts it to the text.
    mutable std::string buffer_;
    std::size_t used_ = 0;
    std::string fileName_;
    // Streaming: the temporary, and the bytes already written to it.
    std::unique_ptr<FileReplacement> file_;
    std::size_t drained_ = 0;
    bool lost_ = false;
    bool streaming_ = false;
};

namespace saveRead {
// Every text of the stream is followed by this many zero bytes: sixty-four
// bytes read at any place of it (the line ends of a run of values are found
// that many at a time) stay inside.
inline constexpr std::size_t textPadding = 64;
inline constexpr char noText[textPadding + 1] = {};

// A text of values known when the program is built, as a template
// argument: its bytes and the numbers they spell, eight at a time.
template <std::size_t length>
struct Text {
    char bytes[length];
    constexpr Text(const char (&text)[length])
    {
        for (std::size_t i = 0; i < length; ++i) bytes[i] = text[i];
    }
    static constexpr std::size_t size() { return length - 1; }
    // The eight bytes from at, the first in the lowest byte.
    constexpr std::uint64_t word(std::size_t at) const
    {
        std::uint64_t w = 0;
        for (std::size_t k = 0; k < 8 && at + k < size(); ++k) w |= std::uint64_t(std::uint8_t(bytes[at + k])) << (8 * k);
        return w;
    }
    constexpr std::uint32_t lines() const
    {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < size(); ++i) n += bytes[i] == '\n';
        return n;
    }
};

// The hot part of the shared read stream, a plain object (made before any
// constructor runs) so that the common reads below are inline: a large save
// reads millions of values.
struct Cursor {
    // The text of the last load, terminated by zeros (textPadding of them
    // past the length), and its length.
    const char* text = noText;
    std::size_t size = 0;
    std::size_t pos = 0;
    bool failed = false;
    bool ended = false;
    std::uint32_t count = 0;
    unsigned version = 0;
};
extern Cursor cursor;

// The number that eight bytes of 0 to 9 spell, the first digit in the
// lowest byte: summed in pairs, fours and the eight.
[[gnu::always_inline]] inline std::uint64_t eightDigits(std::uint64_t d)
{
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFull;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFull;
    return (d * 10000 + (d >> 32)) & 0xFFFFFFFFull;
}

// The common value from its first character at q: (where a minus is
// allowed) a minus, one to ten digits whose value fits (an unsigned 32-bit
// value, or an int where a minus is allowed), then a line end. Answers where
// that line end is, with the value in out; null for anything else (white
// space, a plus, leading zeros past ten digits, a value out of range, the
// end of the text), for the full read to take. The text must hold
// textPadding bytes past q that are no line end.
template <bool allowMinus>
[[gnu::always_inline]] inline const char* quickDigits(const char* q, std::uint32_t& out)
{
    bool negative = false;
    if constexpr (allowMinus) {
        negative = *q == '-';
        q += negative;
    }
    // Most values are a single digit: the digit and the line end read as
    // one number (the first byte the low one) lie in a range of ten.
    std::uint16_t pair;
    __builtin_memcpy(&pair, q, 2);
    const std::uint32_t single = std::uint32_t(pair) - (std::uint32_t('\n') << 8 | '0');
    if (single < 10u) {
        out = negative ? 0u - single : single;
        return q + 1;
    }
    std::uint64_t x;
    __builtin_memcpy(&x, q, 8);
    // A byte is a digit when its upper half is 3 and adding 6 keeps it so; a
    // carry or borrow only reaches the bytes after a non-digit.
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ull, threes = 0x3030303030303030ull;
    const std::uint64_t other = ((x & high) ^ threes) | (((x + 0x0606060606060606ull) & high) ^ threes);
    if (other != 0) {
        const unsigned digits = unsigned(__builtin_ctzll(other)) >> 3;
        if (digits == 0 || ((x >> (8 * digits)) & 0xff) != '\n') return nullptr;
        // Moved to the top, zeros before them.
        const std::uint64_t v = eightDigits((x - threes) << (8 * (8 - digits)));
        out = negative ? 0u - std::uint32_t(v) : std::uint32_t(v);
        return q + digits;
    }
    // Eight digits: the bytes after them lie inside the text or its padding,
    // and a ninth and tenth digit are taken one by one.
    std::uint64_t v = eightDigits(x - threes);
    const char* end = q + 8;
    for (int more = 0; more < 2; ++more) {
        const std::uint32_t d = std::uint32_t(std::uint8_t(*end)) - '0';
        if (d >= 10u) break;
        v = v * 10 + d;
        ++end;
    }
    if (*end != '\n') return nullptr;
    // Without a branch: the sign of a seed is as likely one as the other.
    const std::uint64_t limit = !allowMinus ? 0xFFFFFFFFull : 0x7FFFFFFFull + std::uint64_t(negative);
    if (v > limit) return nullptr;
    out = negative ? 0u - std::uint32_t(v) : std::uint32_t(v);
    return end;
}

// The line ends among the 64 bytes from at, bit i for byte i. The text
// must hold 64 bytes from at (its padding does).
static_assert(textPadding >= 64, "the line ends are found 64 bytes at a time");
[[gnu::always_inline]] inline std::uint64_t lineEnds(const char* at)
{
    std::uint64_t ends = 0;
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        ends |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd)))) << (16 * k);
    }
#else
    for (unsigned i = 0; i < 64; ++i) ends |= std::uint64_t(at[i] == '\n') << i;
#endif
    return ends;
}

// The common value (see quickDigits) from q, whose line end is known to be
// at lineEnd, the first after q: a value of one to eight digits is taken
// without a search for its end, any other is quickDigits' to read. Answers
// whether it is one, with the value in out, as quickDigits does.
template <bool allowMinus>
[[gnu::always_inline]] inline bool valueBefore(const char* q, const char* lineEnd, std::uint32_t& out)
{
    bool negative = false;
    const char* first = q;
    if constexpr (allowMinus) {
        negative = *first == '-';
        first += negative;
    }
    const std::size_t digits = std::size_t(lineEnd - first);
    // quickDigits' line end is the first after the digits: lineEnd.
    if (digits - 1 >= 8u) [[unlikely]] return quickDigits<allowMinus>(q, out) != nullptr;
    std::uint64_t x;
    __builtin_memcpy(&x, first, 8);
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ull, threes = 0x3030303030303030ull;
    const std::uint64_t other = ((x & high) ^ threes) | (((x + 0x0606060606060606ull) & high) ^ threes);
    // Only the bytes before the line end must be digits.
    if ((other << (8 * (8 - digits))) != 0) return false;
    const std::uint32_t v = std::uint32_t(eightDigits((x - threes) << (8 * (8 - digits))));
    out = negative ? 0u - v : v;
    return true;
}

// The common value at the cursor, after at most one line end (see
// quickDigits), read and counted; false with nothing moved for every other
// case, and once the stream is bad.
template <bool allowMinus>
[[gnu::always_inline]] inline bool shortDecimal(std::uint32_t& out)
{
    Cursor& c = cursor;
    if (c.failed || c.ended) return false;
    const char* p = c.text + c.pos;
    const char* end = quickDigits<allowMinus>(p + (*p == '\n'), out);
    if (!end) return false;
    c.pos = std::size_t(end - c.text);
    ++c.count;
    return true;
}
} // namespace saveRead

// All readers share one process-wide stream: the file that the last
// successful load brought in. After the first bad value every read answers
// its zero value until the next successful load.
class SaveReader {
public:
    bool load(const std::string& fileName);
    // Makes the given text the stream's content, as load does with a file.
    void loadText(const std::string& text);

    [[gnu::always_inline]] void readBool(bool& out)
    {
        std::uint32_t v;
        if (saveRead::shortDecimal<false>(v)) {
            out = v == 1u;
            // Read as the full read reads it, and out of its range.
            if (v > 1u) saveRead::cursor.failed = true;
        } else {
            readBoolFully(out);
        }
    }
    [[gnu::always_inline]] void readInt(int& out)
    {
        std::uint32_t v;
        if (saveRead::shortDecimal<true>(v)) out = int(v);
        else readIntFully(out);
    }
    [[gnu::always_inline]] void readUnsigned(std::uint32_t& out)
    {
        if (!saveRead::shortDecimal<false>(out)) readUnsignedFully(out);
    }
    int readValue()
    {
        std::uint32_t v;
        readUnsigned(v);
        return static_cast<int>(v);
    }
    void readByte(std::uint8_t& out)
    {
        std::uint32_t v;
        readUnsigned(v);
        out = static_cast<std::uint8_t>(v & 0xff);
    }
    void readCoord(Coord& out)
    {
        readInt(out.x);
        readInt(out.y);
        readInt(out.z);
    }
    void readLine(std::string& out);

    // A run of reads that keeps the stream's place in locals (see below).
    class Run;

    void resetCount();
    std::uint32_t count() const;
    // The format version the text's header named, for the blocks whose
    // layout changed between versions; 0 (read as the newest) until a
    // header sets it for the text loaded last.
    void setFormatVersion(unsigned version);
    unsigned formatVersion() const;
    // True while no read has failed or reached the end of the text.
    bool good() const { return !saveRead::cursor.failed && !saveRead::cursor.ended; }
    // Bytes not yet read: an upper bound on the number of values still to
    // come, against which block readers check the counts they read.
    std::size_t remaining() const
    {
        const saveRead::Cursor& c = saveRead::cursor;
        return good() ? c.size - c.pos : 0;
    }

private:
    // Makes the text, followed by the stream's padding, the content, and
    // hands the content before back in text.
    void adoptPadded(TextBuffer& text);
    // Every other case of each read, the checks and failures included.
    void readBoolFully(bool& out);
    void readIntFully(int& out);
    void readUnsignedFully(std::uint32_t& out);
};

// Reads the values of a record one after the other with the place in the
// text held in locals, the common value as the SaveReader's reads take it
// (saveRead::quickDigits), every other case the shared stream's way, with
// the same result as a read of the SaveReader. Nothing else may read the
// stream while a run is open: commit hands its place back (the destructor
// does too), and a run made afterwards takes it up again.
class SaveReader::Run {
public:
    Run() { resume(); }
    ~Run() { commit(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    [[gnu::always_inline]] std::uint32_t u32()
    {
        std::uint32_t v;
        if (!quick<false>(v)) v = slow<false>();
        return v;
    }
    [[gnu::always_inline]] std::int32_t s32()
    {
        std::uint32_t v;
        if (!quick<true>(v)) v = slow<true>();
        return std::int32_t(v);
    }
    // The next n values into out, value i read as s32 where bit i of
    // signedValues is set and as u32 otherwise: one read after the other
    // with the place in registers, whatever out points into. Where bit i of
    // fours is set, the four values from i are usually single digits: they
    // are tried as one piece of eight bytes first, and read one by one when
    // they are not.
    // Where bit i of longer is set, value i is most often of four to seven
    // digits (an id): after a single digit, those are read as one piece
    // (see shortRun), not after the tests for two and three. Where bit i of
    // wide is set, value i is most often of nine or ten digits (a seed):
    // read as quickDigits reads it, without the tests for shorter values and
    // the search for line ends ahead.
    template <std::uint64_t fours = 0, std::uint64_t longer = 0, std::uint64_t wide = 0, std::size_t n>
    [[gnu::always_inline]] void values(std::uint32_t (&out)[n], std::uint64_t signedValues)
    {
        static_assert(n <= 64);
        // The values read since the place was last handed back are
        // readBefore + i at value i: no count moves at each value, and a read
        // of the shared stream (which hands the place back) sets it anew.
        // The line ends ahead are found 64 bytes at a time once a value of
        // more than a digit comes: its end is known before its digits are
        // read, so that the place moves on without waiting for them. Bit k
        // of ends stands for the byte at base + k; a single digit leaves
        // them as they are.
        Place at{p_, read_, p_, 0};
        valuesFrom<0, fours, longer, wide>(at, out, signedValues);
        p_ = at.p;
        read_ = at.readBefore + std::uint32_t(n);
    }
    // Whether the next value, read as u32, is the marker (of one to seven
    // digits): its usual text is compared at once, any other goes the
    // read's way.
    template <std::uint32_t value>
    [[gnu::always_inline]] bool marker()
    {
        static_assert(value <= 9999999u);
        constexpr std::size_t length = markerLength(value);
        constexpr std::uint64_t text = markerText(value, length);
        constexpr std::uint64_t mask = length == 8 ? ~0ull : (1ull << (8 * length)) - 1;
        std::uint64_t x;
        __builtin_memcpy(&x, p_, 8);
        if ((x & mask) == text) {
            p_ += length;
            ++read_;
            return true;
        }
        return u32() == value;
    }
    // Whether the text comes next, each of its values with its line end:
    // the values most often written there, compared in one go (eight bytes
    // at a time, inside the padding) and passed over. False with nothing
    // moved otherwise, for the reads one by one to take.
    template <saveRead::Text text>
    [[gnu::always_inline]] bool exactly()
    {
        constexpr std::size_t n = text.size();
        static_assert(n >= 8 && n <= saveRead::textPadding);
        // Made when the program is built: the words from each eighth byte,
        // then the last eight bytes.
        constexpr std::size_t whole = (n - 1) / 8;
        static constexpr auto words = [] {
            std::array<std::uint64_t, whole + 1> w{};
            for (std::size_t k = 0; k < whole; ++k) w[k] = text.word(8 * k);
            w[whole] = text.word(n - 8);
            return w;
        }();
        constexpr std::uint32_t lines = text.lines();
        std::uint64_t differ = word(p_ + n - 8) ^ words[whole];
#pragma GCC unroll 8
        for (std::size_t k = 0; k < whole; ++k) differ |= word(p_ + 8 * k) ^ words[k];
        if (differ != 0) return false;
        p_ += n;
        read_ += lines;
        return true;
    }
    [[gnu::always_inline]] std::uint8_t byte() { return std::uint8_t(u32() & 0xff); }
    [[gnu::always_inline]] void commit()
    {
        if (read_ == 0) return;
        // Back to the last value's line end, where a read leaves the stream.
        saveRead::cursor.pos = std::size_t(p_ - 1 - saveRead::cursor.text);
        saveRead::cursor.count += read_;
        read_ = 0;
    }

private:
    [[gnu::always_inline]] static std::uint64_t word(const char* at)
    {
        std::uint64_t w;
        __builtin_memcpy(&w, at, 8);
        return w;
    }
    // A marker's digits and line end, the first digit in the lowest byte.
    static constexpr std::size_t markerLength(std::uint32_t value)
    {
        std::size_t digits = 1;
        for (; value >= 10; value /= 10) ++digits;
        return digits + 1;
    }
    static constexpr std::uint64_t markerText(std::uint32_t value, std::size_t length)
    {
        std::uint64_t text = std::uint64_t('\n') << (8 * (length - 1));
        for (std::size_t i = length - 1; i-- > 0; value /= 10) text |= std::uint64_t('0' + value % 10) << (8 * i);
        return text;
    }
    // Where a run of values stands: see values.
    struct Place {
        const char* p;
        std::uint32_t readBefore;
        const char* base;
        std::uint64_t ends;
    };
    template <std::size_t i, std::uint64_t fours, std::uint64_t longer, std::uint64_t wide, std::size_t n>
    [[gnu::always_inline]] void valuesFrom(Place& at, std::uint32_t (&out)[n], std::uint64_t signedValues)
    {
        if constexpr (i < n) {
            const bool isSigned = (signedValues >> i & 1) != 0;
            if constexpr ((fours >> i & 1) != 0 && i + 4 <= n) {
                if (!fourSingleDigits(at.p, out + i)) {
#pragma GCC unroll 4
                    for (std::size_t k = i; k < i + 4; ++k) value(at, out[k], k, (signedValues >> k & 1) != 0);
                }
                valuesFrom<i + 4, fours, longer, wide>(at, out, signedValues);
            } else {
                if constexpr ((longer >> i & 1) != 0) {
                    if (!singleDigit(at.p, out[i]) && !shortRun(at.p, out[i])) value(at, out[i], i, isSigned);
                } else if constexpr ((wide >> i & 1) != 0) {
                    const char* end = isSigned ? saveRead::quickDigits<true>(at.p, out[i])
                                               : saveRead::quickDigits<false>(at.p, out[i]);
                    if (end) at.p = end + 1;
                    else value(at, out[i], i, isSigned);
                } else {
                    value(at, out[i], i, isSigned);
                }
                valuesFrom<i + 1, fours, longer, wide>(at, out, signedValues);
            }
        }
    }
    // A single digit and its line end from p (see quickDigits), into out
    // with the place moved past them; false with nothing moved otherwise.
    [[gnu::always_inline]] static bool singleDigit(const char*& p, std::uint32_t& out)
    {
        std::uint16_t pair;
        __builtin_memcpy(&pair, p, 2);
        const std::uint32_t v = std::uint32_t(pair) - (std::uint32_t('\n') << 8 | '0');
        if (v >= 10u) return false;
        p += 2;
        out = v;
        return true;
    }
    // One to seven digits from p and their line end, into out with the place
    // moved past them, whatever their number: the first line end among the
    // eight bytes tells it, and the digits before it are summed as eight.
    // False with nothing moved for anything else (a minus, more digits).
    [[gnu::always_inline]] static bool shortRun(const char*& p, std::uint32_t& out)
    {
        std::uint64_t x;
        __builtin_memcpy(&x, p, 8);
        // A zero byte where x has a line end: the lowest one is found exactly
        // (a false one only follows a true one).
        const std::uint64_t t = x ^ 0x0A0A0A0A0A0A0A0Aull;
        const std::uint64_t ends = (t - 0x0101010101010101ull) & ~t & 0x8080808080808080ull;
        const unsigned digits = unsigned(__builtin_ctzll(ends | 1ull << 63)) >> 3;
        // The bytes before it must be digits; a line end first is no value
        // (it is no digit itself, and nothing moves it away).
        constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ull, threes = 0x3030303030303030ull;
        const std::uint64_t other = ((x & high) ^ threes) | (((x + 0x0606060606060606ull) & high) ^ threes);
        const unsigned shift = (64 - 8 * digits) & 63;
        if (ends == 0 || (other << shift) != 0) return false;
        out = std::uint32_t(saveRead::eightDigits((x - threes) << shift));
        p += digits + 1;
        return true;
    }
    // Four single digits from p, each with its line end, into out with the
    // place moved past them; false with nothing moved for anything else.
    [[gnu::always_inline]] static bool fourSingleDigits(const char*& p, std::uint32_t* out)
    {
#if defined(__SSE2__)
        // Each digit with its line end read as a 16-bit number less the text
        // of "0": the digit's value, where the digit is a digit and the line
        // end is one.
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        const __m128i d = _mm_xor_si128(eight, _mm_set_epi64x(0, 0x0A300A300A300A30ll));
        const __m128i highest = _mm_set_epi64x(0, 0x0009000900090009ll);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(d, highest), highest)) != 0xFFFF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(d, _mm_setzero_si128()));
        p += 8;
        return true;
#else
        (void)p;
        (void)out;
        return false;
#endif
    }
    // Value i of a run (see values) into out.
    [[gnu::always_inline]] void value(Place& at, std::uint32_t& out, std::size_t i, bool isSigned)
    {
        // Most values are a single digit (see quickDigits).
        std::uint16_t pair;
        __builtin_memcpy(&pair, at.p, 2);
        std::uint32_t v = std::uint32_t(pair) - (std::uint32_t('\n') << 8 | '0');
        if (v < 10u) [[likely]] {
            at.p += 2;
            out = v;
            return;
        }
        // Then two digits: the digits and the line end less the text of
        // "00\n" are two bytes below ten and a zero.
        std::uint32_t three;
        __builtin_memcpy(&three, at.p, 4);
        three = (three & 0x00FFFFFFu) ^ 0x000A3030u;
        if (((three & 0x00FFF0F0u) | ((three + 0x0606u) & 0x1010u)) == 0) {
            at.p += 3;
            out = (three & 0xFFu) * 10 + (three >> 8);
            return;
        }
        // Then three (a type, a countdown of 100, the hit points): the same
        // test on the four bytes.
        std::uint32_t four;
        __builtin_memcpy(&four, at.p, 4);
        four ^= 0x0A303030u;
        if (((four & 0xFFF0F0F0u) | ((four + 0x060606u) & 0x101010u)) == 0) {
            at.p += 4;
            out = (four & 0xFFu) * 100 + (four >> 8 & 0xFFu) * 10 + (four >> 16);
            return;
        }
        // The line ends from the place on, found anew once the place has
        // left the bytes searched or no line end is left among them.
        const std::size_t offset = std::size_t(at.p - at.base);
        std::uint64_t ahead = offset < 64 ? at.ends >> offset : 0;
        if (ahead == 0) {
            at.base = at.p;
            at.ends = ahead = saveRead::lineEnds(at.p);
        }
        const char* lineEnd = at.p + __builtin_ctzll(ahead | 1ull << 63);
        const bool quick = ahead != 0 && (isSigned ? saveRead::valueBefore<true>(at.p, lineEnd, v)
                                                   : saveRead::valueBefore<false>(at.p, lineEnd, v));
        if (quick) [[likely]] {
            at.p = lineEnd + 1;
        } else {
            p_ = at.p;
            read_ = at.readBefore + std::uint32_t(i);
            v = isSigned ? slow<true>() : slow<false>();
            at.p = p_;
            at.readBefore = read_ - std::uint32_t(i + 1);
            // Somewhere else now: found again from there.
            at.base = at.p;
            at.ends = 0;
        }
        out = v;
    }
    [[gnu::always_inline]] void resume()
    {
        const saveRead::Cursor& c = saveRead::cursor;
        p_ = c.failed || c.ended ? saveRead::noText : c.text + c.pos;
        p_ += *p_ == '\n';
    }
    template <bool allowMinus>
    [[gnu::always_inline]] bool quick(std::uint32_t& out)
    {
        // A bad stream's run reads the empty text, where no value is quick.
        const char* end = saveRead::quickDigits<allowMinus>(p_, out);
        if (!end) return false;
        p_ = end + 1;
        ++read_;
        return true;
    }
    // Inline, with the read itself out of line: the run's place never
    // leaves its registers.
    template <bool allowMinus>
    [[gnu::always_inline]] std::uint32_t slow()
    {
        commit();
        const std::uint32_t v = sharedRead<allowMinus>();
        resume();
        return v;
    }
    template <bool allowMinus>
    [[gnu::noinline]] static std::uint32_t sharedRead()
    {
        SaveReader in;
        std::uint32_t v;
        if constexpr (allowMinus) {
            int s;
            in.readInt(s);
            v = std::uint32_t(s);
        } else {
            in.readUnsigned(v);
        }
        return v;
    }

    // Where the next value starts: past the line end of the last one read,
    // or past at most one line end at the stream's place.
    const char* p_ = nullptr;
    std::uint32_t read_ = 0;
};

// A save file larger than this is refused by SaveReader::load.
constexpr std::size_t maxSaveFileBytes = std::size_t(256) << 20;

// The memory a text to read is held in: on a 64-byte boundary (the kernel
// copies a large file several times faster to a destination so aligned),
// not zeroed when made, and from 2 MB on in large pages, which a fresh
// 13 MB save takes seven faults to touch rather than 3,300.
class TextBuffer {
public:
    TextBuffer() = default;
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Room for bytes, what the buffer held lost (a buffer more than twice
    // that is given back first); null when the memory is not to be had.
    char* prepare(std::size_t bytes);
    // How much of it holds text (set after the text is written); under the
    // address checker, reading past that is caught.
    void setSize(std::size_t bytes);
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    void swap(TextBuffer& other) noexcept;

private:
    void release() noexcept;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    bool large_ = false;
};

// The read a load makes of a save file: its bytes into out, followed by
// the stream's padding of zeros (out's size takes both in). False (out
// empty) for a file that is missing, empty, larger than maxSaveFileBytes
// or unreadable, or when its memory is not to be had. Memory out holds
// already is used again (unless it is more than twice what the file needs).
bool readPaddedSaveFile(const std::string& fileName, TextBuffer& out);
