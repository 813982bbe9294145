#include "entity/TypeBehaviours.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/World.h"

#include <algorithm>
#include <limits>
#include <vector>

void runTypeBehaviours(int typeId, Thing& creature, CreatureRules& rules, Random& rng)
{
    const EntityType* type = typeRecord(typeId);
    if (!type || type->id == 0) return;
    // A rule may not change the table; each code is read (and the length
    // checked) afresh before its rule runs all the same, so that nothing a
    // rule does can take the loop past the list.
    const std::vector<int>& codes = type->behaviours;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (rules.runBehaviourRule(creature, rng, BehaviourCode(codes[i])) == 0) return;
        if (creature.isRemoved()) return;
    }
}

void runTypeBehaviours(Thing* creature, Random* rng)
{
    if (!creature || !rng || !creature->world()) return;
    runTypeBehaviours(int(creature->typeId()), *creature, creature->world()->creatures(), *rng);
}

bool typeHasBehaviour(int typeId, BehaviourCode code)
{
    const EntityType* type = typeRecord(typeId);
    if (!type || type->id == 0) return false;
    return std::find(type->behaviours.begin(), type->behaviours.end(), int(code)) != type->behaviours.end();
}

std::uint32_t highestCreatureMark(int typeId)
{
    if (typeHasBehaviour(typeId, BehaviourCode::ghostWalk)) return ghostWalkSteps;
    return std::numeric_limits<std::uint32_t>::max();
}
