// Casting on a small hand-made level: the role kits' scrolls and potions,
// the power and its conditions, the refusals, and the hits of the spells.
#include "ActionLevel.h"

#include "core/Random.h"
#include "core/SoundIds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SpellIds.h"
#include "game/Spells.h"

#include <set>

namespace {

// Casts spells on a prepared level and checks what each leaves behind: records in the attack
// queue, effects, charges, flags, sounds and messages. A cast at a target first passes its
// refusals and then only queues attacks; the damage and effects of a hit are tested apart, by
// calling hitByEnslavement directly. The queue, the message log and the heard sounds are shared
// and pile up, so tests clear them before a cast whose traces they check. The fixture gives the
// hero a Magic skill below the thresholds of 70 and 100, and tests that need the stronger forms
// raise it themselves.
class Spells : public ActionLevel {
protected:
    void SetUp() override
    {
        // Runs first, since the lines below use the hero it sets up.
        ActionLevel::SetUp();
        // A fixed seed gives the spells the same draws in each run.
        globalRandom()->seed(11);
        hero->experience()->setSkillPoints(skillMagic, 60);
        // With a maximum of 200, a hero set to 100 has room to show how much a potion heals.
        hero->vitality()->setMaximum(200);
        hero->vitality()->refill();
    }
    // The targets of the queued attacks, in queue order.
    std::vector<Thing*> queued()
    {
        std::vector<Thing*> out;
        for (const AttackRecord& r : game.attackQueue()->records()) out.push_back(r.target);
        return out;
    }
    // Needs a queue that is not empty, so callers first assert a cast that queues or the queue
    // itself.
    const AttackRecord& lastRecord() { return game.attackQueue()->records().back(); }
};

} // namespace

TEST(SpellRules, ScalePowerRoundsToAFloatBeforeTruncating)
{
    // 1.4f is slightly less than 1.4, so the exact product is just under 280 and truncating it
    // would give 279. Rounded to a float first it becomes 280. The same happens with 0.9f and 180,
    // while 3 * 1.5 is exactly 4.5 and still truncates to 4.
    EXPECT_EQ(scalePower(200, 1.4f), 280) << "not 279";
    EXPECT_EQ(scalePower(150, 1.0f), 150);
    EXPECT_EQ(scalePower(3, 1.5f), 4);
    EXPECT_EQ(scalePower(200, 0.9f), 180);
}

TEST(SpellRules, NamesOfSpellsAndEffectKinds)
{
    EXPECT_EQ(spellName(1), "Magicbolt");
    EXPECT_EQ(spellName(3), "Acid rain");
    // Spell ids and effect kinds share one numbering for names: 10 is the spell and 49 the effect
    // it leaves, and both read Slow.
    EXPECT_EQ(spellName(10), "Slow");
    EXPECT_EQ(spellName(49), "Slow");
    EXPECT_EQ(spellName(62), "Early Cult-Enslavement. Get help!");
    EXPECT_EQ(spellName(68), "Roots");
    for (int id : {0, 12, 14, 16, 20, 23, 26, 27, 30, 32, 46, 67, 69}) EXPECT_EQ(spellName(id), "namemissing") << id;
}

