#pragma once
// Fixed sets and small tables of type ids that several parts of the game
// share. Pure functions of the id (and in one case a level).
#include "core/Coord.h"

// The persons and creatures, the hero's type first; chests, fixtures and
// items lie above.
constexpr bool isCreatureType(int typeId)
{
    return typeId >= 2 && typeId <= 286;
}

// Bats, mermaids, elementals, ghosts, animated armour, demons and the
// whale: they may also enter water and lava.
bool hasExtendedMovement(int typeId);
// A lethal hit leaves these at 1 hit point.
bool isProtectedType(int typeId);
bool isBowType(int typeId);
// Whether the worn body armour / helmet is drawn over the creature.
bool typeShowsArmour(int typeId);
bool typeShowsHelmet(int typeId);

// Spell tier 1..6 of a scroll type, 0 for anything else.
int scrollSpellTier(int typeId);
// The gem that recharges a tier's pool (0 for other tiers) and its inverse.
int gemTypeForIndex(int tier);
int gemIndexForType(int typeId);

// Pixel offset of an item's image in an equipment cell or over its wearer.
Coord equipDrawOffset(int typeId);
// Offset of an orc's weapon image.
Coord orcBonus(int typeId);

// The most gold defeating a creature of the type at this level yields.
unsigned typeKillReward(int typeId, unsigned level);
// Per-type factor of the perception rules.
float typeSightFactor(int typeId);
