#pragma once
// The rules by family, each one code or a few codes that share it; the
// table of StoryBehaviourRules.cpp names the code of each.
#include "story/behaviour/RuleCall.h"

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
