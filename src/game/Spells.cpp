// Casting: every spell of the game for every caster, and the hit of a spell
// once its queued attack went through. All draws are the process-wide
// generator's: casting never moves the world seed's sequence.
#include "game/Spells.h"

#include "core/Random.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/EffectKinds.h"
#include "entity/FactionIds.h"
#include "entity/Factions.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SpellIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "game/CombatConditions.h"
#include "game/Game.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr unsigned forever = 999999;
// Base powers without a tuning value of their own.
constexpr int drainBase = 200;
constexpr int rootsBase = 150;

// The multiplier stays a float; each step is added in double and stored back.
void adjust(float& m, double d)
{
    m = float(double(m) + d);
}

int skillOf(const Thing* t, int skill)
{
    return t->experience()->skill(unsigned(skill));
}

bool hostile(const Thing* caster, const Thing* other)
{
    return caster->relation(other, true) == relationHostile;
}

// Accepts null, because isSpellTarget rejects it before the relation is asked. The area spells
// rely on this and pass the result of a cell lookup straight in.
bool hostileTarget(const Thing* caster, const Thing* t)
{
    return isSpellTarget(t) && hostile(caster, t);
}

// The creatures within one cell of the centre, in list order.
std::vector<Thing*> creaturesAround(const Thing* caster, Coord centre)
{
    std::vector<Thing*> out;
    if (ThingContainer* c = caster->container()) c->collectKindAt(centre, out, kindCreature);
    return out;
}

// Runs the effect out instead of taking it off: the record stays in the list with no turns left,
// unlike with endKind.
void endActive(Thing* t, int kind)
{
    if (EffectRecord* r = t->effects()->findActive(kind)) r->turnsLeft = 0;
}

// Spells that aim at their target; cast at one that is gone they do nothing.
bool aimsAtTarget(int id)
{
    return (id >= spellMagicbolt && id <= spellDarkcloud) || id == spellEnslave || id == spellDrain || id == spellSummonGhost ||
           id == spellRoots;
}

} // namespace

// Takes spell ids and effect ids alike, so one function names both a cast and a lasting effect.
// Enslavement differs between the two: the effect's text is a warning to the player. An id without
// a case gives "namemissing".
std::string spellName(int id)
{
    switch (id) {
    case spellMagicbolt: return "Magicbolt";
    case spellFlamegrip: return "Flamegrip";
    case spellAcidRain: return "Acid rain";
    case spellLightning: return "Lightning";
    case spellBlast: return "Blast";
    case spellElemental: return "Elemental";
    case spellSoothe: case effectSoothe: return "Soothe";
    case spellHold: case effectHold: return "Hold";
    case spellStun: case effectStun: return "Stun";
    case spellSlow: case effectSlow: return "Slow";
    case spellDarkcloud: case effectDarkcloud: return "Darkcloud";
    case spellEnslave: return "Enslave";
    case spellDrain: case effectDrain: return "Drain";
    case spellStrength: case effectStrength: return "Strength";
    case spellFocus: case effectFocus: return "Focus";
    case spellPrecision: case effectPrecision: return "Precision";
    case spellRegeneration: case effectRegeneration: return "Regeneration";
    case spellAlertness: case effectAlertness: return "Alertness";
    case spellStealth: case effectStealth: return "Stealth";
    case spellSpeed: case effectSpeed: return "Speed";
    case spellProtection: case effectProtection: return "Protection";
    case spellResist: case effectResist: return "Resist";
    case spellSatiated: case effectSatiated: return "Satiated";
    case spellHope: case effectHope: return "Hope";
    case spellDespair: case effectDespair: return "Despair";
    case spellFulgurite: case effectFulgurite: return "Fulgurite";
    case spellRoots: case effectRoots: return "Roots";
    case effectEnslave: return "Early Cult-Enslavement. Get help!";
    default: return "namemissing";
    }
}

bool isSpellTarget(const Thing* t)
{
    if (!t || t->isChestType() || t->isSpecialFixtureType() || t->side() == neutralFaction) return false;
    return isCreatureType(int(t->typeId()));
}

// The product is rounded to float before the fraction is cut off, and that can change the result:
// 10 at a multiplier of 0.7f is just under 7 in double, becomes 7 as a float and stays 7, where
// cutting the double would give 6. Otherwise it rounds toward zero: 3 at 1.4 gives 4.
int scalePower(int power, float multiplier)
{
    return int(float(double(power) * double(multiplier)));
}

