#pragma once
// Presets that the type table applies to its rows: damage profiles scaled by
// the record's level, and the common lists of behaviour codes.
#include "entity/EntityType.h"

// The damage type value that names no damage type in the body armour preset.
inline constexpr int noDamageType = 20;

// Attribute presets; each writes only the damage types it names, so presets
// applied one after the other add up, the later one winning on a shared type.
void applyBeastAttributes(EntityType* t);
void applyFireAttributes(EntityType* t);
void applyIceAttributes(EntityType* t);
void applySpiritAttributes(EntityType* t);
void applyEarthAttributes(EntityType* t);
void applyAnimatedArmourAttributes(EntityType* t);
void applySwordAttributes(EntityType* t);
void applyBluntAttributes(EntityType* t);
void applyHeavyBluntAttributes(EntityType* t);
void applyKnifeAttributes(EntityType* t);
void applyAxeAttributes(EntityType* t);
void applySpearAttributes(EntityType* t);
void applyHalberdAttributes(EntityType* t);
void applyBowAttributes(EntityType* t);
void applyShieldAttributes(EntityType* t);
void applyTrapAttributes(EntityType* t);
void applyTentacleMonsterAttributes(EntityType* t);
// Defence 0 of 6 × effectiveLevel, or of 6 × the record's level for 0.
void applyHelmetAttributes(EntityType* t, int effectiveLevel);
// Defence 0 and up to three further damage types (noDamageType = none), at
// the record's level plus levelOffset.
void applyBodyArmourAttributes(EntityType* t, int levelOffset, int type1, int type2, int type3);

// Behaviour presets: each appends its codes after the list's present ones.
void addAdvisorBehaviours(EntityType* t);
void addCattleBehaviours(EntityType* t);
void addTownsfolkBehaviours(EntityType* t);
void addGuardBehaviours(EntityType* t);
void addKnightBehaviours(EntityType* t);
void addFighterBehaviours(EntityType* t);
void addSoldierBehaviours(EntityType* t);
