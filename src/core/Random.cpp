#include "core/Random.h"

#include <atomic>
#include <cstdio>
#include <cstring>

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

} // namespace

void MersenneTwister::reload()
{
    // Each word reads the next one before that is rewritten, and one written
    // kM (then kN - kM) places before: four at a time read no word that the
    // same four rewrite.
    unsigned k = 0;
    for (; k + 4 <= kN - kM; k += 4)
        store4(state + k, twist(load4(state + k + kM), load4(state + k), load4(state + k + 1)));
    for (; k < kN - kM; ++k) state[k] = twist(state[k + kM], state[k], state[k + 1]);
    static_assert((kN - 1 - (kN - kM)) % 4 == 0, "the second run is whole fours");
    for (; k < kN - 1; k += 4)
        store4(state + k, twist(load4(state + k + kM - kN), load4(state + k), load4(state + k + 1)));
    state[kN - 1] = twist(state[kM - 1], state[kN - 1], state[0]);
    next = 0;
    left = kN;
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

void Random::seedFromTime() { seed(unsigned(std::uint32_t(std::time(nullptr)))); }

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

Random* globalRandom()
{
    static Random instance;
    return &instance;
}

unsigned Random::globalRandInt(unsigned n) { return globalRandom()->randInt(n); }
unsigned Random::globalWord() { return globalRandom()->word(); }
bool Random::globalCoinFlip() { return globalRandom()->coinFlip(); }
void Random::reseedGlobal() { globalRandom()->seedFromTime(); }
