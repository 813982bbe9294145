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

void endActive(Thing* t, int kind)
{
    if (EffectRecord* r = t->effects()->findActive(kind)) r->turnsLeft = 0;
}

// Spells that aim at their target; cast at one that is gone they do nothing.
bool aimsAtTarget(int id)
{
    return (id >= 1 && id <= 11) || id == 13 || id == 15 || id == 16 || id == 36;
}

} // namespace

std::string spellName(int id)
{
    switch (id) {
    case 1: return "Magicbolt";
    case 2: return "Flamegrip";
    case 3: return "Acid rain";
    case 4: return "Lightning";
    case 5: return "Blast";
    case 6: return "Elemental";
    case 7: case 52: return "Soothe";
    case 8: case 47: return "Hold";
    case 9: case 48: return "Stun";
    case 10: case 49: return "Slow";
    case 11: case 50: return "Darkcloud";
    case 13: return "Enslave";
    case 15: case 51: return "Drain";
    case 17: case 59: return "Strength";
    case 18: case 60: return "Focus";
    case 19: case 61: return "Precision";
    case 21: case 53: return "Regeneration";
    case 22: case 58: return "Alertness";
    case 24: case 54: return "Stealth";
    case 25: case 57: return "Speed";
    case 28: case 55: return "Protection";
    case 29: case 56: return "Resist";
    case 31: case 63: return "Satiated";
    case 33: case 65: return "Hope";
    case 34: case 66: return "Despair";
    case 35: case 64: return "Fulgurite";
    case 36: case 68: return "Roots";
    case 62: return "Early Cult-Enslavement. Get help!";
    default: return "namemissing";
    }
}

bool isSpellTarget(const Thing* t)
{
    if (!t || t->isChestType() || t->isSpecialFixtureType() || t->side() == neutralFaction) return false;
    return isCreatureType(int(t->typeId()));
}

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

