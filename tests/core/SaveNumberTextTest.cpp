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
