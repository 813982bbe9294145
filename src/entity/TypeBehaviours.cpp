#include "entity/TypeBehaviours.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"

namespace {

BehaviourRule installedRule = nullptr;

} // namespace

void setBehaviourRule(BehaviourRule rule)
{
    installedRule = rule;
}

BehaviourRule behaviourRule()
{
    return installedRule;
}

void runTypeBehaviours(int typeId, Thing& creature, Random& rng)
{
    const EntityType* type = typeRecord(typeId);
    if (!type || type->id == 0 || !installedRule) return;
    // A rule may not change the table, but copy the few codes anyway so that
    // nothing a rule does can invalidate the loop.
    const std::vector<int> codes = type->behaviours;
    for (int code : codes) {
        if (installedRule(creature, rng, code) == 0) return;
    }
}

void runTypeBehaviours(Thing* creature, Random* rng)
{
    if (!creature || !rng) return;
    runTypeBehaviours(int(creature->typeId()), *creature, *rng);
}