// Every scroll and potion of the three role kits, each cast from its slot
// or drunk as the action executor and the inventory do it.
TEST_F(Spells, TheRoleKitsScrollsAndPotions)
{
    Thing* target = spawn(61, 1, at(22, 20), 3);
    Thing* beside = spawn(61, 1, at(23, 20), 3);
    // The friendly creature stands next to the target and the far one is hostile but out of reach,
    // so an area spell that ignored side or distance would queue one of them and break the exact
    // lists below.
    Thing* friendly = spawn(61, 1, at(22, 21), 1);
    Thing* far = spawn(61, 1, at(30, 30), 3);
    ASSERT_TRUE(target && beside && friendly && far);
    hero->setTarget(target);
    struct Case {
        int type;
        int tier; // 0: a potion
        const char* text;
        int effect; // on the hero, 0 for none
        std::vector<Thing*> targets;
    };
    const Case cases[] = {
        {394, 1, "", 0, {target}},                   // Magicbolt at the target
        {395, 3, "", 0, {target, beside}},           // Flamegrip around it
        {402, 6, "", 0, {target, beside}},           // Hold around it
        {409, 0, "You vibrate with energy.", 0, {}}, // Healing
        {411, 0, "", 59, {}},                        // Strength
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game.attackQueue()->clear();
        hero->effects()->clear();
        // Four empty lines push the text of the case before out of what log() returns.
        for (int i = 0; i < 4; ++i) messageLog().push("");
        hero->vitality()->setCurrent(100);
        Thing* item = hero->inventory()->create(c.type, 1);
        ASSERT_NE(item, nullptr);
        if (c.tier != 0) {
            hero->setScrollSlot(item, true);
            // Charges are indexed from 0 and scroll slots from 1, so tier 3 casts from slot 3 and
            // spends charge index 2.
            hero->inventory()->setCharges(c.tier - 1, 2);
            EXPECT_TRUE(hero->castFromScrollSlot(unsigned(c.tier)));
            EXPECT_EQ(hero->inventory()->charges(c.tier - 1), 1u) << "one charge spent";
            EXPECT_FALSE(item->isRemoved()) << "the scroll stays";
            ASSERT_FALSE(game.attackQueue()->empty());
            EXPECT_EQ(lastRecord().attacker, hero);
            EXPECT_EQ(lastRecord().attackKind, attackSpell);
            // The record carries the effect kind of the scroll itself, which ties the queued spell
            // to the item without naming ids here.
            EXPECT_EQ(lastRecord().spellId, item->useEffect()->kind);
        } else {
            hero->useItem(item);
            EXPECT_TRUE(item->isRemoved()) << "the potion is drunk";
        }
        EXPECT_EQ(queued(), c.targets);
        if (*c.text) {
            EXPECT_NE(log().find(c.text), std::string::npos) << log();
        }
        if (c.effect != 0) {
            const EffectRecord* e = hero->effects()->findActive(c.effect);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->turnsLeft, 50u);
        }
        if (c.type == 409) {
            // Healing gives 50 here, from the 100 set above.
            EXPECT_EQ(hero->vitality()->current(), 150u);
        }
    }
    // The queued spells are resolved by the next world turn.
    Thing* bolt = hero->inventory()->findNthOfType(394, 0);
    hero->setScrollSlot(bolt, true);
    game.attackQueue()->clear();
    // The x of the coordinate is the slot number. The first case left one of its two charges,
    // which this cast spends, so the next one is refused. The queue is empty afterwards because
    // performing the action also runs the world turn that resolves it.
    EXPECT_TRUE(game.perform(actionCastScroll, nullptr, Coord(1, 0, 0)));
    EXPECT_TRUE(game.attackQueue()->empty());
    EXPECT_EQ(hero->inventory()->charges(0), 0u);
    EXPECT_FALSE(game.perform(actionCastScroll, nullptr, Coord(1, 0, 0))) << "no charge left";
}

TEST_F(Spells, FocusAndTheCastConditionsScaleThePower)
{
    Thing* target = spawn(61, 1, at(22, 20), 3);
    // Neutral conditions: someone beside the hero, a wall beside each.
    spawn(61, 1, at(19, 21), 1);
    tile(at(19, 19), 1);
    tile(at(23, 21), 1);
    // Kind 60 is Focus, which alone gives the factor 1.4.
    hero->addEffect(EffectRecord(60, 50, 100));
    sounds().clear();
    ASSERT_TRUE(game.castSpell(hero, spellMagicbolt, 100, target));
    // Both results of this test fit a base of 200: 200 * 1.4 = 280 under neutral conditions, and
    // 200 * 1.5 = 300 on open ground.
    EXPECT_EQ(lastRecord().profile.attack(12), 280);
    // The sound follows the conditions and not the whole factor: Focus already lifts the power to
    // 1.4, yet the cast still sounds even. Only the extra 0.1 further down makes it good.
    EXPECT_TRUE(heard(soundCastEven));
    // On open ground all three hold: 1.4 + 0.2 + 0.2 - 0.3.
    fill(0, 4);
    game.things()->findAt(at(19, 21), kindCreature)->setRemoved(true);
    // Marking a thing as removed leaves it in the list; the purge takes it out.
    game.things()->purgeRemoved();
    sounds().clear();
    ASSERT_TRUE(game.castSpell(hero, spellMagicbolt, 100, target));
    EXPECT_EQ(lastRecord().profile.attack(12), 300);
    EXPECT_TRUE(heard(soundCastGood));
}

