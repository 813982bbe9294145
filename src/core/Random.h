#pragma once
// Random numbers. A loaded game rebuilds its world by replaying the draws of
// its seed, so every draw here consumes exactly the words documented on it:
// changing that changes every saved world.
#include <cstdint>
#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

// Standard MT19937 (reference constants and initialisations).
class MersenneTwister {
public:
    static constexpr unsigned stateSize = 624;

    // Seeds from the system (see seed()).
    MersenneTwister();
    // Seeded with s, as seed(s): no read of the system's device for a state
    // that the seed replaces at once.
    explicit MersenneTwister(unsigned s) { seed(s); }

    // Seeds from "/dev/urandom", or from the time and processor clock when
    // the device is missing or gives fewer than 624 words.
    void seed();
    void seed(unsigned s);
    void seed(const unsigned* key, unsigned n);
    // seed() with another device path; used by tests to exercise the fallback.
    void seedFromDevice(const char* path);

    void initialize(unsigned s);
    void reload();

    // Inline: the world generator draws millions of words per world.
    unsigned randWord()
    {
        if (left == 0) reload();
        --left;
        return temper(state[next++]);
    }
    // The output of a state word; also of four at once (a vector of words).
    template <class Word> static Word temper(Word y)
    {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }
    // The next n words, exactly as n calls of randWord give them; whole
    // runs of the state at once, for the world generator's millions.
    void randWords(std::uint32_t* out, unsigned n);
    // The lowest bits of the next n words, as n coin flips give them: bit i
    // of out[i / 64] is the lowest bit of word i, and the bits of the last
    // element past n are 0. The words themselves are never tempered whole.
    void randLowBits(std::uint64_t* out, unsigned n);
    // Passes over the next n words, leaving the state as n calls of
    // randWord would; nothing of them is tempered.
    void discard(unsigned n);
    // [0, max]: masks each word to the bits of max and rejects words above
    // it; every rejected word is consumed. Inline: a group's turn may draw
    // a hundred times.
    unsigned randIntInclusive(unsigned max)
    {
        unsigned m = max;
        m |= m >> 1;
        m |= m >> 2;
        m |= m >> 4;
        m |= m >> 8;
        m |= m >> 16;
        unsigned w;
        do {
            w = randWord() & m;
        } while (w > max);
        return w;
    }
    // [0, 1], both ends included.
    double randUnit();

    // Time-based seed; a process-wide counter makes two calls with the same
    // time and clock differ.
    static unsigned hash(std::time_t t, std::clock_t c);

    // Number of words still unread before the next regeneration.
    unsigned wordsLeft() const { return left; }

    friend bool operator==(const MersenneTwister& a, const MersenneTwister& b);

private:
    void computeLowBits();

    std::uint32_t state[stateSize] = {};
    unsigned next = 0;
    unsigned left = 0;
    // The lowest bit of each word of the state as tempered, made when first
    // asked for after a reload; one element more than the state's bits
    // need, kept 0, so that any 64 of them are read from two elements.
    std::uint64_t lowBits[stateSize / 64 + 2] = {};
    bool lowBitsReady = false;
};

class Random;

// Source of indices for shuffles; a null generator always answers 0.
class RandomFunctor {
public:
    explicit RandomFunctor(Random* gen) : gen(gen) {}
    unsigned operator()(unsigned n) const;

private:
    Random* gen;
};

class Random {
public:
    // Seeded from the system.
    Random() = default;
    // Seeded with s: the same draws as a fresh generator given seed(s), without
    // the read of the system's device that the seed would throw away.
    explicit Random(unsigned s) : mt(s) {}

    void seed(unsigned s) { mt.seed(s); }
    void seedFromTime();

    unsigned word() { return mt.randWord(); }
    // The next n words, as n calls of word().
    void words(std::uint32_t* out, unsigned n) { mt.randWords(out, n); }
    // The next n coin flips as bits, bit i of out[i / 64] (the rest of the
    // last element 0): the same words as n calls of coinFlip().
    void coins(std::uint64_t* out, unsigned n) { mt.randLowBits(out, n); }
    // Draws n words and throws them away, as n calls of word() would.
    void skip(unsigned n) { mt.discard(n); }
    // [0, n-1]; n of 0 or 1 gives 0 without consuming a word.
    unsigned randInt(unsigned n) { return n > 1 ? mt.randIntInclusive(n - 1) : 0; }
    // randInt(2) == 1: the mask of 1 takes the word's lowest bit and never
    // rejects, so one word, read without the general path.
    bool coinFlip() { return (mt.randWord() & 1u) != 0; }
    // 0 is never, above 99 always, neither consuming a word.
    bool chancePercent(unsigned p)
    {
        if (p == 0) return false;
        if (p > 99) return true;
        return randInt(100) < p;
    }
    // 0 is never, above 999 always, neither consuming a word.
    bool chancePerMille(unsigned p)
    {
        if (p == 0) return false;
        if (p > 999) return true;
        return randInt(1000) < p;
    }
    // a + randInt(b - a), the difference taken unsigned.
    unsigned range(unsigned a, unsigned b) { return a + randInt(b - a); }
    int sign() { return coinFlip() ? -1 : 1; }
    float unit() { return float(mt.randUnit()); }

    // Each element of the first half gives 1 + randInt(v[i] / 2) to its
    // partner in the second half; an odd last element is left alone.
    void shiftRandomParts(std::vector<int>& v);

    RandomFunctor shuffleFunctor() { return RandomFunctor(this); }
    // The classic in-place shuffle: for i = 1..n-1, swap i with randInt(i+1).
    template <class C> void shuffle(C& c);

    const MersenneTwister& generator() const { return mt; }
    friend bool operator==(const Random& a, const Random& b) { return a.mt == b.mt; }

    // Draws on the process-wide generator.
    static unsigned globalRandInt(unsigned n);
    static unsigned globalWord();
    static bool globalCoinFlip();
    // Seeds the process-wide generator with s; made by this call when it is
    // its first use, it is made with s, without the read of the system's
    // device that the seed would throw away.
    static void seedGlobal(unsigned s);
    // seedGlobal with the calendar time.
    static void reseedGlobal();

private:
    MersenneTwister mt;
};

// The process-wide generator for draws that need not repeat for a world
// seed; created on first use, lives until the process ends.
Random* globalRandom();

inline unsigned RandomFunctor::operator()(unsigned n) const { return gen ? gen->randInt(n) : 0; }

// Shuffles [first, last) with indices from gen: for i = 1..n-1 in order,
// element i is swapped with element gen(i + 1). 0 or 1 elements draw nothing.
template <class It> void randomShuffle(It first, It last, RandomFunctor gen)
{
    auto n = std::distance(first, last);
    for (decltype(n) i = 1; i < n; ++i) {
        auto j = gen(unsigned(i + 1));
        using std::swap;
        swap(first[i], first[j]);
    }
}

template <class C> void Random::shuffle(C& c)
{
    randomShuffle(std::begin(c), std::end(c), shuffleFunctor());
}
