/*
 * Computes an MD5 digest from input that may arrive in pieces of varying length. Bytes pass
 * through update, which hands every full 64-byte block to transform and keeps the remainder in the
 * buffer for the next call; transform folds the block into the four state words. The constructor
 * calls init, so an object is ready at once: feed it, call finalize, then read the digest. Another
 * message needs init first, because finalize leaves the padding in the state and the count.
 */
#include "score/Md5.h"

#include <cstring>

Md5::Md5() { init(); }

void Md5::init()
{
    // block_ needs no reset, as transform overwrites all sixteen words before reading them.
    count_[0] = count_[1] = 0;
    state_[0] = 0x67452301u;
    state_[1] = 0xefcdab89u;
    state_[2] = 0x98badcfeu;
    state_[3] = 0x10325476u;
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(digest_, 0, sizeof digest_);
}

void Md5::update(const unsigned char* bytes, int length)
{
    // Must come before the cast: a negative length would turn into a huge unsigned one.
    if (length <= 0) return;
    const std::uint32_t n = std::uint32_t(length);
    // The count is in bits, so after 70 bytes it holds 560, and 560 >> 3 = 70, & 63 gives 6: the
    // next byte goes to buffer_[6].
    std::uint32_t index = (count_[0] >> 3) & 63u;
    const std::uint32_t low = count_[0] + (n << 3);
    // An unsigned sum smaller than what it started from has wrapped, which is the carry into the
    // high word. The bits that n << 3 pushes out of the low word are added below as n >> 29.
    if (low < count_[0]) ++count_[1];
    count_[0] = low;
    count_[1] += n >> 29;

    std::uint32_t done = 0;
    if (index != 0) {
        // A partly filled buffer is topped up first. If the input cannot fill it, the bytes just
        // wait there, already counted.
        const std::uint32_t room = 64u - index;
        const std::uint32_t take = n < room ? n : room;
        std::memcpy(buffer_ + index, bytes, take);
        if (take < room) return;
        transform(buffer_);
        done = take;
    }
    // Full blocks are read straight from the caller's memory; the tail then goes to the start of
    // the buffer, where the next call's index expects it.
    for (; done + 64u <= n; done += 64u) transform(bytes + done);
    if (done < n) std::memcpy(buffer_, bytes + done, n - done);
}