void applyCastConditions(Thing* caster, Thing* target, float& multiplier, int a, int b, int c)
{
    int counter = 0;
    if (testCombatCondition(a, caster, target)) {
        adjust(multiplier, 0.2);
        ++counter;
    }
    if (testCombatCondition(b, caster, target)) {
        adjust(multiplier, 0.2);
        ++counter;
    }
    if (testCombatCondition(c, caster, target)) {
        adjust(multiplier, -0.3);
        --counter;
    }
    if (!caster || !caster->isHero()) return;
    playSound(counter >= 1 ? soundCastGood : counter == 0 ? soundCastEven : soundCastBad, -1, 0);
}

namespace {

// One cast: who casts what at whom, the multiplier the situation gives and
// the profile that the queued attacks carry.
struct Cast {
    Game& game;
    Thing* caster;
    Thing* target;
    int id;
    // Read only by give and by seeing; the attack spells work from their base power instead.
    int strength;
    Random& g;
    // Starts at 1.4 under Focus, else 1.0. Conditions and some base functions change it, so it
    // must be final before scalePower reads it.
    float m;
    int magic;
    bool isHero;
    DamageProfile profile;

    // The attack is built from the profile as it stands, so the damage has to be set before the
    // first call.
    void queue(Thing* victim) { game.attackQueue()->push(AttackRecord(victim, caster, profile, id)); }
    bool hostileTarget(const Thing* t) const { return ::hostileTarget(caster, t); }
    void give(int kind, unsigned turns) { caster->addEffect(EffectRecord(kind, turns, strength)); }
    // Strikes the caster with his own spell at once, past the attack queue and at a fixed power of
    // 100. It does not stop the cast: the callers go on to queue their attacks.
    void fumble(int spell)
    {
        game.hitByEnslavement(*caster, g, spell, 100);
        game.message("You fumbled.");
    }
};

// What the target must be before anything else happens.
enum class Needs { nothing, spellTarget, hostileSpellTarget };
// The creatures a queued spell goes against: its target, those around the
// target (around the caster without one), or around the target only.
enum class Reach { none, target, aroundTarget, aroundTargetOnly };

// The spells that queue attacks in one pattern: refused unless the target
// fits, conditions (a, b, c), the base power scaled and split evenly over
// the damage kinds, then queued against every reached creature that hits
// lets through. Spells with an effect for the caster give it and say the
// message. Every other spell is a step of its own.
struct SpellRow {
    SpellId id;
    Needs needs = Needs::nothing;
    // Asked only after needs is met, so with a target requirement in the row it may follow the
    // target without a null test.
    bool (*refuses)(const Cast&) = nullptr;
    // The order counts: the first two raise the multiplier, the third lowers it.
    std::array<CombatCondition, 3> conditions{noCondition, noCondition, noCondition};
    bool conditioned = false;
    // Gets the cast unprotected because it may change the multiplier, as magicboltBase does. It
    // therefore has to run before the power is scaled.
    int (*base)(Cast&) = nullptr;
    bool scaled = true;
    std::array<DamageKind, 2> damage{damagePhysical, damagePhysical};
    // How many entries of damage are in use, and the number the power is divided by.
    unsigned damageKinds = 0;
    Reach reach = Reach::none;
    // Must be set for both area reaches, which call it without a test. The single target reach
    // does not ask it.
    bool (*hits)(Cast&, Thing*) = nullptr;
    // When set, the row only gives this effect to the caster: needs, conditions, damage and reach
    // are not looked at.
    EffectKind effect = EffectKind(0);
    unsigned turns = 0;
    const char* message = nullptr;
    // When set, this function is the whole spell and no other field but id is read.
    bool (*steps)(Cast&) = nullptr;
};

// Gives a tuning function the signature that base expects. The value is read at each cast, not
// when the table is built.
template <int (*Tuned)()> int tuned(Cast&)
{
    return Tuned();
}
template <int Base> int fixed(Cast&)
{
    return Base;
}

bool darkened(const Cast& c) { return c.caster->effects()->hasActive(effectDarkcloud); }
// A target that is not hostile is refused, except when an elemental casts. The row's needs
// guarantee that there is a target.
bool slowRefused(const Cast& c) { return !hostile(c.caster, c.target) && c.caster->typeId() != elementalType; }

// Besides returning the base it raises the multiplier: with magic and ranged both above 50 by 0.1,
// and by a further 0.2 against a target above level 30, so 1.0 can become 1.3.
int magicboltBase(Cast& c)
{
    if (c.magic > 50 && skillOf(c.caster, skillRanged) > 50) {
        adjust(c.m, 0.1);
        if (c.target->level() > 30) adjust(c.m, 0.2);
    }
    return tuneSpellMagicboltBase();
}

bool flamegripHits(Cast& c, Thing* t)
{
    if (!c.hostileTarget(t)) return false;
    // Below 40 magic, targets above level 10 escape half the time. The coin is drawn only when
    // both limits apply.
    return !(c.magic < 40 && t->level() > 10 && c.g.coinFlip());
}
bool sootheHits(Cast& c, Thing* t)
{
    static constexpr std::array<unsigned, 6> immune = {ghost2Type, ghost3Type, armor1Type,
                                                       armor2Type, demon1Type, demon2Type};
    return hostile(c.caster, t) && std::find(immune.begin(), immune.end(), t->typeId()) == immune.end();
}
bool hitsHostileOnFoot(Cast& c, Thing* t)
{
    return c.hostileTarget(t) && !hasExtendedMovement(int(t->typeId()));
}

// Rains on the caster's own current target, not on the one given to the cast. castSpell has
// checked only the latter, so the tests for life, container and level are made here.
bool acidRain(Cast& c)
{
    Thing* aim = c.caster->target();
    if (aim && (!aim->isLive() || aim->container() != c.caster->container())) aim = nullptr;
    if (!aim || aim->position().z != c.caster->position().z) return false;
    applyCastConditions(c.caster, aim, c.m, inOpen, alone, targetMoved);
    const int p = scalePower(tuneSpellAcidRainBase(), c.m);
    c.profile.setAttack(damageMagic, p / 2);
    c.profile.setAttack(damageAcid, p / 2);
    const Thing* armour = c.caster->inventory()->slot(ThingContainer::armourSlot);
    // A careful caster may spare creatures and leaves no acid on the ground. That is a hero with
    // less than 70 magic, or one in plate armour whatever his skill.
    const bool careful = c.isHero && (c.magic < 70 || (armour && armour->typeId() == plateArmorType));
    ThingContainer& all = *c.caster->container();
    std::vector<Coord> free;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const Coord cell = aim->position().add(dx, dy, 0);
            if (Thing* t = all.findAt(cell, kindCreature)) {
                if (!c.hostileTarget(t)) continue;
                // The chance is rolled before the column is looked at, so a creature in the middle
                // column uses up a draw too although it is never spared.
                if (careful && c.g.chancePercent(20) && dx != 0) continue;
                c.queue(t);
            } else if (Thing* item = all.findAt(cell, kindItem)) {
                // An item under the rain is destroyed, and its cell does not count as free for
                // acid in this cast.
                item->setRemoved(true);
            } else {
                free.push_back(cell);
            }
        }
    if (careful) return true;
    // Shuffled so that taking the first count cells is a random choice without repeats. At 70
    // magic that is 3 + 3 = 6 cells, 12 with Fulgurite. Less acid may appear, since spawnThing
    // refuses cells that cannot be entered.
    randomShuffle(free.begin(), free.end(), c.g.shuffleFunctor());
    unsigned count = 3 + unsigned(c.magic / 20);
    if (c.caster->effects()->hasActive(effectFulgurite)) count *= 2;
    count = std::min(count, unsigned(free.size()));
    for (unsigned i = 0; i < count; ++i) c.game.spawnThing(acidType, 1, free[i]);
    return true;
}

