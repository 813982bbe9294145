/*
 * Settles queued attacks one by one and picks the picture for each. Callers push records, then
 * call resolveNext until it returns false; the cursor walks the list, which is emptied only after
 * its last record. Each live record goes through resolve, which weighs ratings and profile totals
 * in a single roll, applies the outcome to the target and adds a sprite to the list it was given.
 */
#include "game/Combat.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/SpellIds.h"
#include "entity/Thing.h"

#include <algorithm>

namespace {

// A single-precision factor applied at double precision, then truncated.
unsigned scaled(unsigned v, float factor)
{
    return unsigned(double(v) * double(factor));
}

Coord delta(Coord a, Coord b)
{
    return a.sub(b.x, b.y, b.z);
}

} // namespace

int combatSpriteIndex(int grade, int spellId, Thing* target)
{
    // Grades 0 and 1 share a picture, and so do 3 and above. Lightning gives 14, 13 and 12 as the
    // grade rises. A blow of grade 2 at 50 percent health gives 5 + 3 - 1 = 7.
    const int g = grade >= 1 ? grade - 1 : grade;
    if (spellId != 0) {
        int base = 0;
        switch (spellId) {
        case spellLightning: base = 12; break;
        case spellBlast: base = 15; break;
        case spellFlamegrip: base = 18; break;
        case spellMagicbolt: base = 21; break;
        case spellAcidRain: base = 24; break;
        default: return 0;
        }
        return g == 0 ? base + 2 : g == 1 ? base + 1 : base;
    }
    const unsigned health = target ? target->healthPercent() : 100;
    const int band = health < 41 ? 0 : health <= 70 ? 1 : 2;
    const int row = std::min(g, 2);
    return 5 + 3 * band - row;
}

void AttackQueue::push(const AttackRecord& record)
{
    records_.push_back(record);
    // The end position makes the next resolveNext start at the first record. Push only between
    // drains, since resolved records stay listed until the drain ends and would be met again.
    cursor_ = records_.end();
}

void AttackQueue::clear()
{
    records_.clear();
    cursor_ = records_.end();
}

bool AttackQueue::resolveNext(Random& rng, CombatSprites& fx, AttackRecord& out, int& result)
{
    if (records_.empty()) {
        clear();
        return false;
    }
    if (cursor_ == records_.end()) cursor_ = records_.begin();
    else ++cursor_;
    if (cursor_ == records_.end()) {
        clear();
        return false;
    }
    out = *cursor_;
    result = resultNone;
    // A record whose attacker or target died or was removed earlier in the drain is skipped, yet
    // returns true so that the caller goes on to the next one.
    if (!out.attacker || !out.target || out.attacker->isDead() || out.attacker->isRemoved() ||
        out.target->isDead() || out.target->isRemoved())
        return true;
    resolve(rng, fx, out, result);
    return true;
}

void AttackQueue::resolve(Random& rng, CombatSprites& fx, const AttackRecord& r, int& result)
{
    Thing* attacker = r.attacker;
    Thing* target = r.target;
    const bool adjacent = attacker->position().isWithinOne(target->position());
    if (r.spellId != 7) target->noteAttackedBy(attacker);

    unsigned a = 0, b = 0, d = 0, e = 0;
    int attackSum = 0, defenceSum = 0;
    switch (r.attackKind) {
    case attackMelee:
    case attackRanged: {
        a = attacker->combatRating(false, r.attackKind);
        e = target->combatRating(true, r.attackKind);
        DamageProfile own = *attacker->combatProfile(true);
        DamageProfile other = *target->combatProfile(true);
        DamageProfile::totals(own, other, attackSum, defenceSum);
        // Equipment counts only up to a multiple of the fighter's rating. Against ranged attacks
        // the defender's limit is twice as high.
        b = std::min(unsigned(tuneCombatCapA()) * a, unsigned(attackSum));
        const unsigned cap = r.attackKind == attackRanged ? 2 * e : e;
        d = std::min(unsigned(tuneCombatCapB()) * cap, unsigned(defenceSum));
        break;
    }
    case attackSpell: {
        a = attacker->combatRating(false, attackSpell);
        e = target->combatRating(true, attackSpell);
        DamageProfile spell = r.profile;
        // The spell brings its own profile, and from the caster's gear only attack entry 12 is
        // added. Unlike a blow, its attack sum has no cap.
        spell.addAttack(12, attacker->combatProfile(true)->attack(12));
        DamageProfile other = *target->combatProfile(true);
        DamageProfile::totals(spell, other, attackSum, defenceSum);
        b = unsigned(attackSum);
        d = std::min(unsigned(tuneCombatCapB()) * e, unsigned(defenceSum));
        break;
    }
    default:
        break;
    }

    // Surprise: an unalarmed target defends badly.
    if (target->alarm()->value() <= 59) {
        // The values are unsigned, so a cut larger than e would wrap to a huge evasion; 1 is used
        // instead.
        const unsigned cut = unsigned(tuneCombatE());
        e = e < cut ? 1 : e - cut;
    }
    a = scaled(a, tuneCombatA());
    b = scaled(b, tuneCombatB());
    e = scaled(e, tuneCombatG());
    d = scaled(d, tuneCombatD());

    // The roll falls into bands: evade, block, then hit. With e 10, d 20 and a + b 60, a roll of
    // 25 is blocked, while 70 leaves a margin of 40, two thirds of 20, for a medium hit.
    const unsigned roll = rng.randInt(a + b + d + e);
    int sprite = 0;
    bool killed = false;
    if (roll < e) {
        result = resultEvaded;
        sprite = 1;
    } else if (roll < d + e) {
        result = resultBlocked;
        sprite = 2;
    } else {
        const unsigned third = (a + b) / 3;
        const unsigned margin = roll - (d + e);
        const Coord step = delta(attacker->position(), target->position());
        attacker->nudgeDrawOffset(step, 1);
        target->nudgeDrawOffset(step, -1);
        // Thirds are rounded down, so small sums reach higher grades: a + b of 8 makes a third 2,
        // and a margin of 7 gives grade 3. A third of 0 would divide by zero.
        const unsigned grade = third == 0 ? 0 : margin / third;
        result = grade <= 1 ? resultHitLight : grade == 2 ? resultHitMedium : grade == 3 ? resultHitHard : resultNone;
        sprite = combatSpriteIndex(int(grade), r.spellId, target);
        if (r.attackKind == attackSpell) {
            target->receiveEnslavement(r.spellId, int(margin));
        } else {
            unsigned damage = unsigned(float(margin) * tuneCombatC());
            if (damage <= 2) damage = 3;
            target->damage(damage, true);
        }
        if (target->isDead()) {
            heroDied(attacker, target);
            sprite = killSprite;
            result = resultKilled;
            killed = true;
        }
    }
    // Spells without a picture of their own leave no sprite, unless they kill.
    if (sprite == 0) return;

    CombatSprite s;
    s.sprite = sprite;
    s.from = attacker->position();
    s.to = target->position();
    s.step = delta(attacker->position(), target->position());
    s.targetId = killed ? 0 : target->id();
    const int id = r.spellId;
    s.projectile =
        !adjacent && ((id == 0 && r.attackKind != attackMelee) || id == 1 || id == 4 || id == 7 || id == 11);
    fx.add(s);
}
