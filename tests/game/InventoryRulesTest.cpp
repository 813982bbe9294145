// The hero's dealings with things: picking up from the ground and with the
// keys, the capacity rule, the Quartz of level 79, buying and selling with a
// merchant, dropping, the slots and casting from them.
#include "ActionLevel.h"

#include "core/SoundIds.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"

#include "game/SessionListener.h"

#include <limits>

namespace {

// These numbers are both the type handed to create and the row of entityTypeTable in which the
// price tests below set a price.
constexpr int sword = 295;    // Crude sword, weapon
constexpr int cap = 354;      // Leather cap, helmet
constexpr int scroll = 394;   // Scroll of Magicbolt, tier 1
constexpr int bread = 291;
constexpr int mushroom = 430; // ingredient
constexpr int quartz = 437;
constexpr int merchantType = 185;

// The hero stands at (20, 20) on level 0, so a merchant from openTrade at (21, 20) is his
// neighbour. A thing lies either in game.things(), the world, or in somebody's inventory, and the
// tests tell where it went by asking both containers with holds.
class InventoryRules : public ActionLevel {
protected:
    // The world's container owns the thing; the pointer is only for asking about it later. A
    // failed create is reported but does not stop the test, so null can come back.
    Thing* onGround(int type, Coord where)
    {
        Thing* t = game.things()->create(type, 1);
        EXPECT_NE(t, nullptr) << type;
        if (t) t->setPosition(where);
        return t;
    }
    // Creates the thing straight in the inventory, so the capacity rule, the messages and the
    // sounds of pickUp play no part.
    Thing* carried(int type) { return hero->inventory()->create(type, 1); }
    // The number is the count to reach, not the count to add: with 2 things already in the
    // backpack, fillBackpack(81) adds 79 mushrooms. Things in slots are not counted, and a
    // backpack that already has n or more stays as it is.
    void fillBackpack(unsigned n)
    {
        while (hero->inventory()->countUnequipped() < n) carried(mushroom);
    }
    Thing* openTrade()
    {
        Thing* m = spawn(merchantType, 5, at(21, 20), 1);
        game.setMerchant(m);
        return m;
    }
    // Every thing there is: the world's and what each carries.
    static unsigned total(const ThingContainer& c)
    {
        // Null entries and things no longer present are skipped; what remains counts itself plus,
        // by recursion, its own inventory. The hero is among the world's things, so moving a thing
        // from him to the ground keeps the total, while a copy would raise it by one and a loss
        // would lower it.
        unsigned n = 0;
        for (const auto& t : c.list())
            if (t && t->isPresent()) n += 1 + total(*t->inventory());
        return n;
    }
};

TEST_F(InventoryRules, CapacityCountsOnlyTheBackpack)
{
    Thing* worn = carried(sword);
    hero->setEquipped(worn, true);
    Thing* slotted = carried(scroll);
    hero->setScrollSlot(slotted, true);
    // The worn sword and the slotted scroll come on top of these 80. The next bread makes 81,
    // which is the limit, and the one after it is refused.
    fillBackpack(80);
    Thing* first = onGround(bread, hero->position());
    EXPECT_EQ(game.pickUp(first, false, nullptr), PickUpAnswer::taken) << "80 carried: one more fits";
    EXPECT_TRUE(hero->inventory()->holds(first));
    EXPECT_TRUE(heard(soundTakeItem));
    Thing* second = onGround(bread, hero->position());
    // Cleared so that the refusal sound heard below can only come from the second pick-up.
    sounds().clear();
    EXPECT_EQ(game.pickUp(second, false, nullptr), PickUpAnswer::refused);
    EXPECT_NE(log().find("You can't carry anymore."), std::string::npos);
    EXPECT_TRUE(heard(soundItemRefuse));
    EXPECT_TRUE(game.things()->holds(second)) << "a refused pick-up leaves the thing where it was";
    EXPECT_EQ(second->position(), hero->position());
}

TEST_F(InventoryRules, RefusedPickUps)
{
    // This case has to run first: it expects an empty log, and the later refusals write to it.
    Thing* far = onGround(bread, at(22, 20));
    EXPECT_EQ(game.pickUp(far, false, nullptr), PickUpAnswer::refused);
    EXPECT_EQ(log(), "") << "a thing elsewhere is refused without a word";
    EXPECT_TRUE(game.things()->holds(far));
    // The same cell on another level is elsewhere too.
    Thing* below = onGround(bread, at(20, 20, 1));
    EXPECT_EQ(game.pickUp(below, false, nullptr), PickUpAnswer::refused);

    EXPECT_EQ(game.pickUp(nullptr, false, nullptr), PickUpAnswer::refused);
    EXPECT_NE(log().find("Nothing there to pick up."), std::string::npos);
    // A creature standing there is no item.
    Thing* wolf = spawn(61, 1, hero->position(), 7);
    EXPECT_EQ(game.pickUp(wolf, false, nullptr), PickUpAnswer::refused);
    EXPECT_TRUE(game.things()->holds(wolf));

    // Set last, because from here on even a bread at the hero's feet is refused, which would hide
    // the reasons tested above.
    game.world()->setFlag(flagUnitedWithDemon);
    Thing* here = onGround(bread, hero->position());
    EXPECT_EQ(game.pickUp(here, false, nullptr), PickUpAnswer::refused);
    EXPECT_NE(log().find("You can't take anything."), std::string::npos);
    EXPECT_TRUE(game.things()->holds(here));
}

TEST_F(InventoryRules, DotAndCommaKeysTakeTheFirstItemOfTheCell)
{
    // '.' on a cell without an item.
    EXPECT_EQ(game.takeItem(nullptr, false), PickUpAnswer::refused);
    EXPECT_NE(log().find("Nothing there to pick up."), std::string::npos);
    EXPECT_TRUE(heard(soundItemRefuse));
    // ',' on a sword: taken and wielded.
    Thing* blade = onGround(sword, hero->position());
    onGround(bread, hero->position());
    EXPECT_EQ(game.takeItem(nullptr, true), PickUpAnswer::taken);
    EXPECT_EQ(hero->inventory()->slot(ThingContainer::weaponSlot), blade);
    EXPECT_NE(log().find("You take: Crude sword"), std::string::npos);
    // '.' takes the bread into the backpack; ',' on a scroll slots it.
    EXPECT_EQ(game.takeItem(nullptr, false), PickUpAnswer::taken);
    EXPECT_EQ(hero->inventory()->findNthOfType(bread, 0)->equipMark(), 0u);
    Thing* s = onGround(scroll, hero->position());
    EXPECT_EQ(game.takeItem(nullptr, true), PickUpAnswer::taken);
    // Scroll slots follow the tier: tier 1 sits in slot 12, tier 2 in slot 13.
    EXPECT_EQ(hero->inventory()->slot(12), s);
    // Equipping from the ground with other categories only carries them.
    Thing* m = onGround(mushroom, hero->position());
    EXPECT_EQ(game.takeItem(m, true), PickUpAnswer::taken);
    EXPECT_FALSE(hero->inventory()->isInSlot(m));
}

// Level 79 is rebuilt small, with the right cell at (12, 15) and a row of four walls close to it.
// The three outcomes are then told apart by the message, the walls left and the hero's vitality.
class QuartzPuzzle : public InventoryRules {
protected:
    void SetUp() override
    {
        InventoryRules::SetUp();
        SimpleMap* level = game.worldMap()->levelMap(79);
        level->resize(40, 40);
        fill(79, 4);
        // The right cell is kept in the seconds of (0, 0) and (1, 0).
        game.worldMap()->setSecond(0, 0, 79, 12);
        game.worldMap()->setSecond(1, 0, 79, 15);
        // The row covers x 14 to 17 at y 15, one object more than the door restores, so a wall
        // left standing shows that the opening stops at three.
        for (int i = 0; i < 4; ++i) level->placeObject(PlacedObject(14 + i, 15, 0, 0, 1, 4));
        // With a maximum of 1000, a current value of 100 is 10 % and 90 is 9 %, the two sides of
        // the border between the lightning and the ice elemental.
        hero->vitality()->setMaximum(1000);
        hero->vitality()->setCurrent(1000);
    }
    unsigned walls() const
    {
        unsigned n = 0;
        for (int i = 0; i < 4; ++i) n += game.worldMap()->get(14 + i, 15, 79) == 1 ? 1 : 0;
        return n;
    }
    Thing* takeQuartzAt(Coord cell)
    {
        // The hero has to be moved first, since pickUp refuses a thing that lies in another cell.
        hero->setPosition(cell);
        Thing* q = onGround(quartz, cell);
        EXPECT_EQ(game.pickUp(q, false, nullptr), PickUpAnswer::taken);
        EXPECT_TRUE(hero->inventory()->holds(q)) << "the Quartz is taken in every case";
        return q;
    }
};

TEST_F(QuartzPuzzle, TheRightCellOpensTheSecretDoor)
{
    takeQuartzAt(at(12, 15, 79));
    EXPECT_NE(log().find("A secret door opens."), std::string::npos);
    EXPECT_EQ(walls(), 1u) << "three placed objects near it are restored";
    EXPECT_EQ(hero->vitality()->current(), 1000u);
}

TEST_F(QuartzPuzzle, ElsewhereLightningStrikesButLeavesTheHeroAlive)
{
    // Exactly 10 % still belongs to the lightning, and the strike must leave at least 1 point
    // however hard it hits.
    hero->vitality()->setCurrent(100); // 10 %
    takeQuartzAt(at(13, 15, 79));
    EXPECT_NE(log().find("You get hit by a lightning strike!"), std::string::npos);
    EXPECT_GE(hero->vitality()->current(), 1u);
    EXPECT_FALSE(hero->isDead());
    EXPECT_EQ(walls(), 4u);
}

TEST_F(QuartzPuzzle, AWeakHeroMeetsAnIceElementalOfAtLeastLevelOne)
{
    hero->vitality()->setCurrent(90); // 9 %
    ASSERT_LT(hero->level(), 6u) << "a level below 6 would wrap in the old rule";
    takeQuartzAt(at(5, 5, 79));
    EXPECT_NE(log().find("That didn't feel right."), std::string::npos);
    Thing* elemental = game.things()->findNthOfType(193, 0);
    ASSERT_NE(elemental, nullptr);
    // Levels are unsigned, so a subtraction going below zero would give a huge number; for so low
    // a hero the result is held at 1.
    EXPECT_EQ(elemental->level(), 1u);
    EXPECT_EQ(elemental->side(), 10u);
    EXPECT_EQ(elemental->groupIndex(), 133u);
    EXPECT_EQ(elemental->position().z, 79);
    EXPECT_EQ(hero->vitality()->current(), 90u);
}

TEST_F(InventoryRules, QuartzElsewhereIsAnOrdinaryGem)
{
    Thing* q = onGround(quartz, hero->position());
    EXPECT_EQ(game.pickUp(q, false, nullptr), PickUpAnswer::taken);
    EXPECT_EQ(log().find("lightning"), std::string::npos);
}

TEST_F(InventoryRules, SellingPaysFourFifthsAndTheMerchantKeepsHisMoney)
{
    Thing* m = openTrade();
    m->money()->set(500);
    // This refers to the row of the type table itself, so the new price holds for every bread. It
    // is put back at the end, which is why the checks in between are EXPECT: an ASSERT that failed
    // would return early and leave 11 behind for later tests.
    Price& price = entityTypeTable()[std::size_t(bread)].price;
    const Price saved = price;
    price.set(11);
    Thing* b = carried(bread);
    hero->money()->set(0);
    EXPECT_TRUE(game.sellItem(b, 7));
    // Four fifths of 11 is 8.8, and the fraction is dropped.
    EXPECT_EQ(hero->money()->amount(), 8u);
    EXPECT_EQ(m->money()->amount(), 500u);
    EXPECT_TRUE(m->inventory()->holds(b));
    EXPECT_EQ(b->equipMark(), 7u);
    EXPECT_TRUE(heard(soundGoldGain));
    // Buying it back costs the full value.
    hero->money()->set(20);
    EXPECT_EQ(game.buyItem(b, 3, false), PickUpAnswer::taken);
    // 20 less the full 11 leaves 9; the four fifths apply to selling only.
    EXPECT_EQ(hero->money()->amount(), 9u);
    EXPECT_TRUE(hero->inventory()->holds(b));
    EXPECT_EQ(b->equipMark(), 3u);
    EXPECT_TRUE(heard(soundGoldSpend));
    price = saved;
}

TEST_F(InventoryRules, AnUnaffordableThingStaysWithTheMerchant)
{
    Thing* m = openTrade();
    Price& price = entityTypeTable()[std::size_t(cap)].price;
    const Price saved = price;
    price.set(10);
    Thing* c = m->inventory()->create(cap, 1);
    // One gold short of the price of 10, which is the smallest lack and the number the message
    // must name.
    hero->money()->set(9);
    EXPECT_EQ(game.buyItem(c, 0, true), PickUpAnswer::unaffordable);
    EXPECT_NE(log().find("Can't afford Leather cap. You lack 1 Gold."), std::string::npos) << log();
    EXPECT_TRUE(heard(soundItemRefuse));
    EXPECT_TRUE(m->inventory()->holds(c));
    EXPECT_EQ(hero->money()->amount(), 9u);
    price = saved;
}

TEST_F(InventoryRules, BuyingAndEquippingPutsItOn)
{
    Thing* m = openTrade();
    Thing* blade = m->inventory()->create(sword, 1);
    hero->money()->set(100000);
    EXPECT_EQ(game.buyItem(blade, 0, true), PickUpAnswer::taken);
    EXPECT_EQ(hero->inventory()->slot(ThingContainer::weaponSlot), blade);
    EXPECT_EQ(hero->money()->amount(), 100000u - blade->price().value());
}

TEST_F(InventoryRules, AMerchantWithSeventyOneThingsShedsElevenOnASale)
{
    for (unsigned stock : {70u, 71u}) {
        SCOPED_TRACE(stock);
        // Each pass trades with a new merchant, so the stock counted is only what the loop below
        // gives him.
        Thing* m = openTrade();
        for (unsigned i = 0; i < stock; ++i) m->inventory()->create(mushroom, 1);
        Thing* first = m->inventory()->nextAfter(nullptr);
        Thing* b = carried(bread);
        EXPECT_TRUE(game.sellItem(b, 0));
        unsigned removed = 0;
        // Shed things stay in the list marked as removed, so they can be counted here, while
        // countUnequipped leaves them out.
        for (const auto& t : m->inventory()->list()) removed += t->isRemoved() ? 1 : 0;
        EXPECT_EQ(removed, stock >= 71 ? 11u : 0u);
        EXPECT_EQ(first->isRemoved(), stock >= 71);
        EXPECT_FALSE(b->isRemoved()) << "the sold thing is never among the shed";
        // From 70 the sale makes 71 and nothing goes. From 71 it makes 72, and shedding 11 leaves
        // 61, which is stock - 10.
        EXPECT_EQ(m->inventory()->countUnequipped(), stock >= 71 ? stock - 10 : stock + 1);
    }
}

TEST_F(InventoryRules, SalesAndPurchasesNeedATradeAndTheirOwnThings)
{
    Thing* b = carried(bread);
    hero->money()->set(0);
    EXPECT_FALSE(game.sellItem(b, 0)) << "no merchant, no sale";
    Thing* m = openTrade();
    Thing* ground = onGround(bread, hero->position());
    EXPECT_FALSE(game.sellItem(ground, 0)) << "the hero cannot sell what he does not carry";
    EXPECT_EQ(hero->money()->amount(), 0u);
    EXPECT_TRUE(game.things()->holds(ground));
    // Buying a thing that is not the merchant's changes nothing.
    hero->money()->set(100000);
    // With this much gold the price cannot be the reason, so the refusal comes from the thing
    // lying on the ground and not with the merchant.
    EXPECT_EQ(game.buyItem(ground, 0, false), PickUpAnswer::refused);
    EXPECT_EQ(hero->money()->amount(), 100000u);
    // A merchant who has died is no longer traded with.
    m->vitality()->setCurrent(0);
    m->die();
    EXPECT_EQ(game.tradingMerchant(), nullptr);
    // The hero has carried this bread all along, so only the merchant's death can make the sale
    // fail.
    EXPECT_FALSE(game.sellItem(b, 0));
}

TEST_F(InventoryRules, GoldNeverWraps)
{
    openTrade();
    Thing* b = carried(sword);
    // There is room for just one more gold. A larger payment has to stop at the greatest unsigned
    // value, where plain addition would start again near zero.
    hero->money()->set(std::numeric_limits<unsigned>::max() - 1);
    EXPECT_TRUE(game.sellItem(b, 0));
    EXPECT_EQ(hero->money()->amount(), std::numeric_limits<unsigned>::max());
}

TEST_F(InventoryRules, DroppingPutsItAtTheHerosFeet)
{
    Thing* b = carried(bread);
    EXPECT_TRUE(game.dropItem(b, 5));
    EXPECT_TRUE(game.things()->holds(b));
    EXPECT_EQ(b->position(), hero->position());
    EXPECT_EQ(b->equipMark(), 5u);
    // The first drop moved the bread to the world, so the same call now finds it no longer carried
    // and answers false.
    EXPECT_FALSE(game.dropItem(b, 0)) << "only what the hero carries";
}

TEST_F(InventoryRules, EquipmentSlotsByCategory)
{
    Thing* blade = carried(sword);
    Thing* hat = carried(cap);
    EXPECT_TRUE(game.equipItem(blade));
    EXPECT_TRUE(game.equipItem(hat));
    EXPECT_EQ(hero->inventory()->slot(ThingContainer::weaponSlot), blade);
    EXPECT_EQ(hero->inventory()->slot(ThingContainer::helmetSlot), hat);
    EXPECT_FALSE(game.equipItem(carried(bread))) << "bread has no slot";
    // A second sword takes the place of the first, which goes back.
    Thing* other = carried(296);
    EXPECT_TRUE(game.equipItem(other));
    EXPECT_EQ(hero->inventory()->slot(ThingContainer::weaponSlot), other);
    EXPECT_FALSE(hero->inventory()->isInSlot(blade));
    EXPECT_TRUE(hero->inventory()->holds(blade));
    // Unequipping into a full backpack sends it to the ground, once.
    fillBackpack(81);
    // The first sword and the bread are among the 81, while the second sword and the cap are still
    // in their slots and not counted.
    const unsigned before = total(*game.things());
    EXPECT_TRUE(game.unequipItem(other, 4));
    EXPECT_TRUE(game.things()->holds(other));
    EXPECT_FALSE(hero->inventory()->holds(other));
    EXPECT_EQ(total(*game.things()), before);
    // Taken out of a slot into a full backpack, it is not carried any more.
    EXPECT_FALSE(game.releaseFromSlot(hat, 0));
    EXPECT_TRUE(game.things()->holds(hat));
}

TEST_F(InventoryRules, ScrollSlotsAndGems)
{
    Thing* s = carried(398); // Lightning, tier 2
    EXPECT_TRUE(game.putInWand(s));
    EXPECT_EQ(hero->inventory()->slot(13), s) << "a scroll goes to the slot of its tier";
    EXPECT_TRUE(game.takeFromWand(s, 2, 9));
    EXPECT_FALSE(hero->inventory()->isInSlot(s));
    EXPECT_EQ(s->equipMark(), 9u);
    Thing* gem = carried(quartz);
    // The slots are empty again at this point, and the four charges land in slot 1 without a
    // scroll there. The gem is only marked as removed, so its pointer can still be asked.
    EXPECT_TRUE(game.putInWand(gem));
    EXPECT_TRUE(gem->isRemoved()) << "a gem put into a slot is absorbed";
    EXPECT_EQ(hero->inventory()->charges(1), 4u);
}

TEST_F(InventoryRules, CastingFromAnEmptySlotFailsAndEndsSneaking)
{
    hero->setAwake(0);
    const unsigned turn = game.turn();
    EXPECT_FALSE(game.castFromSlot(3));
    EXPECT_EQ(hero->awake(), 1u);
    EXPECT_EQ(game.turn(), turn);
    Thing* s = carried(scroll);
    hero->setScrollSlot(s, true);
    // The first failed cast has set this to 1, so without the reset the last check would hold
    // whatever the second cast did.
    hero->setAwake(0);
    EXPECT_FALSE(game.castFromSlot(1)) << "no charges";
    EXPECT_EQ(hero->awake(), 1u);
}

// Notes the merchant at the moment the trade view is opened, which shows that the game has set him
// before it calls the listener. The game pointer must be filled in before that call, as it is used
// unchecked.
struct TradeScreens final : QuietSessionListener {
    int trades = 0;
    Thing* merchantSeen = nullptr;
    Game* game = nullptr;
    void openTradeView() override
    {
        ++trades;
        merchantSeen = game->merchant();
    }
};

TEST_F(InventoryRules, BumpingAMerchantOpensTheTradeWithoutATurn)
{
    TradeScreens screens;
    screens.game = &game;
    game.setListener(&screens);
    Thing* m = spawn(merchantType, 5, at(21, 20), 1);
    const unsigned turn = game.turn();
    // The offset leads from (20, 20) to the merchant's cell. False means no move was made, so
    // neither the turn nor the hero's place may change.
    EXPECT_FALSE(game.bump(Coord(1, 0, 0), false));
    EXPECT_EQ(screens.trades, 1);
    EXPECT_EQ(screens.merchantSeen, m);
    EXPECT_EQ(game.tradingMerchant(), m);
    EXPECT_EQ(game.turn(), turn);
    EXPECT_EQ(hero->position(), at(20, 20));
    // The listener is a local object and the game outlives it, so it has to be detached before the
    // test returns.
    game.setListener(nullptr);
}

} // namespace