bool lightning(Cast& c)
{
    if (darkened(c) || !c.target) return false;
    const int type = int(c.target->typeId());
    // Obelisks come before the hostility test and take no queued attack: the hero's bolt just sets
    // the flag. The subtraction needs the five type ids and their five flags to be consecutive and
    // in the same order.
    if (c.isHero && type >= obelisk1Type && type <= obelisk5Type) {
        c.game.world()->setFlag(flagObelisk1Destroyed + (type - obelisk1Type));
        if (type == obelisk2Type || type == obelisk4Type) c.caster->experience()->awardMilestone(106);
        if (type == obelisk3Type || type == obelisk5Type) c.caster->experience()->awardMilestone(107);
        return true;
    }
    if (!c.hostileTarget(c.target)) return false;
    applyCastConditions(c.caster, c.target, c.m, otherBacked, targetInForest, besideOther);
    const int p = scalePower(tuneSpellLightningBase(), c.m);
    c.profile.setAttack(damageMagic, p / 2);
    c.profile.setAttack(damageLightning, p / 2);
    // The number of tries, not of hits. A multiplier of 1.2 with 80 magic and 40 ranged gives 3 +
    // 2 + 1 = 6. The caps then allow 5 below 50 magic, 10 below 75 and 20 from there on.
    int n = scalePower(3, c.m) + c.magic / 40 + skillOf(c.caster, skillRanged) / 40;
    n = std::min(n, 20);
    if (c.magic < 75) n = std::min(n, 10);
    if (c.magic < 50) n = std::min(n, 5);
    Coord chain = c.target->position();
    for (int i = 0; i < n; ++i) {
        // Each part is -1 or 0: the chain only runs north and west.
        const int dx = int(c.g.randInt(2)) - 1;
        const int dy = int(c.g.randInt(2)) - 1;
        if (dx == 0 && dy == 0) continue;
        const Coord cell = chain.add(dx, dy, 0);
        Thing* t = c.caster->container()->findAt(cell, kindCreature);
        if (!c.hostileTarget(t)) continue;
        // When the chain stays where it is, a later try can find the same creature and queue it
        // again, so one neighbour may be struck several times.
        if (c.g.chancePercent(80)) chain = cell;
        c.queue(t);
    }
    // The chain only moves away from its start and cannot return to it, so the target is queued
    // exactly once, here, however the tries went.
    c.queue(c.target);
    return true;
}