TEST_F(Spells, RefusedCastsKeepTheirCharge)
{
    Thing* friendly = spawn(61, 1, at(22, 20), 1);
    Thing* chest = spawn(510, 1, at(21, 21), 3);
    Thing* scroll = hero->inventory()->create(394, 1);
    hero->setScrollSlot(scroll, true);
    hero->inventory()->setCharges(0, 1);
    // No target, one of the hero's own side, and a chest, which is no creature although its side
    // is hostile. One charge serves all three tries, since a refusal spends nothing.
    for (Thing* t : {static_cast<Thing*>(nullptr), friendly, chest}) {
        hero->setTarget(t);
        EXPECT_FALSE(hero->castFromScrollSlot(1));
    }
    EXPECT_EQ(hero->inventory()->charges(0), 1u);
    Thing* wolf = spawn(61, 1, at(23, 20), 3);
    // Kind 50 blinds the hero, so even a hostile creature in reach is refused.
    hero->addEffect(EffectRecord(50, 20, 100));
    EXPECT_FALSE(game.castSpell(hero, spellMagicbolt, 100, wolf)) << "blinded by Darkcloud";
    EXPECT_FALSE(game.castSpell(hero, spellLightning, 100, wolf));
    EXPECT_TRUE(game.attackQueue()->empty());
    // The answer true does not prove that anything was cast: an id without a spell succeeds and
    // queues nothing.
    EXPECT_TRUE(game.castSpell(hero, 12, 100, wolf)) << "ids without a spell answer true";
    EXPECT_TRUE(game.castSpell(hero, 40, 100, wolf));
    EXPECT_TRUE(game.attackQueue()->empty());
}

TEST_F(Spells, ATargetThatDiedOrLeftThisPassIsNotCastAt)
{
    Thing* wolf = spawn(61, 1, at(22, 20), 3);
    Thing* other = spawn(61, 1, at(23, 20), 3);
    // The wolf is only marked and not purged, so its pointer stays valid and the cast itself has
    // to notice the mark.
    wolf->setRemoved(true);
    for (int id : {spellMagicbolt, spellFlamegrip, spellHold, spellStun, spellSoothe, spellRoots, spellLightning})
        EXPECT_FALSE(game.castSpell(hero, id, 100, wolf)) << id;
    EXPECT_TRUE(game.attackQueue()->empty()) << "nothing queued around the dead one either";
    // Death alone, without the removed mark, must be enough for a refusal.
    other->damage(100000, true);
    ASSERT_TRUE(other->isDead());
    EXPECT_FALSE(game.castSpell(hero, spellStun, 100, other));
    // Spells on the caster itself still work.
    EXPECT_TRUE(game.castSpell(hero, spellStrength, 100, wolf));
    EXPECT_TRUE(hero->effects()->hasActive(59));
}

TEST_F(Spells, AcidRainCarefulAndNot)
{
    Thing* wolf = spawn(61, 1, at(25, 20), 3);
    Thing* item = spawn(394, 1, at(26, 21), 0);
    hero->setTarget(wolf);
    // Counts the puddles, type 239, that are still there. List entries may be null and removed
    // things may linger, so both are skipped.
    auto acid = [&] {
        unsigned n = 0;
        for (const auto& t : game.things()->list())
            if (t && !t->isRemoved() && t->typeId() == 239) ++n;
        return n;
    };
    // Magic below 70: careful, no puddles.
    ASSERT_TRUE(game.castSpell(hero, spellAcidRain, 100, nullptr));
    EXPECT_EQ(acid(), 0u);
    EXPECT_TRUE(item->isRemoved()) << "items in the rain are destroyed";
    EXPECT_EQ(queued(), std::vector<Thing*>{wolf});
    // Magic 100: 3 + 100 / 20 puddles, twice as many with Fulgurite.
    hero->experience()->setSkillPoints(skillMagic, 99);
    ASSERT_TRUE(game.castSpell(hero, spellAcidRain, 100, nullptr));
    EXPECT_EQ(acid(), 8u);
    hero->addEffect(EffectRecord(64, 5, 100));
    ASSERT_TRUE(game.castSpell(hero, spellAcidRain, 100, nullptr));
    // The 8 puddles of the cast before are still there, and the doubled cast adds 16.
    EXPECT_EQ(acid(), 8u + 16u);
    // The target on another level: refused.
    wolf->setPosition(25, 20, 1);
    EXPECT_FALSE(game.castSpell(hero, spellAcidRain, 100, nullptr));
    hero->setTarget(nullptr);
    EXPECT_FALSE(game.castSpell(hero, spellAcidRain, 100, nullptr));
}

