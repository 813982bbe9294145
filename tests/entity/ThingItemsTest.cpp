// Using, eating, casting and creating items, the crystal of return's gates
// and the amber ritual.
#include "ThingWorld.h"

#include "entity/QuestFlagIndex.h"

class ItemsTest : public ThingWorld {
protected:
    // Casts succeed unless a test says otherwise; the scroll slot test turns the answer off to see
    // a failed cast.
    void SetUp() override
    {
        ThingWorld::SetUp();
        castAnswer = true;
    }
};

TEST_F(ItemsTest, UseItemCases)
{
    struct Case {
        // A sound or flag of -1 is not checked. For spell, 0 demands that nothing was cast, while
        // -1 demands exactly one cast of whatever spell. An empty message is not checked either.
        int type;
        bool consumed;
        int sound;
        int flag;         // set afterwards, -1 none
        int spell;        // cast, 0 none
        std::string message;
    };
    const Case cases[] = {
        {290, true, 66, -1, 31, ""},
        {424, true, 8, flagEggivore, 31, ""},
        {293, true, 8, flagCarnivore, 31, ""},
        {461, true, -1, flagSultanGotMap, 0, "You combine your maps."},
        {388, true, 17, flagNecroImmanence, 0, "You felt like you were falling for a moment."},
        {386, true, 17, flagWyrmImmanence, 0, "You felt like you were falling for a moment."},
        {407, true, 17, flagUsedTeleport, 14, ""},
        {435, true, 66, -1, 31, ""},
        {425, true, 8, flagCannibal, 31, ""},
        {443, true, -1, -1, 35, ""},
        {409, true, 9, -1, -1, ""},
        {301, false, 5, -1, 0, ""},
    };
    for (const Case& c : cases) {
        // Recorder, casts and flags start afresh for each case, because a leftover would change
        // the result: map 461, for one, is refused once flagSultanGotMap is set.
        rec = Recorder();
        casts.clear();
        for (int i = 0; i < QuestFlags::count; ++i) world.questFlags()->setAt(i, false);
        Thing* item = give(hero, c.type);
        hero->useItem(item);
        // A used item is only marked as removed, so the pointer can still be read here.
        EXPECT_EQ(item->isRemoved(), c.consumed) << c.type;
        if (c.sound >= 0) {
            EXPECT_TRUE(heardSound(c.sound)) << c.type;
        }
        if (c.flag >= 0) {
            EXPECT_TRUE(world.questFlags()->at(c.flag)) << c.type;
        }
        if (c.spell > 0) {
            ASSERT_FALSE(casts.empty()) << c.type;
            EXPECT_EQ(casts.back().spell, c.spell) << c.type;
        } else if (c.spell == 0) {
            EXPECT_TRUE(casts.empty()) << c.type;
        } else {
            EXPECT_EQ(casts.size(), 1u) << c.type; // the potion's own spell
        }
        if (!c.message.empty()) {
            ASSERT_FALSE(rec.messages.empty()) << c.type;
            EXPECT_EQ(rec.messages.back(), c.message);
        }
    }
}

TEST_F(ItemsTest, RefusalsKeepTheItem)
{
    // The same map is consumed in the table above while this flag is clear; setting it first
    // brings out the refusal.
    world.questFlags()->setAt(flagSultanGotMap, true);
    Thing* map = give(hero, 461);
    hero->useItem(map);
    EXPECT_FALSE(map->isRemoved());
    EXPECT_EQ(rec.messages.back(), "This map adds nothing new.");
    Thing* recipe = give(hero, 455);
    hero->useItem(recipe);
    EXPECT_FALSE(recipe->isRemoved());
    EXPECT_EQ(rec.messages.back(), "Recipe is already in recipe book.");
    EXPECT_TRUE(heardSound(5));
}

