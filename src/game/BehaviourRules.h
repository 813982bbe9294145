#pragma once
// What the creatures do when their timers fire, which lives above the
// session (the story): one behaviour code of a creature at a time, with the
// whole session at hand (its steps, ways, paths and groups). The world asks
// the session (CreatureRules), which forwards to these; the program gives
// the session one implementation (beside the group rules), and without one
// the creatures stand still. Tests may replace it at any time.
#include "entity/BehaviourCode.h"

class Game;
class Random;
class Thing;

class BehaviourRules {
public:
    virtual ~BehaviourRules() = default;
    // 0 when the rule decided what the creature does this turn (its list
    // stops), 1 when it did not apply.
    virtual int runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code) = 0;

protected:
    BehaviourRules() = default;
    BehaviourRules(const BehaviourRules&) = default;
    BehaviourRules& operator=(const BehaviourRules&) = default;
};
