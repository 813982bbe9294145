#include "entity/TypeBehaviours.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/World.h"

#include <algorithm>
#include <limits>

void runTypeBehaviours(int typeId, Thing& creature, CreatureRules& rules, Random& rng)
{
    const EntityType* type = typeRecord(typeId);
    if (!type || type->id == 0 || type->behaviours.empty()) return;
    // A rule may not change the table, but copy the few codes anyway so that
    // nothing a rule does can invalidate the loop.
    const std::vector<int> codes = type->behaviours;
    for (int code : codes) {
        if (rules.runBehaviourRule(creature, rng, BehaviourCode(code)) == 0) return;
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
