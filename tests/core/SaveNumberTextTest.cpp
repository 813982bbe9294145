#include "core/SaveStream.h"

#include "core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The text the writer made with printf before it formatted numbers itself;
// saves written either way must be the same bytes.
std::string printfUnsigned(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u\n", unsigned(v));
    return buf;
}

std::string printfSigned(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d\n", v);
    return buf;
}

} // namespace

TEST(SaveWriter, NumbersReadAsPrintfWroteThem)
{
    std::vector<int> values{0, 1, -1, 9, 10, -10, 99, 100, INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX - 1};
    // Both sides of every power of ten.
    for (long long p = 1; p <= 1000000000LL; p *= 10)
        for (long long v : {p - 1, p, p + 1}) {
            values.push_back(int(v));
            values.push_back(int(-v));
        }
    Random r;
    r.seed(3);
    for (int i = 0; i < 2000; ++i) values.push_back(int(r.word() >> (r.randInt(32))));
    values.push_back(int(std::uint32_t(UINT_MAX)));

    SaveWriter w("x");
    std::string expected;
    for (int v : values) {
        w.writeInt(v);
        expected += printfUnsigned(std::uint32_t(v));
        w.writeSigned(v);
        expected += printfSigned(v);
        w.writeByte(std::uint8_t(v));
        expected += printfUnsigned(std::uint8_t(v));
    }
    EXPECT_EQ(w.text(), expected);
}

// The writer keeps its text in a buffer with spare room: the text must come
// out whole across every growth, a text() between writes, a reserve, and a
// count put in front of what was already written.
TEST(SaveWriter, TextStaysWholeAcrossGrowthAndInserts)
{
    SaveWriter w("x");
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        w.writeInt(i * 7919);
        expected += std::to_string(i * 7919) + "\n";
        if (i % 500 == 0) {
            EXPECT_EQ(w.text(), expected);
            EXPECT_EQ(w.size(), expected.size());
        }
        if (i == 1200) w.reserve(100000);
        if (i % 700 == 0) {
            w.writeString(std::string(std::size_t(i % 5000), 'a'));
            expected += std::string(std::size_t(i % 5000), 'a') + "\n";
        }
    }
    w.insertInt(0, 3000);
    expected.insert(0, "3000\n");
    w.insertInt(17, -1);
    expected.insert(17, "4294967295\n");
    w.insertInt(w.size(), 5);
    expected += "5\n";
    EXPECT_EQ(w.text(), expected);
    w.writeBool(true);
    EXPECT_EQ(w.text(), expected + "1\n");
}
