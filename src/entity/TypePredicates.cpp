/*
 * Answers questions about an entity type from its numeric id: set membership, scroll tier, gem for
 * a tier, image offset, kill reward and sight factor. The answers come from short id lists, a
 * switch, or comparisons with the two ends of an id range, so the range tests depend on the
 * numeric order of the id constants. Nothing here changes state between calls, and an id that
 * matches no case gets a default answer.
 */
#include "entity/TypePredicates.h"

#include "core/Tuning.h"
#include "entity/EntityType.h"
#include "entity/TypeIds.h"

#include <algorithm>
#include <iterator>

namespace {

template <class C> bool listed(const C& ids, int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The position is the tier less one. Both gem lookups read this table, which keeps them inverse to
// each other, and their bound of 6 must match its length.
constexpr int gemsByTier[] = {tourmalineType, quartzType, carnelianType, jasperType, obsidianType, malachiteType};

} // namespace

bool hasExtendedMovement(int typeId)
{
    static const int ids[] = {
        bat1Type, bat2Type, mermaid1Type, mermaid2Type, mermaid3Type, mermaid4Type, elementalType, ghost2Type,
        ghost3Type, fireElemental1Type, fireElemental2Type, iceElemental1Type, iceElemental2Type, armor1Type,
        armor2Type, demon1Type, demon2Type, whaleType
    };
    return listed(ids, typeId);
}

bool isProtectedType(int typeId)
{
    static const int ids[] = {
        koboldType, antareTheWitchType, bloodtreeType, fairy1Type, fairy2Type, fairy3Type, fairy4Type, obelisk1Type,
        obelisk2Type, obelisk3Type, obelisk4Type, obelisk5Type, wyrm2Type, wyrm3Type, hydra5Type
    };
    return listed(ids, typeId);
}

bool isBowType(int typeId)
{
    // shadowBowType is tested apart because the range test alone is not relied on to cover it.
    return (typeId >= shortbowType && typeId <= amazonbowType) || typeId == shadowBowType;
}

bool typeShowsArmour(int typeId)
{
    // The list holds the exceptions: a listed id gives false, any other id true.
    static const int ids[] = {mercenary3Type, mercenary4Type, mercenary5Type, paladinaType, blackKnightType};
    return !listed(ids, typeId);
}

bool typeShowsHelmet(int typeId) { return typeId < mercenary3Type || typeId > mercenary5Type; }

int scrollSpellTier(int typeId)
{
    switch (typeId) {
    case scrollOfMagicboltType: case scrollOfSootheType: return 1;
    case scrollOfLightningType: case scrollOfFreezeType: return 2;
    case scrollOfFlamegripType: case scrollOfElementalType: return 3;
    case scrollOfDrainType: case scrollOfStunType: return 4;
    case scrollOfBlastType: case scrollOfDarkCloudType: return 5;
    case scrollOfAcidRainType: case scrollOfHoldType: return 6;
    default: return 0;
    }
}

int gemTypeForIndex(int tier)
{
    // The 0 that scrollSpellTier gives for other ids comes back as 0 here too. Tier 3 reads entry
    // 2, carnelianType.
    if (tier < 1 || tier > 6) return 0;
    return gemsByTier[tier - 1];
}

int gemIndexForType(int typeId)
{
    for (int i = 0; i < 6; ++i)
        if (gemsByTier[i] == typeId) return i + 1;
    return 0;
}

Coord equipDrawOffset(int typeId)
{
    // Bows are tested before the category, so they get 2 whatever category they belong to.
    if (isBowType(typeId)) return Coord(2, 0, 0);
    switch (typeCategory(typeId)) {
    case categoryWeapon: return Coord(10, 0, 0);
    case categoryShield: return Coord(-10, 0, 0);
    case categoryHelmet: return Coord(0, 10, 0);
    default: return Coord(0, 0, 0);
    }
}

Coord orcBonus(int typeId)
{
    if (typeId >= orc1Type && typeId <= orc3Type) return tuneOrcBonus();
    return Coord(0, 0, 0);
}

unsigned typeKillReward(int typeId, unsigned level)
{
    // The first matching test decides. A goblin of level 5 yields 20 * 5 = 100.
    if (typeId >= goblin1Type && typeId <= goblin3Type) return 20 * level;
    if (typeId >= mercenary1Type && typeId <= mercenary5Type) return 2 * level;
    if (typeId == apprentice1Type || typeId == apprentice2Type || typeId == merchant7Type) return 3 * level;
    if (typeId == apprentice3Type) return 4 * level;
    if (typeId >= pirat1Type && typeId <= pirat3Type) return 5 * level;
    if (typeId == blackKnightType) return 8 * level;
    if (typeId == sultanType) return 9 * level;
    if (typeId >= guard14Type && typeId <= guard16Type) return level;
    // A flat amount that ignores the level.
    if (typeId == mummy1Type) return 2;
    return 0;
}

float typeSightFactor(int typeId)
{
    // Tested before the ranges, so 1.9 holds for these two wherever their ids lie.
    if (typeId == ghost2Type || typeId == ghost3Type) return 1.9f;
    if (typeId >= goblin1Type && typeId <= tentaclemonster1Type) return 6.0f;
    if (typeId >= enslaved1Type && typeId <= enslaved6Type) return 5.0f;
    if (typeId >= knight2Type && typeId <= paladinaType) return 15.0f;
    return 11.0f;
}
