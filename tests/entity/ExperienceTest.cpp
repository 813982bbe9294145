/*
 * Exercises Experience, whose awards, level gains and redistribution all end in the same six skill
 * entries, where ten points make a level. Reached milestones are kept apart from the points and
 * decide what can still be awarded. Where a result depends on chance, a second generator with the
 * same seed predicts the draw, and comparing the two afterwards can show how much was drawn. The
 * save tests turn a record into text, read it back and feed in damaged blocks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/SaveStream.h"
#include "entity/Experience.h"

namespace {

// Fills the entries from 1 upwards in argument order and leaves entry 0 alone, so at most five
// values fit.
Experience withSkills(std::initializer_list<int> points)
{
    Experience e;
    unsigned i = 1;
    for (int p : points) e.setSkillPoints(i++, p);
    return e;
}

MilestoneList listOf(std::initializer_list<int> ids)
{
    MilestoneList l;
    for (int id : ids) l.add(id);
    return l;
}

TEST(Experience, LevelsAreTenPoints)
{
    Experience e;
    EXPECT_EQ(e.level(), 0);
    // With no points at all the skill still reads 1, although the level is 0.
    EXPECT_EQ(e.skill(skillMagic), 1);
    e.setLevel(5);
    EXPECT_EQ(e.totalPoints(), 50);
    EXPECT_EQ(e.level(), 5);
    e.setLevel(2); // starts again from zero
    EXPECT_EQ(e.totalPoints(), 20);
}

TEST(Experience, PrioritiesGetOnePointEachPerLevel)
{
    Experience e;
    e.setMainPriority(skillMagic);
    e.setSecondPriority(skillStealth);
    // Magic is named twice, so one level gives it two points and stealth one. Where the other
    // seven of the ten go is left open, hence the lower bounds.
    e.setThirdPriority(skillMagic);
    e.gainLevel();
    EXPECT_GE(e.skillPoints[skillMagic], 2);
    EXPECT_GE(e.skillPoints[skillStealth], 1);
    EXPECT_EQ(e.skillPoints[0], 0); // entry 0 never gets points
    EXPECT_EQ(e.totalPoints(), 10);

    Experience few;
    // The main priority is unset, so the single point must pass on to the second one.
    few.setSecondPriority(skillRanged);
    few.distributePoints(1);
    EXPECT_EQ(few.skillPoints[skillRanged], 1);
    EXPECT_EQ(few.totalPoints(), 1);
}

TEST(Experience, TheCapStopsOnlyAtEquality)
{
    Experience e;
    e.setLevel(50);
    e.setLevelCap(50);
    // At exactly the cap the milestone is recorded and the call returns true, but no points are
    // added.
    EXPECT_TRUE(e.awardMilestone(20));
    EXPECT_EQ(e.level(), 50);
    EXPECT_EQ(e.reachedMilestones.count(20), 1u);

    e.setSkillPoints(skillMelee, e.skillPoints[skillMelee] + 20); // level 52, above the cap
    // The total is now 520 and no longer equals the cap, so this award adds its ten points and
    // gives 530.
    EXPECT_TRUE(e.awardMilestone(21));
    EXPECT_EQ(e.level(), 53);

    e.clearSkills();
    // Clearing the skills also resets the cap, but both milestones stay reached.
    EXPECT_EQ(e.levelCap, 0);
    EXPECT_EQ(e.reachedMilestones.size(), 2u);
}

TEST(Experience, AReachedMilestoneGivesNothing)
{
    Experience e;
    EXPECT_TRUE(e.awardMilestone(7));
    EXPECT_EQ(e.totalPoints(), 10);
    EXPECT_FALSE(e.awardMilestone(7));
    EXPECT_EQ(e.totalPoints(), 10);
}

TEST(Experience, AwardFromListWaitsThreeCallsAfterAnAward)
{
    MilestoneList list = listOf({11, 41, 12, 42, 13, 43});
    // Several seeds show that the first three calls give nothing whatever the generator would say;
    // they only raise the counter.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Random rng;
        rng.seed(seed);
        Experience e;
        for (int call = 1; call <= 3; ++call) {
            EXPECT_EQ(e.awardFromList(list, rng), 0);
            EXPECT_EQ(e.awardCalls, call);
        }
        EXPECT_EQ(e.level(), 0);
    }
}

TEST(Experience, AwardFromListAfterSevenCallsAwardsTheFirstUnreached)
{
    MilestoneList list = listOf({11, 41, 12, 42, 13, 43});
    Random rng;
    rng.seed(3);
    Experience e;
    // 7 lies past the range in which a flip can end the call. 11 and 41 are skipped as reached, so
    // 12 is awarded and the counter starts again.
    e.awardCalls = 7;
    e.reachedMilestones = {11, 41};
    EXPECT_EQ(e.awardFromList(list, rng), 1);
    EXPECT_EQ(e.reachedMilestones.count(12), 1u);
    EXPECT_EQ(e.awardCalls, 0);
    EXPECT_EQ(e.level(), 1);
}

TEST(Experience, AwardFromListFollowsTheCoinWhileThrottled)
{
    // With the counter at 3..6 a flip that comes up ends the call.
    MilestoneList list = listOf({5, 20, 6, 21, 7, 22});
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Random rng, probe;
        rng.seed(seed);
        probe.seed(seed);
        Experience e;
        e.awardCalls = 4;
        // This is the flip the call will see. Up returns 0 and moves the counter from 4 to 5; down
        // awards a milestone and resets it to 0.
        bool up = probe.coinFlip();
        EXPECT_EQ(e.awardFromList(list, rng), up ? 0 : 1) << seed;
        EXPECT_EQ(e.awardCalls, up ? 5 : 0) << seed;
        // Equal generators show that the call drew that one flip and nothing more, with or without
        // an award.
        EXPECT_EQ(rng, probe) << seed;
    }
}

TEST(Experience, AwardFromListNeverReachesTheSixthEntry)
{
    MilestoneList list = listOf({1, 2, 3, 4, 5, 6});
    Random rng;
    Experience e;
    // The first five entries are all reached, so the call finds nothing, leaves 6 alone and keeps
    // the counter at 9.
    e.reachedMilestones = {1, 2, 3, 4, 5};
    e.awardCalls = 9;
    EXPECT_EQ(e.awardFromList(list, rng), 0);
    EXPECT_EQ(e.awardCalls, 9);
    EXPECT_EQ(e.reachedMilestones.count(6), 0u);

    Experience fresh;
    // An empty list gives nothing and does not count as a call.
    EXPECT_EQ(fresh.awardFromList(MilestoneList(), rng), 0);
    EXPECT_EQ(fresh.awardCalls, 0);
}

TEST(Experience, AwardSpecialGivesUpToTwoLevels)
{
    Random rng, probe;
    rng.seed(77);
    probe.seed(77);
    static const int drawn[] = {92, 102, 3, 12, 6, 34, 33};
    // The probe draws what awardSpecial will draw, so the order and length of this table must
    // match the one used there.
    int expectedDraw = drawn[probe.randInt(7)];

    Experience e;
    // With 111 held, 112 is the next of its series; together with the drawn milestone that makes
    // two levels.
    e.reachedMilestones = {111};
    e.awardSpecial(rng);
    EXPECT_EQ(e.reachedMilestones.count(112), 1u);
    EXPECT_EQ(e.reachedMilestones.count(expectedDraw), 1u);
    EXPECT_EQ(e.level(), 2);

    Experience all;
    // The whole series and all seven drawable milestones are held, so no draw can give a level.
    all.reachedMilestones = {111, 112, 113, 114, 115, 92, 102, 3, 12, 6, 34, 33};
    all.awardSpecial(rng);
    EXPECT_EQ(all.level(), 0);
}

TEST(Experience, RedistributeKeepsTheTotal)
{
    // Every skill is below 10, so nothing is moved.
    Experience low = withSkills({2, 9, 9, 9, 9});
    low.redistribute();
    EXPECT_EQ(low.skillPoints, (std::array<int, 6>{0, 2, 9, 9, 9, 9}));

    // The sum is 10 + 12 + 20 + 40 + 11 = 93. Taking 9 from each frees 45 points and leaves
    // endurance at 11 - 9 = 2.
    Experience e = withSkills({10, 12, 20, 40, 11});
    e.setMainPriority(skillEndurance);
    e.redistribute();
    EXPECT_EQ(e.totalPoints(), 93);
    // 9 taken from each; the priority skill gets one back per spending round.
    EXPECT_GE(e.skillPoints[skillEndurance], 2 + 5);
    // What remains after the 9 is a floor for each skill, such as 40 - 9 = 31 for the fourth,
    // because spending only adds.
    for (unsigned s = 1; s <= 5; ++s) EXPECT_GE(e.skillPoints[s], withSkills({1, 3, 11, 31, 2}).skillPoints[s]);

    Experience capped = withSkills({100, 100, 100, 100, 100});
    capped.redistribute(); // at most 29 come back from each
    EXPECT_EQ(capped.totalPoints(), 500);
}

TEST(Experience, NextCycleRunsOneToFive)
{
    Experience e;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        e.nextCycle();
        seen.push_back(e.cycle);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1, 2}));
    // A value outside the range steps to 2, just as 1 does, instead of going on to 18.
    e.cycle = 17;
    e.nextCycle();
    EXPECT_EQ(e.cycle, 2);
}

TEST(MilestoneList, AddRespectsTheLimit)
{
    MilestoneList l;
    l.add(5, 1);
    l.add(6, 1); // one entry is not more than one
    // Two entries are more than one, so 7 is dropped.
    l.add(7, 1);
    EXPECT_EQ(l.ids, (std::vector<int>{5, 6}));
    // Unlike the reached set, a list keeps duplicates: 2 + 10 gives 12 entries, and index 12 is
    // just past the end.
    for (int i = 0; i < 10; ++i) l.add(8);
    EXPECT_EQ(l.size(), 12u);
    EXPECT_EQ(l.at(0), 5);
    EXPECT_EQ(l.at(12), 0);
    l.clear();
    EXPECT_TRUE(l.empty());
}

// Keeps saving and loading in memory, with strings in place of files, so tests can compare or
// damage the text directly.
class ExperienceSave : public ::testing::Test {
protected:
    static std::string textOf(const Experience& e)
    {
        SaveWriter out("unused");
        // The result is not checked here, so this helper suits only records that save accepts.
        e.save(out);
        return out.text();
    }
    static bool loadFrom(Experience& e, const std::string& text)
    {
        SaveReader in;
        in.loadText(text);
        return e.load(in);
    }
    static Experience sample()
    {
        Experience e = withSkills({4, 0, 17, 2, 9});
        e.reachedMilestones = {41, 2, 113};
        e.setMainPriority(skillMagic);
        e.setThirdPriority(skillMelee);
        e.cycle = 4;
        e.awardCalls = 2;
        return e;
    }
};

TEST_F(ExperienceSave, WritesTheBlockInOrder)
{
    // After the first marker come 3 milestones in ascending order, 6 skill entries starting with
    // entry 0, 3 priorities with 0 for the unset second, then cycle 4, counter 2 and the end
    // marker.
    EXPECT_EQ(textOf(sample()),
              "117117\n3\n2\n41\n113\n6\n0\n4\n0\n17\n2\n9\n3\n3\n0\n1\n4\n2\n711117\n");
}

TEST_F(ExperienceSave, RoundTripKeepsEverythingButTheCap)
{
    Experience loaded;
    // The cap is not part of the block, so a value set before the load has to survive it.
    loaded.setLevelCap(50);
    ASSERT_TRUE(loadFrom(loaded, textOf(sample())));
    Experience want = sample();
    EXPECT_EQ(loaded.reachedMilestones, want.reachedMilestones);
    EXPECT_EQ(loaded.skillPoints, want.skillPoints);
    EXPECT_EQ(loaded.priorities, want.priorities);
    EXPECT_EQ(loaded.cycle, 4);
    EXPECT_EQ(loaded.awardCalls, 2);
    EXPECT_EQ(loaded.levelCap, 50);
}

// The milestones a record had before its load give way to the file's, none
// (the common record, read without a set aside) or some.
TEST_F(ExperienceSave, LoadReplacesTheMilestonesHeld)
{
    Experience none = sample();
    none.reachedMilestones.clear();
    Experience other = sample();
    other.reachedMilestones = {7};
    for (const Experience* from : {&none, &other}) {
        Experience loaded = sample();
        ASSERT_TRUE(loadFrom(loaded, textOf(*from)));
        EXPECT_EQ(loaded.reachedMilestones, from->reachedMilestones);
        EXPECT_EQ(textOf(loaded), textOf(*from));
    }
}

// A file's milestones in any order, some more than once, load as the set
// they name.
TEST_F(ExperienceSave, MilestonesInAnyOrderLoadAsTheirSet)
{
    // A valid block from the skill count onwards: six empty entries, three unset priorities, cycle
    // 1, counter 0 and the end marker.
    const std::string rest = "6\n0\n0\n0\n0\n0\n0\n3\n0\n0\n0\n1\n0\n711117\n";
    struct Case {
        std::vector<int> file;
        std::vector<int> set;
    } cases[] = {
        {{5, 3, 9}, {3, 5, 9}}, {{4, 4, 4}, {4}}, {{2, 7, 2, 1, 7}, {1, 2, 7}}, {{1, 2, 3}, {1, 2, 3}}, {{8}, {8}}};
    for (const Case& c : cases) {
        std::string text = "117117\n" + std::to_string(c.file.size()) + "\n";
        for (int id : c.file) text += std::to_string(id) + "\n";
        Experience e;
        ASSERT_TRUE(loadFrom(e, text + rest)) << text;
        EXPECT_EQ(std::vector<int>(e.reachedMilestones.begin(), e.reachedMilestones.end()), c.set) << text;
        for (int id : c.file) EXPECT_EQ(e.reachedMilestones.count(id), 1u) << text;
        // A loaded milestone counts as reached, so awarding it again is refused.
        EXPECT_FALSE(e.awardMilestone(c.file.front())) << text;
    }
}

TEST_F(ExperienceSave, AWrongFirstMarkerStopsAtOnce)
{
    SaveReader in;
    in.loadText("117118\n0\n6\n");
    Experience e;
    EXPECT_FALSE(e.load(in));
    // Only the marker has been read; the rest stays in the reader.
    EXPECT_EQ(in.count(), 1u);
}

TEST_F(ExperienceSave, DamagedBlocksFailAndLeaveTheRecord)
{
    std::string good = textOf(sample());
    // 4294967295 is -1 seen as an unsigned 32-bit number. Skill points may go up to 10000000 and
    // priorities from 0 to 5, so 10000001 and 6 are the first values refused.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"wrong end marker", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n0\n0\n0\n1\n0\n711118\n"},
        {"seven skill entries", "117117\n0\n7\n0\n0\n0\n0\n0\n0\n0\n3\n0\n0\n0\n1\n0\n711117\n"},
        {"two priorities", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n2\n0\n0\n1\n0\n711117\n"},
        {"priority beyond the skills", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n9\n0\n0\n1\n0\n711117\n"},
        {"huge milestone count", "117117\n4000000000\n1\n2\n"},
        {"negative skill points", "117117\n0\n6\n0\n4294967295\n0\n0\n0\n0\n3\n0\n0\n0\n1\n0\n711117\n"},
        {"skill points beyond", "117117\n0\n6\n0\n10000001\n0\n0\n0\n0\n3\n0\n0\n0\n1\n0\n711117\n"},
        {"garbage", "117117\nabc\n"},
        // Each bound at its edge, the last entries too.
        {"last skill points beyond", "117117\n0\n6\n0\n0\n0\n0\n0\n10000001\n3\n0\n0\n0\n1\n0\n711117\n"},
        {"last priority beyond", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n5\n5\n6\n1\n0\n711117\n"},
        {"priority below none", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n4294967295\n0\n0\n1\n0\n711117\n"},
        {"priority count garbled", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3x\n0\n0\n0\n1\n0\n711117\n"},
        {"priority garbled", "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n0\n:\n0\n1\n0\n711117\n"},
    };
    for (const auto& c : cases) {
        // The record starts out filled, so a load that stored values before checking the whole
        // block would show in the comparisons below.
        Experience e = sample();
        EXPECT_FALSE(loadFrom(e, c.text)) << c.what;
        EXPECT_EQ(e.skillPoints, sample().skillPoints) << c.what;
        EXPECT_EQ(e.reachedMilestones, sample().reachedMilestones) << c.what;
    }
}

TEST_F(ExperienceSave, SkillPointsStayInsideAnInt)
{
    // The most a save holds loads, and six of them still add up.
    Experience e;
    ASSERT_TRUE(loadFrom(e, "117117\n0\n6\n10000000\n10000000\n10000000\n10000000\n10000000\n10000000\n3\n0\n0\n0\n"
                            "1\n0\n711117\n"));
    // Entry 0 counts towards the total too, giving 6 times 10000000.
    EXPECT_EQ(e.totalPoints(), 60000000);
    // The highest priorities load too.
    ASSERT_TRUE(loadFrom(e, "117117\n0\n6\n0\n0\n0\n0\n0\n0\n3\n5\n5\n5\n1\n0\n711117\n"));
    // Priorities are indexed from 0, so 2 is the third.
    EXPECT_EQ(e.priority(2), skillEndurance);
    // Points set from outside saturate instead of overflowing, and such a
    // record is not saved, as the load would refuse it.
    e.setSkillPoints(skillMelee, INT_MAX);
    e.addSkillPoint(skillMelee);
    EXPECT_EQ(e.skill(skillMelee), INT_MAX);
    e.setSkillPoints(skillMagic, INT_MAX);
    // Two skills at INT_MAX would overflow a plain sum, so the total has to saturate as well.
    EXPECT_EQ(e.totalPoints(), INT_MAX);
    SaveWriter out("unused");
    EXPECT_FALSE(e.save(out));
}

} // namespace
