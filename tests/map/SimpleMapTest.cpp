/*
 * Checks a map's cells, second values, explored flags, tags, placed objects, change log and
 * revisions through its public calls. Each test builds its own maps, so no state passes from one
 * test to the next. The order of calls within a test matters: sizing comes before writes to cells,
 * and a write is logged only once recording has started. Single writes pass through the remap
 * table, the bounds check and the log, while a fill bypasses the table and the log and drops tags
 * and objects. Several tests also pin what is ignored, such as z and outside cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "map/SimpleMap.h"

namespace {

// Views the map through its base class, so that a write made by that interface can be checked for
// the same remapping and logging as a direct one.
Mapbase& base(SimpleMap& m) { return m; }

TEST(SimpleMap, ResizeKeepsOldCellsAndZeroesNewOnes)
{
    SimpleMap m;
    // One argument sizes both sides, giving 40 by 40 here.
    m.resize(40);
    EXPECT_EQ(m.width(), 40u);
    EXPECT_EQ(m.height(), 40u);
    // Column 39 and row 19 are the last ones that survive the cut to 40 by 20, so an off-by-one in
    // the copying would lose this cell. Row 30 below is cut off.
    m.set(39, 19, 0, 7);
    m.setSecond(39, 19, 0, 8);
    m.setSeen(39, 19, 0, true);
    m.set(5, 30, 0, 9);
    m.setSeen(5, 30, 0, true);

    m.resize(40, 20);
    EXPECT_EQ(m.height(), 20u);
    EXPECT_EQ(m.get(39, 19, 0), 7u);
    EXPECT_EQ(m.getSecond(39, 19, 0), 8u);
    EXPECT_TRUE(m.isSeen(39, 19, 0));
    EXPECT_EQ(m.get(5, 30, 0), 0u);

    // Growing to 50 by 50 covers row 30 again, so a 9 or an explored flag left behind in storage
    // would show up here.
    m.resize(50);
    EXPECT_EQ(m.get(5, 30, 0), 0u) << "dropped cells do not come back";
    EXPECT_FALSE(m.isSeen(5, 30, 0));
    EXPECT_EQ(m.get(45, 45, 0), 0u);
    EXPECT_EQ(m.get(39, 19, 0), 7u);
}

// Maps the size of the overland sit in storage of their own (whole large
// pages): copies, widening with the same height and shrinking keep the cells.
TEST(SimpleMap, OverlandSizedMapsKeepTheirCells)
{
    SimpleMap m;
    m.resize(512);
    m.set(0, 0, 0, 3);
    m.set(511, 511, 0, 5);
    m.setSecond(200, 511, 0, 6);
    m.setSeen(511, 0, 0, true);
    // The copy is taken before the widening, so the loop below checks both a plain copy and a
    // resized map against the same values.
    SimpleMap copy = m;
    m.resize(600, 512);
    for (const SimpleMap* map : {static_cast<const SimpleMap*>(&m), static_cast<const SimpleMap*>(&copy)}) {
        EXPECT_EQ(map->get(0, 0, 0), 3u);
        EXPECT_EQ(map->get(511, 511, 0), 5u);
        EXPECT_EQ(map->getSecond(200, 511, 0), 6u);
        EXPECT_TRUE(map->isSeen(511, 0, 0));
    }
    EXPECT_EQ(m.get(599, 511, 0), 0u);
    // Both sides shrink, which changes the row length. The explored flag of column 511 must be
    // dropped, not land on the new last column, 299.
    copy.resize(300);
    EXPECT_EQ(copy.get(0, 0, 0), 3u);
    EXPECT_EQ(copy.get(299, 299, 0), 0u);
    EXPECT_FALSE(copy.isSeen(299, 0, 0));
}

TEST(SimpleMap, ResizeToZeroWidthGivesEmptyMap)
{
    SimpleMap m;
    m.resize(0);
    EXPECT_EQ(m.width(), 0u);
    EXPECT_EQ(m.height(), 0u);
    m.resize(10, 5);
    // A zero width wins over the given height: the map becomes 0 by 0, not 0 by 7.
    m.resize(0, 7);
    EXPECT_EQ(m.width(), 0u);
    EXPECT_EQ(m.height(), 0u);
    m.set(0, 0, 0, 4);
    EXPECT_EQ(m.get(0, 0, 0), 0u);
    EXPECT_EQ(m.centre(), Coord(0, 0, 0));
}

TEST(SimpleMap, OutsideReadsZeroAndWritesNothingEvenWhileRecording)
{
    SimpleMap m;
    m.resize(10, 8);
    m.startRecording();
    // One cell past each of the four edges, then the smallest int, written as a subtraction
    // because 2147483648 does not fit an int. It catches bounds arithmetic that goes wrong at the
    // extreme.
    const Coord outside[] = {{-1, 0}, {10, 0}, {0, -1}, {0, 8}, {-2147483647 - 1, 3}};
    for (Coord c : outside) {
        m.set(c.x, c.y, 0, 5);
        m.setSecond(c.x, c.y, 0, 5);
        m.setSeen(c.x, c.y, 0, true);
        EXPECT_FALSE(m.isInside(c.x, c.y, 0));
        EXPECT_EQ(m.get(c.x, c.y, 0), 0u);
        EXPECT_EQ(m.getSecond(c.x, c.y, 0), 0u);
        EXPECT_FALSE(m.isSeen(c.x, c.y, 0));
    }
    EXPECT_TRUE(m.changes().empty());
    // z is never consulted by a level.
    m.set(3, 3, 99, 6);
    EXPECT_EQ(m.get(3, 3, -4), 6u);
}

TEST(SimpleMap, CentreHalvesUnsigned)
{
    SimpleMap m;
    // The odd height shows the rounding: 7 / 2 gives 3.
    m.resize(10, 7);
    EXPECT_EQ(m.centre(), Coord(5, 3, 0));
}

TEST(SimpleMap, RemapAppliesToSetButNotToFill)
{
    SimpleMap m;
    m.resize(4);
    m.setRemap(147, 150);
    m.set(0, 0, 0, 147);
    m.set(1, 0, 0, 146);
    EXPECT_EQ(m.get(0, 0, 0), 150u);
    EXPECT_EQ(m.get(1, 0, 0), 146u);
    m.fill(147);
    EXPECT_EQ(m.get(2, 2, 0), 147u) << "fill writes unmapped";
    // A target of 0 means no remapping: the kind is stored as itself, so 147 does not turn into 0.
    m.setRemap(147, 0);
    m.set(0, 0, 0, 147);
    EXPECT_EQ(m.get(0, 0, 0), 147u);

    m.setRemap(147, 150);
    m.clearRemap();
    m.set(0, 0, 0, 147);
    EXPECT_EQ(m.get(0, 0, 0), 147u);
    EXPECT_TRUE(m.remapTable().empty());

    SimpleMap n;
    n.setRemap(200, 5);
    // The table is indexed by kind and grows just far enough, so kind 200 needs 201 entries. Kinds
    // past its end, such as 5000, map to themselves.
    EXPECT_EQ(n.remapTable().size(), 201u);
    EXPECT_EQ(n.remapTile(200), 5u);
    EXPECT_EQ(n.remapTile(5000), 5000u);
}

TEST(SimpleMap, FillClearsTagsObjectsAndSeenButKeepsSecondsAndLog)
{
    SimpleMap m;
    m.resize(5);
    m.setSecond(1, 1, 0, 42);
    m.setSeen(1, 1, 0, true);
    m.addTag(3, Coord(1, 1, 0));
    m.placeObject(PlacedObject(2, 2, 0, 0, 3, 21));
    // Recording starts after the object is placed, so the log holds just the one write that
    // follows.
    m.startRecording();
    m.set(0, 0, 0, 9);
    m.fill(3);
    EXPECT_EQ(m.get(1, 1, 0), 3u);
    EXPECT_EQ(m.getSecond(1, 1, 0), 42u);
    EXPECT_FALSE(m.isSeen(1, 1, 0));
    std::vector<Coord> tagged;
    m.findTagged(3, tagged);
    EXPECT_TRUE(tagged.empty());
    // An index without an object answers (-1, -1, 0), which shows that the fill removed it.
    EXPECT_EQ(m.placedObjectPos(0), Coord(-1, -1, 0));
    EXPECT_EQ(m.changes().size(), 1u) << "fill logs nothing";
    EXPECT_TRUE(m.isRecording());
}

TEST(SimpleMap, SeenTileOnlyForExploredCells)
{
    SimpleMap m;
    m.resize(3);
    m.set(1, 1, 0, 4);
    // The cell holds 4, but an unexplored cell reads as 0.
    EXPECT_EQ(m.seenTile(1, 1, 0), 0u);
    m.setSeen(1, 1, 0, true);
    EXPECT_EQ(m.seenTile(1, 1, 0), 4u);
}

TEST(SimpleMap, FindTaggedAppendsInInsertionOrder)
{
    SimpleMap m;
    m.addTag(7, Coord(5, 1, 0));
    m.addTag(2, Coord(9, 9, 0));
    m.addTag(7, Coord(1, 5, 0));
    m.addTag(7, Coord(1, 5, 0));
    // The entry already present shows that results are appended and the vector is not cleared
    // first. The tag added twice is also listed twice.
    std::vector<Coord> out{Coord(100, 100, 0)};
    m.findTagged(7, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], Coord(100, 100, 0));
    EXPECT_EQ(out[1], Coord(5, 1, 0));
    EXPECT_EQ(out[2], Coord(1, 5, 0));
    EXPECT_EQ(out[3], Coord(1, 5, 0));
    m.findTagged(99, out);
    EXPECT_EQ(out.size(), 4u);
}

TEST(SimpleMap, PlacedObjectThresholdAndAlreadyRestored)
{
    SimpleMap m;
    m.resize(10);
    m.fill(21);
    // The last three values are the threshold for restoring (60), the kind written on placing (3)
    // and the kind written on restoring (21).
    m.placeObject(PlacedObject(4, 4, 0, 60, 3, 21));
    EXPECT_EQ(m.get(4, 4, 0), 3u);
    EXPECT_EQ(m.placedObjectPos(0), Coord(4, 4, 0));
    EXPECT_EQ(m.placedObjectPos(1), Coord(-1, -1, 0));
    // The threshold is inclusive: 59 is refused and leaves the cell alone, 60 restores it.
    EXPECT_FALSE(m.restorePlacedObject(0, 59));
    EXPECT_EQ(m.get(4, 4, 0), 3u);
    EXPECT_TRUE(m.restorePlacedObject(0, 60));
    EXPECT_EQ(m.get(4, 4, 0), 21u);
    EXPECT_FALSE(m.restorePlacedObject(0, 999999)) << "already holds its restore kind";
    EXPECT_FALSE(m.restorePlacedObject(1, 999999));
}

TEST(SimpleMap, RestoreNearUsesRadiusInclusiveAndIndexOrder)
{
    SimpleMap m;
    m.resize(30);
    m.fill(21);
    m.placeObject(PlacedObject(10, 1, 0, 0, 3, 21));   // about 10.05 away
    m.placeObject(PlacedObject(10, 0, 0, 500, 3, 21)); // exactly 10, threshold too high
    m.placeObject(PlacedObject(0, 10, 0, 0, 3, 21));   // exactly 10
    m.placeObject(PlacedObject(1, 0, 0, 0, 3, 21));    // nearest, but later
    Coord out(-7, -7, 0);
    // Objects are tried by index. The first lies at the square root of 101, past the radius; the
    // second needs 500 but gets 100; the third qualifies and ends the search. The centre's z of 5
    // must not count, or the third would be about 11.2 away.
    ASSERT_TRUE(m.restorePlacedObjectNear(Coord(0, 0, 5), out, 100, 10.0f));
    EXPECT_EQ(out, Coord(0, 10, 0));
    EXPECT_EQ(m.get(10, 1, 0), 3u);
    EXPECT_EQ(m.get(10, 0, 0), 3u);
    EXPECT_EQ(m.get(1, 0, 0), 3u);

    // The third object's cell now holds its restore kind, so it is passed over and the fourth is
    // reached.
    ASSERT_TRUE(m.restorePlacedObjectNear(Coord(0, 0, 0), out, 100, 10.0f));
    EXPECT_EQ(out, Coord(1, 0, 0));
    out = Coord(-7, -7, 0);
    // No candidate is left: the first is too far, the second's threshold too high and the others
    // are restored. On failure the output position stays untouched.
    EXPECT_FALSE(m.restorePlacedObjectNear(Coord(0, 0, 0), out, 100, 10.0f));
    EXPECT_EQ(out, Coord(-7, -7, 0));
}

TEST(SimpleMap, SwitchTouchesOnlyTheFirstObjectOnACell)
{
    SimpleMap m;
    m.resize(5);
    m.placeObject(PlacedObject(2, 2, 0, 0, 3, 21));
    m.placeObject(PlacedObject(2, 2, 0, 0, 77, 45));
    EXPECT_EQ(m.get(2, 2, 0), 77u);
    // The second object wrote last, yet the switch uses the first one's kinds: 21 when off, not
    // 45, and 3 when on.
    m.switchPlacedObjectAt(Coord(2, 2, 9), false);
    EXPECT_EQ(m.get(2, 2, 0), 21u);
    m.switchPlacedObjectAt(Coord(2, 2, 0), true);
    EXPECT_EQ(m.get(2, 2, 0), 3u);
    m.switchPlacedObjectAt(Coord(1, 1, 0), true);
    EXPECT_EQ(m.get(1, 1, 0), 0u);
}

TEST(SimpleMap, RecordingLogsOneRemappedEntryPerWrite)
{
    SimpleMap m;
    m.resize(6);
    m.setRemap(130, 127);
    m.startRecording();
    // Placing an object writes its cell like a set, so the log gets the remapped 127 rather than
    // 130.
    m.placeObject(PlacedObject(1, 2, 0, 0, 130, 21));
    ASSERT_EQ(m.changes().size(), 1u);
    EXPECT_EQ(m.changes().back().pos, Coord(1, 2, 0));
    EXPECT_EQ(m.changes().back().tile, 127);
    EXPECT_TRUE(m.restorePlacedObject(0, 0));
    ASSERT_EQ(m.changes().size(), 2u);
    EXPECT_EQ(m.changes().back().tile, 21);
    base(m).set(3, 3, 12, 130);
    EXPECT_EQ(m.changes().back().pos, Coord(3, 3, 12)) << "z is logged as passed";
    EXPECT_EQ(m.changes().back().tile, 127);
    // Second values are not logged, so the count stays at three.
    m.setSecond(3, 3, 0, 1);
    EXPECT_EQ(m.changes().size(), 3u);
}

// What a kept picture of the map asks: which cells changed since the
// revision it was drawn at, or that this is not known.
TEST(SimpleMap, ChangedSinceListsTheCellsOfRecentChangesOnly)
{
    SimpleMap m;
    m.resize(300, 40);
    std::vector<Coord> cells;
    const std::uint64_t start = m.revision();
    EXPECT_TRUE(m.changedSince(start, cells));
    EXPECT_TRUE(cells.empty());
    m.set(3, 4, 0, 7);
    m.set(3, 4, 0, 7);            // the same kind: no change
    m.setSeen(299, 39, 0, true);
    m.setSeen(299, 39, 0, true);  // already explored
    m.setSeen(3, 4, 0, true);
    const std::uint64_t middle = m.revision();
    m.set(10, 0, 0, 2);
    // Cells come in order of change and may repeat: (3, 4) is listed once for its kind and once
    // for being explored.
    ASSERT_TRUE(m.changedSince(start, cells));
    EXPECT_EQ(cells, (std::vector<Coord>{Coord(3, 4, 0), Coord(299, 39, 0), Coord(3, 4, 0), Coord(10, 0, 0)}));
    // The vector still holds four cells from the call before; the result replaces them.
    ASSERT_TRUE(m.changedSince(middle, cells));
    EXPECT_EQ(cells, (std::vector<Coord>{Coord(10, 0, 0)}));
    // A revision the map has not reached, and one of another stamp.
    EXPECT_FALSE(m.changedSince(m.revision() + 1, cells));
    EXPECT_TRUE(cells.empty());
    SimpleMap other;
    other.resize(10);
    EXPECT_FALSE(m.changedSince(other.revision(), cells));
    // Too many changes ago: no longer known; the latest still are.
    const std::uint64_t before = m.revision();
    // Row 20 is unexplored until now, so each of the 300 calls is a real change and counts towards
    // the limit of what is remembered.
    for (int i = 0; i < 300; ++i) m.setSeen(i, 20, 0, true);
    EXPECT_FALSE(m.changedSince(before, cells));
    ASSERT_TRUE(m.changedSince(m.revision() - 2, cells));
    EXPECT_EQ(cells, (std::vector<Coord>{Coord(298, 20, 0), Coord(299, 20, 0)}));
    // A fill changes every cell at once: nothing before it is known.
    const std::uint64_t beforeFill = m.revision();
    m.fill(1);
    EXPECT_FALSE(m.changedSince(beforeFill, cells));
    // Asking from the current revision succeeds even right after a fill, since nothing has changed
    // since then.
    EXPECT_TRUE(m.changedSince(m.revision(), cells));
}

TEST(SimpleMap, CopyCarriesEveryField)
{
    SimpleMap m;
    m.resize(4, 3);
    m.setRemap(147, 154);
    m.addTag(1, Coord(2, 2, 0));
    m.placeObject(PlacedObject(1, 1, 0, 5, 3, 21));
    m.startRecording();
    m.set(0, 0, 0, 147);
    m.setSeen(0, 0, 0, true);
    m.setFailed();

    SimpleMap copy;
    // The target starts with another size, so the assignment has to replace its dimensions and not
    // merely fill in cells.
    copy.resize(9);
    copy = m;
    EXPECT_EQ(copy.width(), 4u);
    EXPECT_EQ(copy.height(), 3u);
    EXPECT_EQ(copy.get(0, 0, 0), 154u);
    EXPECT_TRUE(copy.isSeen(0, 0, 0));
    EXPECT_EQ(copy.remapTile(147), 154u);
    EXPECT_EQ(copy.placedObjectPos(0), Coord(1, 1, 0));
    EXPECT_EQ(copy.changes().size(), 1u);
    EXPECT_TRUE(copy.isRecording());
    EXPECT_TRUE(copy.failed());
    std::vector<Coord> tagged;
    copy.findTagged(1, tagged);
    EXPECT_EQ(tagged.size(), 1u);

    copy = SimpleMap();
    EXPECT_FALSE(copy.failed()) << "only copying clears the flag";
    EXPECT_FALSE(copy.isRecording());
}

}  // namespace
