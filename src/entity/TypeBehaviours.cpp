#include "entity/TypeBehaviours.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/World.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

void runTypeBehaviours(int typeId, Thing& creature, CreatureRules& rules, Random& rng)
{
    const EntityType* type = typeRecord(typeId);
    if (!type || type->id == 0 || type->behaviours.empty()) return;
    // A rule may not change the table, but copy the few codes anyway so that
    // nothing a rule does can invalidate the loop; the lists are short, so
    // the copy stays on the stack.
    constexpr std::size_t shortList = 16;
    std::array<int, shortList> copied{};
    std::vector<int> longList;
    const int* codes = copied.data();
    const std::size_t n = type->behaviours.size();
    if (n <= shortList) {
        std::copy(type->behaviours.begin(), type->behaviours.end(), copied.begin());
    } else {
        longList = type->behaviours;
        codes = longList.data();
    }
    for (std::size_t i = 0; i < n; ++i) {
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
