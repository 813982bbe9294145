/*
 * Checks how the behaviour codes of a type are run: in list order, until a rule decides or the
 * creature is removed. The fixture puts a small table of its own in place of the global one and
 * gives the old one back afterwards. A recording rule object notes the codes it is asked, and the
 * tests compare that list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/TypeBehaviours.h"
#include "entity/WorldRules.h"

namespace {

// Notes every code it is asked and decides at actingCode; at removingCode
// the rule takes the creature out of the world and does not decide.
class RecordingRules final : public CreatureRules {
public:
    // 0 means decided and ends the run, 1 passes on to the next code. The code is noted first, so
    // the one that ends the run is in the list too.
    int runBehaviourRule(Thing& creature, Random&, BehaviourCode code) override
    {
        ran.push_back(int(code));
        if (int(code) == removingCode) creature.setRemoved(true);
        return int(code) == actingCode ? 0 : 1;
    }
    std::vector<int> ran;
    int actingCode = 0;
    int removingCode = 0;
};

class TypeBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // saved starts empty, so the swap parks the real table there; TearDown must swap it back
        // for later suites.
        saved.swap(entityTypeTable());
        entityTypeTable().assign(typeTableSize, EntityType());
        EntityType& t = entityTypeTable()[104];
        t.id = 104;
        t.behaviours = {10, 15, 23};
        EntityType& ghost = entityTypeTable()[189];
        ghost.id = 189;
        ghost.behaviours = {10, 15, 23, 47};
        // A free slot that still carries codes must not run them.
        entityTypeTable()[40].behaviours = {10};
    }
    void TearDown() override { saved.swap(entityTypeTable()); }

    std::vector<EntityType> saved;
    RecordingRules rules;
    Random rng;
    Thing someone;
};

TEST_F(TypeBehavioursTest, StopsAtTheFirstRuleThatDecides)
{
    rules.actingCode = 10;
    runTypeBehaviours(104, someone, rules, rng);
    EXPECT_EQ(rules.ran, (std::vector<int>{10}));

    rules.ran.clear();
    rules.actingCode = 15;
    runTypeBehaviours(104, someone, rules, rng);
    EXPECT_EQ(rules.ran, (std::vector<int>{10, 15}));

    rules.ran.clear();
    // No row lists 99, so no rule decides and the whole list runs.
    rules.actingCode = 99;
    runTypeBehaviours(104, someone, rules, rng);
    EXPECT_EQ(rules.ran, (std::vector<int>{10, 15, 23}));
}

TEST_F(TypeBehavioursTest, ACreatureThatARuleRemovedRunsNoMoreRules)
{
    rules.actingCode = 99;
    rules.removingCode = 15;
    // Rule 15 returns 1 here, so only the removal keeps 23 from running.
    runTypeBehaviours(104, someone, rules, rng);
    EXPECT_EQ(rules.ran, (std::vector<int>{10, 15}));
}

TEST_F(TypeBehavioursTest, MissingTypesAndThingsWithoutAWorldRunNothing)
{
    rules.actingCode = 99;
    // Free slots (0, 40, 2) and ids outside the table (541, -1) are passed over.
    for (int id : {0, 40, 2, 541, -1}) runTypeBehaviours(id, someone, rules, rng);
    // A lone thing has no world to reach the rules through.
    runTypeBehaviours(&someone, &rng);
    runTypeBehaviours(nullptr, &rng);
    EXPECT_TRUE(rules.ran.empty());
}

TEST_F(TypeBehavioursTest, OnlyTypesThatWalkBySteppingTheirMarkHaveABound)
{
    EXPECT_TRUE(typeHasBehaviour(189, BehaviourCode::ghostWalk));
    EXPECT_FALSE(typeHasBehaviour(104, BehaviourCode::ghostWalk));
    EXPECT_FALSE(typeHasBehaviour(40, BehaviourCode::strikeAdjacent));
    EXPECT_EQ(highestCreatureMark(189), ghostWalkSteps);
    // The largest 32-bit value stands for no bound, also for an id outside the table.
    EXPECT_EQ(highestCreatureMark(104), 0xffffffffu);
    EXPECT_EQ(highestCreatureMark(-1), 0xffffffffu);
}

} // namespace
