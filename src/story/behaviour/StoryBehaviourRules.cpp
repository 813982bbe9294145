// The dispatch: one table, indexed by code, of the rule each code names.
#include "story/behaviour/StoryBehaviourRules.h"

#include "entity/EffectKinds.h"
#include "entity/FactionIds.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "story/behaviour/Rules.h"

#include <array>

namespace {

using BehaviourRuleFn = RuleResult (*)(RuleCall&);

// Rows are only read while makeRuleTable builds the table, so their order carries no meaning and a
// new rule can go in anywhere.
struct RuleRow {
    BehaviourCode code;
    BehaviourRuleFn rule;
};


// Several codes may share one function: chaseThroughWays, chaseOnLevel and chaseNearGroup all lead
// to chaseRule. The code travels along in the RuleCall, so a shared rule can still tell which
// variant was asked for. Give each code one row only, since a second row for the same code would
// silently replace the first.
constexpr RuleRow ruleRows[] = {
    {BehaviourCode::wander, wanderRule},
    {BehaviourCode::keepNearGroup, keepNearGroupRule},
    {BehaviourCode::standStill, standStillRule},
    {BehaviourCode::swim, swimRule},
    {BehaviourCode::stepAwayHurt, stepAwayWhenHurtRule},
    {BehaviourCode::stepTowardAttacker, stepTowardAttackerRule},
    {BehaviourCode::flyTowardAttacker, stepTowardAttackerRule},
    {BehaviourCode::strikeAdjacent, strikeAdjacentRule},
    {BehaviourCode::shootWithBow, shootWithBowRule},
    {BehaviourCode::followHero, followHeroRule},
    {BehaviourCode::chaseThroughWays, chaseRule},
    {BehaviourCode::chaseOnLevel, chaseRule},
    {BehaviourCode::chaseNearGroup, chaseRule},
    {BehaviourCode::flee, fleeRule},
    {BehaviourCode::fleeUnlessBrave, fleeRule},
    {BehaviourCode::watch, watchRule},
    {BehaviourCode::snakeNotice, snakeNoticeRule},
    {BehaviourCode::watchNearPost, watchRule},
    {BehaviourCode::callForHelp, callForHelpRule},
    {BehaviourCode::followGroup, followGroupRule},
    {BehaviourCode::standStillHalf, standStillHalfRule},
    {BehaviourCode::refugeeJoinCity, refugeeJoinCityRule},
    {BehaviourCode::refugeeFollowHero, refugeeFollowHeroRule},
    {BehaviourCode::witchGoIntoCity, witchGoIntoCityRule},
    {BehaviourCode::castHoldOrBolt, castSpellRule},
    {BehaviourCode::castDrain, castSpellRule},
    {BehaviourCode::castMagicbolt, castSpellRule},
    {BehaviourCode::castFlamegrip, castSpellRule},
    {BehaviourCode::castLightning, castSpellRule},
    {BehaviourCode::castAtTarget, castSpellRule},
    {BehaviourCode::castElemental, castSpellRule},
    {BehaviourCode::castStun, castSpellRule},
    {BehaviourCode::castSlow, castSpellRule},
    {BehaviourCode::castDarkcloud, castSpellRule},
    {BehaviourCode::castBlast, castSpellRule},
    {BehaviourCode::earthElementalCast, earthElementalCastRule},
    {BehaviourCode::sweepLevel, sweepLevelRule},
    {BehaviourCode::ghostWalk, ghostWalkRule},
    {BehaviourCode::iceElementalJump, iceElementalJumpRule},
    {BehaviourCode::demonComeNear, demonComeNearRule},
    {BehaviourCode::necromancerSummon, necromancerSummonRule},
    {BehaviourCode::fireElementalDrain, fireElementalDrainRule},
    {BehaviourCode::castFlamegripOrDrain, castSpellRule},
    {BehaviourCode::castWyrmSpells, castSpellRule},
    {BehaviourCode::bodyPartVanish, bodyPartVanishRule},
    {BehaviourCode::tentacleLunge, tentacleLungeRule},
    {BehaviourCode::cultistEnslave, cultistEnslaveRule},
    {BehaviourCode::castFiredemonFlamegrip, castSpellRule},
    {BehaviourCode::bunnyEat, bunnyEatRule},
    {BehaviourCode::lostCattle, lostCattleRule},
    {BehaviourCode::bloodtree, bloodtreeRule},
    {BehaviourCode::healHurt, healHurtRule},
    {BehaviourCode::summonedVanish, summonedVanishRule},
    {BehaviourCode::acidDryUp, acidDryUpRule},
    {BehaviourCode::skeletonCrumble, skeletonCrumbleRule},
    {BehaviourCode::cultistLines, cultistLinesRule},
    {BehaviourCode::necromancerLines, necromancerLinesRule},
    {BehaviourCode::sultanLines, sultanLinesRule},
    {BehaviourCode::mageLines, mageLinesRule},
    {BehaviourCode::armourHeal, armourHealRule},
    {BehaviourCode::kobold, koboldRule},
};

using RuleTable = std::array<BehaviourRuleFn, highestBehaviourCode + 1>;

// Runs at compile time, because ruleTable is constexpr. A row whose code lies past
// highestBehaviourCode would index outside the array and stop the build instead of failing in
// play.
constexpr RuleTable makeRuleTable()
{
    // The empty braces set every slot to null, and a code without a row keeps that null, which is
    // how ruleFor reports that it names no rule.
    RuleTable table{};
    for (const RuleRow& row : ruleRows) table[std::size_t(row.code)] = row.rule;
    return table;
}

constexpr RuleTable ruleTable = makeRuleTable();

// The range is checked before indexing, so any integer cast to a BehaviourCode may be passed. Code
// 0 has a slot in the table but is refused here along with negative numbers.
BehaviourRuleFn ruleFor(BehaviourCode code)
{
    const int n = int(code);
    return n >= 1 && n <= highestBehaviourCode ? ruleTable[std::size_t(n)] : nullptr;
}

} // namespace

int runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code)
{
    // A creature already removed counts as decided, which ends its list before a rule can touch
    // it.
    if (creature.isRemoved()) return 0;
    BehaviourRuleFn rule = ruleFor(code);
    // An unknown code also returns 0, so it ends the list and does not fall through to the next
    // code.
    if (!rule) return 0;
    RuleCall call(game, creature, rng, code);
    switch (rule(call)) {
    case RuleResult::decided: return 0;
    case RuleResult::passed: return 1;
    // The third result is a hand-on: the rule leaves the turn to keepNearGroupRule, which gets a
    // fresh call carrying its own code instead of the one that started here.
    case RuleResult::keepNearGroup: break;
    }
    // The hand-on goes on exactly as a call with that code would.
    RuleCall handedOn(game, creature, rng, BehaviourCode::keepNearGroup);
    // The hand-on happens once at most. Anything but passed counts as decided, so even a second
    // keepNearGroup result could not loop.
    return keepNearGroupRule(handedOn) == RuleResult::passed ? 1 : 0;
}

bool namesBehaviourRule(BehaviourCode code)
{
    return ruleFor(code) != nullptr;
}

// The test is one-sided: swapping the arguments asks a different question. A null on either side
// gives false, and the null tests must stay first because the later terms dereference both
// pointers.
bool isEnslavedBy(const Thing* creature, const Thing* other)
{
    return creature && other && creature->side() == cultistFaction && other->effects()->hasActive(effectEnslave);
}

int StoryBehaviourRules::runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code)
{
    // The leading :: selects the free function. Without it the name would find this method again
    // and recurse without end.
    return ::runBehaviourRule(game, creature, rng, code);
}

StoryBehaviourRules& storyBehaviourRules()
{
    // Built on the first call and shared by all callers afterwards; the class has no fields, so
    // sessions using it share no state through it.
    static StoryBehaviourRules rules;
    return rules;
}
