// The story flags: names and indices, the save block and the score code.
#include "core/SaveStream.h"
#include "entity/QuestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(QuestFlags, NamesAndIndices)
{
    QuestFlags f;
    EXPECT_EQ(QuestFlags::indexOf("obelisk1_destroyed"), 0);
    EXPECT_EQ(QuestFlags::indexOf("united_with_demon"), 62);
    EXPECT_EQ(QuestFlags::indexOf("submitted"), 137);
    EXPECT_EQ(QuestFlags::indexOf("Submitted"), -1);
    // Every name finds its own index, and a name's prefix or extension none.
    for (int i = 0; i < QuestFlags::count; ++i) {
        const std::string name = QuestFlags::nameOf(i);
        EXPECT_EQ(QuestFlags::indexOf(name), i) << name;
        EXPECT_EQ(QuestFlags::indexOf(name + "x"), -1) << name;
        EXPECT_EQ(QuestFlags::indexOf(name.substr(0, name.size() - 1)), -1) << name;
    }
    f.set("united_with_demon", true);
    EXPECT_EQ(f.data()[62], 1);
    EXPECT_TRUE(f.get("united_with_demon"));
    f.set("", true);
    f.set("no_such_flag", true);
    int set = 0;
    for (int i = 0; i < QuestFlags::count; ++i) set += f.at(i);
    EXPECT_EQ(set, 1);
    EXPECT_FALSE(f.get(""));
    f.markKilledInnocent();
    EXPECT_TRUE(f.get("killed_innocents") && f.get("killed_humanoids") && f.get("killed"));
    EXPECT_FALSE(f.get("killed_animals"));
}

// A flag named by data keeps the index its name has, so that its flag reads
// as a lookup by name would; a name that is no flag reads false.
TEST(QuestFlags, NamedFlagKeepsTheIndexOfItsName)
{
    QuestFlags f;
    f.set("relem_down", true);
    const struct {
        QuestFlagName flag;
        int index;
        bool reads;
    } cases[] = {
        {"relem_down", QuestFlags::indexOf("relem_down"), true},
        {std::string("obelisk1_destroyed"), 0, false},
        {"Relem_down", -1, false},
        {"", -1, false},
        {QuestFlagName(), -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.flag.index(), c.index) << c.flag.name();
        EXPECT_EQ(f.at(c.flag.index()) != 0, c.reads) << c.flag.name();
        EXPECT_EQ(f.at(c.flag.index()) != 0, f.get(c.flag)) << c.flag.name();
    }
}

TEST(QuestFlags, SaveAndLoad)
{
    QuestFlags f;
    for (int i : {0, 5, 99, 137}) f.setAt(i, true);
    SaveWriter w("unused");
    f.save(w);
    std::string text = w.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 138);
    SaveReader r;
    r.loadText(text);
    QuestFlags back;
    ASSERT_TRUE(back.load(r));
    for (int i = 0; i < QuestFlags::count; ++i) EXPECT_EQ(back.at(i), f.at(i)) << i;
    r.loadText(text.substr(0, text.size() / 2));
    QuestFlags cut;
    EXPECT_FALSE(cut.load(r));
}

TEST(QuestFlags, ScoreCode)
{
    QuestFlags f;
    EXPECT_EQ(f.scoreCode(), std::string(28, 'A'));
    f.setAt(0, true);
    EXPECT_EQ(f.scoreCode(), "B" + std::string(27, 'A'));
    f.setAt(0, false);
    for (int i : {135, 136, 137}) f.setAt(i, true);
    EXPECT_EQ(f.scoreCode(), std::string(27, 'A') + "H");
    QuestFlags all;
    for (int i = 0; i < 5; ++i) all.setAt(i, true);
    EXPECT_EQ(all.scoreCode()[0], 'f'); // 31
}