bool blast(Cast& c)
{
    applyCastConditions(c.caster, c.target, c.m, targetInOpen, targetAlone, onRecentDeath);
    int base = tuneSpellBlastBase();
    // A friendly target out of reach makes the blast stronger; it is not struck itself, as only
    // hostile creatures next to the caster are queued.
    if (c.target && c.caster->relation(c.target, true) == relationFriendly &&
        !c.caster->position().isWithinOne(c.target->position()))
        base += 20;
    const std::vector<Thing*> around = creaturesAround(c.caster, c.caster->position());
    // Everyone within one cell counts, friend or foe, and the caster too. So two neighbours and
    // the caster add 9.
    base += 3 * int(around.size());
    c.profile.setAttack(damageMagic, scalePower(base, c.m));
    endActive(c.caster, effectDarkcloud);
    for (Thing* t : around) {
        if (!c.hostileTarget(t)) continue;
        endActive(t, effectDarkcloud);
        c.queue(t);
    }
    return true;
}

bool elemental(Cast& c)
{
    applyCastConditions(c.caster, c.target, c.m, movedUp, inOpen, nearWater);
    int level = std::min(scalePower(10, c.m), 20);
    // A hero below 100 magic gets 7 turns; at 100 the formula takes over and gives 8 + 20 = 28.
    // Other casters use the formula at any skill.
    int lifetime = c.isHero && c.magic <= 99 ? 7 : 8 + c.magic / 5;
    int same = 0;
    for (unsigned i = 0; i < 20; ++i) {
        const Thing* e = c.caster->container()->findNthOfType(elementalType, i);
        if (!e) break;
        if (e->side() == c.caster->side()) ++same;
    }
    // Three elementals on the caster's side refuse a further one. With two, only 100 magic allows
    // a third, which starts from level 2 and lasts at most 5 turns.
    if (same > 2) return false;
    if (same > 1) {
        if (c.magic < 100) return false;
        level = 2;
        lifetime = std::min(lifetime, 5);
    }
    Coord around = c.caster->position();
    if (c.target) {
        // Against an elemental the summoned one is to be a level higher than its opponent. A level
        // more than 3 above the caster's then falls back to the caster's own: a caster of level 10
        // keeps 13, but 14 becomes 10.
        if (c.target->typeId() == elementalType) level = int(c.target->level()) + 1;
        if (int(c.caster->level()) + 3 < level) level = int(c.caster->level());
        level = std::min(level, 30);
        around = c.target->position();
    } else {
        level += 5;
        lifetime += 10;
    }
    Thing* summoned = c.game.spawnNear(elementalType, level, around, 2, true);
    if (!summoned) return false;
    summoned->setSide(c.caster->side());
    summoned->addEffect(EffectRecord(effectSummoned, unsigned(lifetime), 100));
    return true;
}