TEST_F(Spells, LightningAtAnObeliskOnlySetsItsFlag)
{
    Thing* obelisk = spawn(205, 1, at(22, 20), 10);
    ASSERT_TRUE(game.castSpell(hero, spellLightning, 100, obelisk));
    // The cast answers true and sets the flag at once, with no attack left for the world turn to
    // resolve.
    EXPECT_TRUE(game.world()->flag(flagObelisk3Destroyed));
    EXPECT_TRUE(game.attackQueue()->empty());
    // A chain at a hostile creature: the target itself is queued last, the
    // links only toward smaller x or y.
    hero->experience()->setSkillPoints(skillMagic, 99);
    Thing* wolf = spawn(61, 1, at(30, 30), 3);
    // The first three neighbours have no coordinate above 30 and may be linked. The other three
    // have a 31 in x or y and must never appear in the queue.
    Thing* links[] = {spawn(61, 1, at(29, 30), 3), spawn(61, 1, at(30, 29), 3), spawn(61, 1, at(29, 29), 3),
                      spawn(61, 1, at(31, 30), 3), spawn(61, 1, at(30, 31), 3), spawn(61, 1, at(31, 31), 3)};
    // Many casts, so that a link in a forbidden direction would have many chances to show up.
    for (int i = 0; i < 20; ++i) {
        game.attackQueue()->clear();
        ASSERT_TRUE(game.castSpell(hero, spellLightning, 100, wolf));
        const std::vector<Thing*> q = queued();
        EXPECT_EQ(q.back(), wolf);
        for (Thing* t : q) {
            EXPECT_LE(t->position().x, 30);
            EXPECT_LE(t->position().y, 30);
        }
    }
    (void)links;
}

TEST_F(Spells, TheElementalLimit)
{
    // Returns the new elemental, or null if the cast was refused or added nothing. It relies on
    // new things being appended at the end of the list.
    auto summon = [&](Thing* at = nullptr) -> Thing* {
        const std::size_t before = game.things()->size();
        if (!game.castSpell(hero, spellElemental, 100, at)) return nullptr;
        return game.things()->size() > before ? game.things()->list().back().get() : nullptr;
    };
    Thing* first = summon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->typeId(), 187u);
    EXPECT_EQ(first->side(), hero->side());
    const EffectRecord* life = first->effects()->findActive(67);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->turnsLeft, 17u) << "7 for a hero below Magic 100, 10 more without a target";
    EXPECT_NE(summon(), nullptr) << "a second one";
    EXPECT_EQ(summon(), nullptr) << "with two there, a third needs Magic 100";
    // Magic 100 raises the limit from two to three.
    hero->experience()->setSkillPoints(skillMagic, 99);
    Thing* wolf = spawn(61, 1, at(30, 30), 3);
    Thing* third = summon(wolf);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->level(), 2u);
    // Given a target, the elemental gets at most 5 turns, against 17 without one.
    EXPECT_LE(third->effects()->findActive(67)->turnsLeft, 5u);
    EXPECT_LE(std::abs(third->position().x - 30), 2) << "placed near the target";
    EXPECT_LE(std::abs(third->position().y - 30), 2);
    EXPECT_EQ(summon(), nullptr) << "never a fourth";
    // Those of another side do not count.
    for (int n = 0; n < 3; ++n) game.things()->findNthOfType(187, unsigned(n))->setSide(3);
    EXPECT_NE(summon(), nullptr);
}

