#pragma once
// Faction names and the relation of two side numbers. The relation reads two
// story flags of the world, so it lives in a small object of the World.
#include "entity/FactionIds.h"

#include <string>

class World;

inline constexpr int relationFriendly = 1;
inline constexpr int relationNone = 2;
inline constexpr int relationHostile = 3;

// The factions that wage war in the group rules: Orcs, Undead, Mercenaries,
// Cultists.
bool isWarFaction(int side);
std::string factionName(int side);
std::string factionNameSingular(int side);

class SideRelations {
public:
    SideRelations() = default;
    explicit SideRelations(const World* world) : world_(world) {}

    void setWorld(const World* world) { world_ = world; }
    const World* world() const { return world_; }

    // 1 friendly or 3 hostile.
    int sideRelation(int a, int b) const;

private:
    const World* world_ = nullptr;
};
