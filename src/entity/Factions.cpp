#include "entity/Factions.h"

#include "entity/QuestFlagIndex.h"
#include "entity/World.h"

#include <utility>

bool isWarFaction(int side)
{
    return side >= 3 && side <= 6;
}

std::string factionName(int side)
{
    switch (side) {
    case 2: return "Council";
    case 3: return "Orcs";
    case 4: return "Undead";
    case 5: return "Mercenaries";
    case 6: return "Cultists";
    case 7: return "Beasts";
    case 8: return "Goblins";
    default: return "";
    }
}

std::string factionNameSingular(int side)
{
    switch (side) {
    case 2: return "Council";
    case 3: return "Orc";
    case 4: return "Undead";
    case 5: return "Mercenary";
    case 6: return "Cult";
    default: return "";
    }
}

int SideRelations::sideRelation(int a, int b) const
{
    if (a == b) return relationFriendly;
    if (a > b) std::swap(a, b);
    auto either = [&](int s) { return a == s || b == s; };
    if (either(0) || either(9)) return relationFriendly;
    if (either(1) && worldFlag(world_, flagUnitedWithDemon)) return relationHostile;
    if (a == 1 && b == 2) return relationFriendly;
    for (int s : {14, 7, 11, 8, 12, 10, 4})
        if (either(s)) return relationHostile;
    if (either(13)) {
        if (worldFlag(world_, flagSultanAggression)) return either(5) ? relationFriendly : relationHostile;
        return a == 1 || a == 2 ? relationFriendly : relationHostile;
    }
    return relationHostile;
}