TEST_F(Spells, SelfSpellsAndTheirStacking)
{
    hero->actionTimer()->addSlow(5);
    // Slow and Speed do not overlap: the first cast is used up in ending the slow, and only the
    // second one hastes.
    ASSERT_TRUE(game.castSpell(hero, spellSpeed, 100, nullptr));
    EXPECT_FALSE(hero->actionTimer()->isSlowed()) << "the slow is cancelled";
    EXPECT_FALSE(hero->effects()->hasActive(57)) << "and no Speed";
    ASSERT_TRUE(game.castSpell(hero, spellSpeed, 100, nullptr));
    EXPECT_TRUE(hero->effects()->hasActive(57));
    EXPECT_TRUE(hero->actionTimer()->isHasted());

    ASSERT_TRUE(game.castSpell(hero, spellSatiated, 100, nullptr));
    // Shortened by hand so that a renewed effect would show as a different number. The second cast
    // still answers true, so the refusal is visible only in the turns.
    hero->effects()->findActive(63)->turnsLeft = 7;
    ASSERT_TRUE(game.castSpell(hero, spellSatiated, 100, nullptr));
    EXPECT_EQ(hero->effects()->findActive(63)->turnsLeft, 7u) << "Satiated is refused while active";

    Thing* wolf = spawn(61, 1, at(22, 20), 3);
    // Only the hero can be freed; for a creature the cast is refused.
    EXPECT_FALSE(game.castSpell(wolf, spellRemoveEnslavement, 100, nullptr));
    for (int i = 0; i < 4; ++i) messageLog().push("");
    EXPECT_TRUE(game.castSpell(hero, spellRemoveEnslavement, 100, nullptr));
    EXPECT_EQ(log(), "") << "nothing to remove, nothing said";
    hero->addEffect(EffectRecord(62, 999999, 100));
    EXPECT_TRUE(game.castSpell(hero, spellRemoveEnslavement, 100, nullptr));
    EXPECT_FALSE(hero->effects()->hasActive(62));
    EXPECT_NE(log().find("You are free again."), std::string::npos);

    hero->inventory()->setCharges(2, 1);
    ASSERT_TRUE(game.castSpell(hero, spellRecharge, 100, nullptr));
    EXPECT_EQ(hero->inventory()->charges(2), 4u);
    ASSERT_TRUE(game.castSpell(hero, spellFulgurite, 100, nullptr));
    EXPECT_EQ(hero->effects()->findActive(64)->turnsLeft, 5u);
}

