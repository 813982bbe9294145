#include "core/Random.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The reload and the coins' bits eight words at once where the processor
// has AVX2 (asked at the first reload); the same words either way.
#define MT_WIDE 1
#define MT_WIDE_CODE __attribute__((target("avx2")))
#endif

namespace {
constexpr unsigned kN = MersenneTwister::stateSize;
constexpr unsigned kM = 397;

// One word of the reload, or four at once (a vector of words).
template <class Word> inline Word twist(Word m, Word s0, Word s1)
{
    const Word odd = -(s1 & 1u);
    return m ^ (((s0 & 0x80000000u) | (s1 & 0x7fffffffu)) >> 1) ^ (odd & 0x9908b0dfu);
}

// Bumped by every time-based seed so that two in the same tick differ.
std::atomic<unsigned> hashCounter{0};
}

MersenneTwister::MersenneTwister() { seed(); }

void MersenneTwister::seed() { seedFromDevice("/dev/urandom"); }

void MersenneTwister::seedFromDevice(const char* path)
{
    if (std::FILE* f = std::fopen(path, "rb")) {
        unsigned key[kN];
        unsigned got = 0;
        while (got < kN && std::fread(&key[got], sizeof key[got], 1, f) == 1) ++got;
        std::fclose(f);
        if (got == kN) {
            seed(key, kN);
            return;
        }
    }
    seed(hash(std::time(nullptr), std::clock()));
}

void MersenneTwister::seed(unsigned s)
{
    initialize(s);
    reload();
}

void MersenneTwister::seed(const unsigned* key, unsigned n)
{
    // An empty key stands for a single zero word, rather than reading past it.
    static const unsigned zeroKey = 0;
    if (key == nullptr || n == 0) {
        key = &zeroKey;
        n = 1;
    }
    initialize(19650218u);
    unsigned i = 1, j = 0;
    for (unsigned k = kN > n ? kN : n; k; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) + key[j] + j;
        ++i;
        ++j;
        if (i >= kN) {
            state[0] = state[kN - 1];
            i = 1;
        }
        if (j >= n) j = 0;
    }
    for (unsigned k = kN - 1; k; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) - i;
        ++i;
        if (i >= kN) {
            state[0] = state[kN - 1];
            i = 1;
        }
    }
    state[0] = 0x80000000u;
    reload();
}

void MersenneTwister::initialize(unsigned s)
{
    state[0] = s;
    for (unsigned i = 1; i < kN; ++i) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    lowBitsReady = false;
}

namespace {

// Four words of the state at once; the reload and the tempering below are
// the world generator's busiest code. Unaligned loads and stores by memcpy.
typedef std::uint32_t Words4 __attribute__((vector_size(16)));

inline Words4 load4(const std::uint32_t* p)
{
    Words4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store4(std::uint32_t* p, Words4 v) { std::memcpy(p, &v, sizeof v); }

// The lowest bit of temper(y) is the parity of six bits of y: those of the
// first step's y ^ y >> 11 at 0, 3, 11 and 18 (the later steps shift their
// masks above bit 0, save the last, which brings down bit 18 of a value that
// took bit 3 and bit 11 into it). Here in bit 0 of each word.
template <class Word> inline Word lowBitOfTemper(Word y)
{
    const Word u = y ^ (y >> 11);
    return (u ^ (u >> 3)) ^ ((u ^ (u >> 7)) >> 11);
}

#ifdef __SSE2__
// The lowest bits of four words, from their signs.
inline unsigned lowBitsOfFour(const std::uint32_t* words)
{
    const Words4 b = lowBitOfTemper(load4(words)) << 31;
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(__m128i(b))));
}
#else
inline unsigned lowBitsOfFour(const std::uint32_t* words)
{
    unsigned bits = 0;
    for (unsigned i = 0; i < 4; ++i) bits |= (lowBitOfTemper(words[i]) & 1u) << i;
    return bits;
}
#endif

// Bit k of the bit string out (zeroed before) takes the lowest bit of
// temper(state[k]), sixteen at a time.
void lowBitsOfState(const std::uint32_t* state, std::uint64_t* out)
{
    for (unsigned k = 0; k < kN; k += 16) {
        const unsigned bits = lowBitsOfFour(state + k) | lowBitsOfFour(state + k + 4) << 4 |
                              lowBitsOfFour(state + k + 8) << 8 | lowBitsOfFour(state + k + 12) << 12;
        out[k / 64] |= std::uint64_t(bits) << (k % 64);
    }
}

