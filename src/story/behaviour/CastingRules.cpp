// The creatures' spells, and the monsters with rules of their own: the
// earth, ice and fire elementals, the demons, the necromancer, and the
// cultists who enslave a dying hero.
#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/EffectKinds.h"
#include "entity/FactionIds.h"
#include "entity/SpellIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "map/TileTypes.h"
#include "story/behaviour/Rules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The ice elemental rests so many activations after its jump.
constexpr std::uint32_t iceRestTurns = 10;
// The necromancer's mark: gathering for a summoning, then summoning; or
// about to blast.
constexpr std::uint32_t necromancerGathers = 1;
constexpr std::uint32_t necromancerSummons = 2;
constexpr std::uint32_t necromancerBlasts = 10;

// The caster's chance to try this turn.
enum class Chance { oneIn, unlessPercent };
// Whom it casts at.
enum class Aim { attacker, adjacentAttacker, currentTarget };

struct CastRow {
    BehaviourCode code;
    unsigned minLevel;
    Chance chance;
    unsigned n;
    Aim aim;
    bool enslaverTest;
    bool sightTest;
    // The spell, drawn after the tests where it is a choice.
    int (*spell)(Random&);
    // Whether the cast decides the turn or a later rule may replace it.
    bool decides;
};

template <int S> int always(Random&)
{
    return S;
}
int holdOrBolt(Random& rng)
{
    return rng.randInt(3) == 2 ? spellMagicbolt : spellHold;
}
int flamegripOrDrain(Random& rng)
{
    return rng.randInt(3) == 2 ? spellDrain : spellFlamegrip;
}
int wyrmSpell(Random& rng)
{
    switch (rng.randInt(5)) {
    case 1: return spellHold;
    case 2: return spellMagicbolt;
    default: return spellAcidRain;
    }
}

using C = BehaviourCode;
constexpr std::array<CastRow, 14> castRows = {{
    {C::castHoldOrBolt, 0, Chance::oneIn, 65, Aim::attacker, true, true, holdOrBolt, true},
    {C::castDrain, 15, Chance::oneIn, 15, Aim::attacker, true, true, always<spellDrain>, true},
    {C::castMagicbolt, 0, Chance::oneIn, 10, Aim::attacker, true, true, always<spellMagicbolt>, true},
    {C::castFlamegrip, 8, Chance::oneIn, 10, Aim::attacker, true, true, always<spellFlamegrip>, true},
    {C::castLightning, 15, Chance::oneIn, 15, Aim::attacker, true, true, always<spellLightning>, true},
    {C::castAtTarget, 0, Chance::oneIn, 15, Aim::currentTarget, false, false, always<spellHealing>, true},
    {C::castElemental, 16, Chance::oneIn, 30, Aim::attacker, false, false, always<spellElemental>, true},
    {C::castStun, 10, Chance::oneIn, 15, Aim::attacker, true, true, always<spellStun>, true},
    // Once in a hundred turns: the slow spell is rare.
    {C::castSlow, 10, Chance::unlessPercent, 99, Aim::attacker, true, true, always<spellSlow>, true},
    {C::castDarkcloud, 10, Chance::oneIn, 15, Aim::attacker, true, true, always<spellDarkcloud>, true},
    {C::castBlast, 7, Chance::oneIn, 15, Aim::adjacentAttacker, true, false, always<spellBlast>, true},
    // The hydra's cast leaves its strike the last word.
    {C::castFlamegripOrDrain, 0, Chance::oneIn, 7, Aim::attacker, false, false, flamegripOrDrain, false},
    {C::castWyrmSpells, 0, Chance::unlessPercent, 5, Aim::attacker, false, false, wyrmSpell, true},
    {C::castFiredemonFlamegrip, 0, Chance::oneIn, 5, Aim::attacker, false, false, always<spellFlamegrip>, true},
}};

const CastRow* castRowFor(BehaviourCode code)
{
    for (const CastRow& row : castRows)
        if (row.code == code) return &row;
    return nullptr;
}

} // namespace

// 34 to 44, 52, 53, 57: a cast at the attacker by the row of its code.
RuleResult castSpellRule(RuleCall& c)
{
    const CastRow* row = castRowFor(c.code);
    if (!row) return RuleResult::passed;
    if (c.self.level() < row->minLevel) return RuleResult::passed;
    const bool tries = row->chance == Chance::oneIn ? c.oneIn(row->n) : !c.percent(row->n);
    if (!tries) return RuleResult::passed;
    if (row->aim == Aim::currentTarget) {
        // The target it has stays the target.
        const int s = row->spell(c.rng);
        c.self.setGoal(ActionCode(actionCastSpell), Coord(s, s, s));
        return row->decides ? RuleResult::decided : RuleResult::passed;
    }
    Thing* a = row->aim == Aim::attacker ? c.attacker() : c.adjacentAttacker();
    if (!a) return RuleResult::passed;
    if (row->enslaverTest && c.enslavedBy(*a)) return RuleResult::passed;
    if (row->sightTest && !c.sees(*a)) return RuleResult::passed;
    c.castAt(*a, row->spell(c.rng));
    return row->decides ? RuleResult::decided : RuleResult::passed;
}

