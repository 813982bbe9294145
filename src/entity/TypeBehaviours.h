#pragma once
// Runs the behaviour rules of a creature's type. The rules themselves are
// interpreted by the story code, which sits above this library and installs
// its interpreter at start-up.
class Random;
class Thing;

// Carries out one behaviour code for the creature: 0 when the rule has set
// the creature's next action, any other value when it did not apply.
using BehaviourRule = int (*)(Thing& creature, Random& rng, int code);

void setBehaviourRule(BehaviourRule rule);
BehaviourRule behaviourRule();

// Runs the codes of type typeId in order until one sets an action. Nothing
// happens for an id outside the table, a free slot, a type without codes, or
// while no interpreter is installed.
void runTypeBehaviours(int typeId, Thing& creature, Random& rng);

// The same for a thing: its own type's codes, on the generator given. Does
// nothing for a null thing or generator.
void runTypeBehaviours(Thing* creature, Random* rng);