bool hold(Cast& c)
{
    applyCastConditions(c.caster, c.target, c.m, targetNearWater, targetInForest, moved);
    int p = scalePower(tuneSpellHoldBase(), c.m);
    // Decided by the aimed target alone, but the profile is shared, so the triple power goes to
    // everyone the spell reaches.
    if (c.target && c.target->typeId() == firedemonType) p *= 3;
    c.profile.setAttack(damageMagic, p);
    const Coord centre = c.target ? c.target->position() : c.caster->position();
    // Below 55 magic half of the hero's casts also hold himself.
    if (c.isHero && c.magic < 55 && c.g.coinFlip()) c.fumble(spellHold);
    for (Thing* t : creaturesAround(c.caster, centre))
        if (hitsHostileOnFoot(c, t)) c.queue(t);
    return true;
}

bool darkcloud(Cast& c)
{
    applyCastConditions(c.caster, c.target, c.m, otherBacked, targetBacked, moved);
    c.profile.setAttack(damageMind, scalePower(tuneSpellDarkcloudBase(), c.m));
    const Coord centre = c.target ? c.target->position() : c.caster->position();
    if (c.isHero && c.magic < 65 && c.g.coinFlip()) c.fumble(spellDarkcloud);
    for (Thing* t : creaturesAround(c.caster, centre)) {
        // The cloud spares no caster standing in it: he is darkened directly with power 100, while
        // the others get the scaled attack through the queue. A fumble just before comes on top of
        // this.
        if (t == c.caster) c.game.hitByEnslavement(*c.caster, c.g, spellDarkcloud, 100);
        else if (c.hostileTarget(t)) c.queue(t);
    }
    return true;
}

// Moves the player whoever the caster is. The second position is tried only when entering at the
// first fails, and the cast counts as done even if both fail.
bool crystalOfReturn(Cast& c)
{
    Thing* hero = c.game.player();
    if (hero && !c.game.perform(actionEnterArea, hero, Coord(26, 29, 36)))
        c.game.perform(actionEnterArea, hero, Coord(28, 27, 36));
    return true;
}

bool drain(Cast& c)
{
    if (!isSpellTarget(c.target)) return false;
    ThingContainer& pack = *c.caster->inventory();
    // On a target that is not hostile the spell works only while the caster is stunned: he gains
    // two random charges and pays with 20 damage. The false keeps that damage from killing him.
    if (!hostile(c.caster, c.target)) {
        if (!c.caster->effects()->hasActive(effectStun)) return false;
        pack.addCharges(int(c.g.randInt(6)), 1, false);
        pack.addCharges(int(c.g.randInt(6)), 1, false);
        c.caster->damage(20, false);
        return true;
    }
    applyCastConditions(c.caster, c.target, c.m, onRecentDeath, inOpen, longSinceKill);
    c.profile.setAttack(damageMagic, scalePower(drainBase, c.m));
    c.queue(c.target);
    if (c.target->effects()->hasActive(effectSoothe)) {
        pack.addCharges(int(c.g.randInt(6)), 1, false);
        pack.addCharges(int(c.g.randInt(6)), 1, false);
    }
    const int tl = int(c.target->level());
    // A target of level 12 heals 22, plus 6 for magic above 60 and 6 more under Focus, 34 in all;
    // the total stops at 60. The caster is healed right away, before the queued attack is
    // resolved.
    int heal = std::min(10 + tl, 30);
    if (c.magic > 60) heal += tl / 2;
    if (c.caster->effects()->hasActive(effectFocus)) heal += tl / 2;
    c.caster->heal(std::uint32_t(std::min(heal, 60)));
    return true;
}

bool summonGhost(Cast& c)
{
    const Coord around = c.target ? c.target->position() : c.caster->position();
    Thing* ghost = c.game.spawnNear(ghost1Type, 15, around, 1, true);
    if (!ghost) return false;
    ghost->setSide(c.caster->side());
    ghost->addEffect(EffectRecord(effectSummoned, 20, 100));
    return true;
}

bool healing(Cast& c)
{
    c.game.message("You vibrate with energy.");
    // The floor of 0 matters because heal takes an unsigned amount: a negative power would turn
    // into a huge one.
    c.caster->heal(std::uint32_t(std::max(scalePower(tuneSpellEnergyBase(), c.m), 0)));
    return true;
}