void Md5::update(const std::string& text)
{
    update(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

void Md5::finalize()
{
    unsigned char bits[8];
    // Saved before padding, since the update calls below raise count_ too. Low byte first, as MD5
    // stores its length.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<unsigned char>(count_[i / 4] >> (8 * (i % 4)));
    unsigned char pad[64] = {0x80};
    const std::uint32_t used = (count_[0] >> 3) & 63u;
    // Between 1 and 64 bytes, ending at 56 modulo 64 so that the count fills the block. With 3
    // bytes used it is 52 + 1 = 53; with 56 used the subtraction wraps to 63, giving 64.
    const std::uint32_t padLength = ((55u - used) & 63u) + 1u;
    update(pad, int(padLength));
    // Completes the block, so the last transform runs inside this call and state_ is final
    // afterwards.
    update(bits, 8);
    for (int i = 0; i < 16; ++i) digest_[i] = static_cast<unsigned char>(state_[i / 4] >> (8 * (i % 4)));
}

std::string Md5::hexDigest() const
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest_) {
        // High half first, and a byte below 16 keeps its leading zero.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

void Md5::transform(const unsigned char* block)
{
    // Built by shifts, so neither the host's byte order nor the block's alignment matters.
    for (int i = 0; i < 16; ++i)
        block_[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
                    std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    // Each step overwrites its first argument and the next one reads the result, so the order is
    // fixed. This round takes the words in sequence.
    step(F, a, b, c, d, 0, 7, 0xd76aa478u);
    step(F, d, a, b, c, 1, 12, 0xe8c7b756u);
    step(F, c, d, a, b, 2, 17, 0x242070dbu);
    step(F, b, c, d, a, 3, 22, 0xc1bdceeeu);
    step(F, a, b, c, d, 4, 7, 0xf57c0fafu);
    step(F, d, a, b, c, 5, 12, 0x4787c62au);
    step(F, c, d, a, b, 6, 17, 0xa8304613u);
    step(F, b, c, d, a, 7, 22, 0xfd469501u);
    step(F, a, b, c, d, 8, 7, 0x698098d8u);
    step(F, d, a, b, c, 9, 12, 0x8b44f7afu);
    step(F, c, d, a, b, 10, 17, 0xffff5bb1u);
    step(F, b, c, d, a, 11, 22, 0x895cd7beu);
    step(F, a, b, c, d, 12, 7, 0x6b901122u);
    step(F, d, a, b, c, 13, 12, 0xfd987193u);
    step(F, c, d, a, b, 14, 17, 0xa679438eu);
    step(F, b, c, d, a, 15, 22, 0x49b40821u);

    // Word indices now advance by 5 modulo 16: 1, 6, 11, 0.
    step(G, a, b, c, d, 1, 5, 0xf61e2562u);
    step(G, d, a, b, c, 6, 9, 0xc040b340u);
    step(G, c, d, a, b, 11, 14, 0x265e5a51u);
    step(G, b, c, d, a, 0, 20, 0xe9b6c7aau);
    step(G, a, b, c, d, 5, 5, 0xd62f105du);
    step(G, d, a, b, c, 10, 9, 0x02441453u);
    step(G, c, d, a, b, 15, 14, 0xd8a1e681u);
    step(G, b, c, d, a, 4, 20, 0xe7d3fbc8u);
    step(G, a, b, c, d, 9, 5, 0x21e1cde6u);
    step(G, d, a, b, c, 14, 9, 0xc33707d6u);
    step(G, c, d, a, b, 3, 14, 0xf4d50d87u);
    step(G, b, c, d, a, 8, 20, 0x455a14edu);
    step(G, a, b, c, d, 13, 5, 0xa9e3e905u);
    step(G, d, a, b, c, 2, 9, 0xfcefa3f8u);
    step(G, c, d, a, b, 7, 14, 0x676f02d9u);
    step(G, b, c, d, a, 12, 20, 0x8d2a4c8au);

    // Here they start at 5 and advance by 3.
    step(H, a, b, c, d, 5, 4, 0xfffa3942u);
    step(H, d, a, b, c, 8, 11, 0x8771f681u);
    step(H, c, d, a, b, 11, 16, 0x6d9d6122u);
    step(H, b, c, d, a, 14, 23, 0xfde5380cu);
    step(H, a, b, c, d, 1, 4, 0xa4beea44u);
    step(H, d, a, b, c, 4, 11, 0x4bdecfa9u);
    step(H, c, d, a, b, 7, 16, 0xf6bb4b60u);
    step(H, b, c, d, a, 10, 23, 0xbebfbc70u);
    step(H, a, b, c, d, 13, 4, 0x289b7ec6u);
    step(H, d, a, b, c, 0, 11, 0xeaa127fau);
    step(H, c, d, a, b, 3, 16, 0xd4ef3085u);
    step(H, b, c, d, a, 6, 23, 0x04881d05u);
    step(H, a, b, c, d, 9, 4, 0xd9d4d039u);
    step(H, d, a, b, c, 12, 11, 0xe6db99e5u);
    step(H, c, d, a, b, 15, 16, 0x1fa27cf8u);
    step(H, b, c, d, a, 2, 23, 0xc4ac5665u);

    // And here from 0 by 7: 0, 7, 14, 5.
    step(I, a, b, c, d, 0, 6, 0xf4292244u);
    step(I, d, a, b, c, 7, 10, 0x432aff97u);
    step(I, c, d, a, b, 14, 15, 0xab9423a7u);
    step(I, b, c, d, a, 5, 21, 0xfc93a039u);
    step(I, a, b, c, d, 12, 6, 0x655b59c3u);
    step(I, d, a, b, c, 3, 10, 0x8f0ccc92u);
    step(I, c, d, a, b, 10, 15, 0xffeff47du);
    step(I, b, c, d, a, 1, 21, 0x85845dd1u);
    step(I, a, b, c, d, 8, 6, 0x6fa87e4fu);
    step(I, d, a, b, c, 15, 10, 0xfe2ce6e0u);
    step(I, c, d, a, b, 6, 15, 0xa3014314u);
    step(I, b, c, d, a, 13, 21, 0x4e0811a1u);
    step(I, a, b, c, d, 4, 6, 0xf7537e82u);
    step(I, d, a, b, c, 11, 10, 0xbd3af235u);
    step(I, c, d, a, b, 2, 15, 0x2ad7d2bbu);
    step(I, b, c, d, a, 9, 21, 0xeb86d391u);

    // Adding to the old state, modulo 2^32, chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
