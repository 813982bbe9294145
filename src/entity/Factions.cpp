/*
 * Names the sides and decides how two of them stand to each other. sideRelation is a ladder of
 * rules in which the first match wins, so the order of its tests is part of the result. Two story
 * flags, read from the world at each call, can change the answer during play.
 */
#include "entity/Factions.h"

#include "entity/QuestFlagIndex.h"
#include "entity/World.h"

#include <utility>

bool isWarFaction(int side)
{
    return side >= orcFaction && side <= cultistFaction;
}

std::string factionName(int side)
{
    switch (side) {
    case councilFaction: return "Council";
    case orcFaction: return "Orcs";
    case undeadFaction: return "Undead";
    case mercenaryFaction: return "Mercenaries";
    case cultistFaction: return "Cultists";
    case beastFaction: return "Beasts";
    case goblinFaction: return "Goblins";
    default: return "";
    }
}

std::string factionNameSingular(int side)
{
    switch (side) {
    case councilFaction: return "Council";
    case orcFaction: return "Orc";
    case undeadFaction: return "Undead";
    case mercenaryFaction: return "Mercenary";
    case cultistFaction: return "Cult";
    default: return "";
    }
}

int SideRelations::sideRelation(int a, int b) const
{
    if (a == b) return relationFriendly;
    // Puts the smaller number in a, so the pair 13 and 5 is judged as 5 and 13 and the relation is
    // the same both ways.
    if (a > b) std::swap(a, b);
    auto either = [&](int s) { return a == s || b == s; };
    if (either(neutralFaction) || either(peacefulFaction)) return relationFriendly;
    // Stands before the council test, so this flag overrides even that friendship.
    if (either(heroFaction) && worldFlag(world_, flagUnitedWithDemon)) return relationHostile;
    if (a == heroFaction && b == councilFaction) return relationFriendly;
    for (int s : {tentacleFaction, beastFaction, antFaction, goblinFaction, pirateFaction, hostileFaction,
                  undeadFaction})
        if (either(s)) return relationHostile;
    if (either(sultanFaction)) {
        if (worldFlag(world_, flagSultanAggression))
            return either(mercenaryFaction) ? relationFriendly : relationHostile;
        return a == heroFaction || a == councilFaction ? relationFriendly : relationHostile;
    }
    return relationHostile;
}
