#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A generator seeded with s and then advanced by n raw words: a draw that
// consumed exactly n words must leave its generator equal to this.
Random stepped(unsigned s, unsigned n)
{
    Random r;
    r.seed(s);
    for (unsigned i = 0; i < n; ++i) r.word();
    return r;
}

Random seeded(unsigned s)
{
    Random r;
    r.seed(s);
    return r;
}

// Words one generator consumed relative to a fresh one of the same seed.
// Bounded: the draws under test take a handful of words.
int wordsTaken(const Random& after, unsigned s)
{
    for (unsigned n = 0; n < 64; ++n)
        if (stepped(s, n) == after) return int(n);
    return -1;
}

} // namespace

TEST(MersenneTwister, ReferenceValuesForSeed5489)
{
    Random r = seeded(5489);
    EXPECT_EQ(r.word(), 3499211612u);
    for (int i = 2; i < 10000; ++i) r.word();
    EXPECT_EQ(r.word(), 4123659995u);
}

TEST(MersenneTwister, MatchesStandardLibraryAcrossReloads)
{
    for (unsigned s : {0u, 1u, 5489u, 0xdeadbeefu, 0xffffffffu}) {
        Random r = seeded(s);
        std::mt19937 ref(s);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.word(), ref()) << "seed " << s << " word " << i;
    }
}

// Words in runs (the world generator's way) are the words one at a time:
// runs shorter and longer than the state, across its reloads, from any
// position, leave the generator where as many single words leave it.
TEST(MersenneTwister, RunsOfWordsAreTheSingleWords)
{
    std::mt19937 ref(77);
    Random r = seeded(77);
    unsigned taken = 0;
    for (unsigned n : {0u, 1u, 3u, 4u, 5u, 620u, 7u, 624u, 1300u, 2u, 1249u}) {
        std::vector<std::uint32_t> run(n + 1, 0xabcdefu);
        r.words(run.data(), n);
        for (unsigned i = 0; i < n; ++i) ASSERT_EQ(run[i], ref()) << "run of " << n << ", word " << i;
        EXPECT_EQ(run[n], 0xabcdefu) << "a run of " << n << " wrote past its end";
        taken += n;
        EXPECT_TRUE(r == stepped(77, taken)) << "after a run of " << n;
    }
}

// Coins in runs are the words' lowest bits, packed: runs within a state and
// across reloads, starting at any bit of it, interleaved with single words,
// with the element past the run untouched and the bits past n cleared.
TEST(MersenneTwister, RunsOfCoinsAreTheWordsLowestBits)
{
    std::mt19937 ref(91);
    Random r = seeded(91);
    unsigned taken = 0;
    for (unsigned n : {0u, 1u, 63u, 64u, 65u, 5u, 620u, 3u, 624u, 1300u, 129u, 2000u}) {
        std::vector<std::uint64_t> bits((n + 63) / 64 + 1, ~std::uint64_t(0));
        r.coins(bits.data(), n);
        for (unsigned i = 0; i < n; ++i)
            ASSERT_EQ((bits[i / 64] >> (i % 64)) & 1u, ref() & 1u) << "run of " << n << ", coin " << i;
        if (n % 64 != 0) {
            EXPECT_EQ(bits[n / 64] >> (n % 64), 0u) << "run of " << n;
        }
        EXPECT_EQ(bits.back(), ~std::uint64_t(0)) << "a run of " << n << " wrote past its end";
        taken += n;
        ASSERT_EQ(r.word(), ref()) << "after a run of " << n;
        ++taken;
        EXPECT_TRUE(r == stepped(91, taken)) << "after a run of " << n;
    }
}

TEST(MersenneTwister, SkippedWordsAreTheWordsDrawn)
{
    std::mt19937 ref(17);
    Random r = seeded(17);
    unsigned taken = 0;
    for (unsigned n : {0u, 1u, 623u, 624u, 625u, 3u, 2000u}) {
        r.skip(n);
        ref.discard(n);
        taken += n;
        ASSERT_EQ(r.word(), ref()) << "after skipping " << n;
        ++taken;
        EXPECT_TRUE(r == stepped(17, taken)) << "after skipping " << n;
    }
}

TEST(MersenneTwister, ArraySeedMatchesReferenceInitialisation)
{
    // The reference generator's published output for init_by_array
    // {0x123, 0x234, 0x345, 0x456}.
    const unsigned key[4] = {0x123, 0x234, 0x345, 0x456};
    MersenneTwister mt;
    mt.seed(key, 4);
    const unsigned expected[5] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (unsigned e : expected) EXPECT_EQ(mt.randWord(), e);
}

