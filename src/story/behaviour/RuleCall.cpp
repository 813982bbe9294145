/*
 * Gives the behaviour rules their shared view of one creature's turn and the moves they have in
 * common. Queries read the world afresh, while P and H stay as they were at construction. Moves
 * mostly just set the creature's goal, so a later one in the same call replaces an earlier one.
 */
#include "story/behaviour/RuleCall.h"

#include "core/Random.h"
#include "entity/EffectKinds.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <array>

namespace {

// The 3 x 3 square of one-square steps row by row, its centre no move.
constexpr std::array<ActionCode, 9> wanderStepCodes = {actionStepNorthWest, actionStepNorth, actionStepNorthEast, actionStepWest, actionNone, actionStepEast, actionStepSouthWest, actionStepSouth, actionStepSouthEast};

} // namespace

// H is worked out from hero, so hero must stay declared before H in the struct.
RuleCall::RuleCall(Game& game, Thing& self, Random& rng, BehaviourCode code)
    : game(game), self(self), rng(rng), code(code), P(self.position()), hero(game.player()),
      H(hero ? hero->position() : Coord(-1, -1, -1))
{
}

unsigned RuleCall::tileAt(Coord c) const
{
    return game.world()->tileAt(c);
}

bool RuleCall::underDarkcloud() const
{
    return self.effects()->hasActive(effectDarkcloud);
}

Group* RuleCall::group() const
{
    return game.groups()->byId(int(self.groupIndex()));
}

Thing* RuleCall::attacker() const
{
    Thing* a = self.strongestAttacker();
    // If the strongest is not live the answer is null; no second one is looked for here.
    return a && a->isLive() ? a : nullptr;
}

Thing* RuleCall::adjacentAttacker() const
{
    Thing* a = self.adjacentAttacker();
    return a && a->isLive() ? a : nullptr;
}

bool RuleCall::enslavedBy(const Thing& other) const
{
    return isEnslavedBy(&self, &other);
}

bool RuleCall::sees(const Thing& other) const
{
    return game.world()->inSightOnLevel(P, other.position());
}

void RuleCall::castAt(Thing& target, int spell)
{
    self.setTarget(&target);
    // The spell number travels in all three coordinates of the goal.
    self.setGoal(ActionCode(actionCastSpell), Coord(spell, spell, spell));
}

void RuleCall::strike(Thing& target)
{
    self.setTarget(&target);
    self.setGoal(ActionCode(actionAttack), Coord(0, 0, 0));
    self.alarm()->setFull();
}

void RuleCall::stepToward(Coord place)
{
    self.setGoal(ActionCode(game.freeStepCodeToward(P, place, &self)), Coord(0, 0, 0));
}

void RuleCall::stepAwayFrom(const Thing& other)
{
    // With the other at (4,5) and the creature at (5,5), the direct step is east, taking the
    // creature to (6,5).
    self.setGoal(ActionCode(game.freeStepCodeToward(other.position(), P, &self)), Coord(0, 0, 0));
}

void RuleCall::randomStep()
{
    self.setGoal(wanderStepCodes[rng.randInt(9)], Coord(0, 0, 0));
}

void RuleCall::vanish(Coord where)
{
    // P keeps the old place.
    self.setPosition(where);
    self.setRemoved(true);
}

bool RuleCall::oneIn(unsigned n, unsigned hit)
{
    // The hit must be below n, so the default 3 needs n of at least 4.
    return rng.randInt(n) == hit;
}

bool RuleCall::percent(unsigned p)
{
    return rng.chancePercent(p);
}
