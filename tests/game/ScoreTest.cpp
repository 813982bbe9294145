// The difficulty's effects and the final score.
#include "game/Difficulty.h"
#include "entity/QuestFlags.h"
#include "game/Score.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Checks the hero's start and bonus for a difficulty, and the final score, as tables of inputs
// with expected results. Difficulty values other than 1, 4 and 7 are kept as set, but give no
// bonus and the same start as 4. The score tests fill a ScoreFacts and compare what finalScore
// returns; the quest flags go in by pointer, so their store has to outlive the call.
TEST(Difficulty, BonusAndHeroStartByValue)
{
    Difficulty fresh;
    EXPECT_EQ(fresh.value(), 1);
    struct Case {
        int value;
        int bonus;
        int startLevel;
        int gold;
        bool fruit;
    };
    const Case cases[] = {
        {1, 0, 9, 400, true}, {4, 2, 7, 250, false}, {7, 5, 5, 150, false},
        {0, 0, 7, 250, false}, {5, 0, 7, 250, false}, {-7, 0, 7, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Difficulty d;
        d.set(c.value);
        EXPECT_EQ(d.value(), c.value);
        EXPECT_EQ(d.bonus(), c.bonus);
        EXPECT_EQ(Difficulty::difficultyBonus(c.value), c.bonus);
        EXPECT_EQ(d.heroStartLevel(), c.startLevel);
        EXPECT_EQ(d.heroStartGold(), c.gold);
        EXPECT_EQ(d.heroGetsFruit(), c.fruit);
    }
}

TEST(Score, Table)
{
    struct Case {
        const char* what;
        std::initializer_list<int> flags;
        std::uint32_t alliance, level, recipes, locations;
        int difficulty;
        std::uint32_t score;
    };
    // A level counts 16, a recipe 7 and a location 17, so the first row is 160 + 21 + 34 = 215.
    // The second adds 3750 for the ending, 1969 for an alliance of 101 (19.5 each, the fraction
    // dropped) and 160 for the level: 5879, times 4 at difficulty 7, is 23516. Difficulty 4
    // doubles.
    const Case cases[] = {
        {"no ending: the alliance does not count", {}, 999, 10, 3, 2, 1, 215},
        {"bloodtree ending, hard", {flagBloodtreeDead}, 101, 10, 0, 0, 7, 23516},
        {"cheated scores nothing", {flagCheated, flagOrvyTaken, flagMageDead}, 101, 30, 13, 41, 7, 0},
        {"Orvy taken", {flagOrvyTaken}, 0, 0, 0, 0, 1, 3750},
        {"Orvy freed", {flagOrvyFreed}, 2, 0, 0, 0, 1, 3750 + 39},
        {"two endings count once", {flagOrvyFreed, flagOrvyTaken, flagBloodtreeDead}, 0, 0, 0, 0, 1, 3750},
        {"three bosses, medium", {flagMageDead, flagNecromancerDead, flagShamanDead}, 50, 0, 0, 0, 4, 12600},
        {"one boss", {flagShamanDead}, 0, 1, 1, 1, 1, 2100 + 16 + 7 + 17},
        {"other values multiply by one", {}, 0, 1, 0, 0, 2, 16},
        {"the other flags count nothing", {flagSultanDead, flagWyrmDead, flagCheatedLocations}, 0, 2, 0, 0, 4, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestFlags flags;
        for (int f : c.flags) flags.setAt(f, true);
        ScoreFacts facts;
        facts.questFlags = &flags;
        facts.allianceStrength = c.alliance;
        facts.heroLevel = c.level;
        facts.knownRecipes = c.recipes;
        facts.discoveredLocations = c.locations;
        facts.difficulty = c.difficulty;
        EXPECT_EQ(finalScore(facts), c.score);
    }
}

TEST(Score, WithoutFlagsCountsLikeAFreshStore)
{
    ScoreFacts facts;
    facts.heroLevel = 10;
    facts.difficulty = 4;
    // Ten levels of 16 make 160, doubled at difficulty 4.
    EXPECT_EQ(finalScore(facts), 320u);
}
