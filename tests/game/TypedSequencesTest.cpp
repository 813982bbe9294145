// The typed key sequences: what each registered row does to the session,
// which keys reach the matcher, and that play begins with them registered.
#include "ActionLevel.h"
#include "entity/QuestFlagIndex.h"
#include "game/SequenceMatcher.h"
#include "game/TypedSequences.h"

#include <set>
#include <string>

namespace {

class TypedSequences : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        registerTypedSequences(*game.sequenceMatcher());
    }
    // Types the row's keys; answers what the last one completed, and that
    // no earlier key completed anything.
    int type(int code)
    {
        const std::vector<int>& row = game.sequenceMatcher()->rows()[unsigned(code)];
        int last = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            last = feedTypedKey(game, row[i]);
            if (i + 1 < row.size()) {
                EXPECT_EQ(last, 0) << i;
            }
        }
        return last;
    }
    bool flag(int f) const { return game.world()->flag(f); }
};

TEST_F(TypedSequences, RowsAreLettersAndPlusAndBeginApart)
{
    const SequenceMatcher& m = *game.sequenceMatcher();
    std::set<int> firsts;
    for (int code : {typedLevels, typedHealing, typedGold, typedLocations, typedCredits}) {
        ASSERT_LT(unsigned(code), m.rows().size());
        const std::vector<int>& row = m.rows()[unsigned(code)];
        ASSERT_GE(row.size(), 2u) << code;
        EXPECT_TRUE(firsts.insert(row.front()).second) << code;
        for (int v : row) {
            EXPECT_TRUE(v == '+' || (v >= 'a' && v <= 'z')) << code;
            // None moves the hero or opens a panel on the way.
            EXPECT_EQ(std::string("qweadyzxcslhmtpi").find(char(v)), std::string::npos) << code << " " << char(v);
        }
    }
    EXPECT_TRUE(m.rows()[5].empty());
}

TEST_F(TypedSequences, EachRowDoesItsPartAndMarksTheGameCheated)
{
    struct Case {
        int code;
        bool cheats;
    };
    for (Case c : {Case{typedLevels, true}, Case{typedHealing, true}, Case{typedGold, true},
                   Case{typedLocations, true}, Case{typedCredits, false}}) {
        SCOPED_TRACE(c.code);
        game.world()->setFlag(flagCheated, false);
        game.world()->setFlag(flagCheatedLocations, false);
        game.setLastDrawnTurn(7);
        game.setLastCrystalGiftTurn(40);
        hero->experience()->setLevel(1);
        hero->damage(5, false);
        const unsigned hp = hero->vitality()->current();
        const unsigned gold = hero->money()->amount();
        EXPECT_EQ(type(c.code), c.code);
        EXPECT_EQ(flag(flagCheated), c.cheats);
        EXPECT_EQ(game.lastDrawnTurn(), c.cheats ? 0 : 7);
        EXPECT_EQ(hero->experience()->level(), c.code == typedLevels ? 4 : 1);
        EXPECT_EQ(hero->vitality()->current() > hp, c.code == typedHealing);
        EXPECT_EQ(hero->money()->amount(), gold + (c.code == typedGold ? 9999u : 0u));
        EXPECT_EQ(flag(flagCheatedLocations), c.code == typedLocations);
        EXPECT_EQ(game.lastCrystalGiftTurn(), c.code == typedLocations ? 0 : 40);
    }
}

TEST_F(TypedSequences, OnlyLettersAndPlusAreFedAndOthersLeaveAMatchAlone)
{
    const std::vector<int> row = game.sequenceMatcher()->rows()[unsigned(typedGold)];
    const unsigned gold = hero->money()->amount();
    for (std::size_t i = 0; i < row.size(); ++i) {
        // An arrow key, a digit, a capital and Return in between change nothing.
        for (int other : {273, int('1'), int('A'), 13}) EXPECT_EQ(feedTypedKey(game, other), 0);
        feedTypedKey(game, row[i]);
    }
    EXPECT_EQ(hero->money()->amount(), gold + 9999u);
    // A wrong letter halfway loses the match.
    feedTypedKey(game, row[0]);
    feedTypedKey(game, 'k' == row[1] ? 'j' : 'k');
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_EQ(feedTypedKey(game, row[i]), 0);
    EXPECT_EQ(hero->money()->amount(), gold + 9999u);
}

} // namespace