bool seeing(Cast& c)
{
    // The strength of the cast sets the radius: 30 reveals a disc of radius 10.
    c.game.worldMap()->revealDisc(c.caster->position(), c.strength / 3);
    c.game.message("You become aware of space beyond the visible.");
    if (c.magic != 0) endActive(c.caster, effectDarkcloud);
    return true;
}

bool speed(Cast& c)
{
    c.game.message("You feel faster.");
    // On a slowed caster the spell only brings the timer back to normal: no haste and no Speed
    // effect. A second cast can then give both.
    if (!c.caster->actionTimer()->isSlowed()) {
        c.give(effectSpeed, forever);
        c.caster->actionTimer()->addHaste(20);
    } else {
        c.caster->actionTimer()->reset();
    }
    return true;
}

bool recharge(Cast& c)
{
    c.game.message("You feel full of power.");
    c.caster->inventory()->addChargesToAll(3);
    return true;
}

// Skill buys more passes, up to five, and each pass gives every hindrance its own even chance to
// end. One pass frees from a hold half the time, three passes in 7 of 8 cases. Regeneration can be
// lost the same way, and enslavement is not lifted at all.
bool escape(Cast& c)
{
    int passes = 1;
    if (c.magic > 30 && c.g.coinFlip()) ++passes;
    if (c.magic > 50 && c.g.coinFlip()) ++passes;
    if (c.magic > 90 && c.g.coinFlip()) ++passes;
    if (skillOf(c.caster, skillStealth) > 50 && c.g.coinFlip()) ++passes;
    EffectList& fx = *c.caster->effects();
    for (int i = 0; i < passes; ++i) {
        if (c.g.coinFlip()) fx.endKind(effectHold);
        if (c.g.coinFlip()) fx.endKind(effectStun);
        if (c.g.coinFlip()) fx.endKind(effectDarkcloud);
        if (c.g.coinFlip()) fx.endKind(effectRoots);
        if (c.g.coinFlip() && c.caster->actionTimer()->isSlowed()) c.caster->actionTimer()->reset();
        if (c.g.coinFlip()) fx.endKind(effectRegeneration);
        // The enslavement fights back once a pass.
        if (fx.hasActive(effectEnslave)) c.caster->damage(20, false);
    }
    return true;
}

bool enlightenment(Cast& c)
{
    // Taken before the award, which may raise the level; the message depends on the comparison.
    const unsigned before = c.caster->level();
    c.caster->experience()->awardSpecial(c.g);
    c.game.message(c.caster->level() != before ? "That really helped connecting a few dots." : "You like the taste.");
    return true;
}

bool removeEnslavement(Cast& c)
{
    if (!c.isHero) return false;
    // A hero who is not enslaved gets no message, but the cast still counts as done.
    if (c.caster->effects()->hasActive(effectEnslave)) {
        c.caster->effects()->endKind(effectEnslave);
        c.game.message("You are free again.");
    }
    return true;
}