static_assert(kN % 16 == 0, "the state is whole groups of sixteen words");

#ifdef MT_WIDE
typedef std::uint32_t Words8 __attribute__((vector_size(32)));

MT_WIDE_CODE inline Words8 load8(const std::uint32_t* p)
{
    Words8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

MT_WIDE_CODE inline void store8(std::uint32_t* p, Words8 v) { std::memcpy(p, &v, sizeof v); }

MT_WIDE_CODE inline Words8 twist8(Words8 m, Words8 s0, Words8 s1)
{
    const Words8 odd = -(s1 & 1u);
    return m ^ (((s0 & 0x80000000u) | (s1 & 0x7fffffffu)) >> 1) ^ (odd & 0x9908b0dfu);
}

// The reload below, eight words at a time: eight read no word that the same
// eight rewrite, as eight is less than kN - kM.
MT_WIDE_CODE void reloadWide(std::uint32_t* state)
{
    static_assert(8 < kN - kM, "eight words read no word they rewrite");
    unsigned k = 0;
    for (; k + 8 <= kN - kM; k += 8) store8(state + k, twist8(load8(state + k + kM), load8(state + k), load8(state + k + 1)));
    for (; k < kN - kM; ++k) state[k] = twist(state[k + kM], state[k], state[k + 1]);
    for (; k + 8 <= kN - 1; k += 8)
        store8(state + k, twist8(load8(state + k + kM - kN), load8(state + k), load8(state + k + 1)));
    for (; k < kN - 1; ++k) state[k] = twist(state[k + kM - kN], state[k], state[k + 1]);
    state[kN - 1] = twist(state[kM - 1], state[kN - 1], state[0]);
}

MT_WIDE_CODE inline Words8 lowBitOfTemper8(Words8 y)
{
    const Words8 u = y ^ (y >> 11);
    return (u ^ (u >> 3)) ^ ((u ^ (u >> 7)) >> 11);
}

// lowBitsOfState, eight words at a time.
MT_WIDE_CODE void lowBitsOfStateWide(const std::uint32_t* state, std::uint64_t* out)
{
    for (unsigned k = 0; k < kN; k += 16) {
        const Words8 a = lowBitOfTemper8(load8(state + k)) << 31, b = lowBitOfTemper8(load8(state + k + 8)) << 31;
        const unsigned bits = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(__m256i(a)))) |
                              unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(__m256i(b)))) << 8;
        out[k / 64] |= std::uint64_t(bits) << (k % 64);
    }
}

bool wide()
{
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2;
}
#endif

} // namespace

void MersenneTwister::reload()
{
    // Each word reads the next one before that is rewritten, and one written
    // kM (then kN - kM) places before: four words at once read no word that
    // the same four rewrite, as four is less than kN - kM.
    static_assert(4 < kN - kM, "four words read no word they rewrite");
    static_assert((kM - 1) % 4 == 0, "the words after the first kN - kM are whole groups of four, the last aside");
#ifdef MT_WIDE
    if (wide()) {
        reloadWide(state);
        next = 0;
        left = kN;
        lowBitsReady = false;
        return;
    }
#endif
    unsigned k = 0;
    for (; k + 4 <= kN - kM; k += 4) store4(state + k, twist(load4(state + k + kM), load4(state + k), load4(state + k + 1)));
    for (; k < kN - kM; ++k) state[k] = twist(state[k + kM], state[k], state[k + 1]);
    for (; k < kN - 1; k += 4) store4(state + k, twist(load4(state + k + kM - kN), load4(state + k), load4(state + k + 1)));
    state[kN - 1] = twist(state[kM - 1], state[kN - 1], state[0]);
    next = 0;
    left = kN;
    lowBitsReady = false;
}

void MersenneTwister::computeLowBits()
{
    for (std::uint64_t& bits : lowBits) bits = 0;
#ifdef MT_WIDE
    if (wide()) {
        lowBitsOfStateWide(state, lowBits);
        lowBitsReady = true;
        return;
    }
#endif
    lowBitsOfState(state, lowBits);
    lowBitsReady = true;
}