TEST_F(Spells, HitsOfTheSpells)
{
    Random& g = *globalRandom();
    // Magicbolt kills only the weak (level 3 or less) or the nearly dead.
    Thing* weak = spawn(61, 1, at(22, 20), 3);
    weak->vitality()->setMaximum(1000);
    weak->vitality()->setCurrent(500);
    // 500 - 3 * 100 = 200: the wolf is of level 1, so the power counts three times.
    game.hitByEnslavement(*weak, g, spellMagicbolt, 100);
    EXPECT_EQ(weak->vitality()->current(), 200u) << "tripled for the weak";
    Thing* strong = spawn(61, 10, at(23, 20), 3);
    strong->vitality()->setMaximum(1000);
    strong->vitality()->setCurrent(100);
    // A power of 500 against 100 hit points would kill, but Magicbolt stops at 1 for a creature of
    // level 10. The 5 points of Flamegrip below then finish it, so the limit belongs to the spell
    // and not to the creature.
    game.hitByEnslavement(*strong, g, spellMagicbolt, 500);
    EXPECT_EQ(strong->vitality()->current(), 1u) << "a strong one keeps 1 hit point";
    EXPECT_FALSE(strong->isDead());
    game.hitByEnslavement(*strong, g, spellFlamegrip, 5);
    EXPECT_TRUE(strong->isDead()) << "damage spells are lethal";

    // Slow ends a haste and does nothing more.
    Thing* wolf = spawn(61, 10, at(24, 20), 3);
    wolf->actionTimer()->addHaste(5);
    // The first hit is spent on the haste and leaves no effect 49; the second finds no haste and
    // slows for 25 turns.
    game.hitByEnslavement(*wolf, g, spellSlow, 100);
    EXPECT_FALSE(wolf->actionTimer()->isHasted());
    EXPECT_FALSE(wolf->effects()->hasActive(49));
    game.hitByEnslavement(*wolf, g, spellSlow, 100);
    EXPECT_TRUE(wolf->effects()->hasActive(49));
    EXPECT_EQ(wolf->actionTimer()->slowTurns(), 25u);
    game.hitByEnslavement(*wolf, g, spellRoots, 100);
    EXPECT_EQ(wolf->effects()->findActive(68)->turnsLeft, 5u);
    game.hitByEnslavement(*wolf, g, spellSoothe, 100);
    EXPECT_TRUE(wolf->effects()->hasActive(52));
    EXPECT_EQ(wolf->alarm()->value(), -30);

    // Enslave: the hero alone, at 9 percent or less, once a game.
    hero->vitality()->setMaximum(100);
    hero->vitality()->setCurrent(10);
    game.hitByEnslavement(*hero, g, spellEnslave, 40);
    EXPECT_FALSE(hero->effects()->hasActive(62));
    game.hitByEnslavement(*wolf, g, spellEnslave, 40);
    EXPECT_FALSE(wolf->effects()->hasActive(62));
    hero->vitality()->setCurrent(9);
    sounds().clear();
    game.hitByEnslavement(*hero, g, spellEnslave, 40);
    ASSERT_TRUE(hero->effects()->hasActive(62));
    EXPECT_TRUE(game.world()->flag(flagBeenEnslaved));
    EXPECT_TRUE(heard(soundEnslaved));
    EXPECT_NE(log().find("You get hit by the enslavement spell"), std::string::npos) << log();
    // Removing the effect leaves the world flag from the first hit set, so this shows that being
    // free again does not open the way for a second enslavement.
    hero->effects()->clear();
    game.hitByEnslavement(*hero, g, spellEnslave, 40);
    EXPECT_FALSE(hero->effects()->hasActive(62)) << "only once per game";
}

TEST_F(Spells, CastingLeavesTheWorldSeedsDrawsAlone)
{
    Thing* wolf = spawn(61, 1, at(22, 20), 3);
    spawn(61, 1, at(23, 20), 3);
    hero->setTarget(wolf);
    // A copy by value, taken before the casts, keeps the state of the game's generator. If no cast
    // draws from that one, the next draw of both is equal at the end; a range of 2 to the power of
    // 30 makes a chance match very unlikely.
    Random copy = *game.random();
    hero->experience()->setSkillPoints(skillMagic, 99);
    // Answers are ignored, since a refused cast must leave the generator alone too. The four ids
    // skipped here are not covered by this test.
    for (int id = 1; id <= 36; ++id)
        if (id != spellReturn && id != spellElemental && id != 16 && id != spellAcidRain)
            game.castSpell(hero, id, 100, wolf);
    EXPECT_EQ(game.random()->randInt(1u << 30), copy.randInt(1u << 30));
}

TEST_F(Spells, CreaturesCastThroughActionCodeTwenty)
{
    Thing* cultist = spawn(61, 5, at(23, 20), 3);
    cultist->setTarget(hero);
    // The x of the coordinate carries the spell id, and the target is the one set on the creature.
    // Unlike the hero's scroll cast earlier, this leaves the record in the queue, so it can be
    // read right after.
    EXPECT_TRUE(game.perform(actionCastSpell, cultist, Coord(spellStun, 0, 0)));
    ASSERT_EQ(queued(), std::vector<Thing*>{hero});
    EXPECT_EQ(lastRecord().attacker, cultist);
    EXPECT_EQ(lastRecord().spellId, spellStun);
    EXPECT_GT(lastRecord().profile.attack(13), 0);
    cultist->setTarget(nullptr);
    EXPECT_FALSE(game.perform(actionCastSpell, cultist, Coord(spellStun, 0, 0))) << "no target: refused";
}
