/*
 * Turns a random generator, and for some pickers a level, into a type id. The category pickers go
 * through randomTypeOfCategory, which asks randomTypeAtLevel for one level after another going
 * down; that one scans the type table for matching rows. The food, treasure and loot pickers take
 * no level and use fixed lists. Apart from randomMiscLoot, which tests its results in turn, the
 * final choice is made by pickFrom.
 */
#include "entity/LootPickers.h"

#include "core/Random.h"
#include "entity/EntityType.h"
#include "entity/TypeIds.h"

#include <iterator>
#include <vector>

namespace {

// Only this id range is searched for items.
constexpr int firstPickId = 288;
constexpr int lastPickId = 488;

// The result of randInt(n) is the index, so it has to lie in 0 to n - 1. The list must not be
// empty, and a type listed twice is twice as likely.
template <class C> int pickFrom(Random& rng, const C& list)
{
    return list[rng.randInt(unsigned(std::size(list)))];
}

} // namespace

int randomTypeAtLevel(Random& rng, unsigned level, int category)
{
    const auto& table = entityTypeTable();
    std::vector<int> candidates;
    for (int id = firstPickId; id <= lastPickId && unsigned(id) < table.size(); ++id) {
        const EntityType& t = table[unsigned(id)];
        if (t.id == 0 || t.carriable == 0 || t.level != level) continue;
        if (category != 0 && t.category != category) continue;
        candidates.push_back(id);
    }
    if (candidates.empty()) return 0;
    return pickFrom(rng, candidates);
}

int randomTypeOfCategory(Random& rng, unsigned level, int category)
{
    if (level < 5) level = 5;
    // A level without a match draws nothing, so a find costs one draw however far down it lies.
    // Level 3 searches 5, 4, 3, 2, 1; the unsigned counter stops at 0 before it could wrap.
    for (unsigned l = level; l >= 1; --l)
        if (int id = randomTypeAtLevel(rng, l, category)) return id;
    return 0;
}

int randomPotionType(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 10); }
int randomScrollType(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 11); }
int randomIngredientType(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 18); }
int randomRecipeType(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 20); }
int randomGemType(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 21); }
int randomGemTypeAlt(Random& rng, unsigned level) { return randomTypeOfCategory(rng, level, 21); }

int randomFoodType(Random& rng)
{
    static const int food[] = {breadType, bottleOfWaterType, bottleOfWaterType, wineType, fruitType};
    return pickFrom(rng, food);
}

int randomTreasureLoot(Random& rng)
{
    std::vector<int> list = {quartzType, malachiteType, obsidianType, tourmalineType, carnelianType,
                             jasperType, debris3Type, debris4Type, debris5Type};
    // Nine tests come before the pick, so ten draws are made whatever the final length of 9 to 18.
    for (int id : {amberType, pickType, stickType, jacketType, skullmossType, knifeType, bottleOfWaterType, bottleType,
                   leatherHelmetType})
        if (rng.randInt(3) == 0) list.push_back(id);
    return pickFrom(rng, list);
}

int randomMiscLoot(Random& rng)
{
    // The first hit ends the tests, so one to four draws are made. With even draws skullmoss has
    // 1/3 and the mushroom 2/3 * (8/9)^3, about 47%.
    if (rng.randInt(3) == 1) return skullmossType;
    if (rng.randInt(9) == 1) return debris3Type;
    if (rng.randInt(9) == 1) return debris4Type;
    if (rng.randInt(9) == 1) return debris5Type;
    return mushroomType;
}

int randomCommonLoot(Random& rng)
{
    std::vector<int> list = {mushroomType, quartzType, skullmossType};
    if (rng.randInt(6) == 1) list.push_back(skullType);
    if (rng.randInt(6) == 1) list.push_back(boneType);
    return pickFrom(rng, list);
}

int randomRichLoot(Random& rng)
{
    static const int rich[] = {
        quartzType, malachiteType, obsidianType, tourmalineType, carnelianType, jasperType, amberType, boneType,
        scutumType, thureosType, bottleType, bowType, ironHelmType, viableSwordType, hammerType,
        leatherHelmetType, byrnie1Type, byrnie2Type, darkCoat1Type, scrollOfLightningType, purpleRobeType, stilettoType,
    };
    return pickFrom(rng, rich);
}
