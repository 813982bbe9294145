#pragma once
// Runs the behaviour rules of a creature's type. The rules themselves live
// in the story, above this library; the world of the creature reaches them
// (World::creatures).
#include "entity/BehaviourCode.h"

#include <cstdint>

class CreatureRules;
class Random;
class Thing;

// Runs the codes of type typeId in order through the rules until one
// decides, or until the creature has left the world (a rule removed it).
// Nothing happens for an id outside the table, a free slot or a type
// without codes.
void runTypeBehaviours(int typeId, Thing& creature, CreatureRules& rules, Random& rng);

// The same for a thing: its own type's codes, through the rules of its
// world, on the generator given. Does nothing for a null thing or
// generator, or a thing without a world.
void runTypeBehaviours(Thing* creature, Random* rng);

// Whether the type lists the code.
bool typeHasBehaviour(int typeId, BehaviourCode code);

// The highest mark that the rules of the type can leave in a creature (its
// equip mark): a saved mark above it is damage. No bound for types whose
// rules do not read their mark as an index.
std::uint32_t highestCreatureMark(int typeId);