TEST(Random, ConstructedWithASeedIsSeededAfterConstruction)
{
    // A world rebuilt from its seed depends on the two giving the same
    // draws, across a reload of the state too.
    for (unsigned s : {0u, 1u, 5489u, 0xffffffffu}) {
        Random made(s);
        Random later = seeded(s);
        ASSERT_TRUE(made == later) << "seed " << s;
        std::mt19937 ref(s);
        for (int i = 0; i < 1300; ++i) ASSERT_EQ(made.word(), ref()) << "seed " << s << " word " << i;
        MersenneTwister mt(s);
        EXPECT_TRUE(mt == later.generator());
    }
}

TEST(MersenneTwister, SeedingResetsThePosition)
{
    MersenneTwister a;
    a.seed(7);
    EXPECT_EQ(a.wordsLeft(), 624u);
    a.randWord();
    EXPECT_EQ(a.wordsLeft(), 623u);
    MersenneTwister b;
    b.seed(7);
    b.randWord();
    EXPECT_TRUE(a == b);
}

TEST(MersenneTwister, UnitSpansBothEnds)
{
    Random r = seeded(99);
    Random ref = r;
    for (int i = 0; i < 100; ++i) {
        float u = r.unit();
        EXPECT_FLOAT_EQ(u, float(double(ref.word()) / 4294967295.0));
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

TEST(Random, DegenerateBoundsTakeNoWord)
{
    Random r = seeded(42);
    EXPECT_EQ(r.randInt(0), 0u);
    EXPECT_EQ(r.randInt(1), 0u);
    EXPECT_FALSE(r.chancePercent(0));
    EXPECT_TRUE(r.chancePercent(100));
    EXPECT_TRUE(r.chancePercent(5000));
    EXPECT_FALSE(r.chancePerMille(0));
    EXPECT_TRUE(r.chancePerMille(1000));
    EXPECT_EQ(r.range(10, 10), 10u);
    EXPECT_EQ(r.range(10, 11), 10u);
    EXPECT_TRUE(r == seeded(42));
}

TEST(Random, MaskAndRejectConsumesEveryRejectedWord)
{
    // randInt(5) masks with 7: replay the reference words by hand.
    for (unsigned s = 1; s <= 20; ++s) {
        Random r = seeded(s);
        Random ref = seeded(s);
        unsigned taken = 0, w;
        do {
            w = ref.word() & 7u;
            ++taken;
        } while (w > 4);
        EXPECT_EQ(r.randInt(5), w);
        EXPECT_TRUE(r == ref) << "seed " << s << " took " << taken;
    }
}

TEST(Random, PowerOfTwoBoundNeverRejects)
{
    Random r = seeded(3);
    Random ref = seeded(3);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.randInt(0x80000000u), ref.word() & 0x7fffffffu);
    EXPECT_TRUE(r == ref);
}

TEST(Random, RejectionHappensWithBoundJustAboveAPowerOfTwo)
{
    // randInt(5) rejects 3 in 8 words on average; over many seeds some draw
    // must have taken more than one word, and none may take none.
    int multi = 0;
    for (unsigned s = 0; s < 200; ++s) {
        Random r = seeded(s);
        r.randInt(5);
        int n = wordsTaken(r, s);
        ASSERT_GE(n, 1);
        if (n > 1) ++multi;
    }
    EXPECT_GT(multi, 0);
}

TEST(Random, DrawsDeriveFromRandInt)
{
    for (unsigned s = 0; s < 50; ++s) {
        Random r = seeded(s), ref = seeded(s);
        EXPECT_EQ(r.coinFlip(), ref.randInt(2) == 1);
        EXPECT_EQ(r.chancePercent(37), ref.randInt(100) < 37);
        EXPECT_EQ(r.chancePerMille(370), ref.randInt(1000) < 370);
        EXPECT_EQ(r.sign(), ref.randInt(2) == 1 ? -1 : 1);
        unsigned v = r.range(10, 13);
        EXPECT_EQ(v, 10 + ref.randInt(3));
        EXPECT_GE(v, 10u);
        EXPECT_LE(v, 12u);
        EXPECT_TRUE(r == ref);
    }
}

TEST(Random, RangesStayInBounds)
{
    Random r = seeded(11);
    std::array<int, 7> hits{};
    for (int i = 0; i < 7000; ++i) {
        unsigned v = r.randInt(7);
        ASSERT_LT(v, 7u);
        ++hits[v];
    }
    for (int h : hits) EXPECT_GT(h, 0);
}

TEST(Random, ShuffleDrawsOncePerElementAfterTheFirst)
{
    Random r = seeded(17);
    std::vector<int> one{5};
    r.shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_TRUE(r == seeded(17));

    std::vector<int> three{0, 1, 2};
    r.shuffle(three);
    Random ref = seeded(17);
    std::vector<int> expect{0, 1, 2};
    std::swap(expect[1], expect[ref.randInt(2)]);
    std::swap(expect[2], expect[ref.randInt(3)]);
    EXPECT_EQ(three, expect);
    EXPECT_TRUE(r == ref);
}

TEST(Random, ShuffleKeepsEveryElement)
{
    Random r = seeded(23);
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    randomShuffle(v.begin(), v.end(), r.shuffleFunctor());
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_NE(v, sorted);
}

TEST(Random, NullFunctorAnswersZero)
{
    RandomFunctor f(nullptr);
    EXPECT_EQ(f(10), 0u);
    std::vector<int> v{1, 2, 3};
    randomShuffle(v.begin(), v.end(), f);
    EXPECT_EQ(v, (std::vector<int>{3, 1, 2}));
}

TEST(Random, ShiftRandomPartsMovesFromFirstHalfToSecond)
{
    for (unsigned s = 0; s < 100; ++s) {
        Random r = seeded(s), ref = seeded(s);
        std::vector<int> v{9, 4, 0, 0};
        r.shiftRandomParts(v);
        EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0), 13);
        EXPECT_GE(v[2], 1);
        EXPECT_LE(v[2], 4);
        EXPECT_EQ(v[0], 9 - v[2]);
        EXPECT_GE(v[3], 1);
        EXPECT_LE(v[3], 2);
        EXPECT_EQ(v[1], 4 - v[3]);
        // Exactly the two draws randInt(4) and randInt(2).
        EXPECT_EQ(unsigned(v[2]), ref.randInt(4) + 1);
        EXPECT_EQ(unsigned(v[3]), ref.randInt(2) + 1);
        EXPECT_TRUE(r == ref);
    }
}

