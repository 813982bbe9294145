/*
 * Checks the lookups that take a type id and read the shared table behind entityTypeTable(). The
 * fixture swaps the program's records out, fills three slots of a default table and swaps the
 * records back afterwards, so a test may edit or clear the table freely. The cases pin the answers
 * for ids outside the table, for slot 0, for free slots and for filled ones.
 */
#include <gtest/gtest.h>

#include "core/TextCatalogue.h"
#include "entity/EntityType.h"

namespace {

// Installs a small table for one test and restores the program's table after.
class TypeTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new fixture has an empty vector here, so the swap parks the program's records in it
        // and copies none.
        saved.swap(entityTypeTable());
        auto& table = entityTypeTable();
        // The table gets its full size before references to slots are taken; growing it later
        // could leave them dangling.
        table.assign(typeTableSize, EntityType());

        EntityType& item = table[300];
        item.id = 300;
        item.name = "Knife";
        item.kind = kindItem;
        item.category = categoryWeapon;
        item.image = 7;
        item.altImage = 3;
        item.price.set(75);

        EntityType& tree = table[105];
        tree.id = 105;
        tree.name = "Bloodtree";
        tree.description = "A tree that drinks.";
        tree.image = 11;
        tree.imageVariants = {21, 22, 23, 24, 25, 26};

        // No altImage is set, so the icon of 437 has to come from image, 9.
        EntityType& quartz = table[437];
        quartz.id = 437;
        quartz.image = 9;
    }
    void TearDown() override { saved.swap(entityTypeTable()); }

    std::vector<EntityType> saved;
};

TEST(EntityTypeRecord, DefaultsOfAFreeSlot)
{
    EntityType t;
    EXPECT_EQ(t.id, 0);
    EXPECT_EQ(t.actionDelay, 100u);
    EXPECT_EQ(t.level, 1u);
    EXPECT_EQ(t.kind, kindCreature);
    EXPECT_EQ(t.category, categoryNone);
    EXPECT_EQ(t.outfitGroup, 1);
    EXPECT_EQ(t.carriable, 1);
    EXPECT_EQ(t.useEffect, EffectRecord(0, 20, 100, Coord(-1, -1, 0)));
    EXPECT_EQ(t.talkFunction, nullptr);
    EXPECT_EQ(t.price.value(), 0u);
}

TEST_F(TypeTableFixture, IdsOutsideTheTableAnswerNeutralValues)
{
    for (int id : {-1, 541, 600, -100000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(typeName(id), "");
        EXPECT_EQ(typeDescription(id), "");
        EXPECT_EQ(typeCategory(id), 0);
        EXPECT_EQ(typeKind(id), 0);
        EXPECT_EQ(typeLevel(id), 0u);
        EXPECT_EQ(typeAttributes(id), nullptr);
        EXPECT_EQ(typeMilestones(id), nullptr);
        EXPECT_EQ(typeIcon(id), 0);
        EXPECT_EQ(typeImageVariant(id, 0), 0);
        EXPECT_EQ(typeUseEffect(id), nullptr);
        EXPECT_EQ(typePrice(id), nullptr);
        EXPECT_EQ(typeActionDelay(id), 0u);
        EXPECT_EQ(typeWarmth(id), 0);
        EXPECT_EQ(typeSoundCue(id), 0);
    }
}

TEST_F(TypeTableFixture, SlotZeroIsNeutralWhereOtherFreeSlotsShowTheDefaultRecord)
{
    // Slot 0 lies inside the table, yet these four answer as for an outside id, where free slot 40
    // gives level 1 and delay 100.
    EXPECT_EQ(typePrice(0), nullptr);
    EXPECT_EQ(typeUseEffect(0), nullptr);
    EXPECT_EQ(typeLevel(0), 0u);
    EXPECT_EQ(typeActionDelay(0), 0u);
    EXPECT_EQ(typeKind(0), kindCreature);

    // A free slot inside the table reads as an empty default record.
    EXPECT_EQ(typeName(40), "");
    EXPECT_EQ(typeLevel(40), 1u);
    EXPECT_EQ(typeActionDelay(40), 100u);
    ASSERT_NE(typePrice(40), nullptr);
    EXPECT_EQ(typePrice(40)->value(), 0u);
}

TEST_F(TypeTableFixture, BeforeTheBuildEveryIdIsOutside)
{
    entityTypeTable().clear();
    EXPECT_EQ(typeName(2), "");
    EXPECT_EQ(typeKind(2), 0);
    EXPECT_EQ(typeRecord(0), nullptr);
}

TEST_F(TypeTableFixture, IconPrefersTheAlternativeImage)
{
    EXPECT_EQ(typeIcon(300), 3);
    EXPECT_EQ(typeImage(300), 7);
    EXPECT_EQ(typeImageAlias(300), 7);
    EXPECT_EQ(typeIcon(437), 9);
}

TEST_F(TypeTableFixture, ImageVariantsFallBackToTheIcon)
{
    EXPECT_EQ(typeImageVariant(105, 0), 21);
    EXPECT_EQ(typeImageVariant(105, 5), 26);
    // Six variants make 0 to 5 the valid indexes, so 6 and -1 both fall back to the icon.
    EXPECT_EQ(typeImageVariant(105, 6), typeIcon(105));
    EXPECT_EQ(typeImageVariant(105, -1), typeIcon(105));
    EXPECT_EQ(typeImageVariant(300, 0), 3);
}

TEST_F(TypeTableFixture, OwnDescriptionComesBeforeTheCatalogue)
{
    EXPECT_EQ(typeDescription(105), "A tree that drinks.");
    EXPECT_EQ(typeDescription(300), entityTypeText(300, 1));
}

TEST_F(TypeTableFixture, AccessorsReachTheRecordsFields)
{
    EXPECT_EQ(typeName(300), "Knife");
    EXPECT_EQ(typeKind(300), kindItem);
    EXPECT_EQ(typeCategory(300), categoryWeapon);
    ASSERT_NE(typePrice(300), nullptr);
    EXPECT_EQ(typePrice(300)->value(), 75u);
    // Comparing addresses shows that callers get the table's own attributes, so the pointer lasts
    // only as long as the table's storage.
    EXPECT_EQ(typeAttributes(300), &entityTypeTable()[300].attributes);
}

} // namespace
