// The digest against RFC 1321's test suite, and fed in pieces.
#include "score/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts are hashed whole or in pieces and the hex digests compared with known ones. Each call uses
// a new Md5 and keeps the order update, finalize, hexDigest; a piece of 0 means one single update.
std::string md5Of(const std::string& text, std::size_t piece = 0)
{
    Md5 md5;
    if (piece == 0) {
        md5.update(text);
    } else {
        // substr stops at the end of the text, so the last piece may be shorter: 55 bytes in
        // threes are 18 full pieces and one byte.
        for (std::size_t i = 0; i < text.size(); i += piece) md5.update(text.substr(i, piece));
    }
    md5.finalize();
    return md5.hexDigest();
}

std::string pattern(std::size_t n)
{
    std::string s;
    // As 7 and 256 share no factor, the bytes repeat only after 256 steps. Index 219 gives 1536 %
    // 256 = 0, so the longest input also holds zero bytes.
    for (std::size_t i = 0; i < n; ++i) s += char((i * 7 + 3) % 256);
    return s;
}

TEST(Md5, Rfc1321TestSuite)
{
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(md5Of(c.input), c.digest);
    }
}

TEST(Md5, BlockEdgesAndPiecesGiveTheSameDigest)
{
    // Digests of the byte pattern (i * 7 + 3) mod 256 from a second
    // implementation.
    const struct {
        // MD5 adds one byte and an eight-byte length: 55 + 9 fills one 64-byte block exactly,
        // while 56 needs a second.
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"}, {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {63, "a62f6d59e837867693f042f5b8f5a236"}, {64, "7160b8fb5e9e4023d549c3971fbaeead"},
        {65, "70bd662e7aefbda85a0f7244167b7897"}, {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const auto& c : cases) {
        const std::string input = pattern(c.length);
        for (std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(64)}) {
            SCOPED_TRACE(std::to_string(c.length) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(md5Of(input, piece), c.digest);
        }
    }
}

TEST(Md5, EmptyAndNegativeUpdatesChangeNothing)
{
    Md5 md5;
    // The pointer leads to real bytes, so reading any of them would change the digest of the "abc"
    // added below.
    md5.update(reinterpret_cast<const unsigned char*>("abc"), 0);
    md5.update(reinterpret_cast<const unsigned char*>("abc"), -5);
    md5.update("abc");
    md5.update(nullptr, 0);
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    // The raw bytes match the first and last pairs of the hex text.
    EXPECT_EQ(md5.digest()[0], 0x90);
    EXPECT_EQ(md5.digest()[15], 0x72);
}

} // namespace
