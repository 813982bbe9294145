// Stacking, queries and the save block of a creature's effect list, and the
// relation of two sides.
#include "core/SaveStream.h"
#include "entity/EffectList.h"
#include "entity/Factions.h"

#include <gtest/gtest.h>

TEST(EffectList, Stacking)
{
    EffectList l;
    // Kinds 45 and 0 are not stored at all, even in an empty list.
    l.add(EffectRecord(45, 20, 100));
    l.add(EffectRecord(0, 20, 100));
    EXPECT_TRUE(l.empty());
    l.add(EffectRecord(47, 20, 100));
    l.add(EffectRecord(47, 5, 100)); // Hold refused while active
    EXPECT_EQ(l.size(), 1u);
    EXPECT_EQ(l.findActive(47)->turnsLeft, 20u);
    l.add(EffectRecord(48, 20, 100));
    l.add(EffectRecord(48, 7, 100)); // Stun replaces
    // Three records: one of kind 47 and two of kind 48. The replaced stun stays in the list but no
    // longer counts as active, so the lookup finds the newer one with 7 turns.
    EXPECT_EQ(l.size(), 3u);
    EXPECT_EQ(l.findActive(48)->turnsLeft, 7u);
    // These kinds refuse a second record while the first is active, so the strength stays 1.
    for (int kind : {50, 62, 63, 64}) {
        l.add(EffectRecord(kind, 20, 1));
        l.add(EffectRecord(kind, 9, 2));
        EXPECT_EQ(l.findActive(kind)->strength, 1) << kind;
    }
    l.add(EffectRecord(46, 2, 100));
    EXPECT_TRUE(l.hasActive(46));
    // An effect with 2 turns left is active and one with 1 turn left has already ended. The purge
    // below still refuses, because other records in the list are active.
    l.findActive(46)->turnsLeft = 1;
    EXPECT_FALSE(l.hasActive(46));
    EXPECT_EQ(l.findActive(46), nullptr);
    EXPECT_FALSE(l.purgeIfAllEnded());
}

TEST(EffectList, SaveKeepsOrderEndedRecordsAndEveryField)
{
    EffectList l;
    EffectRecord a(57, 999999, -5, Coord(-1, -1, 0));
    a.extra = -7;
    l.add(a);
    // One turn left means this record has ended; it must be saved all the same, in its place.
    l.add(EffectRecord(48, 1, 3, Coord(4, -2, 9)));
    SaveWriter w("unused");
    EXPECT_TRUE(l.save(w));
    SaveReader r;
    // The block passes from writer to reader as text in memory.
    r.loadText(w.text());
    EffectList back;
    ASSERT_TRUE(back.load(r));
    // Both sides are copied into vectors so that order and every compared field are checked in one
    // step.
    EXPECT_EQ(std::vector<EffectRecord>(back.records().begin(), back.records().end()),
              std::vector<EffectRecord>(l.records().begin(), l.records().end()));
    // Negative numbers are written as 32-bit unsigned decimals: 4294967296 - 5 = 4294967291.
    EXPECT_NE(w.text().find("4294967291"), std::string::npos); // -5 as unsigned
}

TEST(EffectList, BlockLayoutIsPinned)
{
    // The count, then per record kind, turns, strength, extra (unsigned
    // decimals) and the source as three signed values.
    const std::string text = "1\n57\n12\n4294967291\n3\n4\n-2\n9\n";
    EffectList l;
    EffectRecord a(57, 12, -5, Coord(4, -2, 9));
    a.extra = 3;
    l.add(a);
    SaveWriter w("unused");
    // Writer and reader are each held against the same fixed text. A round trip alone would still
    // pass if both changed together, and older saves would then no longer load.
    EXPECT_TRUE(l.save(w));
    EXPECT_EQ(w.text(), text);

    SaveReader r;
    r.loadText(text);
    EffectList back;
    ASSERT_TRUE(back.load(r));
    ASSERT_EQ(back.size(), 1u);
    const EffectRecord& got = back.records().front();
    EXPECT_EQ(got.kind, 57);
    EXPECT_EQ(got.turnsLeft, 12u);
    EXPECT_EQ(got.strength, -5);
    EXPECT_EQ(got.extra, 3);
    EXPECT_EQ(got.source, Coord(4, -2, 9));
}

TEST(EffectList, RefusesAnImpossibleCount)
{
    SaveReader r;
    // The count promises four billion records and two numbers follow. Loading must give up and
    // leave the list empty instead of making room for the count.
    r.loadText("4000000000\n1\n2\n");
    EffectList l;
    EXPECT_FALSE(l.load(r));
    EXPECT_TRUE(l.empty());
}

TEST(Factions, SideRelations)
{
    // The rows include both orders of sides 1 and 2 and two sides compared with themselves. Side
    // 13 shows that the answer depends on the pair: 1 with sides 1 and 2, but 3 with side 5.
    SideRelations rel; // no session: no story flags set
    struct Case {
        int a, b, relation;
    };
    for (Case c : {Case{1, 1, 1}, Case{1, 2, 1}, Case{2, 1, 1}, Case{9, 4, 1}, Case{0, 14, 1}, Case{4, 4, 1},
                   Case{4, 3, 3}, Case{13, 2, 1}, Case{5, 13, 3}, Case{1, 13, 1}, Case{3, 6, 3}, Case{1, 7, 3}})
        EXPECT_EQ(rel.sideRelation(c.a, c.b), c.relation) << c.a << "," << c.b;
    EXPECT_EQ(factionName(3), "Orcs");
    // A side without a name gives an empty string, in the plural list and in the singular one.
    EXPECT_EQ(factionName(1), "");
    EXPECT_EQ(factionNameSingular(5), "Mercenary");
    EXPECT_EQ(factionNameSingular(7), "");
    EXPECT_TRUE(isWarFaction(6));
    EXPECT_FALSE(isWarFaction(7));
}
