// Melee, missiles, chasing, fleeing, watching and calling for help.
#include "core/Random.h"
#include "entity/EffectKinds.h"
#include "entity/Factions.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "story/behaviour/Rules.h"

#include <cstdint>
#include <vector>

namespace {

// How far a creature of a group goes after an attacker (17), or looks for
// one on the overland (23), before its post calls it back.
constexpr float farFromPost = 30.0f;

bool farFromGroupOnLevel(const RuleCall& c)
{
    const Group* g = c.group();
    return g && g->position.z == c.P.z && g->position.distance(c.P) > farFromPost;
}

} // namespace

// 7: badly hurt, it steps away from the attacker beside it two times in
// three.
RuleResult stepAwayWhenHurtRule(RuleCall& c)
{
    if (c.self.healthPercent() > 30) return RuleResult::passed;
    if (c.rng.randInt(3) == 1) return RuleResult::passed;
    Thing* a = c.adjacentAttacker();
    if (!a || a->position().z != c.P.z) return RuleResult::passed;
    c.stepAwayFrom(*a);
    return RuleResult::decided;
}

// 8, 9 (wolves, bats): now and then a step toward the attacker, on any
// level.
RuleResult stepTowardAttackerRule(RuleCall& c)
{
    if (!c.oneIn(7, 1)) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a) return RuleResult::passed;
    c.stepToward(a->position());
    return RuleResult::decided;
}

// 10: the attacker beside it is struck.
RuleResult strikeAdjacentRule(RuleCall& c)
{
    Thing* a = c.adjacentAttacker();
    if (!a || c.enslavedBy(*a)) return RuleResult::passed;
    c.strike(*a);
    return RuleResult::decided;
}

// 11: an archer in sight of its attacker shoots, but one time in twenty.
RuleResult shootWithBowRule(RuleCall& c)
{
    if (c.percent(5)) return RuleResult::passed;
    if (!c.self.wieldsBow() || c.underDarkcloud()) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a || c.enslavedBy(*a) || !c.sees(*a)) return RuleResult::passed;
    c.strike(*a);
    return RuleResult::decided;
}

// 15, 16, 17: after the attacker; 15 and 17 also through a way to its
// level, 17 not too far from the group.
RuleResult chaseRule(RuleCall& c)
{
    if (c.underDarkcloud()) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a) return RuleResult::passed;
    const Coord at = a->position();
    if (at.z != c.P.z) {
        if (c.is(BehaviourCode::chaseOnLevel)) return RuleResult::passed;
        const Coord way = c.game.findCellNear(c.P, at.z);
        if (way.x == -1) return RuleResult::passed;
        if (way.isWithinOne(c.P)) c.game.takePortal(&c.self, way);
        else c.stepToward(way);
        return RuleResult::decided;
    }
    // Beside it the strike is left to 10.
    if (at.isWithinOne(c.P)) return RuleResult::passed;
    if (c.is(BehaviourCode::chaseNearGroup) && farFromGroupOnLevel(c)) {
        c.self.forgetAttacker(a->id());
        return RuleResult::passed;
    }
    c.stepToward(at);
    return RuleResult::decided;
}

// 19, 20: away from an attacker within 6 on its level; one creature in five
// of a 20 type is brave and never flees.
RuleResult fleeRule(RuleCall& c)
{
    if (c.is(BehaviourCode::fleeUnlessBrave) && std::int32_t(c.self.seed()) % 5 == 0) return RuleResult::passed;
    if (c.underDarkcloud()) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a || a->position().z != c.P.z) return RuleResult::passed;
    if (c.P.distance(a->position()) > 6.0f) return RuleResult::passed;
    c.stepAwayFrom(*a);
    return RuleResult::decided;
}

// 21, 23: a hostile it notices becomes its attacker, and it takes up a
// weapon; it never decides the turn itself. A guard of 23 on the overland
// far from its post mostly does not look.
RuleResult watchRule(RuleCall& c)
{
    if (c.H.z != c.P.z && c.percent(70)) return RuleResult::passed;
    if (c.underDarkcloud()) return RuleResult::passed;
    if (c.is(BehaviourCode::watchNearPost) && c.P.z == 0 && farFromGroupOnLevel(c) && c.rng.randInt(20) != 0)
        return RuleResult::passed;
    std::vector<Thing*> seen;
    c.game.things()->collectNoticedHostiles(&c.self, seen, c.self.sightFactor());
    if (seen.empty()) return RuleResult::passed;
    randomShuffle(seen.begin(), seen.end(), c.rng.shuffleFunctor());
    Thing* t = seen.front();
    if (c.enslavedBy(*t)) return RuleResult::passed;
    c.self.rememberAttacker(t->id(), 10);
    if (c.self.typeId() != merchant1Type && !c.self.inventory()->slot(ThingContainer::weaponSlot)) {
        if (Thing* weapon = c.self.inventory()->findNthOfCategory(categoryWeapon, 0)) c.self.setEquipped(weapon, true);
    }
    return RuleResult::passed;
}

// 22 (snakes): a hostile creature it notices on one of the cells north-west,
// west or north of it becomes its attacker; it lies still this turn.
RuleResult snakeNoticeRule(RuleCall& c)
{
    if (c.H.z != c.P.z) return RuleResult::passed;
    if (c.underDarkcloud()) return RuleResult::passed;
    const int dx = int(c.rng.randInt(2)) - 1;
    const int dy = int(c.rng.randInt(2)) - 1;
    if (dx == 0 && dy == 0) return RuleResult::passed;
    Thing* t = c.game.things()->findAt(c.P.add(dx, dy, 0), kindCreature);
    if (!t) return RuleResult::passed;
    if (c.self.relation(t, true) != relationHostile) return RuleResult::passed;
    if (c.self.noticeLevel(t) == 0) return RuleResult::passed;
    c.self.rememberAttacker(t->id(), 10);
    return RuleResult::decided;
}

// 27: now and then the friends within 6 hear of its attacker.
RuleResult callForHelpRule(RuleCall& c)
{
    if (c.rng.randInt(10) != 0) return RuleResult::passed;
    Thing* a = c.attacker();
    if (!a || a->position().z != c.P.z) return RuleResult::passed;
    c.game.things()->alertFriendsNear(&c.self, a, 6.0f);
    return RuleResult::passed;
}
