#include "entity/TypePredicates.h"

#include "core/Tuning.h"
#include "entity/EntityType.h"

#include <algorithm>
#include <iterator>

namespace {

template <class C> bool listed(const C& ids, int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

constexpr int gemsByTier[] = {440, 437, 441, 442, 439, 438};

} // namespace

bool hasExtendedMovement(int typeId)
{
    static const int ids[] = {71, 72, 154, 155, 156, 157, 187, 189, 190, 191, 192, 193, 194, 199, 200, 201, 202, 266};
    return listed(ids, typeId);
}

bool isProtectedType(int typeId)
{
    static const int ids[] = {4, 60, 105, 149, 150, 151, 152, 203, 204, 205, 206, 207, 212, 213, 218};
    return listed(ids, typeId);
}

bool isBowType(int typeId)
{
    return (typeId >= 323 && typeId <= 326) || typeId == 472;
}

bool typeShowsArmour(int typeId)
{
    static const int ids[] = {132, 133, 134, 170, 171};
    return !listed(ids, typeId);
}

bool typeShowsHelmet(int typeId) { return typeId < 132 || typeId > 134; }

int scrollSpellTier(int typeId)
{
    switch (typeId) {
    case 394: case 401: return 1;
    case 398: case 404: return 2;
    case 395: case 400: return 3;
    case 396: case 403: return 4;
    case 399: case 405: return 5;
    case 397: case 402: return 6;
    default: return 0;
    }
}

int gemTypeForIndex(int tier)
{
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
    if (typeId >= 124 && typeId <= 126) return tuneOrcBonus();
    return Coord(0, 0, 0);
}

unsigned typeKillReward(int typeId, unsigned level)
{
    if (typeId >= 87 && typeId <= 89) return 20 * level;
    if (typeId >= 130 && typeId <= 134) return 2 * level;
    if (typeId == 135 || typeId == 136 || typeId == 185) return 3 * level;
    if (typeId == 137) return 4 * level;
    if (typeId >= 143 && typeId <= 145) return 5 * level;
    if (typeId == 171) return 8 * level;
    if (typeId == 176) return 9 * level;
    if (typeId >= 182 && typeId <= 184) return level;
    if (typeId == 141) return 2;
    return 0;
}

float typeSightFactor(int typeId)
{
    if (typeId == 189 || typeId == 190) return 1.9f;
    if (typeId >= 87 && typeId <= 90) return 6.0f;
    if (typeId >= 110 && typeId <= 115) return 5.0f;
    if (typeId >= 166 && typeId <= 170) return 15.0f;
    return 11.0f;
}
