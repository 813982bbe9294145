#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "levels/LevelTestSupport.h"
#include "map/GenerateCheck.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "worldgen/SubdivisionFill.h"
#include "WorldFixture.h"

TEST(SubdivisionFill, RewritesEveryCellWithTwoCoinsPerGridCellAndLevel)
{
    map::ReallySimpleMap m;
    m.resize(128);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        m.fill(9);
        Random gen = seeded(seed), before = gen;
        subdivisionFill(m, gen, 4, 1);
        // Steps 32, 16, 8, 4, 2, 1 visit 4^2, 8^2, ... 128^2 cells.
        unsigned cells = 0;
        for (unsigned n = 4; n <= 128; n *= 2) cells += n * n;
        EXPECT_EQ(wordsBetween(before, gen), 2 * cells);
        EXPECT_EQ(countTile(m, 4) + countTile(m, 1), 128 * 128);
        EXPECT_EQ(m.get(0, 0, 0), 1u);
        EXPECT_EQ(m.get(64, 0, 0), 1u);
        EXPECT_EQ(m.get(0, 64, 0), 1u);
        EXPECT_EQ(m.get(64, 64, 0), 4u);
    }
}

TEST(SubdivisionFill, SameSeedSameBlobAndTinyMapsEnd)
{
    map::ReallySimpleMap a, b;
    a.resize(32);
    b.resize(32);
    Random ga = seeded(11), gb = seeded(11);
    subdivisionFill(a, ga, 6, 1);
    subdivisionFill(b, gb, 6, 1);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) ASSERT_EQ(a.get(x, y, 0), b.get(x, y, 0));

    map::ReallySimpleMap tiny;
    tiny.resize(3);
    Random g = seeded(1), before = g;
    subdivisionFill(tiny, g, 6, 1);
    EXPECT_TRUE(g == before);
    EXPECT_EQ(tiny.get(1, 1, 0), 6u);
}

TEST(SubdivisionFill, DrivesGenerateUntilValidToAnIsland)
{
    map::ReallySimpleMap m;
    m.resize(64);
    Random gen = seeded(5);
    ASSERT_TRUE(generateUntilValid(subdivisionFiller(), m, gen, Coord(0, 0, 0), Coord(64, 64, 0), 4, 1));
    EXPECT_TRUE(isRectBorderAll(m, Coord(0, 0, 0), Coord(64, 64, 0), 1));
    EXPECT_GT(countTile(m, 4), 0);
}

// A fill that stops at the first ring cell gone wrong must answer as the
// whole fill and the ring test do, draw the same words, and leave the same
// blob where the ring held or where it was told to finish; sizes whose ring
// is not known level by level go the whole way.
TEST(SubdivisionFill, RingedFillAnswersAsTheWholeFillAndTheRingTest)
{
    // The world's blob sizes come out both ways among the seeds.
    const struct {
        unsigned w, h;
        bool bothWays;
    } sizes[] = {{128, 128, true}, {64, 64, true}, {32, 32, true}, {8, 8, false}, {6, 12, false},
                 {4, 8, false},    {100, 100, false}, {37, 61, false}, {3, 3, false}};
    for (const auto& size : sizes) {
        const unsigned w = size.w, h = size.h;
        unsigned ringed = 0, broken = 0;
        for (unsigned seed = 1; seed <= 40; ++seed)
            for (bool finish : {false, true}) {
                map::ReallySimpleMap whole, early;
                whole.resize(w, h);
                early.resize(w, h);
                early.fill(9);
                Random ref = seeded(seed), gen = ref;
                subdivisionFill(whole, ref, 4, 1);
                const bool expected = isRectBorderAll(whole, Coord(0, 0, 0), Coord(int(w), int(h), 0), 1);
                ASSERT_EQ(subdivisionFiller().fillRinged(early, gen, 4, 1, finish), expected)
                    << w << "x" << h << " seed " << seed;
                EXPECT_TRUE(gen == ref) << w << "x" << h << " seed " << seed;
                (expected ? ringed : broken) += 1;
                if (!expected && !finish) continue;
                for (unsigned x = 0; x < w; ++x)
                    for (unsigned y = 0; y < h; ++y)
                        ASSERT_EQ(early.get(int(x), int(y), 0), whole.get(int(x), int(y), 0))
                            << w << "x" << h << " seed " << seed << " at " << x << "," << y;
            }
        if (size.bothWays) {
            EXPECT_GT(ringed, 0u) << w << "x" << h;
            EXPECT_GT(broken, 0u) << w << "x" << h;
        }
    }
}

