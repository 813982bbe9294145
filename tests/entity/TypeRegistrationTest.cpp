// Registration and the presets, on a scratch table so the built one stays.
#include "BuiltTypeTable.h"
#include "entity/EntityTypeTable.h"
#include "entity/TypePresets.h"

#include "core/ImageStore.h"

#include <physfs.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

ImageHandle sevenLoader(const std::string&) { return 7; }

class ScratchTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared table is built first, with the shared loader: the
        // loader put back below would otherwise build it without pictures
        // for the suites that come later.
        useBuiltTypeTable();
        saved.swap(entityTypeTable());
        savedState = typeBuilderState();
        typeBuilderState() = TypeBuilderState();
        setTypeImageLoader(&sevenLoader);
    }
    void TearDown() override
    {
        saved.swap(entityTypeTable());
        typeBuilderState() = savedState;
        setTypeImageLoader(restoreLoader);
    }
    // The loader the shared test table was built with does not matter any
    // more once it is built (SetUp made sure it is); put a harmless one back.
    static ImageHandle zeroLoader(const std::string&) { return 0; }
    TypeImageLoader restoreLoader = &zeroLoader;

    EntityType* level(unsigned l)
    {
        EntityType* t = registerType("x.png", 400, "Test", l, 0);
        EXPECT_NE(t, nullptr);
        return t;
    }

    std::vector<EntityType> saved;
    TypeBuilderState savedState;
};