TEST(Random, ShiftRandomPartsSmallValuesGiveOneWithoutDraw)
{
    Random r = seeded(5);
    std::vector<int> v{0, 1, 2, 3, 10, 10, 10, 10, 77};
    r.shiftRandomParts(v);
    EXPECT_EQ(v, (std::vector<int>{-1, 0, 1, 2, 11, 11, 11, 11, 77}));
    EXPECT_TRUE(r == seeded(5));
}

TEST(Random, ShiftRandomPartsSurvivesNegativeValues)
{
    // A negative element is a huge unsigned bound; it must not overflow.
    Random r = seeded(5);
    std::vector<int> v{-9, 0};
    r.shiftRandomParts(v);
    EXPECT_EQ(v[0] + v[1], -9);
}

TEST(Random, SeedingFallsBackWithoutTheDevice)
{
    // Two generators seeded from time and clock in the same instant differ
    // through the hash counter.
    MersenneTwister a, b;
    a.seedFromDevice("/nonexistent/urandom");
    b.seedFromDevice("/nonexistent/urandom");
    EXPECT_FALSE(a == b);
    EXPECT_NE(MersenneTwister::hash(100, 200), MersenneTwister::hash(100, 200));
}

TEST(Random, SeedingFromADeviceFile)
{
    char name[] = "/tmp/velthorne_rng_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    unsigned key[624];
    for (unsigned i = 0; i < 624; ++i) key[i] = i * 2654435761u;
    ASSERT_EQ(write(fd, key, sizeof key), ssize_t(sizeof key));
    close(fd);

    MersenneTwister fromFile, fromKey;
    fromFile.seedFromDevice(name);
    fromKey.seed(key, 624);
    EXPECT_TRUE(fromFile == fromKey);

    // A short read falls back to the time seed.
    ASSERT_EQ(truncate(name, 100), 0);
    MersenneTwister shortRead;
    shortRead.seedFromDevice(name);
    EXPECT_FALSE(shortRead == fromKey);
    std::remove(name);
}

TEST(Random, HashMixesBytesLowestFirst)
{
    // h(t) = ((0*257 + b0)*257 + b1)*257 ...; with clock 0 the result is
    // h(t) + counter, so two consecutive hashes differ by exactly one.
    unsigned t = 0x01020304u;
    unsigned ht = ((4u * 257u + 3u) * 257u + 2u) * 257u + 1u;
    unsigned a = MersenneTwister::hash(std::time_t(t), 0);
    unsigned b = MersenneTwister::hash(std::time_t(t), 0);
    EXPECT_EQ(b - a, 1u);
    EXPECT_GE(a, ht);
}

TEST(Random, GlobalGeneratorIsOneInstance)
{
    Random* g = globalRandom();
    EXPECT_EQ(g, globalRandom());
    g->seed(5489);
    EXPECT_EQ(Random::globalWord(), 3499211612u);
    Random ref = stepped(5489, 1);
    EXPECT_EQ(Random::globalRandInt(1000), ref.randInt(1000));
    EXPECT_EQ(Random::globalCoinFlip(), ref.coinFlip());
    EXPECT_TRUE(*g == ref);
}

// Seeding the process-wide generator, whether or not it is its first use,
// leaves the one instance as a fresh generator with that seed.
TEST(Random, SeedingTheGlobalGeneratorKeepsItsInstance)
{
    Random::seedGlobal(7);
    Random* g = globalRandom();
    EXPECT_TRUE(*g == Random(7));
    g->word();
    Random::seedGlobal(11);
    EXPECT_EQ(globalRandom(), g);
    EXPECT_TRUE(*g == Random(11));
}
