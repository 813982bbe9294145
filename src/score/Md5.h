#pragma once
// The MD5 message digest (RFC 1321). The score report sends a short piece of
// it as the check value, and the score service computes the same digest.
#include <cstdint>
#include <string>

class Md5 {
public:
    Md5();
    void init();
    // Feeds bytes; nothing for a length of 0 or less.
    void update(const unsigned char* bytes, int length);
    void update(const std::string& text);
    // Pads, feeds the bit count and writes the digest; call once.
    void finalize();
    // The 16 digest bytes, valid after finalize.
    const unsigned char* digest() const { return digest_; }
    // The digest as 32 lowercase hexadecimal digits.
    std::string hexDigest() const;

private:
    using Function = std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t);
    static std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
    static std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
    static std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
    static std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }
    static std::uint32_t rotateLeft(std::uint32_t value, int bits)
    {
        return (value << bits) | (value >> (32 - bits));
    }
    void step(Function f, std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int k, int s,
              std::uint32_t t) const
    {
        a = b + rotateLeft(a + f(b, c, d) + block_[k] + t, s);
    }
    void transform(const unsigned char* block);

    std::uint32_t count_[2] = {0, 0}; // bits fed so far, low word first
    std::uint32_t state_[4] = {0, 0, 0, 0};
    unsigned char buffer_[64] = {};
    unsigned char digest_[16] = {};
    std::uint32_t block_[16] = {};
};
