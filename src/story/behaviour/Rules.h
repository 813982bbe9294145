#pragma once
// The rules by family, each one code or a few codes that share it; the
// table of StoryBehaviourRules.cpp names the code of each.
#include "story/behaviour/RuleCall.h"

#include <cstdint>
#include <string>

// Fighting: melee, missiles, chasing, fleeing, watching, calling for help.
RuleResult stepAwayWhenHurtRule(RuleCall& c);
RuleResult stepTowardAttackerRule(RuleCall& c);
RuleResult strikeAdjacentRule(RuleCall& c);
RuleResult shootWithBowRule(RuleCall& c);
RuleResult chaseRule(RuleCall& c);
RuleResult fleeRule(RuleCall& c);
RuleResult watchRule(RuleCall& c);
RuleResult snakeNoticeRule(RuleCall& c);
RuleResult callForHelpRule(RuleCall& c);

// Movement and idling.
RuleResult wanderRule(RuleCall& c);
RuleResult keepNearGroupRule(RuleCall& c);
RuleResult standStillRule(RuleCall& c);
RuleResult standStillHalfRule(RuleCall& c);
RuleResult swimRule(RuleCall& c);
RuleResult followHeroRule(RuleCall& c);
RuleResult followGroupRule(RuleCall& c);
RuleResult ghostWalkRule(RuleCall& c);
RuleResult sweepLevelRule(RuleCall& c);
RuleResult tentacleLungeRule(RuleCall& c);

// Lifetimes and healing.
RuleResult bodyPartVanishRule(RuleCall& c);
RuleResult summonedVanishRule(RuleCall& c);
RuleResult acidDryUpRule(RuleCall& c);
RuleResult skeletonCrumbleRule(RuleCall& c);
RuleResult healHurtRule(RuleCall& c);
RuleResult armourHealRule(RuleCall& c);

// The story's single creatures and the words spoken in battle.
RuleResult refugeeJoinCityRule(RuleCall& c);
RuleResult refugeeFollowHeroRule(RuleCall& c);
RuleResult witchGoIntoCityRule(RuleCall& c);
RuleResult bunnyEatRule(RuleCall& c);
RuleResult lostCattleRule(RuleCall& c);
RuleResult bloodtreeRule(RuleCall& c);
RuleResult cultistLinesRule(RuleCall& c);
RuleResult necromancerLinesRule(RuleCall& c);
RuleResult sultanLinesRule(RuleCall& c);
RuleResult mageLinesRule(RuleCall& c);
RuleResult koboldRule(RuleCall& c);
// What a person of the type says who takes in a lost beast (the bull has
// its own line) near the great group; empty when the type takes in none
// there. The Sultan's guards take in none once he has attacked.
std::string cattleThanks(int group, bool sultanAttacked, std::uint32_t type, bool bull);

// Spells and monsters.
RuleResult castSpellRule(RuleCall& c);
RuleResult earthElementalCastRule(RuleCall& c);
RuleResult iceElementalJumpRule(RuleCall& c);
RuleResult demonComeNearRule(RuleCall& c);
RuleResult necromancerSummonRule(RuleCall& c);
RuleResult fireElementalDrainRule(RuleCall& c);
RuleResult cultistEnslaveRule(RuleCall& c);