using N = Needs;
using R = Reach;
// The table is searched by id, so rows may stand in any order, but the first of two rows with one
// id would win. Within a row the fields must follow the order of their declaration, and those left
// out keep the defaults of SpellRow.
const SpellRow spellRows[] = {
    {.id = spellMagicbolt, .needs = N::hostileSpellTarget, .refuses = darkened,
     .conditions = {alone, inOpen, targetInOpen}, .conditioned = true, .base = magicboltBase,
     .damage = {damageMagic}, .damageKinds = 1, .reach = R::target},
    {.id = spellFlamegrip, .conditions = {targetBacked, movedToo, nearWater}, .conditioned = true,
     .base = tuned<tuneSpellFlamegripBase>, .damage = {damageMagic, damageFire}, .damageKinds = 2,
     .reach = R::aroundTarget, .hits = flamegripHits},
    {.id = spellAcidRain, .steps = acidRain},
    {.id = spellLightning, .steps = lightning},
    {.id = spellBlast, .steps = blast},
    {.id = spellElemental, .steps = elemental},
    {.id = spellSoothe, .needs = N::spellTarget, .conditions = {targetMoved, inForest, moved}, .conditioned = true,
     .base = tuned<tuneSpellSootheBase>, .damage = {damageMind}, .damageKinds = 1, .reach = R::aroundTargetOnly,
     .hits = sootheHits},
    {.id = spellHold, .steps = hold},
    {.id = spellStun, .needs = N::hostileSpellTarget, .conditions = {neverHolds, longSinceKill, besideOther},
     .conditioned = true, .base = tuned<tuneSpellStunBase>, .damage = {damageMind}, .damageKinds = 1,
     .reach = R::target},
    {.id = spellSlow, .needs = N::spellTarget, .refuses = slowRefused, .conditions = {movedDown, alone, moved},
     .conditioned = true, .base = tuned<tuneSpellSlowBase>, .damage = {damageMind}, .damageKinds = 1,
     .reach = R::target},
    {.id = spellDarkcloud, .steps = darkcloud},
    {.id = spellEnslave, .needs = N::hostileSpellTarget, .base = fixed<100>, .scaled = false,
     .damage = {damageMagic}, .damageKinds = 1, .reach = R::target},
    {.id = spellReturn, .steps = crystalOfReturn},
    {.id = spellDrain, .steps = drain},
    {.id = spellSummonGhost, .steps = summonGhost},
    {.id = spellStrength, .effect = effectStrength, .turns = 50},
    {.id = spellFocus, .effect = effectFocus, .turns = 50},
    {.id = spellPrecision, .effect = effectPrecision, .turns = 50},
    {.id = spellStealth, .effect = effectStealth, .turns = 50},
    {.id = spellHealing, .steps = healing},
    {.id = spellRegeneration, .effect = effectRegeneration, .turns = 20, .message = "You pulsate with energy."},
    {.id = spellAlertness, .effect = effectAlertness, .turns = 80, .message = "Your senses sharpen."},
    {.id = spellSeeing, .steps = seeing},
    {.id = spellSpeed, .steps = speed},
    {.id = spellRecharge, .steps = recharge},
    {.id = spellEscape, .steps = escape},
    {.id = spellProtection, .effect = effectProtection, .turns = 40, .message = "You feel invincible."},
    {.id = spellResist, .effect = effectResist, .turns = 40, .message = "You feel unreachable."},
    {.id = spellEnlightenment, .steps = enlightenment},
    {.id = spellSatiated, .effect = effectSatiated, .turns = 50},
    {.id = spellRemoveEnslavement, .steps = removeEnslavement},
    {.id = spellFulgurite, .effect = effectFulgurite, .turns = 5,
     .message = "You somehow feel new possibilities opening up."},
    {.id = spellRoots, .base = fixed<rootsBase>, .damage = {damageMagic}, .damageKinds = 1,
     .reach = R::aroundTargetOnly, .hits = hitsHostileOnFoot},
};

const SpellRow* spellRowFor(int id)
{
    for (const SpellRow& row : spellRows)
        if (row.id == id) return &row;
    return nullptr;
}

bool needsMet(const Cast& c, Needs needs)
{
    switch (needs) {
    case Needs::nothing: return true;
    case Needs::spellTarget: return isSpellTarget(c.target);
    case Needs::hostileSpellTarget: return c.hostileTarget(c.target);
    }
    return true;
}

} // namespace

// Runs a spell in one of three ways: its own steps, an effect on the caster, or the common attack
// pattern. Attacks are only queued here; hitByEnslavement applies them later. False means that the
// spell was refused. True means that it was cast, not that anything was hit.
bool Game::castSpell(Thing* caster, int id, int strength, Thing* target)
{
    if (!caster || !caster->isLive() || !caster->container()) return false;
    const SpellRow* row = spellRowFor(id);
    // An id without a row counts as cast and does nothing.
    if (!row) return true;
    // A target that died or left during this pass is passed over: spells
    // aimed at it do nothing, the others are cast as without a target.
    if (target && (!target->isLive() || target->container() != caster->container())) {
        // Only a target that was given and is now gone ends here. A null target passes, so each
        // spell must cope with having none.
        if (aimsAtTarget(id)) return false;
        target = nullptr;
    }
    Cast c{*this,
           caster,
           target,
           id,
           strength,
           *globalRandom(),
           caster->effects()->hasActive(effectFocus) ? 1.4f : 1.0f,
           skillOf(caster, skillMagic),
           caster->isHero(),
           {}};
    if (row->steps) return row->steps(c);
    if (row->effect != 0) {
        c.give(row->effect, row->turns);
        if (row->message) message(row->message);
        return true;
    }
    // The order is needed: slowRefused follows the target, which only needsMet has shown to exist.
    if (!needsMet(c, row->needs) || (row->refuses && row->refuses(c))) return false;
    if (row->conditioned)
        applyCastConditions(caster, target, c.m, row->conditions[0], row->conditions[1], row->conditions[2]);
    // Called before scalePower and on its own line, since it may still raise c.m.
    const int base = row->base(c);
    const int p = row->scaled ? scalePower(base, c.m) : base;
    // The division drops the remainder: 75 over two kinds gives 37 and 37.
    for (unsigned k = 0; k < row->damageKinds; ++k) c.profile.setAttack(row->damage[k], p / int(row->damageKinds));
    switch (row->reach) {
    case Reach::none: break;
    case Reach::target: c.queue(target); break;
    case Reach::aroundTarget:
    case Reach::aroundTargetOnly:
        // Without a target these spells queue nothing yet still count as cast, while the other
        // area reach falls back to the caster's surroundings.
        if (!target && row->reach == Reach::aroundTargetOnly) break;
        for (Thing* t : creaturesAround(caster, target ? target->position() : caster->position()))
            if (row->hits(c, t)) c.queue(t);
        break;
    }
    return true;
}

