#include "BuiltTypeTable.h"

#include "core/Random.h"
#include "entity/LootPickers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

class LootPickers : public ::testing::Test {
protected:
    void SetUp() override { useBuiltTypeTable(); }
    Random seeded(unsigned s)
    {
        Random r;
        r.seed(s);
        return r;
    }
};

TEST_F(LootPickers, PicksOnlyCarriableItemsOfTheLevelAndCategory)
{
    Random rng = seeded(7);
    for (unsigned level = 0; level <= 80; ++level)
        for (int category : {0, 1, 2, 3, 4, 9, 10, 11, 18, 20, 21, 22}) {
            for (int n = 0; n < 8; ++n) {
                int id = randomTypeAtLevel(rng, level, category);
                if (id == 0) break;
                const EntityType* t = typeById(unsigned(id));
                ASSERT_NE(t, nullptr) << id << ": a free slot was picked";
                EXPECT_EQ(t->kind, kindItem) << id;
                EXPECT_EQ(t->carriable, 1) << id;
                EXPECT_EQ(t->level, level) << id;
                if (category) {
                    EXPECT_EQ(t->category, category) << id;
                }
            }
        }
}

TEST_F(LootPickers, ExactLevelPickDrawsOnceAmongTheCandidatesInIdOrder)
{
    // Carriable level-1 items of any category. The free slots inside the
    // item range (327..329 and others) read as carriable level-1 default
    // records and must never count; 348, 423 and 470 are kept out.
    const std::vector<int> carriableLevelOne = {346, 347, 445, 446};
    for (unsigned s = 1; s <= 20; ++s) {
        Random a = seeded(s), b = seeded(s);
        EXPECT_EQ(randomTypeAtLevel(a, 1, 0), carriableLevelOne[b.randInt(4)]);
        EXPECT_EQ(a, b) << "exactly one draw";
    }
}

TEST_F(LootPickers, NoCandidateMeansNoDraw)
{
    Random a = seeded(3);
    const Random before = a;
    EXPECT_EQ(randomTypeAtLevel(a, 30, 1), 0);
    EXPECT_EQ(randomTypeAtLevel(a, 0, 0), 0);
    // Potions of levels 5 down to 1: the only level-1 potion is kept out
    // of the picks, so none is found and nothing is drawn.
    EXPECT_EQ(randomTypeOfCategory(a, 0, 10), 0);
    EXPECT_EQ(randomPotionType(a, 3), 0);
    EXPECT_EQ(a, before);
}

TEST_F(LootPickers, CategoryPickWalksDownToTheFirstLevelWithCandidates)
{
    // Levels 30..24 hold no carriable weapon; level 23 holds six.
    const std::vector<int> level23 = {299, 306, 310, 316, 322, 326};
    std::set<int> seen;
    for (unsigned s = 1; s <= 200; ++s) {
        Random a = seeded(s), b = seeded(s);
        int id = randomTypeOfCategory(a, 30, 1);
        EXPECT_EQ(id, level23[b.randInt(6)]);
        EXPECT_EQ(a, b);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Below 5 the search starts at 5: gems all lie at level 5.
    Random r = seeded(9);
    for (int n = 0; n < 50; ++n) {
        int gem = randomGemType(r, 0);
        EXPECT_TRUE(gem >= 437 && gem <= 442) << gem;
        int alt = randomGemTypeAlt(r, 2);
        EXPECT_TRUE(alt >= 437 && alt <= 442) << alt;
    }
    EXPECT_NE(randomScrollType(r, 7), 0);
    EXPECT_NE(randomIngredientType(r, 8), 0);
    EXPECT_EQ(typeById(unsigned(randomRecipeType(r, 8)))->category, categoryRecipe);
}

// The fixed lists draw in the order the game always has; a world rebuilt
// from its seed depends on it.
TEST_F(LootPickers, FixedListsDrawInOrder)
{
    for (unsigned s = 1; s <= 100; ++s) {
        Random a = seeded(s), b = seeded(s);
        std::vector<int> list = {437, 438, 439, 440, 441, 442, 519, 520, 521};
        for (int id : {444, 312, 330, 360, 432, 309, 289, 331, 355})
            if (b.randInt(3) == 0) list.push_back(id);
        EXPECT_EQ(randomTreasureLoot(a), list[b.randInt(unsigned(list.size()))]);
        EXPECT_EQ(a, b);

        int misc = b.randInt(3) == 1 ? 432 : b.randInt(9) == 1 ? 519 : b.randInt(9) == 1 ? 520
                                          : b.randInt(9) == 1 ? 521 : 430;
        EXPECT_EQ(randomMiscLoot(a), misc);
        EXPECT_EQ(a, b);

        std::vector<int> common = {430, 437, 432};
        if (b.randInt(6) == 1) common.push_back(445);
        if (b.randInt(6) == 1) common.push_back(446);
        EXPECT_EQ(randomCommonLoot(a), common[b.randInt(unsigned(common.size()))]);
        EXPECT_EQ(a, b);
    }
}

TEST_F(LootPickers, FoodAndRichLoot)
{
    Random r = seeded(11);
    std::map<int, int> food;
    for (int n = 0; n < 5000; ++n) ++food[randomFoodType(r)];
    EXPECT_EQ(food.size(), 4u);
    EXPECT_GT(food[289], food[291] * 3 / 2) << "water comes up twice as often";
    const std::set<int> rich = {437, 438, 439, 440, 441, 442, 444, 446, 344, 345, 331,
                                324, 356, 297, 303, 355, 363, 364, 371, 398, 376, 310};
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n) seen.insert(randomRichLoot(r));
    EXPECT_EQ(seen, rich);
}

} // namespace