TEST_F(ItemsTest, FoodHealsByItsLevelAndAntEggsFillPools)
{
    // The high maximum leaves room above 100, so the healing from the level 3 fruit shows in full:
    // 100 becomes 115.
    hero->vitality()->setMaximum(500);
    hero->vitality()->setCurrent(100);
    hero->addEffect(EffectRecord(63, 20, 100)); // eating is forced under Satiated
    Thing* fruit = give(hero, 290, 3);
    hero->useItem(fruit);
    EXPECT_EQ(hero->vitality()->current(), 115u);
    EXPECT_EQ(casts.back().strength, 30);
    hero->experience()->setSkillPoints(3, 71); // Magic skill 72
    hero->useItem(give(hero, 424, 1));
    // Summing the pools checks how many charges the egg gives while leaving open which pools
    // receive them.
    unsigned total = 0;
    for (int i = 0; i < 6; ++i) total += hero->inventory()->charges(i);
    EXPECT_EQ(total, 3u);
}

TEST_F(ItemsTest, GemsFeedTheirPoolAndTheFulguriteSequence)
{
    hero->useItem(give(hero, 440));
    EXPECT_EQ(hero->inventory()->charges(0), 4u);
    hero->useItem(give(hero, 440));
    hero->useItem(give(hero, 440));
    // Pools stop at 9: the first gem gives 4, and three would make 12.
    EXPECT_EQ(hero->inventory()->charges(0), 9u);
    hero->addEffect(EffectRecord(64, 5, 100));
    hero->useItem(give(hero, 441));
    hero->useItem(give(hero, 441));
    // The strength of effect 64 serves as the progress of the sequence: each of the two 441 gems
    // lowers it by one, from 100 to 98.
    EXPECT_EQ(hero->effects()->findActive(64)->strength, 98);
    // Starts the sequence over, so that a 442 after a single 441 can be seen to bring the strength
    // back to 100 instead of on to 98.
    hero->effects()->findActive(64)->strength = 100;
    hero->useItem(give(hero, 441));
    hero->useItem(give(hero, 442));
    EXPECT_EQ(hero->effects()->findActive(64)->strength, 100);
}

TEST_F(ItemsTest, ScrollSlotCastsSpendAChargeOnlyWhenCast)
{
    // A tier 1 scroll, cast through slot number 1 and paid from pool 0.
    Thing* scroll = give(hero, 394);
    hero->setScrollSlot(scroll, true);
    EXPECT_FALSE(hero->castFromScrollSlot(1)); // no charge
    hero->inventory()->setCharges(0, 2);
    // With a charge at hand but the cast failing, both charges must remain, so a charge is spent
    // only on success.
    castAnswer = false;
    EXPECT_FALSE(hero->castFromScrollSlot(1));
    EXPECT_EQ(hero->inventory()->charges(0), 2u);
    castAnswer = true;
    // Set to 0 so that the successful cast can be seen to wake the hero.
    hero->setAwake(0);
    EXPECT_TRUE(hero->castFromScrollSlot(1));
    EXPECT_EQ(hero->inventory()->charges(0), 1u);
    EXPECT_TRUE(world.questFlags()->at(flagUsedMagic));
    EXPECT_EQ(hero->awake(), 1u);
    // No scroll was put in slot 2, and 9 is no scroll slot; both simply answer false.
    EXPECT_FALSE(hero->castFromScrollSlot(2));
    EXPECT_FALSE(hero->castFromScrollSlot(9));
}

TEST_F(ItemsTest, CreateItemGoesToTheGroundWhenFull)
{
    while (hero->inventory()->countUnequipped() < 81) give(hero, 290);
    // With 81 things unequipped the new item is still made and returned, but lies at the hero's
    // feet, so callers cannot assume it is in the inventory.
    Thing* item = hero->createItem(301, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->container(), world.things());
    EXPECT_EQ(item->position(), hero->position());
    EXPECT_EQ(hero->createItem(9999, 1), nullptr);
}

