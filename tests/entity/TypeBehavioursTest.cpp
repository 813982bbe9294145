#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "entity/EntityType.h"
#include "entity/TypeBehaviours.h"

namespace {

std::vector<int> ran;
int actingCode = 0;

int recordingRule(Thing&, Random&, int code)
{
    ran.push_back(code);
    return code == actingCode ? 0 : 1;
}

class TypeBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved.swap(entityTypeTable());
        entityTypeTable().assign(typeTableSize, EntityType());
        EntityType& t = entityTypeTable()[104];
        t.id = 104;
        t.behaviours = {10, 15, 23};
        // A free slot that still carries codes must not run them.
        entityTypeTable()[40].behaviours = {10};
        ran.clear();
        previous = behaviourRule();
        setBehaviourRule(recordingRule);
    }
    void TearDown() override
    {
        setBehaviourRule(previous);
        saved.swap(entityTypeTable());
    }

    // The rules never look inside the creature here.
    Thing& someone() { return *reinterpret_cast<Thing*>(&storage); }

    std::vector<EntityType> saved;
    BehaviourRule previous = nullptr;
    Random rng;
    alignas(16) unsigned char storage[16] = {};
};

TEST_F(TypeBehavioursTest, StopsAtTheFirstRuleThatActs)
{
    actingCode = 10;
    runTypeBehaviours(104, someone(), rng);
    EXPECT_EQ(ran, (std::vector<int>{10}));

    ran.clear();
    actingCode = 15;
    runTypeBehaviours(104, someone(), rng);
    EXPECT_EQ(ran, (std::vector<int>{10, 15}));

    ran.clear();
    actingCode = 99;
    runTypeBehaviours(104, someone(), rng);
    EXPECT_EQ(ran, (std::vector<int>{10, 15, 23}));
}

TEST_F(TypeBehavioursTest, MissingTypesAndInterpreterRunNothing)
{
    actingCode = 99;
    for (int id : {0, 40, 2, 541, -1}) runTypeBehaviours(id, someone(), rng);
    setBehaviourRule(nullptr);
    runTypeBehaviours(104, someone(), rng);
    EXPECT_TRUE(ran.empty());
}

} // namespace
