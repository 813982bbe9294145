/*
 * Writes through the map views and reads the wrapped map directly, to pin how each view translates
 * coordinates, repeats writes or drops them; the plain grid underneath is tested too. A view is
 * given a pointer to its inner map, so the inner map is declared first and outlives it. Where the
 * number or order of writes matters, a logging grid serves as the inner map. Bounds and second
 * values follow different rules from view to view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "map/MapViews.h"
#include "map/SimpleMap.h"

namespace {

// Records every write that reaches it, in order, over a plain grid.
class WriteLog : public map::ReallySimpleMap {
public:
    void set(int x, int y, int z, unsigned v) override
    {
        // Logged before the grid tests its bounds, so a write that the grid then drops still
        // appears, as with column 10 in the mirror cases of width 10.
        writes.push_back(Coord(x, y, z));
        ReallySimpleMap::set(x, y, z, v);
    }
    void setSecond(int x, int y, int z, unsigned v) override
    {
        seconds.push_back(Coord(x, y, z));
        ReallySimpleMap::setSecond(x, y, z, v);
    }
    std::vector<Coord> writes;
    std::vector<Coord> seconds;
};

SimpleMap level(unsigned w, unsigned h)
{
    SimpleMap m;
    m.resize(w, h);
    return m;
}

TEST(MapViews, SwapXYTransposesEveryOperation)
{
    SimpleMap inner = level(10, 20);
    map::MapDecorator_SwapXY view(&inner);
    EXPECT_EQ(view.width(), 20u);
    EXPECT_EQ(view.height(), 10u);
    view.set(3, 7, 0, 5);
    EXPECT_EQ(inner.get(7, 3, 0), 5u);
    view.setSecond(3, 7, 0, 6);
    EXPECT_EQ(inner.getSecond(7, 3, 0), 6u);
    EXPECT_EQ(view.getSecond(3, 7, 0), 6u);
    EXPECT_TRUE(view.isInside(19, 9, 0));
    EXPECT_FALSE(view.isInside(9, 19, 0));
}

TEST(MapViews, SubMapIsAWindowWithItsOwnBounds)
{
    SimpleMap inner = level(10, 10);
    // The second point is cut from the far side: the width is 10 - 2 - 1 = 7 and the height 10 - 3
    // - 1 = 6.
    map::MapDecorator_SubMap view(&inner, Coord(2, 3, 0), Coord(1, 1, 0));
    EXPECT_EQ(view.width(), 7u);
    EXPECT_EQ(view.height(), 6u);
    view.set(0, 0, 0, 4);
    EXPECT_EQ(inner.get(2, 3, 0), 4u);
    EXPECT_EQ(view.get(0, 0, 0), 4u);
    inner.set(9, 3, 0, 8);
    // View column 7 would be inner column 2 + 7 = 9, which exists, so only the window's own bound
    // keeps the 8 there from being overwritten.
    view.set(7, 0, 0, 9);
    EXPECT_EQ(inner.get(9, 3, 0), 8u);
    EXPECT_EQ(view.get(7, 0, 0), 0u) << "inner cell (9, 3) lies outside the window";
    view.setSecond(0, 0, 0, 3);
    // Second values pass neither way: the write does not reach the inner map, and the 3 set there
    // reads back as 0.
    EXPECT_EQ(inner.getSecond(2, 3, 0), 0u);
    inner.setSecond(2, 3, 0, 3);
    EXPECT_EQ(view.getSecond(0, 0, 0), 0u);
}

TEST(MapViews, SmallerSizeDefaultsAndForwardsUntested)
{
    SimpleMap inner = level(10, 10);
    inner.set(9, 2, 0, 7);
    // The far margin is zero, yet the size is 7 and not 8, because one more column and row come
    // off: 10 - 2 - 0 - 1.
    map::MapDecorator_Smaller view(&inner, Coord(2, 2, 0), Coord(0, 0, 0));
    EXPECT_EQ(view.width(), 7u);
    EXPECT_EQ(view.height(), 7u);
    EXPECT_FALSE(view.isInside(7, 0, 0));
    EXPECT_EQ(view.get(7, 0, 0), 7u) << "reads inner (9, 2) without a test of its own";
    EXPECT_EQ(view.get(8, 0, 0), 0u) << "inner (10, 2) is outside the level";
    view.setSecond(1, 1, 0, 5);
    EXPECT_EQ(inner.getSecond(3, 3, 0), 5u);
    EXPECT_EQ(view.getSecond(1, 1, 0), 0u);
    inner.resize(20);
    EXPECT_EQ(view.width(), 7u) << "size fixed at construction";
}

TEST(MapViews, EnlargePaintsASquare)
{
    SimpleMap inner = level(5, 5);
    map::MapDecorator_Enlarge brush(&inner, 1);
    brush.set(0, 2, 0, 4);
    int painted = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) painted += inner.get(x, y, 0) == 4;
    // Radius 1 around (0, 2) covers columns -1 to 1 and rows 1 to 3, so two columns of three cells
    // remain.
    EXPECT_EQ(painted, 6) << "the three cells left of the map are dropped";
    WriteLog log;
    log.resize(9);
    map::MapDecorator_Enlarge three(&log, 1);
    three.set(4, 4, 0, 1);
    EXPECT_EQ(log.writes.size(), 9u);
    EXPECT_EQ(log.writes.front(), Coord(3, 3, 0));
    EXPECT_EQ(log.writes[1], Coord(3, 4, 0)) << "dy is the inner loop";
    map::MapDecorator_Enlarge dot(&log, 0);
    dot.set(1, 1, 0, 1);
    EXPECT_EQ(log.writes.size(), 10u);
}

TEST(MapViews, RandSurroundDrawsTwoCoinsAndFlushesCentres)
{
    WriteLog log;
    log.resize(12);
    Random gen, replay;
    gen.seed(77);
    replay.seed(77);
    map::MapDecorator_RandSurround brush(&log, &gen, 1, 1, 4);
    // The points alternate between (5, 5) and (5, 6), so each lies in the ring of the other. The 4
    // read at (5, 5) below comes from a set at (5, 6). Five remembered points for two different
    // cells show that repeats are kept.
    for (int i = 0; i < 5; ++i) brush.set(5, 5 + i % 2, 0, 23);
    for (int i = 0; i < 10; ++i) replay.coinFlip();
    EXPECT_EQ(gen, replay) << "exactly two coin flips per set";
    EXPECT_EQ(brush.currentRadius(), 1);
    EXPECT_EQ(log.writes.size(), 40u) << "the eight cells around each point";
    EXPECT_EQ(log.get(5, 5, 0), 4u) << "the centre waits for the flush";
    EXPECT_EQ(brush.rememberedCells().size(), 5u);
    // Centres are written last because a later ring would otherwise paint over an earlier centre.
    brush.flushCentres(23);
    EXPECT_EQ(log.get(5, 5, 0), 23u);
    EXPECT_EQ(log.get(5, 6, 0), 23u);
    EXPECT_TRUE(brush.rememberedCells().empty());

    // With a wider spread the radius wanders but stays in [min, min + spread).
    map::MapDecorator_RandSurround wide(&log, &gen, 1, 8, 4);
    for (int i = 0; i < 200; ++i) {
        wide.set(6, 6, 0, 23);
        EXPECT_GE(wide.currentRadius(), 1);
        EXPECT_LE(wide.currentRadius(), 8);
    }
}

TEST(MapViews, MirrorAboutTheCentreColumn)
{
    struct Case {
        unsigned innerWidth;
        int x;
        std::vector<int> columns;
    };
    // The partner column is 2 * (width / 2) - x in integer division: at width 11, column 8 goes to
    // 10 - 8 = 2. The centre column is its own partner and is written twice.
    const Case cases[] = {
        {11, 0, {0, 10}},
        {11, 5, {5, 5}},
        {11, 8, {8, 2}},
        {10, 0, {0, 10}},  // column 10 is outside: dropped by the inner map
        {10, 1, {1, 9}},
    };
    for (const Case& c : cases) {
        WriteLog log;
        log.resize(c.innerWidth, 3);
        map::Mirror mirror(&log, true, false);
        EXPECT_EQ(mirror.width(), 5u);
        EXPECT_EQ(mirror.height(), 3u);
        mirror.set(c.x, 1, 0, 2);
        ASSERT_EQ(log.writes.size(), c.columns.size()) << c.innerWidth << " " << c.x;
        for (std::size_t i = 0; i < c.columns.size(); ++i) EXPECT_EQ(log.writes[i], Coord(c.columns[i], 1, 0));
    }
}

TEST(MapViews, MirrorBothAxesWritesFourCellsInOrder)
{
    WriteLog log;
    log.resize(11, 11);
    map::Mirror mirror(&log, true, true);
    mirror.set(1, 2, 0, 6);
    mirror.setSecond(1, 2, 0, 3);
    // The order is the cell itself, its partner in x, its partner in y, then both; 10 - 1 = 9 and
    // 10 - 2 = 8.
    const std::vector<Coord> expected{Coord(1, 2, 0), Coord(9, 2, 0), Coord(1, 8, 0), Coord(9, 8, 0)};
    EXPECT_EQ(log.writes, expected);
    EXPECT_EQ(log.seconds, expected);
    EXPECT_EQ(mirror.getSecond(1, 2, 0), 0u);
    EXPECT_EQ(mirror.get(9, 8, 0), 6u);
    EXPECT_TRUE(mirror.isInside(10, 10, 0)) << "the inner map's bounds";
    // Built with no mirrored axis, so the width of 5 after the assignment shows that the axis
    // settings are copied too.
    map::Mirror copy(&log, false, false);
    copy = mirror;
    EXPECT_EQ(copy.width(), 5u);
}

TEST(MapViews, FillThroughADecoratorChangesNothing)
{
    SimpleMap inner = level(6, 6);
    inner.set(1, 1, 0, 9);
    Random gen;
    map::MapDecorator_SubMap sub(&inner, Coord(1, 1, 0), Coord(0, 0, 0));
    map::MapDecorator_SwapXY swap(&inner);
    map::MapDecorator_Enlarge big(&inner, 2);
    map::MapDecorator_Smaller small(&inner, Coord(0, 0, 0), Coord(3, 3, 0));
    map::MapDecorator_RandSurround surround(&inner, &gen, 1, 2, 4);
    map::Mirror mirror(&inner, true, true);
    Mapbase* views[] = {&sub, &swap, &big, &small, &surround, &mirror};
    // Through a view, fill neither reaches the inner map nor paints the window; to clear a level,
    // call it on the inner map.
    for (Mapbase* v : views) v->fill(3);
    EXPECT_EQ(inner.get(1, 1, 0), 9u);
    EXPECT_EQ(inner.get(0, 0, 0), 0u);
}

TEST(MapViews, ViewsStack)
{
    SimpleMap inner = level(10, 10);
    map::MapDecorator_SubMap sub(&inner, Coord(2, 1, 0), Coord(0, 0, 0));
    map::MapDecorator_SwapXY swap(&sub);
    swap.set(3, 4, 0, 5);  // sub (4, 3) is inner (6, 4)
    EXPECT_EQ(inner.get(6, 4, 0), 5u);
}

TEST(ReallySimpleMap, ResizeFillAndCopy)
{
    map::ReallySimpleMap m;
    EXPECT_EQ(m.width(), 0u);
    m.resize(4);
    EXPECT_EQ(m.height(), 4u);
    m.setBoth(3, 3, 0, 7, 8);
    // Resizing keeps both values of the old cells and gives 0 in the new ones.
    m.resize(5, 6);
    EXPECT_EQ(m.get(3, 3, 0), 7u);
    EXPECT_EQ(m.getSecond(3, 3, 0), 8u);
    EXPECT_EQ(m.get(4, 5, 0), 0u);
    EXPECT_EQ(m.get(5, 0, 0), 0u);
    m.fill(2);
    EXPECT_EQ(m.get(4, 5, 0), 2u);
    EXPECT_EQ(m.getSecond(3, 3, 0), 8u) << "fill writes first values only";
    std::vector<map::ReallySimpleMap> kept(2, m);
    kept[1].set(0, 0, 0, 1);
    EXPECT_EQ(kept[0].get(0, 0, 0), 2u);
    EXPECT_EQ(kept[1].width(), 5u);
    EXPECT_EQ(kept[1].height(), 6u);
}

}  // namespace