TEST_F(ItemsTest, CrystalOfReturnGates)
{
    struct Case {
        int z;
        std::vector<int> flags;
        bool works;
    };
    // Whether the crystal works depends on the level and the flags. Level 82 is closed without
    // flags and opens with obelisk 4 destroyed, or with 2, 3 and 5 together; level 62 stays closed
    // with 4 and 5. Levels 60 and 81 need no flag, and level 20 opens with flagMageDead.
    const Case cases[] = {
        {0, {}, true},
        {20, {}, false},
        {20, {flagMageDead}, true},
        {5, {}, false},
        {81, {}, true},
        {82, {}, false},
        {82, {flagObelisk4Destroyed}, true},
        {82, {flagObelisk2Destroyed, flagObelisk3Destroyed, flagObelisk5Destroyed}, true},
        {62, {flagObelisk4Destroyed, flagObelisk5Destroyed}, false},
        {90, {flagObelisk5Destroyed}, true},
        {60, {}, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < QuestFlags::count; ++i) world.questFlags()->setAt(i, false);
        for (int f : c.flags) world.questFlags()->setAt(f, true);
        hero->setPosition(3, 3, c.z);
        Thing* crystal = give(hero, 407);
        hero->useItem(crystal);
        // Being consumed is the sign that the crystal worked; a refused one stays with the hero.
        EXPECT_EQ(crystal->isRemoved(), c.works) << c.z;
    }
    hero->setPosition(3, 3, 0);
    // At level 0 the crystal works without any flag, as the first case shows, so the refusal comes
    // from effect 51.
    hero->addEffect(EffectRecord(51, 20, 100));
    Thing* crystal = give(hero, 407);
    hero->useItem(crystal);
    EXPECT_FALSE(crystal->isRemoved());
}

TEST_F(ItemsTest, TheAmberRitual)
{
    fillLevel(116, 4);
    hero->setPosition(10, 10, 116);
    // Exactly six cells from the hero along x, with the ring of eight gems laid around it below.
    Thing* demon = spawn(219, 10, Coord(16, 10, 116), 12);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) spawn(440, 1, Coord(16 + dx, 10 + dy, 116));
    // Strength 98 is what two 441 gems leave of 100, so the gem sequence is entered here as
    // already done.
    hero->addEffect(EffectRecord(64, 5, 98));
    // An unrelated item, to show that the ritual empties the whole inventory and not just the
    // amber.
    give(hero, 301);
    Thing* amber = give(hero, 444);
    // The amber pointer must not be used after this call, unlike the demon's, which is only marked
    // as removed and can still be read.
    hero->useItem(amber); // destroys the amber with the rest of the inventory
    EXPECT_EQ(rec.messages.back(), "You leave your old existance.");
    EXPECT_TRUE(world.questFlags()->at(flagUnitedWithDemon));
    EXPECT_TRUE(demon->isRemoved());
    EXPECT_EQ(hero->position(), Coord(16, 10, 116));
    EXPECT_EQ(hero->vitality()->current(), 1878u);
    EXPECT_EQ(hero->inventory()->size(), 0u);
    EXPECT_TRUE(hero->effects()->empty());
}

TEST_F(ItemsTest, TheRitualFailsFarFromTheDemon)
{
    fillLevel(116, 4);
    hero->setPosition(10, 10, 116);
    Thing* demon = spawn(219, 10, Coord(16, 11, 116), 12); // 6.08 away
    hero->addEffect(EffectRecord(64, 5, 98));
    hero->useItem(give(hero, 444));
    EXPECT_EQ(rec.messages.back(), "That felt wrong.");
    // A failed ritual leaves both the demon and the story flag untouched.
    EXPECT_FALSE(demon->isRemoved());
    EXPECT_FALSE(world.questFlags()->at(flagUnitedWithDemon));
}

TEST_F(ItemsTest, TilesATypeMayEnter)
{
    // Set up by init alone and in no container, which is enough for canEnterTile. Tile 1 admits
    // type 189 but not the hero, so the answer depends on who asks.
    Thing ghost;
    ghost.init(189, 1, false);
    EXPECT_TRUE(ghost.canEnterTile(1));
    Thing tentacle;
    tentacle.init(90, 1, false);
    EXPECT_FALSE(tentacle.canEnterTile(23));
    EXPECT_TRUE(hero->canEnterTile(4));
    EXPECT_FALSE(hero->canEnterTile(1));
}