// Applies the hit of any attack spell, not just enslavement, to one victim; fumbles and Darkcloud
// also call it directly. Damage and healing use the power with negatives cut to 0, while effects
// store it unchanged. The generator is not used.
void Game::hitByEnslavement(Thing& victim, Random&, int id, int power)
{
    const std::uint32_t amount = std::uint32_t(std::max(power, 0));
    EffectList& fx = *victim.effects();
    switch (id) {
    case spellMagicbolt: {
        // Only the weak or the nearly dead can be killed by it, and they
        // take it threefold for each.
        const bool weak = victim.level() <= 3;
        const bool dying = victim.healthPercent() <= 4;
        std::uint32_t damage = amount;
        if (weak) damage *= 3;
        if (dying) damage *= 3;
        victim.damage(damage, weak || dying);
        break;
    }
    // The true lets this damage kill, unlike the false in the Soothe case below.
    case spellFlamegrip:
    case spellAcidRain:
    case spellLightning:
    case spellBlast:
        victim.damage(amount, true);
        break;
    // Soothe harms fire creatures without killing them and heals ice creatures. Everyone else
    // forgets his attackers, calms down and keeps the effect.
    case spellSoothe: {
        const unsigned type = victim.typeId();
        if (type == fireElemental1Type || type == fireElemental2Type || type == elementalType ||
            type == firedemonType) {
            victim.damage(amount, false);
        } else if (type == iceElemental1Type || type == iceElemental2Type) {
            victim.heal(amount);
        } else {
            victim.forgetAttackers();
            victim.addEffect(EffectRecord(effectSoothe, forever, power));
            victim.alarm()->calmTo30();
        }
        break;
    }
    case spellHold: victim.addEffect(EffectRecord(effectHold, 20, power)); break;
    case spellStun: victim.addEffect(EffectRecord(effectStun, 20, power)); break;
    case spellDarkcloud: victim.addEffect(EffectRecord(effectDarkcloud, 20, power)); break;
    case spellDrain: victim.addEffect(EffectRecord(effectDrain, 20, power)); break;
    case spellRoots: victim.addEffect(EffectRecord(effectRoots, 5, power)); break;
    case spellSlow: {
        ActionTimer& timer = *victim.actionTimer();
        // Haste and slowness cancel: a hasted victim just falls back to normal speed and gets no
        // Slow effect.
        if (timer.isHasted()) {
            timer.reset();
            break;
        }
        // Slowness does not add up: a victim already slowed, by the effect or by the timer, is
        // left as he is.
        if (fx.hasActive(effectSlow) || timer.isSlowed()) break;
        victim.addEffect(EffectRecord(effectSlow, forever, power));
        timer.reset();
        timer.addSlow(25);
        break;
    }
    case spellEnslave:
        // Works on the hero alone and once a game, because the flag set below blocks each later
        // hit.
        if (!victim.isHero() || world_.flag(flagBeenEnslaved) || world_.flag(flagUnitedWithDemon)) break;
        // Health above the tuned limit resists the spell. Since no flag is set then, a later hit
        // can still succeed.
        if (victim.healthPercent() > unsigned(tuneEffectLimit())) break;
        victim.addEffect(EffectRecord(effectEnslave, forever, power));
        message("You get hit by the enslavement spell of a cultist and were to weak to resist.");
        world_.setFlag(flagBeenEnslaved);
        playSound(soundEnslaved, -1, 0);
        break;
    default:
        break;
    }
}
