// The link check over a small hand-made world: an overland, a level below
// it and one below that, each linked both ways; every case breaks one rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "map/MetaMap2.h"
#include "map/WorldLinks.h"

namespace {

// Small worlds are put together in memory, run through checkWorldLinks, and the reported faults
// compared with a written list. Levels are built first and then linked; linkedWorld makes the
// faultless base this way, and each table case gets a fresh one and changes it, so no case sees
// another's changes. The later tests look at the report's ways and message texts, and at a world
// with no levels.
constexpr unsigned plain = 4, floorKind = 2, caveMouth = 138, cryptEntrance = 132, up = 147, down = 130;
// The two kinds of one hidden mouth: what its cell shows while closed and what it shows once
// opened.
constexpr unsigned hiddenMouth = 78, iceCaveMouth = 140;

// Fills the whole square with one kind, so the level starts without ways and holds just those that
// are added afterwards.
void build(MetaMap2& world, int z, unsigned size, unsigned kind)
{
    SimpleMap m;
    m.resize(size, size);
    m.fill(kind);
    world.setLevelMap(m, z);
}

// A way is two values in one cell: its kind and, as the second value, the target level. Setting
// the kind again later must leave the target alone; the opened-mouth case depends on that.
void way(MetaMap2& world, int z, int x, int y, unsigned kind, int target)
{
    world.set(x, y, z, kind);
    world.setSecond(x, y, z, unsigned(target));
}

// The level must be built already, since its map is dereferenced. On a cell that holds a visible
// way, this turns that way into a hidden one, as the case with (2, 2) on level 5 does.
void hidden(MetaMap2& world, int z, int x, int y, int target)
{
    world.levelMap(z)->placeObject(PlacedObject(x, y, 0, 120, int(hiddenMouth), int(iceCaveMouth)));
    way(world, z, x, y, hiddenMouth, target);
}

// Level 0 leads down to 5, 5 down to 6; each has its way back.
MetaMap2 linkedWorld()
{
    MetaMap2 world;
    build(world, 0, 20, plain);
    build(world, 5, 10, floorKind);
    build(world, 6, 10, floorKind);
    // Two pairs of ways: 0 to 5 and back, 5 to 6 and back. Level 6 hangs on level 5 alone, so
    // cutting off 5 makes both unreachable.
    way(world, 0, 3, 3, caveMouth, 5);
    way(world, 5, 2, 2, up, 0);
    way(world, 5, 7, 7, down, 6);
    way(world, 6, 2, 2, up, 5);
    return world;
}

// kind, level, target, hidden; an unreachable level has target -1.
using Fault = std::tuple<LinkFaultKind, int, int, bool>;

struct Case {
    const char* name;
    std::function<void(MetaMap2&)> change;
    // Compared as a vector, so the order counts: faults of ways come before unreachable levels.
    std::vector<Fault> faults;
};

TEST(WorldLinks, EachBrokenRuleIsReported)
{
    using K = LinkFaultKind;
    // One change can cause several faults. With the way up at (2, 2) of level 6 turned to floor,
    // the way 5 to 6 is one-way, and since a one-way link does not count as a route, 6 is
    // unreachable too.
    const std::vector<Case> cases = {
        {"linked both ways", [](MetaMap2&) {}, {}},
        {"one-way: the lowest level lost its way up",
         [](MetaMap2& w) { w.set(2, 2, 6, floorKind); },
         {{K::oneWay, 5, 6, false}, {K::unreachable, 6, -1, false}}},
        {"missing target: a second mouth into a level nobody built",
         [](MetaMap2& w) { way(w, 0, 10, 10, cryptEntrance, 9); },
         {{K::missingLevel, 0, 9, false}}},
        {"missing target: a way past the last level",
         [](MetaMap2& w) { way(w, 5, 4, 4, down, 400); },
         {{K::missingLevel, 5, 400, false}}},
        {"hidden mouth into a level nobody built",
         [](MetaMap2& w) { hidden(w, 0, 12, 12, 135); },
         {{K::missingLevel, 0, 135, true}}},
        {"hidden mouth into a level without a way back",
         [](MetaMap2& w) { hidden(w, 0, 12, 12, 6); },
         {{K::oneWay, 0, 6, true}}},
        {"one-way: the only way back is hidden, so nobody arrives",
         [](MetaMap2& w) { hidden(w, 5, 2, 2, 0); },
         {{K::oneWay, 0, 5, false}, {K::unreachable, 5, -1, false}, {K::unreachable, 6, -1, false}}},
        {"hidden mouth: the only way into its level, and enough",
         [](MetaMap2& w) {
             // A hidden mouth is enough as the way in, while the case before shows that a hidden
             // way back is not enough.
             build(w, 7, 10, floorKind);
             way(w, 7, 1, 1, up, 0);
             hidden(w, 0, 12, 12, 7);
         },
         {}},
        {"hidden mouth already opened: one way, not two",
         [](MetaMap2& w) {
             // The placed object stays after the cell is opened. Counting both the object and the
             // cell would give level 0 two ways to 7 and a duplicate fault.
             build(w, 7, 10, floorKind);
             way(w, 7, 1, 1, up, 0);
             hidden(w, 0, 12, 12, 7);
             w.set(12, 12, 0, iceCaveMouth);
         },
         {}},
        {"duplicate: two mouths of the overland into one level",
         [](MetaMap2& w) { way(w, 0, 15, 15, caveMouth, 5); },
         {{K::duplicate, 0, 5, false}}},
        {"unreachable: two levels linked only to each other",
         [](MetaMap2& w) {
             // Each of the two has its way back, so neither is one-way; only a search starting at
             // level 0 finds them cut off.
             build(w, 8, 10, floorKind);
             build(w, 9, 10, floorKind);
             way(w, 8, 1, 1, down, 9);
             way(w, 9, 1, 1, up, 8);
         },
         {{K::unreachable, 8, -1, false}, {K::unreachable, 9, -1, false}}},
    };
    for (const Case& c : cases) {
        MetaMap2 world = linkedWorld();
        c.change(world);
        const LinkReport report = checkWorldLinks(world);
        std::vector<Fault> got;
        // The cell is left out of the comparison; positions are checked through the message texts
        // in the next test.
        for (const LinkFault& f : report.faults) got.emplace_back(f.kind, f.way.level, f.way.target, f.way.hidden);
        EXPECT_EQ(got, c.faults) << c.name;
        EXPECT_EQ(report.clean(), c.faults.empty()) << c.name;
    }
}

TEST(WorldLinks, ReportsTheWaysAndSaysWhereAFaultIs)
{
    MetaMap2 world = linkedWorld();
    way(world, 0, 15, 15, caveMouth, 5);
    way(world, 0, 10, 10, cryptEntrance, 9);
    hidden(world, 0, 12, 12, 6);
    const LinkReport report = checkWorldLinks(world);
    EXPECT_EQ(report.builtLevels, (std::vector<int>{0, 5, 6}));
    // Four ways of the base world and the three added above.
    ASSERT_EQ(report.ways.size(), 7u);
    EXPECT_EQ(report.ways[0].cell, Coord(3, 3, 0));
    // The hidden way comes after the three visible ones of level 0, although (12, 12) lies between
    // (10, 10) and (15, 15).
    EXPECT_TRUE(report.ways[3].hidden);
    ASSERT_EQ(report.faults.size(), 3u);
    EXPECT_EQ(report.count(LinkFaultKind::missingLevel), 1);
    std::vector<std::string> texts;
    for (const LinkFault& f : report.faults) texts.push_back(describeLinkFault(f));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "way of level 0 at (10, 10) to 9: that level is not built",
                         "way of level 0 at (15, 15) to 5: the level's second way there (the first at (3, 3))",
                         "hidden way of level 0 at (12, 12) to 6: that level holds no way back",
                     }));
    // The hidden way from level 0 still leads to 6 but is one-way, so it does not save the level.
    // The unreachable fault comes last, hence back().
    world.set(2, 2, 6, floorKind);
    const LinkReport cut = checkWorldLinks(world);
    EXPECT_EQ(describeLinkFault(cut.faults.back()), "level 6: no chain of ways from the overland reaches it");
}

TEST(WorldLinks, AnEmptyWorldHasNothingToReport)
{
    const LinkReport report = checkWorldLinks(MetaMap2());
    EXPECT_TRUE(report.builtLevels.empty());
    EXPECT_TRUE(report.clean());
}

} // namespace
