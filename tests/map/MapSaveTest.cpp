/*
 * Writes levels and worlds to save text, reads the text back and checks both the exact numbers and
 * the restored state. A level's block holds its explored cells as run lengths, the indices of
 * restored objects and a log of tile writes, but not the generated tiles, so a load must run over
 * a level that was generated again in the same way. A world's block puts its non-empty levels
 * between two markers. Damaged text must end in a failed map or world, with the extents of the
 * maps as they were.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/SaveStream.h"
#include "map/MetaMap2.h"

namespace {

std::string lines(const std::vector<std::string>& values)
{
    std::string text;
    for (const std::string& v : values) text += v + "\n";
    return text;
}

std::string blockOf(const SimpleMap& m)
{
    SaveWriter out("unused");
    m.save(out);
    return out.text();
}

std::string blockOf(const MetaMap2& w)
{
    SaveWriter out("unused");
    w.save(out);
    return out.text();
}

// A 3 by 2 level seen as: row 0 seen, seen, not; row 1 not, not, seen.
SimpleMap workedExample()
{
    SimpleMap m;
    m.resize(3, 2);
    m.setSeen(0, 0, 0, true);
    m.setSeen(1, 0, 0, true);
    m.setSeen(2, 1, 0, true);
    return m;
}

TEST(MapSave, WorkedExampleBlock)
{
    // The first number is the state of cell (0, 0), the next ones are run lengths along the rows,
    // in turn seen and unseen: 2 seen, 3 unseen across the row end, 1 seen, six cells in all.
    // Between the markers 362144 and 362122 stand a reserved 0, the count of restored objects and
    // the count of logged changes.
    EXPECT_EQ(blockOf(workedExample()), lines({"1", "2", "3", "1", "362144", "0", "0", "0", "362122"}));

    SimpleMap fresh;
    fresh.resize(3, 2);
    SaveReader in;
    in.loadText(blockOf(workedExample()));
    fresh.load(in);
    EXPECT_FALSE(fresh.failed());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(fresh.isSeen(x, y, 0), workedExample().isSeen(x, y, 0)) << x << "," << y;
}

TEST(MapSave, RunEdgeCases)
{
    SimpleMap lastUnseen;
    lastUnseen.resize(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) lastUnseen.setSeen(x, y, 0, !(x == 3 && y == 2));
    // The first 11 cells are seen and the twelfth is not, so the last run is a single cell and
    // must not be dropped.
    EXPECT_EQ(blockOf(lastUnseen).substr(0, 7), lines({"1", "11", "1"}));
    SimpleMap back;
    back.resize(4, 3);
    SaveReader in;
    in.loadText(blockOf(lastUnseen));
    back.load(in);
    EXPECT_FALSE(back.failed());
    EXPECT_FALSE(back.isSeen(3, 2, 0));
    EXPECT_TRUE(back.isSeen(2, 2, 0));

    for (bool seen : {false, true}) {
        SimpleMap one;
        one.resize(1);
        one.setSeen(0, 0, 0, seen);
        EXPECT_EQ(blockOf(one), lines({seen ? "1" : "0", "1", "362144", "0", "0", "0", "362122"}));
        SimpleMap target;
        target.resize(1);
        in.loadText(blockOf(one));
        target.load(in);
        EXPECT_FALSE(target.failed());
        EXPECT_EQ(target.isSeen(0, 0, 0), seen);

        // A level seen alike everywhere is one run of all its cells; one cell
        // apart, in the last column, splits it where the rows put it.
        SimpleMap wide;
        wide.resize(300, 200);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 200; ++y) wide.setSeen(x, y, 0, seen);
        EXPECT_EQ(blockOf(wide).substr(0, 8), lines({seen ? "1" : "0", "60000"}));
        // In row order 100 rows of 300 and 299 more cells come before (299, 100), which makes
        // 30299; the 99 rows after it hold 29700.
        wide.setSeen(299, 100, 0, !seen);
        EXPECT_EQ(blockOf(wide).substr(0, 16), lines({seen ? "1" : "0", "30299", "1", "29700"}));
    }
}

// A level all one way is written without a look at its cells: what it
// knows of its explored cells must follow every way the flags change.
TEST(MapSave, TheExploredCellsAreCountedThroughEveryChange)
{
    auto runs = [](const SimpleMap& m) {
        const std::string block = blockOf(m);
        return block.substr(0, block.find("362144\n"));
    };
    SimpleMap m;
    m.resize(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) m.setSeen(x, y, 0, true);
    // This cell is seen already: counted again it would make 13 explored cells out of 12, and the
    // level would no longer pass for all seen.
    m.setSeen(2, 1, 0, true);
    EXPECT_EQ(runs(m), lines({"1", "12"}));
    m.setSeen(0, 0, 0, false);
    EXPECT_EQ(runs(m), lines({"0", "1", "11"}));
    m.setSeen(0, 0, 0, true);
    EXPECT_EQ(runs(m), lines({"1", "12"}));
    // Grown, the new column is unexplored; shrunk back, all is again.
    m.resize(5, 3);
    // After the starting state 1 each of the three rows gives 4 seen cells and 1 unseen, so no run
    // joins two rows.
    EXPECT_EQ(runs(m), lines({"1", "4", "1", "4", "1", "4", "1"}));
    m.resize(4, 3);
    EXPECT_EQ(runs(m), lines({"1", "12"}));
    const SimpleMap copy = m;
    m.fill(5);
    EXPECT_EQ(runs(m), lines({"0", "12"}));
    EXPECT_EQ(runs(copy), lines({"1", "12"}));
    // A load sets the flags cell by cell.
    SaveReader in;
    in.loadText(blockOf(copy));
    m.load(in);
    EXPECT_FALSE(m.failed());
    EXPECT_EQ(runs(m), lines({"1", "12"}));
    SimpleMap unseen;
    unseen.resize(4, 3);
    in.loadText(blockOf(unseen));
    m.load(in);
    EXPECT_EQ(runs(m), lines({"0", "12"}));

    // The load passes over the rows already as the file has them: over a
    // level explored otherwise, every cell and count comes out as saved.
    // Rows all seen, all unseen and mixed, runs that start inside a row and
    // end in a later one.
    SimpleMap saved;
    saved.resize(6, 7);
    for (int x = 0; x < 6; ++x) {
        saved.setSeen(x, 1, 0, true);
        saved.setSeen(x, 4, 0, true);
    }
    saved.setSeen(5, 2, 0, true);
    saved.setSeen(4, 3, 0, true);
    saved.setSeen(0, 6, 0, true);
    const std::string block = blockOf(saved);
    SimpleMap rowTwoSeen = saved;
    for (int x = 0; x < 6; ++x) rowTwoSeen.setSeen(x, 2, 0, true);
    for (int over = 0; over < 3; ++over) {
        SimpleMap target;
        target.resize(6, 7);
        // The target starts all unseen, then all seen, then as a checkerboard. Rows 0 and 5
        // already match in the first case and rows 1 and 4 in the second, so passing over a row is
        // tried for both states, and the mixed start needs flags turned both ways.
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 7; ++y) target.setSeen(x, y, 0, over == 1 || (over == 2 && (x + y) % 2 == 0));
        in.loadText(block);
        target.load(in);
        EXPECT_FALSE(target.failed()) << over;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 7; ++y) EXPECT_EQ(target.isSeen(x, y, 0), saved.isSeen(x, y, 0)) << over << ": " << x << "," << y;
        EXPECT_EQ(blockOf(target), block) << over;
        // What it counts follows the cells on: a row made all one way is
        // saved whole.
        for (int x = 0; x < 6; ++x) target.setSeen(x, 2, 0, true);
        EXPECT_EQ(blockOf(target), blockOf(rowTwoSeen)) << over;
    }
}

// A regenerated level: remapped, with two placed objects.
SimpleMap regenerated()
{
    // Each call must build the same level, since a block names objects by index and logs only the
    // writes made in play.
    SimpleMap m;
    m.resize(6, 5);
    m.fill(21);
    m.setRemap(147, 154);
    // The cell shows the fifth number until the object is restored and the last one after: here 3,
    // then 21.
    m.placeObject(PlacedObject(1, 1, 0, 0, 3, 21));
    m.placeObject(PlacedObject(4, 3, 0, 50, 3, 45));
    return m;
}

TEST(MapSave, PlayChangesReplayOverTheRegeneratedLevel)
{
    SimpleMap played = regenerated();
    // From here on writes are logged; the tiles laid while building are not, as generation brings
    // them back.
    played.startRecording();
    ASSERT_TRUE(played.restorePlacedObject(1, 60));
    played.set(2, 2, 9, 147);
    played.set(0, 4, 9, 80);
    played.setSeen(2, 2, 0, true);
    const std::string block = blockOf(played);
    // One object is restored, index 1, and three changes follow. The restore itself is the first
    // of them, 4 3 0 45. The write of 147 is logged as 154, the kind it was remapped to, with the
    // z of 9 it was called with.
    EXPECT_NE(block.find(lines({"362144", "0", "1", "1", "3", "4", "3", "0", "45", "2", "2", "9", "154"})), std::string::npos)
        << block;

    SimpleMap loaded = regenerated();
    SaveReader in;
    in.loadText(block);
    loaded.load(in);
    ASSERT_FALSE(loaded.failed());
    EXPECT_EQ(loaded.get(4, 3, 0), 45u);
    EXPECT_EQ(loaded.get(1, 1, 0), 3u);
    EXPECT_EQ(loaded.get(2, 2, 0), 154u);
    EXPECT_EQ(loaded.get(0, 4, 0), 80u);
    EXPECT_TRUE(loaded.isSeen(2, 2, 0));
    // The replay must not log itself: the restored object and its logged write stand for one
    // change, not two, so the log stays at three.
    EXPECT_EQ(loaded.changes().size(), 3u);
    EXPECT_EQ(loaded.changes().back().pos, Coord(0, 4, 9));

    // Saving again without play writes the same block, twice over.
    EXPECT_EQ(blockOf(loaded), block);
    EXPECT_EQ(blockOf(loaded), blockOf(loaded));
}

TEST(MapSave, LoggedKindIsKeptAsReadAndRemappedOnReplay)
{
    SimpleMap m = regenerated();
    SaveReader in;
    in.loadText(lines({"0", "30", "362144", "0", "0", "1", "3", "3", "0", "147", "362122"}));
    m.load(in);
    ASSERT_FALSE(m.failed());
    // The replayed write goes through the remap from 147 to 154, while the log keeps the number as
    // read.
    EXPECT_EQ(m.get(3, 3, 0), 154u);
    EXPECT_EQ(m.changes().front().tile, 147);
}

// A world with three non-empty levels.
MetaMap2 world()
{
    MetaMap2 w;
    SimpleMap a;
    a.resize(8, 6);
    a.fill(4);
    w.setLevelMap(a, 0);
    w.setLevelMap(regenerated(), 5);
    SimpleMap b;
    b.resize(3);
    w.setLevelMap(b, 156);
    return w;
}

TEST(MapSave, WorldBlockRoundTrip)
{
    MetaMap2 played = world();
    played.startRecording();
    played.set(7, 5, 0, 23);
    played.revealDisc(Coord(2, 2, 5), 1);
    played.levelMap(5)->restorePlacedObject(0, 0);
    const std::string block = blockOf(played);
    EXPECT_EQ(block.substr(0, 8), lines({"17313", "0"}));
    EXPECT_EQ(block.substr(block.size() - 6), lines({"18313"}));

    MetaMap2 loaded = world();
    SaveReader in;
    in.loadText(block);
    loaded.load(in);
    ASSERT_FALSE(loaded.failed());
    EXPECT_EQ(loaded.get(7, 5, 0), 23u);
    EXPECT_EQ(loaded.get(1, 1, 5), 21u);
    EXPECT_TRUE(loaded.isSeen(2, 3, 5));
    EXPECT_FALSE(loaded.isSeen(3, 3, 5));
    EXPECT_EQ(loaded.levelMap(0)->changes().front().pos, Coord(7, 5, 0));
    EXPECT_EQ(blockOf(loaded), block);
}

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    // A text that is not found would leave the block undamaged and the case without meaning, so it
    // counts as a failure.
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(MapSave, DamagedBlocksFailTheWorldAndStayInsideTheMaps)
{
    // One restored object and one logged write on level 5.
    MetaMap2 played = world();
    played.startRecording();
    played.levelMap(5)->restorePlacedObject(1, 99);
    played.set(2, 2, 5, 80);
    const std::string good = blockOf(played);
    // Level 5 as saved: its number, 30 unseen cells, the marker, the reserved 0, one object with
    // index 1, two changes, and the end of the level. The leading newline keeps the 5 from
    // matching the end of a longer number.
    const std::string level5 = "\n5\n0\n30\n362144\n0\n1\n1\n2\n4\n3\n0\n45\n2\n2\n5\n80\n362122\n";
    ASSERT_NE(good.find(level5), std::string::npos) << good;

    struct Case {
        const char* what;
        std::string text;
    };
    // The inner replace damages the text of level 5 and the outer one puts it back into the world,
    // so equal numbers in other levels stay untouched. Several values sit just past a limit: runs
    // of 31 or 29 for 30 cells, index 2 for two objects. Nine changes are within the 60 the level
    // may log, but the file ends before them.
    const Case cases[] = {
        {"empty", ""},
        {"wrong start marker", replace(good, "17313\n", "17312\n")},
        {"wrong end marker", replace(good, "18313\n", "18314\n")},
        {"cut before the end marker", good.substr(0, good.size() - 6)},
        {"cut inside a level", good.substr(0, good.find(level5) + 12)},
        {"level number differs", replace(good, level5, replace(level5, "\n5\n0", "\n6\n0"))},
        {"zero run", replace(good, level5, replace(level5, "\n30\n", "\n0\n"))},
        {"run past the last cell", replace(good, level5, replace(level5, "\n30\n", "\n31\n"))},
        {"runs stop short", replace(good, level5, replace(level5, "\n30\n", "\n29\n"))},
        {"marker met as a run", replace(good, level5, replace(level5, "\n0\n30\n362144", "\n0\n362144\n362144"))},
        {"reserved value", replace(good, level5, replace(level5, "362144\n0\n", "362144\n7\n"))},
        {"object index out of range", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n1\n2\n2\n"))},
        {"huge object index", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n1\n4294967295\n2\n"))},
        {"more objects than the level has", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n3\n0\n1\n1\n2\n"))},
        {"huge change count", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n1\n1\n4000000000\n"))},
        {"change count past the file", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n1\n1\n9\n"))},
        {"change outside the level", replace(good, level5, replace(level5, "\n2\n2\n5\n80\n", "\n-1\n2\n5\n80\n"))},
        {"change far outside", replace(good, level5, replace(level5, "\n2\n2\n5\n80\n", "\n2\n900\n5\n80\n"))},
        {"garbled value", replace(good, level5, replace(level5, "\n80\n", "\nabc\n"))},
        {"negative count", replace(good, level5, replace(level5, "362144\n0\n1\n1\n2\n", "362144\n0\n-1\n1\n2\n"))},
    };
    for (const Case& c : cases) {
        MetaMap2 target = world();
        SaveReader in;
        in.loadText(c.text);
        target.load(in);
        EXPECT_TRUE(target.failed()) << c.what;
        // Nothing outside the maps was written: the level keeps its extent.
        EXPECT_EQ(target.levelMap(5)->width(), 6u) << c.what;
        EXPECT_EQ(target.levelMap(5)->height(), 5u) << c.what;
        EXPECT_LE(target.levelMap(5)->changes().size(), 2u) << c.what;
    }

    // The undamaged block loads, so the failures above come from the damage alone.
    MetaMap2 target = world();
    SaveReader in;
    in.loadText(good);
    target.load(in);
    EXPECT_FALSE(target.failed());
}

TEST(MapSave, TheChangeLogIsBoundedByTheLevel)
{
    // A 3 by 2 level logs at most twice its cells; a longer log in a file is
    // refused even when the file could hold it.
    auto blockWithLog = [](int entries) {
        std::string text = lines({"0", "6", "362144", "0", "0", std::to_string(entries)});
        for (int i = 0; i < entries; ++i) text += lines({std::to_string(i % 3), "1", "0", "40"});
        return text + "362122\n";
    };
    // Twice 6 cells allow 12 writes; the 13th makes the load fail though its numbers are all in
    // the text.
    for (int entries : {12, 13}) {
        SimpleMap m;
        m.resize(3, 2);
        SaveReader in;
        in.loadText(blockWithLog(entries));
        m.load(in);
        EXPECT_EQ(m.failed(), entries > 12) << entries;
    }

    // Play never logs more than the load takes: a full log keeps the last
    // write of each cell, which replays to the same level.
    SimpleMap played;
    played.resize(3, 2);
    played.startRecording();
    // k % 3 and k % 2 together visit all six cells every six writes, so the writes from k = 94 to
    // 99 decide the level, and 100 writes far exceed the limit of 12.
    for (unsigned k = 0; k < 100; ++k) played.set(int(k % 3), int(k % 2), 0, 10 + k);
    EXPECT_LE(played.changes().size(), played.changeLogLimit());
    SimpleMap replayed;
    replayed.resize(3, 2);
    SaveReader in;
    in.loadText(blockOf(played));
    replayed.load(in);
    ASSERT_FALSE(replayed.failed());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(replayed.get(x, y, 0), played.get(x, y, 0)) << x << "," << y;
    EXPECT_EQ(blockOf(replayed), blockOf(played));
}

TEST(MapSave, LevelSetDiffersFromTheSavedOne)
{
    MetaMap2 saved = world();
    const std::string block = blockOf(saved);
    MetaMap2 other = world();
    SimpleMap extra;
    extra.resize(4);
    other.setLevelMap(extra, 3);
    SaveReader in;
    in.loadText(block);
    // Levels are matched in order: level 0 loads, then the file gives level 5 where this world
    // expects level 3.
    other.load(in);
    EXPECT_TRUE(other.failed());
    EXPECT_FALSE(other.levelMap(0)->failed());
    EXPECT_FALSE(other.levelMap(3)->failed()) << "fails at the level number, before reading level 3";
}

}  // namespace
