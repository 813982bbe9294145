#pragma once
// The creatures' behaviour rules: what a creature does when its timer
// fires, one code of its type's list at a time. Each code names one rule
// (a table indexed by code); a rule decides the creature's turn (a goal
// for its action step, a target, or a deed done at once) or does not apply
// and lets the list go on. The rules draw from the generator they are
// given (the process-wide one), the steps and ways they use from the
// session's.
#include "entity/BehaviourCode.h"
#include "game/BehaviourRules.h"

class Game;
class Random;
class Thing;

// 0 when the rule decided (the creature's list stops), 1 when it did not
// apply. A code that names no rule decides that nothing is done.
int runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code);

// Whether the code names a rule.
bool namesBehaviourRule(BehaviourCode code);

// The cult does not fight its own slaves: true when the creature is of the
// cult and the other is enslaved.
bool isEnslavedBy(const Thing* creature, const Thing* other);

class StoryBehaviourRules final : public BehaviourRules {
public:
    int runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code) override;
};

// The rules the program gives its sessions.
StoryBehaviourRules& storyBehaviourRules();
