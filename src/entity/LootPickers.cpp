#include "entity/LootPickers.h"

#include "core/Random.h"
#include "entity/EntityType.h"

#include <iterator>
#include <vector>

namespace {

// Only this id range is searched for items.
constexpr int firstPickId = 288;
constexpr int lastPickId = 488;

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
    static const int food[] = {291, 289, 289, 292, 290};
    return pickFrom(rng, food);
}

int randomTreasureLoot(Random& rng)
{
    std::vector<int> list = {437, 438, 439, 440, 441, 442, 519, 520, 521};
    for (int id : {444, 312, 330, 360, 432, 309, 289, 331, 355})
        if (rng.randInt(3) == 0) list.push_back(id);
    return pickFrom(rng, list);
}

int randomMiscLoot(Random& rng)
{
    if (rng.randInt(3) == 1) return 432;
    if (rng.randInt(9) == 1) return 519;
    if (rng.randInt(9) == 1) return 520;
    if (rng.randInt(9) == 1) return 521;
    return 430;
}

int randomCommonLoot(Random& rng)
{
    std::vector<int> list = {430, 437, 432};
    if (rng.randInt(6) == 1) list.push_back(445);
    if (rng.randInt(6) == 1) list.push_back(446);
    return pickFrom(rng, list);
}

int randomRichLoot(Random& rng)
{
    static const int rich[] = {437, 438, 439, 440, 441, 442, 444, 446, 344, 345, 331,
                               324, 356, 297, 303, 355, 363, 364, 371, 398, 376, 310};
    return pickFrom(rng, rich);
}