TEST(SubdivisionFill, LevelMapsAndScratchMapsGrowTheSameBlob)
{
    map::ReallySimpleMap scratch;
    scratch.resize(64);
    SimpleMap level;
    level.resize(64);
    Random a = seeded(21), b = seeded(21);
    subdivisionFill(scratch, a, 6, 1);
    subdivisionFill(level, b, 6, 1);
    EXPECT_TRUE(a == b);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) ASSERT_EQ(scratch.get(x, y, 0), level.get(x, y, 0));
}

namespace {

// The refinement as first written: the source cell of (x, y) is x or x + s
// (a coin each, x first), rounded down to a multiple of 2s and wrapped,
// refined in place in a copy of the map's cells.
std::vector<unsigned> referenceStep(const Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    std::vector<unsigned> cells(std::size_t(w) * h);
    for (unsigned x = 0; x < w; ++x)
        for (unsigned y = 0; y < h; ++y) cells[std::size_t(y) * w + x] = map.get(int(x), int(y), 0);
    for (unsigned s = step; s >= 1; s /= 2) {
        const unsigned coarse = 2 * s;
        for (unsigned y = 0; y < h; y += s)
            for (unsigned x = 0; x < w; x += s) {
                unsigned sx = gen.coinFlip() ? x : x + s;
                unsigned sy = gen.coinFlip() ? y : y + s;
                sx = sx / coarse * coarse % w;
                sy = sy / coarse * coarse % h;
                cells[std::size_t(y) * w + x] = cells[std::size_t(sy) * w + sx];
            }
    }
    return cells;
}

}  // namespace

// Sizes that are not powers of two wrap onto cells off the coarse grid, some
// already refined in the same pass: scratch and level maps alike must come
// out as the reference does, from every starting picture and step.
TEST(SubdivisionFill, StepMatchesTheDividingReferenceOnEverySize)
{
    const unsigned sizes[][2] = {{128, 128}, {100, 100}, {37, 61}, {64, 20}, {5, 9}, {1, 7}};
    for (const auto& size : sizes)
        for (unsigned step : {1u, 3u, 16u, 25u}) {
            const unsigned w = size[0], h = size[1];
            map::ReallySimpleMap scratch;
            scratch.resize(w, h);
            SimpleMap level;
            level.resize(w, h);
            Random picture = seeded(w * 131 + h + step);
            for (unsigned x = 0; x < w; ++x)
                for (unsigned y = 0; y < h; ++y) {
                    const unsigned k = picture.randInt(6);
                    scratch.set(int(x), int(y), 0, k);
                    level.set(int(x), int(y), 0, k);
                }
            Random ref = seeded(step), a = ref, b = ref;
            const std::vector<unsigned> expected = referenceStep(scratch, ref, step);
            subdivisionStep(scratch, a, step);
            subdivisionStep(level, b, step);
            EXPECT_TRUE(a == ref) << w << "x" << h << " step " << step;
            EXPECT_TRUE(b == ref) << w << "x" << h << " step " << step;
            for (unsigned x = 0; x < w; ++x)
                for (unsigned y = 0; y < h; ++y) {
                    ASSERT_EQ(scratch.get(int(x), int(y), 0), expected[std::size_t(y) * w + x])
                        << w << "x" << h << " step " << step << " at " << x << "," << y;
                    ASSERT_EQ(level.get(int(x), int(y), 0), expected[std::size_t(y) * w + x])
                        << w << "x" << h << " step " << step << " at " << x << "," << y;
                }
        }
}