// 45 (earth elementals): Stun or Magicbolt at an attacker in sight, but not
// into a crowd of two or more elementals round it.
RuleResult earthElementalCastRule(RuleCall& c)
{
    if (!c.oneIn(5)) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a || !c.sees(*a)) return RuleResult::passed;
    std::vector<Thing*> around;
    c.game.things()->collectKindAt(a->position(), around, kindCreature);
    unsigned own = 0;
    for (const Thing* t : around) own += t->side() == hostileFaction;
    if (own >= 2) return RuleResult::passed;
    c.castAt(*a, c.rng.randInt(3) == 2 ? spellMagicbolt : spellStun);
    return RuleResult::decided;
}

// 56 (cultists): a hero near death is enslaved, rarely, and never on the
// cult's own levels 5, 10 and 11.
RuleResult cultistEnslaveRule(RuleCall& c)
{
    if (c.percent(unsigned(100 - tuneBehaviourA()))) return RuleResult::passed;
    if (c.P.z == 11 || c.P.z == 10 || c.P.z == 5) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a || !a->isHero() || a->healthPercent() > unsigned(tuneEffectLimit())) return RuleResult::passed;
    c.castAt(*a, spellEnslave);
    return RuleResult::decided;
}

// 49 (demons): they come out of the ground beside an attacker that is not
// beside them yet.
RuleResult demonComeNearRule(RuleCall& c)
{
    Thing* a = c.attacker();
    if (!a || a->position().isWithinOne(c.P)) return RuleResult::passed;
    c.self.setTarget(a);
    c.self.setGoal(ActionCode(actionEnterArea), a->position());
    return RuleResult::decided;
}

// 48 (ice elementals): badly hurt, one jumps to a walkable cell near by and
// then rests, healing, for ten activations.
RuleResult iceElementalJumpRule(RuleCall& c)
{
    if (const std::uint32_t mark = c.self.equipMark(); mark > 0) {
        c.self.setEquipMark(mark - 1);
        c.self.heal(20);
        return RuleResult::decided;
    }
    if (c.self.healthPercent() > 15) return RuleResult::passed;
    if (c.percent(30)) return RuleResult::passed;
    for (int i = 0; i < 10; ++i) {
        const int dx = int(c.rng.randInt(18)) - 9;
        const int dy = int(c.rng.randInt(14)) - 7;
        const Coord to = c.P.add(dx, dy, 0);
        if (isTileWalkable(c.tileAt(to), false)) {
            c.self.setGoal(ActionCode(actionEnterArea), to);
            c.self.setEquipMark(iceRestTurns);
            return RuleResult::decided;
        }
    }
    return RuleResult::decided;
}

// 50 (the necromancer): the mark holds what she is about: gathering (1),
// then summoning a ghost (2) unless an attacker is beside her; or a blast
// (10). Now and then she begins one or the other.
RuleResult necromancerSummonRule(RuleCall& c)
{
    Thing* a = c.attacker();
    if (!a) return RuleResult::passed;
    switch (c.self.equipMark()) {
    case necromancerGathers: c.self.setEquipMark(necromancerSummons); return RuleResult::decided;
    case necromancerBlasts:
        c.self.setEquipMark(0);
        c.castAt(*a, spellBlast);
        return RuleResult::decided;
    case necromancerSummons:
        c.self.setEquipMark(0);
        if (!c.adjacentAttacker()) c.castAt(*a, 16);
        return RuleResult::decided;
    default: break;
    }
    const bool near = a->position().isWithinOne(c.P) && c.rng.coinFlip();
    if (near) {
        if (!c.oneIn(10)) return RuleResult::passed;
        c.self.setEquipMark(necromancerBlasts);
        return RuleResult::decided;
    }
    if (!c.rng.coinFlip()) return RuleResult::decided;
    // One ghost at a time.
    if (!c.oneIn(10) || c.game.things()->findNthOfType(ghost1Type, 0)) return RuleResult::passed;
    c.self.setEquipMark(necromancerGathers);
    return RuleResult::decided;
}

// 51 (fire elementals): they drain their attacker's charges of the pool
// their seed names into their own, up to nine; resist protects.
RuleResult fireElementalDrainRule(RuleCall& c)
{
    Thing* a = c.attacker();
    if (!a || a->effects()->hasActive(effectResist)) return RuleResult::passed;
    if (c.percent(10)) return RuleResult::passed;
    // A negative seed names no pool.
    const int pool = std::int32_t(c.self.seed()) % ThingContainer::poolCount;
    if (pool < 0) return RuleResult::passed;
    ThingContainer* theirs = a->inventory();
    ThingContainer* own = c.self.inventory();
    if (theirs->charges(pool) >= 1 && own->charges(pool) <= 8) {
        theirs->addCharges(pool, -1, false);
        if (c.percent(70)) own->addCharges(pool, 1, false);
    }
    return RuleResult::passed;
}