bool Game::castSpell(Thing* caster, int id, int strength, Thing* target)
{
    if (!caster || !caster->isLive() || !caster->container()) return false;
    if (id < 1 || id > 36) return true;
    // A target that died or left during this pass is passed over: spells
    // aimed at it do nothing, the others are cast as without a target.
    auto gone = [caster](const Thing* t) { return t && (!t->isLive() || t->container() != caster->container()); };
    if (gone(target)) {
        if (aimsAtTarget(id)) return false;
        target = nullptr;
    }
    Random& g = *globalRandom();
    float m = caster->effects()->hasActive(effectFocus) ? 1.4f : 1.0f;
    DamageProfile profile;
    auto queue = [&](Thing* victim) { attackQueue_.push(AttackRecord(victim, caster, profile, id)); };
    auto give = [&](int kind, unsigned turns) { caster->addEffect(EffectRecord(kind, turns, strength)); };
    const int magic = skillOf(caster, skillMagic);
    const bool isHero = caster->isHero();

    switch (id) {
    case spellMagicbolt: {
        if (caster->effects()->hasActive(effectDarkcloud) || !hostileTarget(caster, target)) return false;
        applyCastConditions(caster, target, m, 4, 5, 20);
        if (magic > 50 && skillOf(caster, skillRanged) > 50) {
            adjust(m, 0.1);
            if (target->level() > 30) adjust(m, 0.2);
        }
        profile.setAttack(12, scalePower(tuneSpellMagicboltBase(), m));
        queue(target);
        return true;
    }
    case spellFlamegrip: {
        applyCastConditions(caster, target, m, 29, 7, 1);
        const int p = scalePower(tuneSpellFlamegripBase(), m);
        profile.setAttack(12, p / 2);
        profile.setAttack(9, p / 2);
        for (Thing* t : creaturesAround(caster, target ? target->position() : caster->position())) {
            if (!hostileTarget(caster, t)) continue;
            if (magic < 40 && t->level() > 10 && g.coinFlip()) continue;
            queue(t);
        }
        return true;
    }
    case spellAcidRain: {
        Thing* aim = caster->target();
        if (gone(aim)) aim = nullptr;
        if (!aim || aim->position().z != caster->position().z) return false;
        applyCastConditions(caster, aim, m, 5, 4, 21);
        const int p = scalePower(tuneSpellAcidRainBase(), m);
        profile.setAttack(12, p / 2);
        profile.setAttack(11, p / 2);
        const Thing* armour = caster->inventory()->slot(ThingContainer::armourSlot);
        const bool careful = isHero && (magic < 70 || (armour && armour->typeId() == plateArmorType));
        ThingContainer& all = *caster->container();
        std::vector<Coord> free;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const Coord cell = aim->position().add(dx, dy, 0);
                if (Thing* c = all.findAt(cell, kindCreature)) {
                    if (!hostileTarget(caster, c)) continue;
                    if (careful && g.chancePercent(20) && dx != 0) continue;
                    queue(c);
                } else if (Thing* item = all.findAt(cell, kindItem)) {
                    item->setRemoved(true);
                } else {
                    free.push_back(cell);
                }
            }
        if (careful) return true;
        randomShuffle(free.begin(), free.end(), g.shuffleFunctor());
        unsigned count = 3 + unsigned(magic / 20);
        if (caster->effects()->hasActive(effectFulgurite)) count *= 2;
        count = std::min(count, unsigned(free.size()));
        for (unsigned i = 0; i < count; ++i) spawnThing(acidType, 1, free[i]);
        return true;
    }
    case spellLightning: {
        if (caster->effects()->hasActive(effectDarkcloud) || !target) return false;
        const int type = int(target->typeId());
        if (isHero && type >= obelisk1Type && type <= obelisk5Type) {
            world_.setFlag(flagObelisk1Destroyed + (type - 203));
            if (type == obelisk2Type || type == obelisk4Type) caster->experience()->awardMilestone(106);
            if (type == obelisk3Type || type == obelisk5Type) caster->experience()->awardMilestone(107);
            return true;
        }
        if (!hostileTarget(caster, target)) return false;
        applyCastConditions(caster, target, m, 14, 17, 3);
        const int p = scalePower(tuneSpellLightningBase(), m);
        profile.setAttack(12, p / 2);
        profile.setAttack(10, p / 2);
        int n = scalePower(3, m) + magic / 40 + skillOf(caster, skillRanged) / 40;
        n = std::min(n, 20);
        if (magic < 75) n = std::min(n, 10);
        if (magic < 50) n = std::min(n, 5);
        Coord chain = target->position();
        for (int i = 0; i < n; ++i) {
            // Each part is -1 or 0: the chain only runs north and west.
            const int dx = int(g.randInt(2)) - 1;
            const int dy = int(g.randInt(2)) - 1;
            if (dx == 0 && dy == 0) continue;
            const Coord cell = chain.add(dx, dy, 0);
            Thing* c = caster->container()->findAt(cell, kindCreature);
            if (!hostileTarget(caster, c)) continue;
            if (g.chancePercent(80)) chain = cell;
            queue(c);
        }
        queue(target);
        return true;
    }
    case spellBlast: {
        applyCastConditions(caster, target, m, 20, 19, 9);
        int base = tuneSpellBlastBase();
        if (target && caster->relation(target, true) == relationFriendly &&
            !caster->position().isWithinOne(target->position()))
            base += 20;
        const std::vector<Thing*> around = creaturesAround(caster, caster->position());
        base += 3 * int(around.size());
        profile.setAttack(12, scalePower(base, m));
        endActive(caster, effectDarkcloud);
        for (Thing* t : around) {
            if (!hostileTarget(caster, t)) continue;
            endActive(t, effectDarkcloud);
            queue(t);
        }
        return true;
    }
    case spellElemental: {
        applyCastConditions(caster, target, m, 13, 5, 1);
        int level = std::min(scalePower(10, m), 20);
        int lifetime = isHero && magic <= 99 ? 7 : 8 + magic / 5;
        int same = 0;
        for (unsigned i = 0; i < 20; ++i) {
            const Thing* e = caster->container()->findNthOfType(187, i);
            if (!e) break;
            if (e->side() == caster->side()) ++same;
        }
        if (same > 2) return false;
        if (same > 1) {
            if (magic < 100) return false;
            level = 2;
            lifetime = std::min(lifetime, 5);
        }
        Coord around = caster->position();
        if (target) {
            if (target->typeId() == elementalType) level = int(target->level()) + 1;
            if (int(caster->level()) + 3 < level) level = int(caster->level());
            level = std::min(level, 30);
            around = target->position();
        } else {
            level += 5;
            lifetime += 10;
        }
        Thing* summoned = spawnNear(elementalType, level, around, 2, true);
        if (!summoned) return false;
        summoned->setSide(caster->side());
        summoned->addEffect(EffectRecord(effectSummoned, unsigned(lifetime), 100));
        return true;
    }
    case spellSoothe: {
        if (!isSpellTarget(target)) return false;
        applyCastConditions(caster, target, m, 21, 2, 6);
        profile.setAttack(13, scalePower(tuneSpellSootheBase(), m));
        static constexpr std::array<unsigned, 6> immune = {189, 190, 199, 200, 201, 202};
        for (Thing* t : creaturesAround(caster, target->position())) {
            if (!hostile(caster, t)) continue;
            if (std::find(immune.begin(), immune.end(), t->typeId()) != immune.end()) continue;
            queue(t);
        }
        return true;
    }
    case spellHold: {
        applyCastConditions(caster, target, m, 16, 17, 6);
        int p = scalePower(tuneSpellHoldBase(), m);
        if (target && target->typeId() == firedemonType) p *= 3;
        profile.setAttack(12, p);
        const Coord centre = target ? target->position() : caster->position();
        if (isHero && magic < 55 && g.coinFlip()) {
            hitByEnslavement(*caster, g, spellHold, 100);
            message("You fumbled.");
        }
        for (Thing* t : creaturesAround(caster, centre))
            if (hostileTarget(caster, t) && !hasExtendedMovement(int(t->typeId()))) queue(t);
        return true;
    }
    case spellStun:
        if (!hostileTarget(caster, target)) return false;
        applyCastConditions(caster, target, m, 8, 10, 3);
        profile.setAttack(13, scalePower(tuneSpellStunBase(), m));
        queue(target);
        return true;
    case spellSlow:
        if (!isSpellTarget(target)) return false;
        if (!hostile(caster, target) && caster->typeId() != elementalType) return false;
        applyCastConditions(caster, target, m, 12, 4, 6);
        profile.setAttack(13, scalePower(tuneSpellSlowBase(), m));
        queue(target);
        return true;
    case spellDarkcloud: {
        applyCastConditions(caster, target, m, 14, 29, 6);
        profile.setAttack(13, scalePower(tuneSpellDarkcloudBase(), m));
        const Coord centre = target ? target->position() : caster->position();
        if (isHero && magic < 65 && g.coinFlip()) {
            hitByEnslavement(*caster, g, spellDarkcloud, 100);
            message("You fumbled.");
        }
        for (Thing* t : creaturesAround(caster, centre)) {
            if (t == caster) hitByEnslavement(*caster, g, spellDarkcloud, 100);
            else if (hostileTarget(caster, t)) queue(t);
        }
        return true;
    }
    case spellEnslave:
        if (!hostileTarget(caster, target)) return false;
        profile.setAttack(12, 100);
        queue(target);
        return true;
    case spellReturn: {
        Thing* hero = player();
        if (hero && !perform(actionEnterArea, hero, Coord(26, 29, 36)))
            perform(actionEnterArea, hero, Coord(28, 27, 36));
        return true;
    }
    case spellDrain: {
        if (!isSpellTarget(target)) return false;
        ThingContainer& pack = *caster->inventory();
        if (!hostile(caster, target)) {
            if (!caster->effects()->hasActive(effectStun)) return false;
            pack.addCharges(int(g.randInt(6)), 1, false);
            pack.addCharges(int(g.randInt(6)), 1, false);
            caster->damage(20, false);
            return true;
        }
        applyCastConditions(caster, target, m, 9, 5, 10);
        profile.setAttack(12, scalePower(drainBase, m));
        queue(target);
        if (target->effects()->hasActive(effectSoothe)) {
            pack.addCharges(int(g.randInt(6)), 1, false);
            pack.addCharges(int(g.randInt(6)), 1, false);
        }
        const int tl = int(target->level());
        int heal = std::min(10 + tl, 30);
        if (magic > 60) heal += tl / 2;
        if (caster->effects()->hasActive(effectFocus)) heal += tl / 2;
        caster->heal(std::uint32_t(std::min(heal, 60)));
        return true;
    }
    case 16: {
        Thing* ghost = spawnNear(ghost1Type, 15, target ? target->position() : caster->position(), 1, true);
        if (!ghost) return false;
        ghost->setSide(caster->side());
        ghost->addEffect(EffectRecord(effectSummoned, 20, 100));
        return true;
    }
    case spellStrength: give(59, 50); return true;
    case spellFocus: give(60, 50); return true;
    case spellPrecision: give(61, 50); return true;
    case spellStealth: give(54, 50); return true;
    case spellHealing:
        message("You vibrate with energy.");
        caster->heal(std::uint32_t(std::max(scalePower(tuneSpellEnergyBase(), m), 0)));
        return true;
    case spellRegeneration:
        give(53, 20);
        message("You pulsate with energy.");
        return true;
    case spellAlertness:
        give(effectAlertness, 80);
        message("Your senses sharpen.");
        return true;
    case spellSeeing:
        worldMap()->revealDisc(caster->position(), strength / 3);
        message("You become aware of space beyond the visible.");
        if (magic != 0) endActive(caster, effectDarkcloud);
        return true;
    case spellSpeed:
        message("You feel faster.");
        if (!caster->actionTimer()->isSlowed()) {
            give(57, forever);
            caster->actionTimer()->addHaste(20);
        } else {
            caster->actionTimer()->reset();
        }
        return true;
    case spellRecharge:
        message("You feel full of power.");
        caster->inventory()->addChargesToAll(3);
        return true;
    case spellEscape: {
        int passes = 1;
        if (magic > 30 && g.coinFlip()) ++passes;
        if (magic > 50 && g.coinFlip()) ++passes;
        if (magic > 90 && g.coinFlip()) ++passes;
        if (skillOf(caster, skillStealth) > 50 && g.coinFlip()) ++passes;
        EffectList& fx = *caster->effects();
        for (int i = 0; i < passes; ++i) {
            if (g.coinFlip()) fx.endKind(effectHold);
            if (g.coinFlip()) fx.endKind(effectStun);
            if (g.coinFlip()) fx.endKind(effectDarkcloud);
            if (g.coinFlip()) fx.endKind(effectRoots);
            if (g.coinFlip() && caster->actionTimer()->isSlowed()) caster->actionTimer()->reset();
            if (g.coinFlip()) fx.endKind(effectRegeneration);
            // The enslavement fights back once a pass.
            if (fx.hasActive(effectEnslave)) caster->damage(20, false);
        }
        return true;
    }
    case spellProtection:
        give(effectProtection, 40);
        message("You feel invincible.");
        return true;
    case spellResist:
        give(56, 40);
        message("You feel unreachable.");
        return true;
    case spellEnlightenment: {
        const unsigned before = caster->level();
        caster->experience()->awardSpecial(g);
        message(caster->level() != before ? "That really helped connecting a few dots." : "You like the taste.");
        return true;
    }
    case spellSatiated: give(63, 50); return true;
    case spellRemoveEnslavement:
        if (!isHero) return false;
        if (caster->effects()->hasActive(effectEnslave)) {
            caster->effects()->endKind(effectEnslave);
            message("You are free again.");
        }
        return true;
    case spellFulgurite:
        give(64, 5);
        message("You somehow feel new possibilities opening up.");
        return true;
    case spellRoots:
        profile.setAttack(12, scalePower(rootsBase, m));
        if (!target) return true;
        for (Thing* t : creaturesAround(caster, target->position()))
            if (hostileTarget(caster, t) && !hasExtendedMovement(int(t->typeId()))) queue(t);
        return true;
    default:
        return true;
    }
}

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
    case spellFlamegrip:
    case spellAcidRain:
    case spellLightning:
    case spellBlast:
        victim.damage(amount, true);
        break;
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
        if (timer.isHasted()) {
            timer.reset();
            break;
        }
        if (fx.hasActive(effectSlow) || timer.isSlowed()) break;
        victim.addEffect(EffectRecord(effectSlow, forever, power));
        timer.reset();
        timer.addSlow(25);
        break;
    }
    case spellEnslave:
        if (!victim.isHero() || world_.flag(flagBeenEnslaved) || world_.flag(flagUnitedWithDemon)) break;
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