void MersenneTwister::randWords(std::uint32_t* out, unsigned n)
{
    while (n > 0) {
        if (left == 0) reload();
        const unsigned run = n < left ? n : left;
        const std::uint32_t* from = state + next;
        unsigned i = 0;
        for (; i + 4 <= run; i += 4) store4(out + i, temper(load4(from + i)));
        for (; i < run; ++i) out[i] = temper(from[i]);
        next += run;
        left -= run;
        out += run;
        n -= run;
    }
}

namespace {

// n bits (1 to 64) of v into the bit string out from bit pos; the string's
// elements from pos on are 0 until written.
inline void putBits(std::uint64_t* out, unsigned pos, std::uint64_t v, unsigned n)
{
    const unsigned shift = pos & 63u;
    out[pos >> 6] |= v << shift;
    if (shift + n > 64) out[(pos >> 6) + 1] |= v >> (64 - shift);
}

} // namespace

void MersenneTwister::randLowBits(std::uint64_t* out, unsigned n)
{
    std::memset(out, 0, (std::size_t(n) + 63) / 64 * sizeof *out);
    unsigned pos = 0;
    while (pos < n) {
        if (left == 0) reload();
        if (!lowBitsReady) computeLowBits();
        const unsigned run = n - pos < left ? n - pos : left;
        for (unsigned k = 0; k < run; k += 64) {
            const unsigned from = next + k, count = run - k < 64 ? run - k : 64;
            const unsigned shift = from & 63u;
            std::uint64_t v = lowBits[from >> 6] >> shift;
            if (shift != 0) v |= lowBits[(from >> 6) + 1] << (64 - shift);
            if (count < 64) v &= (std::uint64_t(1) << count) - 1;
            putBits(out, pos + k, v, count);
        }
        next += run;
        left -= run;
        pos += run;
    }
}

void MersenneTwister::discard(unsigned n)
{
    while (n > 0) {
        if (left == 0) reload();
        const unsigned run = n < left ? n : left;
        next += run;
        left -= run;
        n -= run;
    }
}

double MersenneTwister::randUnit() { return double(randWord()) * (1.0 / 4294967295.0); }

unsigned MersenneTwister::hash(std::time_t t, std::clock_t c)
{
    // Bytes lowest first, as they lie in memory on this little-endian target.
    auto mix = [](std::uint32_t v) {
        unsigned h = 0;
        for (int b = 0; b < 4; ++b) h = h * 257u + ((v >> (8 * b)) & 0xffu);
        return h;
    };
    unsigned h1 = mix(std::uint32_t(t));
    unsigned h2 = mix(std::uint32_t(c));
    return (h1 + hashCounter.fetch_add(1)) ^ h2;
}

bool operator==(const MersenneTwister& a, const MersenneTwister& b)
{
    if (a.left != b.left || a.next != b.next) return false;
    for (unsigned i = 0; i < kN; ++i)
        if (a.state[i] != b.state[i]) return false;
    return true;
}

namespace {
unsigned timeSeed() { return unsigned(std::uint32_t(std::time(nullptr))); }
}

void Random::seedFromTime() { seed(timeSeed()); }

void Random::shiftRandomParts(std::vector<int>& v)
{
    std::size_t half = v.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        // Unsigned arithmetic throughout: a negative element makes a huge
        // bound, and the exchange wraps instead of overflowing.
        unsigned d = randInt(unsigned(v[i] / 2)) + 1u;
        v[i] = int(unsigned(v[i]) - d);
        v[i + half] = int(unsigned(v[i + half]) + d);
    }
}

namespace {
// Made on first use and never freed; draws are on the main thread only.
Random* globalInstance = nullptr;
}

Random* globalRandom()
{
    if (!globalInstance) globalInstance = new Random;
    return globalInstance;
}

void Random::seedGlobal(unsigned s)
{
    if (globalInstance) globalInstance->seed(s);
    else globalInstance = new Random(s);
}

unsigned Random::globalRandInt(unsigned n) { return globalRandom()->randInt(n); }
unsigned Random::globalWord() { return globalRandom()->word(); }
bool Random::globalCoinFlip() { return globalRandom()->coinFlip(); }
void Random::reseedGlobal() { seedGlobal(timeSeed()); }