TEST_F(ScratchTable, FirstRegistrationGrowsTheTableOnce)
{
    EXPECT_EQ(typeById(2), nullptr);
    EntityType* t = registerType("personen/a.png", 2, "Hero", 5, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(entityTypeTable().size(), 541u);
    EXPECT_EQ(typeById(2), t);
    EntityType* u = registerType("personen/b.png", 540, "Last", 5, 0);
    EXPECT_EQ(entityTypeTable().size(), 541u);
    EXPECT_EQ(typeById(2), t) << "records never move";
    EXPECT_EQ(typeById(540), u);
}

TEST_F(ScratchTable, RegistrationCopiesTheBuilderValues)
{
    typeBuilderState() = {11, 1, 3, 0};
    EntityType* t = registerType("scrolls/s.png", 394, "Scroll", 7, 5);
    EXPECT_EQ(t->id, 394);
    EXPECT_EQ(t->name, "Scroll");
    EXPECT_EQ(t->level, 7u);
    EXPECT_EQ(t->category, 11);
    EXPECT_EQ(t->kind, 1);
    EXPECT_EQ(t->outfitGroup, 3);
    EXPECT_EQ(t->carriable, 0);
    EXPECT_EQ(t->image, 7);
    EXPECT_EQ(t->altImage, 5);
    EXPECT_EQ(t->price.value(), 66u);
}

TEST_F(ScratchTable, RegisteringAgainOverwritesOnlyWhatRegistrationSets)
{
    EntityType* t = registerType("a.png", 300, "First", 10, 9);
    t->description = "old";
    t->behaviours = {1, 2};
    t->milestones.add(5);
    t->actionDelay = 50;
    t->warmth = 15;
    t->attributes.setAttack(3, 30);
    typeBuilderState() = {4, 1, 6, 1};
    EntityType* again = registerType("b.png", 300, "Second", 25, 0);
    ASSERT_EQ(again, t);
    EXPECT_EQ(t->name, "Second");
    EXPECT_EQ(t->level, 25u);
    EXPECT_EQ(t->description, "");
    EXPECT_EQ(t->category, 4);
    EXPECT_EQ(t->outfitGroup, 6);
    EXPECT_EQ(t->price.value(), 585u);
    EXPECT_EQ(t->attributes, DamageProfile());
    EXPECT_EQ(t->altImage, 9) << "an alternative image of 0 keeps the old one";
    EXPECT_EQ(t->behaviours, (std::vector<int>{1, 2}));
    EXPECT_EQ(t->milestones.size(), 1u);
    EXPECT_EQ(t->actionDelay, 50u);
    EXPECT_EQ(t->warmth, 15);
}

TEST_F(ScratchTable, WithoutDataEveryImageIsNone)
{
    // The image store's own loader, with the file system up and no data
    // mounted (as the program runs when it finds no data).
    bool ownInit = !PHYSFS_isInit();
    if (ownInit) {
        ASSERT_NE(PHYSFS_init(nullptr), 0);
    }
    setTypeImageLoader(&loadImage);
    EntityType* t = registerType("personen/hero01.png", 532, "Hero", 5, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->image, 0);
    EXPECT_EQ(typeIcon(532), 0);
    if (ownInit) PHYSFS_deinit();

    // A tool with no file system at all.
    setTypeImageLoader(nullptr);
    EXPECT_EQ(registerType("personen/hero02.png", 533, "Hero", 5, 0)->image, 0);
}

TEST_F(ScratchTable, CopiesReadTheSourceSlot)
{
    EntityType* a = registerType("a.png", 124, "Orc", 5, 0);
    a->behaviours = {27, 10};
    a->milestones.add(11);
    EntityType* b = registerType("b.png", 125, "Orc", 5, 0);
    copyTypeBehaviours(b, 124);
    copyTypeMilestones(b, 124);
    EXPECT_EQ(b->behaviours, a->behaviours);
    EXPECT_EQ(b->milestones, a->milestones);
    a->behaviours.push_back(3);
    EXPECT_EQ(b->behaviours.size(), 2u) << "a copy, not a share";
    // An unregistered source gives empty lists.
    copyTypeBehaviours(b, 40);
    EXPECT_TRUE(b->behaviours.empty());
}

TEST_F(ScratchTable, HelmetPreset)
{
    EntityType* t = level(39);
    applyHelmetAttributes(t, 1);
    EXPECT_EQ(t->attributes.defenceValues, (std::vector<int>{6}));
    applyHelmetAttributes(t, 0);
    EXPECT_EQ(t->attributes.defenceValues, (std::vector<int>{234}));
    EXPECT_TRUE(t->attributes.attackValues.empty());
}

TEST_F(ScratchTable, BodyArmourPreset)
{
    const int none = noDamageType;
    // level 10: {offset, type1, type2, type3} -> expected defence by type
    const struct { int offset, a, b, c; std::map<unsigned, int> defence; } cases[] = {
        {0, none, none, none, {{0, 60}}},
        {0, 1, none, none, {{0, 40}, {1, 20}}},
        {0, none, 1, none, {{0, 40}, {1, 20}}},
        {0, 1, 2, none, {{0, 20}, {1, 20}, {2, 20}}},
        {0, 1, 2, 3, {{0, 40}, {1, 20}, {2, 20}, {3, 20}}},
        {0, none, none, 3, {{0, 80}, {3, 20}}},
        {0, 1, none, 3, {{0, 60}, {1, 20}, {3, 20}}},
        {4, 12, none, none, {{0, 56}, {12, 28}}},
        {-4, 13, 12, none, {{0, 12}, {12, 12}, {13, 12}}},
    };
    for (const auto& c : cases) {
        EntityType* t = level(10);
        applyBodyArmourAttributes(t, c.offset, c.a, c.b, c.c);
        std::vector<int> want(c.defence.rbegin()->first + 1);
        for (auto [i, v] : c.defence) want[i] = v;
        EXPECT_EQ(t->attributes.defenceValues, want) << c.offset << " " << c.a << " " << c.b << " " << c.c;
    }
    // Level 14 with (0, 2, 4, 5), then the second pass (0, 20, 20, 20) that
    // some armour gets: only type 0 changes.
    EntityType* t = level(14);
    applyBodyArmourAttributes(t, 0, 2, 4, 5);
    EXPECT_EQ(t->attributes.defenceValues, (std::vector<int>{56, 0, 28, 0, 28, 28}));
    applyBodyArmourAttributes(t, 0, none, none, none);
    EXPECT_EQ(t->attributes.defenceValues, (std::vector<int>{84, 0, 28, 0, 28, 28}));
}

TEST_F(ScratchTable, PresetsAccumulateAndTheLaterWins)
{
    EntityType* t = level(5);
    applySpiritAttributes(t);
    applyBeastAttributes(t);
    // Beast rewrites attack 0, adds 6 and 3, leaves spirit's 12, 13 and all
    // defence values.
    EXPECT_EQ(t->attributes.attackValues, (std::vector<int>{50, 0, 0, 10, 0, 0, 35, 0, 0, 0, 0, 0, 45, 25}));
    EXPECT_EQ(t->attributes.defenceValues, (std::vector<int>{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 25}));
}

TEST_F(ScratchTable, BehaviourPresetsAppend)
{
    EntityType* t = level(5);
    t->behaviours = {65};
    addFighterBehaviours(t);
    EXPECT_EQ(t->behaviours, (std::vector<int>{65, 10, 11, 15, 23, 30, 30, 2}));
    const struct { void (*preset)(EntityType*); std::vector<int> codes; } cases[] = {
        {addAdvisorBehaviours, {10, 19, 21}},
        {addCattleBehaviours, {10, 59, 30, 19, 30, 2}},
        {addTownsfolkBehaviours, {10, 30, 30, 20, 15, 30, 30, 30, 23, 2}},
        {addGuardBehaviours, {10, 11, 15, 23, 30, 30, 2}},
        {addKnightBehaviours, {10, 11, 15, 23, 28}},
        {addSoldierBehaviours, {10, 11, 34, 15, 23, 30, 30, 2}},
    };
    for (const auto& c : cases) {
        t->behaviours.clear();
        c.preset(t);
        EXPECT_EQ(t->behaviours, c.codes);
    }
}

} // namespace
