/*
 * Fills in the combat values and behaviour lists of entity type records. The attribute presets
 * pass pairs of damage type and factor to writeScaled, which multiplies each factor by the
 * record's level; helmets and body armour work out their own level and factors. The results are
 * plain numbers fixed at the time of the call, so the level must be set before a preset runs, and
 * a later change of level does not alter them. The behaviour presets go through append, where the
 * order of the codes matters.
 */
#include "entity/TypePresets.h"

#include "entity/BehaviourCode.h"

#include <initializer_list>
#include <utility>

namespace {

using B = BehaviourCode;

using Values = std::initializer_list<std::pair<int, int>>; // damage type, factor of L

void writeScaled(EntityType* t, Values attack, Values defence)
{
    // Taken as int so that the products are signed. At level 5 the beast preset writes attack 50,
    // 35 and 10 for types 0, 6 and 3.
    int l = int(t->level);
    for (auto [type, k] : attack) t->attributes.setAttack(unsigned(type), k * l);
    for (auto [type, k] : defence) t->attributes.setDefence(unsigned(type), k * l);
}

void append(EntityType* t, std::initializer_list<BehaviourCode> codes)
{
    // Repeated codes are kept as separate entries, and calling a preset twice lists its codes
    // twice.
    for (BehaviourCode c : codes) t->behaviours.push_back(int(c));
}

} // namespace

void applyBeastAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {6, 7}, {3, 2}}, {}); }
void applyFireAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {9, 7}, {12, 2}}, {{9, 5}, {12, 2}, {0, 2}}); }
void applyIceAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {12, 9}}, {{12, 7}, {0, 2}}); }
void applySpiritAttributes(EntityType* t) { writeScaled(t, {{0, 5}, {12, 9}, {13, 5}}, {{12, 2}, {0, 2}, {13, 5}}); }
void applyEarthAttributes(EntityType* t) { writeScaled(t, {{0, 5}, {1, 9}}, {{12, 2}, {0, 2}, {1, 5}}); }
void applyAnimatedArmourAttributes(EntityType* t) { writeScaled(t, {{0, 5}, {2, 9}}, {{12, 2}, {0, 2}, {2, 5}}); }
void applySwordAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {2, 7}, {3, 2}}, {}); }
void applyBluntAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {1, 10}}, {}); }
void applyHeavyBluntAttributes(EntityType* t) { writeScaled(t, {{0, 8}, {1, 10}, {3, 2}}, {}); }
void applyKnifeAttributes(EntityType* t) { writeScaled(t, {{0, 8}, {3, 2}, {5, 7}}, {}); }
void applyAxeAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {2, 10}}, {}); }
void applySpearAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {3, 10}}, {}); }
void applyHalberdAttributes(EntityType* t) { writeScaled(t, {{0, 8}, {3, 10}, {2, 2}}, {}); }
void applyBowAttributes(EntityType* t) { writeScaled(t, {{0, 4}, {3, 10}}, {}); }
void applyShieldAttributes(EntityType* t) { writeScaled(t, {}, {{0, 6}}); }
void applyTrapAttributes(EntityType* t) { writeScaled(t, {}, {{19, 15}}); }
// The attack values of the beast preset together with the defence of the trap preset.
void applyTentacleMonsterAttributes(EntityType* t) { writeScaled(t, {{0, 10}, {6, 7}, {3, 2}}, {{19, 15}}); }

void applyHelmetAttributes(EntityType* t, int effectiveLevel)
{
    int e = effectiveLevel != 0 ? effectiveLevel : int(t->level);
    t->attributes.setDefence(0, 6 * e);
}

void applyBodyArmourAttributes(EntityType* t, int levelOffset, int type1, int type2, int type3)
{
    int e = int(t->level) + levelOffset;
    // Fewer extra types leave more for damage type 0: the factor is 6 with no extra type, 4 with
    // only type1, 2 with type1 and type2, and 4 with all three. At level 5 and offset 1, e is 6,
    // so type1 and type2 give 12 on type 0 and 12 on each of them.
    int m = 4;
    if (type1 == noDamageType) m += 2;
    if (type2 == noDamageType) m += 2;
    if (type3 == noDamageType && m > 1) m -= 2;
    t->attributes.setDefence(0, m * e);
    // Runs after type 0 is written, so an extra type of 0 would replace that value.
    for (int type : {type1, type2, type3})
        if (type != noDamageType) t->attributes.setDefence(unsigned(type), 2 * e);
}

void addAdvisorBehaviours(EntityType* t)
{
    append(t, {B::strikeAdjacent, B::flee, B::watch});
}
void addCattleBehaviours(EntityType* t)
{
    append(t, {B::strikeAdjacent, B::lostCattle, B::standStillHalf, B::flee, B::standStillHalf, B::keepNearGroup});
}
void addTownsfolkBehaviours(EntityType* t)
{
    // A walk stops at the first code that decides the turn, so earlier codes take precedence and
    // each repeat is one more chance for that code.
    append(t, {B::strikeAdjacent, B::standStillHalf, B::standStillHalf, B::fleeUnlessBrave, B::chaseThroughWays,
               B::standStillHalf, B::standStillHalf, B::standStillHalf, B::watchNearPost, B::keepNearGroup});
}
void addGuardBehaviours(EntityType* t)
{
    append(t, {B::strikeAdjacent, B::shootWithBow, B::chaseThroughWays, B::watchNearPost, B::standStillHalf,
               B::standStillHalf, B::keepNearGroup});
}
void addKnightBehaviours(EntityType* t)
{
    append(t, {B::strikeAdjacent, B::shootWithBow, B::chaseThroughWays, B::watchNearPost, B::followGroup});
}
void addFighterBehaviours(EntityType* t)
{
    // The same codes in the same order as addGuardBehaviours.
    append(t, {B::strikeAdjacent, B::shootWithBow, B::chaseThroughWays, B::watchNearPost, B::standStillHalf,
               B::standStillHalf, B::keepNearGroup});
}
void addSoldierBehaviours(EntityType* t)
{
    append(t, {B::strikeAdjacent, B::shootWithBow, B::castHoldOrBolt, B::chaseThroughWays, B::watchNearPost,
               B::standStillHalf, B::standStillHalf, B::keepNearGroup});
}
