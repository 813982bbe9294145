#include "core/FileReplacement.h"
#include "core/LargePages.h"
#include "core/SaveStream.h"

#include "TempVfs.h"
#include "core/VfsStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The temporaries of the saves in the folder.
std::vector<std::string> temporariesIn(const std::string& dir)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp") != std::string::npos) found.push_back(name);
    }
    return found;
}

// Lowers a limit of the process for one scope (root too is held to it).
class LimitFor {
public:
    LimitFor(int resource, rlim_t value) : resource_(resource)
    {
        getrlimit(resource_, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = value;
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(resource_, &lowered);
    }
    ~LimitFor()
    {
        setrlimit(resource_, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    LimitFor(const LimitFor&) = delete;
    LimitFor& operator=(const LimitFor&) = delete;

private:
    int resource_;
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace

TEST(SaveWriter, TextFormOfEveryValue)
{
    SaveWriter w("x");
    w.writeInt(-1);
    w.writeInt(7);
    w.writeSigned(-5);
    w.writeByte(200);
    w.writeBool(true);
    w.writeBool(false);
    w.writeString("Velthorne Game Savefile 1");
    w.writeCoord(Coord(3, -1, 0));
    EXPECT_EQ(w.text(), "4294967295\n7\n-5\n200\n1\n0\nVelthorne Game Savefile 1\n3\n-1\n0\n");
}

TEST(SaveReader, ReadsBackWhatWasWritten)
{
    SaveWriter w("x");
    w.writeString("header line");
    w.writeInt(-1);
    w.writeInt(-1);
    w.writeSigned(-2147483647 - 1);
    w.writeByte(255);
    w.writeBool(true);
    w.writeCoord(Coord(3, -1, 9));
    w.writeInt(42);

    SaveReader r;
    r.loadText(w.text());
    std::string line;
    r.readLine(line);
    EXPECT_EQ(line, "header line");
    EXPECT_EQ(r.readValue(), -1);
    std::uint32_t u = 0;
    r.readUnsigned(u);
    EXPECT_EQ(u, 4294967295u);
    int i = 0;
    r.readInt(i);
    EXPECT_EQ(i, -2147483647 - 1);
    std::uint8_t b = 0;
    r.readByte(b);
    EXPECT_EQ(b, 255);
    bool flag = false;
    r.readBool(flag);
    EXPECT_TRUE(flag);
    Coord c;
    r.readCoord(c);
    EXPECT_EQ(c, Coord(3, -1, 9));
    EXPECT_EQ(r.readValue(), 42);
    EXPECT_TRUE(r.good());
    EXPECT_EQ(r.count(), 10u);
}

// Damaged input: every row is a text and a sequence of reads; after the first
// bad value every read must give its zero value.
enum class Op { Value, Int, Unsigned, Byte, Bool, Line };
struct DamageCase {
    const char* what;
    std::string text;
    std::vector<Op> ops;
    std::vector<std::string> expect; // numbers as decimal text, lines as they are
    bool goodAfter;
};

static std::string runOp(SaveReader& r, Op op)
{
    switch (op) {
    case Op::Value: return std::to_string(r.readValue());
    case Op::Int: { int v = 99; r.readInt(v); return std::to_string(v); }
    case Op::Unsigned: { std::uint32_t v = 99; r.readUnsigned(v); return std::to_string(v); }
    case Op::Byte: { std::uint8_t v = 99; r.readByte(v); return std::to_string(v); }
    case Op::Bool: { bool v = true; r.readBool(v); return v ? "1" : "0"; }
    case Op::Line: { std::string v = "junk"; r.readLine(v); return v; }
    }
    return "";
}

// The same read through a run: the numbers in runs, a line or a flag through
// the reader between them.
static std::string runOpInRun(SaveReader& r, std::optional<SaveReader::Run>& run, Op op)
{
    if (op == Op::Bool || op == Op::Line) {
        run.reset();
        std::string got = runOp(r, op);
        run.emplace();
        return got;
    }
    switch (op) {
    case Op::Value: return std::to_string(int(run->u32()));
    case Op::Int: return std::to_string(run->s32());
    case Op::Unsigned: return std::to_string(run->u32());
    default: return std::to_string(run->byte());
    }
}

TEST(SaveReader, DamagedInputsReadAsZeroFromTheFirstBadValue)
{
    using O = Op;
    const std::vector<DamageCase> cases = {
        {"non-numeric line", "7\nabc\n8\n", {O::Value, O::Value, O::Value, O::Line}, {"7", "0", "0", ""}, false},
        {"byte keeps low 8 bits", "300\n", {O::Byte}, {"44"}, true},
        {"negative into unsigned", "-5\n", {O::Value}, {"0"}, false},
        {"negative into readInt", "-5\n", {O::Int}, {"-5"}, true},
        {"unsigned over int range", "2147483648\n3\n", {O::Int, O::Value}, {"0", "0"}, false},
        {"over 32 bits", "4294967296\n3\n", {O::Unsigned, O::Value}, {"0", "0"}, false},
        {"huge digit run", std::string(5000, '9') + "\n1\n", {O::Value, O::Value}, {"0", "0"}, false},
        {"plus sign accepted", "+12\n+3\n", {O::Value, O::Int}, {"12", "3"}, true},
        {"double sign", "+-3\n", {O::Int}, {"0"}, false},
        {"bool out of range", "2\n1\n", {O::Bool, O::Bool}, {"0", "0"}, false},
        {"cut file", "5\n6\n", {O::Value, O::Value, O::Value, O::Int}, {"5", "6", "0", "0"}, false},
        {"last number without line feed", "5\n6", {O::Value, O::Value, O::Value}, {"5", "6", "0"}, false},
        {"last line without line feed", "head", {O::Line, O::Value}, {"", "0"}, false},
        {"number then line gives empty rest", "5\nnext\n", {O::Value, O::Line, O::Line}, {"5", "", "next"}, true},
        {"leading white space", "  \t 9\n\n\n10\n", {O::Value, O::Value}, {"9", "10"}, true},
        {"only white space", " \n \n", {O::Value}, {"0"}, false},
        {"empty text", "", {O::Value, O::Line}, {"0", ""}, false},
        {"number glued to text", "12ab\n", {O::Value, O::Value}, {"12", "0"}, false},
        {"NUL inside", std::string("1\n\0\n2\n", 6), {O::Value, O::Value}, {"1", "0"}, false},
        {"nine digits and ten", "999999999\n1000000000\n4294967295\n", {O::Int, O::Int, O::Unsigned},
         {"999999999", "1000000000", "4294967295"}, true},
        {"leading zeros past nine digits", "0000000007\n00000000000000000000042\n", {O::Int, O::Value}, {"7", "42"},
         true},
        {"negative values", "-1\n-999999999\n-1000000000\n-2147483648\n-0\n-2147483649\n",
         {O::Int, O::Int, O::Int, O::Int, O::Int, O::Int},
         {"-1", "-999999999", "-1000000000", "-2147483648", "0", "0"}, false},
        {"lone minus", "-\n", {O::Int}, {"0"}, false},
        {"carriage returns", "5\r\n6\r\n", {O::Value, O::Bool}, {"5", "0"}, false},
        {"bool cut by the end", "1\n1", {O::Bool, O::Bool, O::Bool}, {"1", "1", "0"}, false},
        {"bool of ten digits", "0000000001\n", {O::Bool}, {"1"}, true},
        {"seven digits and eight", "1234567\n12345678\n-7654321\n-87654321\n",
         {O::Unsigned, O::Unsigned, O::Int, O::Int}, {"1234567", "12345678", "-7654321", "-87654321"}, true},
        {"digits cut by the end", "5\n1234567", {O::Value, O::Value, O::Value}, {"5", "1234567", "0"}, false},
        {"a line end too many", "5\n\n\n6\n", {O::Value, O::Value}, {"5", "6"}, true},
        {"digit then a space", "5 \n6\n", {O::Value, O::Value}, {"5", "6"}, true},
        {"bytes past the text", std::string("12\n\0\0\0\0\0\0\0\n", 11), {O::Value, O::Value}, {"12", "0"},
         false},
        {"ten digits at the limits", "4294967295\n2147483647\n-2147483648\n0000000000\n",
         {O::Unsigned, O::Int, O::Int, O::Value}, {"4294967295", "2147483647", "-2147483648", "0"}, true},
        {"ten digits over the unsigned range", "9999999999\n1\n", {O::Unsigned, O::Value}, {"0", "0"}, false},
        {"ten digits over the int range", "2147483648\n", {O::Int}, {"0"}, false},
        {"ten digits with a minus into unsigned", "-1234567890\n", {O::Unsigned}, {"0"}, false},
        {"eleven digits", "12345678901\n", {O::Unsigned}, {"0"}, false},
        {"nine and ten digits then a space", "123456789 \n1234567890\t\n7\n", {O::Value, O::Value, O::Value},
         {"123456789", "1234567890", "7"}, true},
        {"eight digits then a NUL", std::string("12345678\0\n", 10), {O::Value, O::Value}, {"12345678", "0"},
         false},
        {"ten digits cut by the end", "5\n1234567890", {O::Value, O::Value, O::Value}, {"5", "1234567890", "0"},
         false},
        {"nine digits cut by the end", "-123456789", {O::Int, O::Int}, {"-123456789", "0"}, false},
    };
    for (const DamageCase& c : cases) {
        SaveReader r;
        r.loadText(c.text);
        for (std::size_t i = 0; i < c.ops.size(); ++i)
            EXPECT_EQ(runOp(r, c.ops[i]), c.expect[i]) << c.what << ", read " << i;
        EXPECT_EQ(r.good(), c.goodAfter) << c.what;
        const std::uint32_t count = r.count();
        const std::size_t remaining = r.remaining();

        r.loadText(c.text);
        {
            std::optional<SaveReader::Run> run(std::in_place);
            for (std::size_t i = 0; i < c.ops.size(); ++i)
                EXPECT_EQ(runOpInRun(r, run, c.ops[i]), c.expect[i]) << c.what << ", read " << i << " in a run";
        }
        EXPECT_EQ(r.good(), c.goodAfter) << c.what << " in a run";
        EXPECT_EQ(r.count(), count) << c.what << " in a run";
        EXPECT_EQ(r.remaining(), remaining) << c.what << " in a run";
    }
}

// A marker in a run answers what a read of the value and a comparison
// answer, and leaves the stream as that read does.
TEST(SaveReader, MarkersInARunAnswerAsTheirRead)
{
    const std::string texts[] = {"5563432\n1\n", "05563432\n1\n", "5563433\n1\n", "55634321\n1\n",
                                 "5563432",       "5563432 \n1\n", "\n5563432\n1\n", "x5563432\n",
                                 "-5563432\n",    "117117\n1\n",   "1171170\n1\n",  "117117"};
    for (const std::string& text : texts) {
        SaveReader r;
        r.loadText(text);
        std::uint32_t first = 0, second = 0;
        r.readUnsigned(first);
        r.readUnsigned(second);
        const bool good = r.good();
        const std::uint32_t count = r.count();
        const std::size_t remaining = r.remaining();

        r.loadText(text);
        bool isRecord = false, isBlock = false;
        std::uint32_t after = 0;
        {
            SaveReader::Run run;
            if (text.find("117117") == std::string::npos) isRecord = run.marker<5563432>();
            else isBlock = run.marker<117117>();
            after = run.u32();
        }
        EXPECT_EQ(isRecord, first == 5563432u) << text;
        EXPECT_EQ(isBlock, first == 117117u) << text;
        EXPECT_EQ(after, second) << text;
        EXPECT_EQ(r.good(), good) << text;
        EXPECT_EQ(r.count(), count) << text;
        EXPECT_EQ(r.remaining(), remaining) << text;
    }
}

// A text of values compared in one go is passed over as the reads of its
// values pass over it; any other text, cut or differing in a byte or
// written the long way, is left to those reads with nothing moved.
TEST(SaveReader, ExactTextsInARunReadAsTheirValues)
{
    const std::string texts[] = {"1163432\n0\n0\n0\n7\n", "1163432\n0\n0\n0\n", "1163432\n0\n0\n0",
                                 "1163432\n0\n0\n1\n7\n", "1163432\n0\n00\n0\n7\n", "\n1163432\n0\n0\n0\n7\n",
                                 "1163432\n0\n0 \n0\n7\n", "116343\n0\n0\n0\n7\n", ""};
    for (const std::string& text : texts) {
        SaveReader r;
        r.loadText(text);
        std::uint32_t one[5];
        for (std::uint32_t& v : one) r.readUnsigned(v);
        const bool good = r.good();
        const std::uint32_t count = r.count();
        const std::size_t remaining = r.remaining();

        r.loadText(text);
        std::uint32_t all[5] = {1163432, 0, 0, 0, 0};
        bool exact = false;
        {
            SaveReader::Run run;
            exact = run.exactly<"1163432\n0\n0\n0\n">();
            if (!exact) run.values(all, 0);
            else all[4] = run.u32();
        }
        // A run starts after at most one line end, as a read does.
        EXPECT_EQ(exact, text.rfind("1163432\n0\n0\n0\n", 0) == 0 || text.rfind("\n1163432\n0\n0\n0\n", 0) == 0)
            << text;
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(all[i], one[i]) << text << ", value " << i;
        EXPECT_EQ(r.good(), good) << text;
        EXPECT_EQ(r.count(), count) << text;
        EXPECT_EQ(r.remaining(), remaining) << text;
    }
}

// Values read in one go give what the reads one by one give, the uncommon
// forms and the failures included: value i read as signed where bit i of
// signedOnes is set.
// The run may read a value of its own first, as a record's run reads its
// marker before the values of its head. The values go in one go once with
// none tried four at a time and once with every fourth tried so (from the
// first, and from the second), since those read eight bytes at a time; then
// with every value, and every third, taken as one of more digits (an id's
// way), and as one of nine or ten (a seed's way).
template <std::uint64_t fours, std::size_t n, std::uint64_t longer = 0, std::uint64_t wide = 0>
static void readValuesInOneGo(std::uint32_t (&all)[n], std::uint64_t signedOnes, bool leadingValue)
{
    SaveReader::Run run;
    if (leadingValue) {
        static_assert(n > 1);
        std::uint32_t rest[n - 1];
        all[0] = (signedOnes & 1) != 0 ? std::uint32_t(run.s32()) : run.u32();
        run.values<fours, longer, wide>(rest, signedOnes >> 1);
        std::copy(std::begin(rest), std::end(rest), all + 1);
    } else {
        run.values<fours, longer, wide>(all, signedOnes);
    }
}

template <std::size_t n>
static void expectValuesAsOneByOne(const std::string& text, std::uint64_t signedOnes, bool leadingValue = false)
{
    SaveReader r;
    r.loadText(text);
    std::uint32_t one[n];
    for (std::size_t i = 0; i < n; ++i) {
        if (signedOnes >> i & 1) {
            int v = 0;
            r.readInt(v);
            one[i] = std::uint32_t(v);
        } else {
            r.readUnsigned(one[i]);
        }
    }
    const bool good = r.good();
    const std::uint32_t count = r.count();
    const std::size_t remaining = r.remaining();

    using Read = void (*)(std::uint32_t(&)[n], std::uint64_t, bool);
    const std::pair<const char*, Read> ways[] = {
        {"one by one", &readValuesInOneGo<0, n>},
        {"fours from the first", &readValuesInOneGo<0x1111'1111'1111'1111ull, n>},
        {"fours from the second", &readValuesInOneGo<0x2222'2222'2222'2222ull, n>},
        {"every one of more digits", &readValuesInOneGo<0, n, ~0ull>},
        {"every third of more digits", &readValuesInOneGo<0, n, 0x4924'9249'2492'4924ull>},
        {"every one of nine or ten digits", &readValuesInOneGo<0, n, 0, ~0ull>},
        {"every third of nine or ten digits", &readValuesInOneGo<0, n, 0, 0x9249'2492'4924'9249ull>},
    };
    for (const auto& [way, read] : ways) {
        r.loadText(text);
        std::uint32_t all[n];
        read(all, signedOnes, leadingValue);
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(all[i], one[i]) << text << ", value " << i << ", " << way;
        EXPECT_EQ(r.good(), good) << text << ", " << way;
        EXPECT_EQ(r.count(), count) << text << ", " << way;
        EXPECT_EQ(r.remaining(), remaining) << text << ", " << way;
    }
}

TEST(SaveReader, ValuesInOneGoReadAsOneByOne)
{
    // The second and the last are read as signed.
    constexpr std::uint64_t signedOnes = 1u << 1 | 1u << 5;
    const std::string texts[] = {
        "1\n-2\n3\n44\n4294967295\n-2147483648\n", "1\n-2\n+3\n 44\n\n0000000000005\n-0\n",
        "1\n-2\nx\n4\n5\n6\n",                      "1\n2147483648\n3\n4\n5\n6\n",
        "-1\n2\n3\n4\n5\n6\n",                       "1\n2\n3\n",
        "1\n2\n3\n4\n5\n-6",                          "123456789\n-123456789\n1234567890\n12345678\n7\n-1\n",
        // Single digits (read four at a time, or not), cut after and inside a
        // four.
        "1\n2\n3\n4\n5\n6\n", "0\n0\n0\n0\n0\n9\n", "1\n2\n3\n4\n", "1\n2\n3\n4", "1\n2\n3\n4\n\n5\n6\n"};
    for (const std::string& text : texts) expectValuesAsOneByOne<6>(text, signedOnes);
    // Each byte of single digits, of two digits and of three, in turn made
    // one that is next to a digit or a line end, or some other.
    for (const std::string& digits : {std::string("9\n0\n1\n8\n5\n6\n"), std::string("90\n19\n5\n99\n10\n-42\n"),
                                      std::string("100\n-999\n999\n010\n7\n-123\n")})
        for (std::size_t at = 0; at < digits.size(); ++at)
            for (char other : {'/', ':', 'I', '\t', '\v', '\r', '\0', ' ', '-', '+', '\x8a', '\xb0'}) {
                std::string text = digits;
                text[at] = other;
                expectValuesAsOneByOne<6>(text, signedOnes);
            }
}

// Longer runs, whose line ends are found many bytes ahead: values of every
// length one after the other across those bytes, each text also with one
// line damaged, and cut (the bytes searched ahead then reach past the text
// into its padding, which the address checker watches).
TEST(SaveReader, LongRunsReadAsOneByOne)
{
    constexpr std::size_t n = 48;
    constexpr std::uint64_t signedOnes = 0x5a5a'a5a5'3c3c'c3c3ull;
    const std::string forms[] = {"7", "0", "42", "-3", "-42", "123", "65535", "1234567", "12345678",
                                 "-12345678", "123456789", "1234567890", "4294967295", "-2147483648", "99999"};
    const std::string damage[] = {"x", " 5", "+12", "", "5 ", std::string("1\0", 2), "00000000012", "-", "4294967296"};
    std::uint32_t state = 12345;
    auto draw = [&state](std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int t = 0; t < 60; ++t) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < n; ++i) lines.push_back(forms[draw(std::size(forms))]);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        expectValuesAsOneByOne<n>(text, signedOnes);
        lines[draw(n)] = damage[draw(std::size(damage))];
        std::string damaged;
        for (const std::string& line : lines) damaged += line + "\n";
        expectValuesAsOneByOne<n>(damaged, signedOnes);
        expectValuesAsOneByOne<n>(text.substr(0, draw(std::uint32_t(text.size()))), signedOnes);
        expectValuesAsOneByOne<n>(damaged, signedOnes, true);
    }
    // Single digits for more than the 64 bytes searched ahead, between
    // longer values; a value read the shared stream's way among them (the
    // place moves on from there, and so does the count).
    auto repeat = [](const std::string& line, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += line + "\n";
        return out;
    };
    const std::string patterns[] = {
        "12\n" + repeat("3", 40) + "456\n" + repeat("7", 6),
        repeat("1", 20) + "22\n" + repeat("1", 34) + "333\n4\n55\n",
        "-12\n" + repeat("5", 10) + " 66\n" + repeat("7", 34) + "88\n9\n",
        repeat("0", 30) + "+12\n" + "1234567890\n" + repeat("4", 14) + "-5\n55\n",
        repeat("9", 31) + "00000000012\n" + repeat("8", 14) + "777\n",
    };
    for (const std::string& text : patterns) {
        expectValuesAsOneByOne<n>(text, signedOnes);
        expectValuesAsOneByOne<n>(text, signedOnes, true);
        expectValuesAsOneByOne<n>(text, ~0ull);
    }
}

TEST(SaveReader, CountStopsAtTheFailureAndCoordCountsThree)
{
    SaveReader r;
    r.loadText("1\n2\n3\nx\n");
    EXPECT_EQ(r.remaining(), 8u);
    Coord c;
    r.readCoord(c);
    EXPECT_EQ(r.count(), 3u);
    EXPECT_EQ(r.remaining(), 3u) << "bounds the counts a block may still read";
    r.readValue(); // fails, still counted
    r.readValue(); // stream bad: not counted
    EXPECT_EQ(r.count(), 4u);
    EXPECT_EQ(r.remaining(), 0u);
    r.resetCount();
    EXPECT_EQ(r.count(), 0u);
}

TEST(SaveReader, ReadersShareOneStream)
{
    SaveReader a;
    a.loadText("1\n2\n");
    SaveReader b;
    EXPECT_EQ(a.readValue(), 1);
    EXPECT_EQ(b.readValue(), 2);
}

TEST(SaveStream, FileRoundTripAndNulBytes)
{
    TempVfs vfs;
    SaveWriter w("/orvy2save_1");
    w.writeString(std::string("a\0b", 3));
    w.writeInt(17);
    ASSERT_TRUE(w.flush());
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(vfs.read("orvy2save_1"), std::string("a\0b\n17\n", 7)) << "second flush writes the text once";
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());

    SaveReader r;
    ASSERT_TRUE(r.load("/orvy2save_1"));
    std::string line;
    r.readLine(line);
    EXPECT_EQ(line, std::string("a\0b", 3));
    EXPECT_EQ(r.readValue(), 17);
}

TEST(SaveStream, FailedLoadKeepsThePreviousStream)
{
    TempVfs vfs;
    vfs.write("good", "1\n2\n3\n");
    vfs.write("empty", "");
    SaveReader r;
    ASSERT_TRUE(r.load("good"));
    EXPECT_EQ(r.readValue(), 1);
    EXPECT_FALSE(r.load("missing"));
    EXPECT_FALSE(r.load("empty"));
    EXPECT_EQ(r.readValue(), 2);
    EXPECT_EQ(r.count(), 2u);

    // A load after a failed read reads the new file from its start.
    r.loadText("x\n");
    r.readValue();
    ASSERT_TRUE(r.load("good"));
    EXPECT_EQ(r.readValue(), 1);
}

// The read into a buffer used before: the text on a 64-byte boundary and
// followed by the padding, a shorter file leaving nothing of the longer
// one, a save of megabytes in memory on a large page's boundary, and a file
// it refuses leaving the buffer empty.
TEST(SaveStream, PaddedReadIntoAHeldBuffer)
{
    TempVfs vfs;
    std::string large;
    for (int i = 0; large.size() < (std::size_t(5) << 20) / 2; ++i) large += std::to_string(i) + "\n";
    vfs.write("long", "123456789\n");
    vfs.write("short", "7\n");
    vfs.write("large", large);
    vfs.write("empty", "");
    const std::string pad(saveRead::textPadding, '\0');
    TextBuffer held;
    // Junk where the text and its zeros go: the read writes over it.
    std::memset(held.prepare(300), 'x', 300);
    for (const char* name : {"long", "short", "large", "short", "long"}) {
        const std::string text = std::string(name) == "long" ? "123456789\n" : std::string(name) == "short" ? "7\n" : large;
        ASSERT_TRUE(readPaddedSaveFile(name, held)) << name;
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(held.data());
        EXPECT_EQ(at % (text.size() > 1000 ? largepages::pageBytes : 64), 0u) << name;
        ASSERT_EQ(held.size(), text.size() + pad.size()) << name;
        EXPECT_TRUE(std::string(held.data(), held.size()) == text + pad) << name;
    }
    for (const char* refused : {"missing", "empty"}) {
        EXPECT_FALSE(readPaddedSaveFile(refused, held)) << refused;
        EXPECT_EQ(held.size(), 0u) << refused;
    }
}

// Each load reads into the text before the last one: longer and shorter
// files one after the other, and a failed load between them, each read as
// it is.
TEST(SaveStream, LoadsOneAfterTheOther)
{
    TempVfs vfs;
    vfs.write("long", "123456789\n2\n3\n4\n");
    vfs.write("short", "7\n");
    SaveReader r;
    for (const char* name : {"long", "short", "long", "missing", "short", "long"}) {
        const bool there = std::string(name) != "missing";
        EXPECT_EQ(r.load(name), there) << name;
        if (!there) continue;
        if (std::string(name) == "long") {
            EXPECT_EQ(r.readValue(), 123456789) << name;
            EXPECT_EQ(r.readValue(), 2) << name;
            EXPECT_EQ(r.readValue(), 3) << name;
            EXPECT_EQ(r.readValue(), 4) << name;
        } else {
            EXPECT_EQ(r.readValue(), 7) << name;
        }
        EXPECT_TRUE(r.good()) << name;
        EXPECT_EQ(r.remaining(), 1u) << name << ": the last line end";
        r.readValue();
        EXPECT_FALSE(r.good()) << name << ": nothing past the text";
    }
}

TEST(SaveStream, FailedOpenReportsAndKeepsTheOldFile)
{
    TempVfs vfs;
    vfs.write("slot", "old\n");
    SaveWriter w("slot");
    w.writeInt(1);
    // The undefined-behaviour checks probe a stream's type through a pipe
    // the first time they meet it; with no file left to open that probe
    // fails and reads as a bad object. So the stream is met once before.
    std::cerr << std::flush;
    testing::internal::CaptureStderr();
    {
        // No file can be opened at all, so the temporary cannot be made.
        LimitFor noFiles(RLIMIT_NOFILE, 0);
        EXPECT_FALSE(w.flush());
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "error open for write slot  Too many open files\n");
    EXPECT_EQ(vfs.read("slot"), "old\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

TEST(SaveStream, FailedWriteIsAFailureAndKeepsTheOldFile)
{
    TempVfs vfs;
    vfs.write("slot", "old\n");
    SaveWriter w("slot");
    w.writeString(std::string(10000, 'x'));
    forgetSaveReports();
    testing::internal::CaptureStderr();
    {
        // A disc that takes 100 bytes a file: the text does not fit.
        LimitFor smallFiles(RLIMIT_FSIZE, 100);
        EXPECT_FALSE(w.flush());
        EXPECT_TRUE(temporariesIn(vfs.dir()).empty()) << "the temporary file is removed";
        EXPECT_FALSE(w.flush());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // One line for the two failures, and the save screen can ask for it.
    EXPECT_EQ(err, "error writing slot  File too large\n");
    EXPECT_EQ(lastSaveError(), "error writing slot  File too large");
    EXPECT_EQ(vfs.read("slot"), "old\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty()) << "the temporary file is removed";
}

// A writer that streams to its temporary: the file it leaves is the text a
// writer in memory makes, however many buffers it takes; until the flush the
// old file stands; a failed or dropped writer, or one whose count would go
// into a part already written out, leaves the old file and no temporary.
TEST(SaveStream, AStreamingWriterLeavesTheSameFileOrTheOldOne)
{
    TempVfs vfs;
    auto writeText = [](SaveWriter& w) {
        for (int i = 0; i < 120000; ++i) {
            w.writeInt(i * 7919);
            w.writeSigned(-i);
            if (i % 1000 == 0) w.writeString(std::string(std::size_t(i % 7000), 'q'));
        }
    };
    SaveWriter inMemory("slot");
    writeText(inMemory);
    ASSERT_GT(inMemory.size(), std::size_t(1) << 20);

    vfs.write("slot", "old\n");
    {
        SaveWriter streaming("slot");
        streaming.streamToFile();
        writeText(streaming);
        EXPECT_EQ(streaming.size(), inMemory.size());
        EXPECT_EQ(vfs.read("slot"), "old\n");
        EXPECT_EQ(temporariesIn(vfs.dir()).size(), 1u);
        ASSERT_TRUE(streaming.flush());
        EXPECT_FALSE(streaming.flush()) << "the text went to the file";
    }
    EXPECT_TRUE(vfs.read("slot") == inMemory.text());
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());

    vfs.write("slot", "old\n");
    {
        SaveWriter dropped("slot");
        dropped.streamToFile();
        writeText(dropped);
    }
    EXPECT_EQ(vfs.read("slot"), "old\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());

    forgetSaveReports();
    testing::internal::CaptureStderr();
    {
        SaveWriter cut("slot");
        cut.streamToFile();
        writeText(cut);
        cut.insertInt(10, 5);
        EXPECT_FALSE(cut.flush());
    }
    {
        // A disc that takes 100,000 bytes a file: the buffers written out
        // meet the limit long before the flush.
        SaveWriter full("slot");
        full.streamToFile();
        LimitFor smallFiles(RLIMIT_FSIZE, 100000);
        writeText(full);
        EXPECT_FALSE(full.flush());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "error writing slot  the text was cut\nerror writing slot  File too large\n");
    EXPECT_EQ(vfs.read("slot"), "old\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

TEST(SaveStream, FailedReplaceKeepsTheOldTarget)
{
    TempVfs vfs;
    // A non-empty folder stands where the file should go: the rename fails.
    std::filesystem::create_directories(vfs.path("slot/inner"));
    SaveWriter w("slot");
    w.writeInt(1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.flush());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error replacing slot  ", 0), 0u) << err;
    EXPECT_TRUE(std::filesystem::is_directory(vfs.path("slot/inner")));
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

// Two writers of one file, their steps interleaved: each has a temporary of
// its own, and each is told the truth about what the file holds.
TEST(SaveStream, TwoWritersOfOneFileEachGetWhatTheyAreTold)
{
    TempVfs vfs;
    vfs.write("slot", "old\n");
    FileReplacement first("slot", "first\n");
    FileReplacement second("slot", "second\n");
    ASSERT_TRUE(first.ready()) << first.failure();
    ASSERT_TRUE(second.ready()) << second.failure();
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    EXPECT_EQ(vfs.read("slot"), "old\n") << "nothing is replaced before a commit";
    ASSERT_TRUE(second.commit());
    EXPECT_EQ(vfs.read("slot"), "second\n");
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(vfs.read("slot"), "first\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());

    // One that is given up leaves the file and no temporary.
    {
        FileReplacement dropped("slot", "dropped\n");
        ASSERT_TRUE(dropped.ready());
    }
    EXPECT_EQ(vfs.read("slot"), "first\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

// Two processes save one slot over and over: every save is told "saved", and
// the slot ends holding one of them whole.
TEST(SaveStream, TwoProcessesSavingOneSlotAreBothToldTheTruth)
{
    TempVfs vfs;
    const std::string texts[2] = {std::string(3000, 'a') + "\n", std::string(5000, 'b') + "\n"};
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int failed = 0;
            for (int i = 0; i < 50; ++i)
                if (!writeFileSafely("slot", texts[c])) ++failed;
            _exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save was told it failed";
    }
    const std::string held = vfs.read("slot");
    EXPECT_TRUE(held == texts[0] || held == texts[1]) << held.size() << " bytes";
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

// Links planted in the folder are never written through: the one at the old
// fixed temporary name, and one standing at the file itself, which the save
// replaces by a file of its own.
TEST(SaveStream, PlantedLinksAreNeverFollowed)
{
    TempVfs vfs;
    const std::string outside = vfs.dir() + "-outside";
    std::ofstream(outside) << "outside\n";
    ASSERT_EQ(symlink(outside.c_str(), vfs.path("slot.tmp").c_str()), 0);
    ASSERT_TRUE(writeFileSafely("slot", "saved\n"));
    EXPECT_EQ(vfs.read("slot"), "saved\n");
    ASSERT_EQ(symlink(outside.c_str(), vfs.path("other").c_str()), 0);
    ASSERT_TRUE(writeFileSafely("other", "saved too\n"));
    EXPECT_FALSE(std::filesystem::is_symlink(vfs.path("other"))) << "the link is replaced, not followed";
    EXPECT_EQ(vfs.read("other"), "saved too\n");
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "outside\n");
    std::filesystem::remove(outside);
}

namespace {

// Sets the file's times to the given seconds ago.
void age(const std::string& path, int seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

} // namespace

TEST(SaveStream, OpeningTheFolderRemovesStaleTemporariesOnly)
{
    TempVfs vfs;
    vfs.write("orvy2save_auto.tmp-Ab3dE9", "cut");    // a save killed before its rename
    age(vfs.path("orvy2save_auto.tmp-Ab3dE9"), 120);
    // Another game has just created this one and not yet locked it.
    vfs.write("orvy2save_3.tmp-Fr3sh0", "");
    age(vfs.path("orvy2save_3.tmp-Fr3sh0"), 5);
    // Another game has been writing this one for long, and holds it locked.
    FileReplacement slow("slow", "slow\n");
    ASSERT_TRUE(slow.ready());
    age(slow.temporaryPath(), 600);
    ASSERT_EQ(symlink("/nowhere", vfs.path("name.orv.tmp-x1y2z3").c_str()), 0);
    vfs.write("notes.tmp-12345", "mine");             // not the pattern
    vfs.write("orvy2save_2.tmp", "mine");
    std::filesystem::create_directory(vfs.path("folder.tmp-abcdef"));
    // Another game is writing this one right now.
    FileReplacement running("slot", "running\n");
    ASSERT_TRUE(running.ready());
    std::string why;
    ASSERT_TRUE(openWriteFolder(vfs.dir(), true, why)) << why;
    EXPECT_FALSE(vfs.exists("orvy2save_auto.tmp-Ab3dE9"));
    EXPECT_FALSE(std::filesystem::is_symlink(vfs.path("name.orv.tmp-x1y2z3")));
    EXPECT_TRUE(vfs.exists("notes.tmp-12345") && vfs.exists("orvy2save_2.tmp") && vfs.exists("folder.tmp-abcdef"));
    EXPECT_TRUE(std::filesystem::exists(running.temporaryPath()));
    EXPECT_TRUE(vfs.exists("orvy2save_3.tmp-Fr3sh0")) << "a temporary not yet locked is not taken for stale";
    EXPECT_TRUE(std::filesystem::exists(slow.temporaryPath()));
    ASSERT_TRUE(running.commit());
    EXPECT_EQ(vfs.read("slot"), "running\n");
    ASSERT_TRUE(slow.commit());
    EXPECT_EQ(vfs.read("slow"), "slow\n");
}

// Only a folder, or a link to one, becomes the write folder; whatever else
// stands at the path is left byte for byte.
TEST(SaveStream, AWriteFolderThatIsNoFolderIsLeftAsItWas)
{
    TempVfs vfs;
    const std::string content("the user's own\n\0file", 21);
    vfs.write("file", content);
    ASSERT_EQ(symlink(vfs.path("file").c_str(), vfs.path("link").c_str()), 0);
    ASSERT_EQ(symlink(vfs.path("nothing").c_str(), vfs.path("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(vfs.path("fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"file", "is not a folder"}, Case{"link", "is not a folder"},
                          Case{"fifo", "is not a folder"},
                          Case{"dangling", "cannot be used: No such file or directory"}}) {
        std::string why;
        EXPECT_FALSE(openWriteFolder(vfs.path(c.name), true, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_FALSE(useSaveFolder(vfs.path(c.name))) << c.name;
        EXPECT_EQ(vfs.read("file"), content) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(vfs.path("link")));
    EXPECT_FALSE(vfs.exists("nothing"));
    std::filesystem::create_directory(vfs.path("saves"));
    ASSERT_EQ(symlink(vfs.path("saves").c_str(), vfs.path("saves-link").c_str()), 0);
    std::string why;
    ASSERT_TRUE(openWriteFolder(vfs.path("saves-link"), true, why)) << why;
    ASSERT_TRUE(writeFileSafely("slot", "1\n"));
    EXPECT_EQ(vfs.read("saves/slot"), "1\n");
}

TEST(SaveStream, OversizedFileIsRefused)
{
    TempVfs vfs;
    std::filesystem::resize_file((vfs.write("big", ""), vfs.path("big")), maxSaveFileBytes + 1);
    SaveReader r;
    EXPECT_FALSE(r.load("big"));
}

TEST(SaveStream, NamesThatLeaveTheWriteFolderAreRefused)
{
    TempVfs vfs;
    const std::string outside = "velthorne-escape-" + std::to_string(getpid());
    const std::vector<std::string> names = {"../" + outside, "a/../../" + outside, "./slot", "slot/", "", "/",
                                            std::string("slot\0x", 6), "a//b"};
    for (const std::string& name : names) {
        SaveWriter w(name);
        w.writeInt(1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(w.flush()) << name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not a name in the write folder"), std::string::npos) << name << ": " << err;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(vfs.dir()).parent_path() / outside));
    EXPECT_TRUE(std::filesystem::is_empty(vfs.dir()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileSafely("/saves/../slot", "1\n"));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::filesystem::create_directory(vfs.path("saves")));
    EXPECT_TRUE(writeFileSafely("/saves/slot", "1\n")) << "a plain sub-folder is fine";
}

TEST(SaveStream, NoWriteFolderIsToldOnceAndKeptForTheSaveScreen)
{
    if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
    PHYSFS_setWriteDir(nullptr);
    forgetSaveReports();
    testing::internal::CaptureStderr();
    for (const char* name : {"orvy2save_1", "orvy2save_2", "orvy2save_1"}) {
        SaveWriter w(name);
        w.writeInt(1);
        EXPECT_FALSE(w.flush());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "error open for write orvy2save_1  no write folder\n");
    EXPECT_EQ(lastSaveError(), "error open for write orvy2save_1  no write folder");
    PHYSFS_deinit();
}

TEST(SaveStream, OnlyRegularFilesAreLoaded)
{
    // A FIFO would block the open until a writer comes, which none does.
    TempVfs vfs;
    ASSERT_EQ(mkfifo(vfs.path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(vfs.path("folder"));
    alarm(20); // a blocked open ends the test instead of hanging it
    SaveReader r;
    EXPECT_FALSE(r.load("fifo"));
    EXPECT_FALSE(r.load("folder"));
    EXPECT_EQ(openRegularFile("fifo"), nullptr);
    alarm(0);
    vfs.write("slot", "5\n");
    EXPECT_TRUE(r.load("slot"));
    EXPECT_EQ(r.readValue(), 5);
}
