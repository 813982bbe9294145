/*
 * Holds a world's potion recipes: it draws their ingredients, records which are known, and brews
 * from an inventory. The recipes and pages must be built before anything else is of use, since
 * lookups, the page rows and the saved flags all rest on them. A click on a row goes through
 * tryEntry, which either learns the recipe from its item or brews the potion. Ingredients are
 * claimed by marking them removed, and the marks are taken back when the brew can't be completed.
 */
#include "game/RecipeBook.h"

#include "core/Random.h"
#include "core/SaveStream.h"
#include "entity/Experience.h"
#include "entity/MilestoneList.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/TypeIds.h"

#include <algorithm>

namespace {

struct RowSpec {
    int result;
    int key;
};

// Rows 1 to 11: herbs drawn at random (the first six exactly two).
constexpr RowSpec drawnRows[] = {
    {potionOfStrengthType, recipeStrengthType},
    {potionOfFocusType, recipeFocusType},
    {potionOfPrecisionType, recipePrecisionType},
    {potionOfHealingType, 0},
    {potionOfRegenerationType, 0},
    {potionOfRechargeType, recipeRechargeType},
    {potionOfStealthType, recipeStealthType},
    {potionOfAlertnessType, recipeAlertnessType},
    {potionOfSeeingType, recipeSeeingType},
    {potionOfSpeedType, recipeSpeedType},
    {potionOfEscapeType, recipeEscapeType},
};
constexpr int fixedHerbRows = 6;

constexpr int herbs[] = {fairystarType, heavensBudType, sunthornType, mushroomType, thornwheatType, skullmossType, shardberryType};
constexpr int stones[] = {quartzType, malachiteType, obsidianType, tourmalineType, carnelianType};

// The draw is used directly as an index, so n must be the table's length.
int drawFrom(Random& rng, const int* table, unsigned n) { return table[rng.randInt(n)]; }

// A null inventory or a type of 0 finds nothing, so a recipe without a key item can be looked up
// here like the others.
Thing* firstLive(ThingContainer* inventory, int type)
{
    return inventory && type > 0 ? inventory->findNthOfType(type, 0) : nullptr;
}

} // namespace

// The draws come from rng in a fixed order, so adding, removing or moving one changes the recipes
// that follow for the same seed. The lists are appended to and not cleared, so the book must be
// empty when this is called.
void RecipeBook::build(Random& rng)
{
    bool extraGiven = false;
    for (int i = 0; i < int(std::size(drawnRows)); ++i) {
        Recipe r;
        r.resultType = drawnRows[i].result;
        r.keyType = drawnRows[i].key;
        // The count is drawn for every row, also where it is then ignored.
        unsigned herbCount = rng.randInt(2) + 2;
        if (i < fixedHerbRows) herbCount = 2;
        // Each herb is drawn independently, so a recipe can name the same one twice and then needs
        // two of it.
        for (unsigned k = 0; k < herbCount; ++k) r.ingredientTypes.push_back(drawFrom(rng, herbs, std::size(herbs)));
        // The lichen can join only a later row that drew two herbs, so no recipe here has more
        // than three ingredients. Its chance is drawn before extraGiven is tested, so the draw is
        // used up even when the lichen has already been given.
        if (i >= fixedHerbRows && herbCount == 2) {
            // At most one recipe of a world needs the lichen.
            if (rng.randInt(4) == 2 && !extraGiven) {
                r.ingredientTypes.push_back(stingLichenType);
                extraGiven = true;
            }
        }
        recipes_.push_back(std::move(r));
    }

    Recipe protection;
    protection.resultType = potionOfProtectionType;
    protection.keyType = recipeProtectionType;
    protection.ingredientTypes = {enslavedTongueType, drawFrom(rng, herbs, std::size(herbs))};
    recipes_.push_back(std::move(protection));

    Recipe resist;
    resist.resultType = potionOfResistType;
    resist.keyType = recipeResistType;
    resist.ingredientTypes = {skullmossType, mushroomType};
    resist.ingredientTypes.push_back(drawFrom(rng, stones, std::size(stones)));
    recipes_.push_back(std::move(resist));

    // The order within a page is the order of its rows: tryEntry reads row 1 as the first entry.
    pages_.push_back({
        potionOfHealingType,
        potionOfRegenerationType,
        potionOfStrengthType,
        potionOfFocusType,
        potionOfPrecisionType,
        potionOfRechargeType,
        potionOfAlertnessType,
    });
    pages_.push_back({
        potionOfStealthType,
        potionOfSeeingType,
        potionOfSpeedType,
        potionOfEscapeType,
        potionOfProtectionType,
        potionOfResistType,
    });
}

Recipe* RecipeBook::findByResult(int resultType)
{
    return const_cast<Recipe*>(std::as_const(*this).findByResult(resultType));
}

const Recipe* RecipeBook::findByResult(int resultType) const
{
    for (const Recipe& r : recipes_)
        if (r.resultType == resultType) return &r;
    return nullptr;
}

Recipe* RecipeBook::findByKey(int keyType)
{
    return const_cast<Recipe*>(std::as_const(*this).findByKey(keyType));
}

const Recipe* RecipeBook::findByKey(int keyType) const
{
    // Healing and Regeneration have no item: key 0 finds nothing.
    if (keyType == 0) return nullptr;
    for (const Recipe& r : recipes_)
        if (r.keyType == keyType) return &r;
    return nullptr;
}

namespace {

// True only when the recipe becomes known through this call; a missing or already known recipe
// gives false.
bool learnRecipe(Recipe* r)
{
    if (!r || r->known) return false;
    r->known = true;
    return true;
}

} // namespace

bool RecipeBook::learn(int resultType) { return learnRecipe(findByResult(resultType)); }

bool RecipeBook::learnByKey(int keyType) { return learnRecipe(findByKey(keyType)); }

bool RecipeBook::isKnown(int resultType) const
{
    const Recipe* r = findByResult(resultType);
    return r && r->known;
}

bool RecipeBook::isKnownByKey(int keyType) const
{
    const Recipe* r = findByKey(keyType);
    return r && r->known;
}

unsigned RecipeBook::countKnown() const
{
    return unsigned(std::count_if(recipes_.begin(), recipes_.end(), [](const Recipe& r) { return r.known; }));
}

// Takes all ingredients or none. The list must come in empty, because a failure unmarks everything
// in it. With a recipe of two sunthorns and only one in the bag, the first is marked, the second
// search fails, and the mark is undone. On success the things stay marked and the caller decides
// whether they are spent.
bool RecipeBook::takeIngredients(const Recipe& recipe, ThingContainer* inventory, std::vector<Thing*>& taken)
{
    // Without this a recipe with no ingredients would succeed and brew for nothing.
    if (recipe.ingredientTypes.empty()) return false;
    for (int type : recipe.ingredientTypes) {
        // A thing found is marked at once, so a second occurrence of a type
        // needs a second thing.
        Thing* t = firstLive(inventory, type);
        if (!t) {
            for (Thing* back : taken) back->setRemoved(false);
            taken.clear();
            return false;
        }
        t->setRemoved(true);
        taken.push_back(t);
    }
    return true;
}

// Tries the real taking and then undoes it, so duplicates are counted exactly as brew counts them.
// The inventory is changed for a moment but is restored before the return.
bool RecipeBook::hasIngredients(int resultType, ThingContainer* inventory) const
{
    const Recipe* r = findByResult(resultType);
    std::vector<Thing*> taken;
    if (!r || !takeIngredients(*r, inventory, taken)) return false;
    for (Thing* t : taken) t->setRemoved(false);
    return true;
}

// Does not ask whether the recipe is known; tryEntry does that before calling. On success the
// ingredients simply keep their removed mark.
Thing* RecipeBook::brew(int resultType, ThingContainer* inventory) const
{
    const Recipe* r = findByResult(resultType);
    std::vector<Thing*> taken;
    if (!r || !takeIngredients(*r, inventory, taken)) return nullptr;
    Thing* potion = inventory->create(resultType, 1);
    if (!potion) {
        // No potion, so the ingredients stay the hero's.
        for (Thing* t : taken) t->setRemoved(false);
    }
    return potion;
}

// Learning and brewing take separate calls: the first uses up the recipe item and returns null,
// and a later one brews. Null therefore does not mean that nothing happened.
Thing* RecipeBook::tryEntry(int row, ThingContainer* inventory)
{
    if (page_ < 0 || page_ >= int(pages_.size())) return nullptr;
    const std::vector<int>& entries = pages_[std::size_t(page_)];
    if (row < 1 || row > int(entries.size())) return nullptr;
    Recipe* r = findByResult(entries[std::size_t(row - 1)]);
    if (!r) return nullptr;
    if (!r->known) {
        // A recipe with key 0 never gets past this point, so it has to be learned by its result
        // type.
        if (Thing* item = firstLive(inventory, r->keyType)) {
            r->known = true;
            item->setRemoved(true);
        }
        return nullptr;
    }
    return brew(r->resultType, inventory);
}

// The remainder is made non-negative before use: row 4 gives 1 and starts at 92, while row -1
// gives 2 and starts at 96.
MilestoneList RecipeBook::brewMilestones(int row)
{
    // Rows 3 and 6 use 88 to 91, rows 1, 4 and 7 use 92 to 95, rows 2 and 5
    // use 96 to 99.
    const int first = 88 + 4 * (((row % 3) + 3) % 3);
    MilestoneList list;
    for (int i = 0; i < 4; ++i) list.add(first + i);
    return list;
}

void RecipeBook::awardBrewMilestone(Experience* experience, Random& rng, int row)
{
    // Without an experience object nothing is drawn from rng either.
    if (experience) experience->awardFromList(brewMilestones(row), rng);
}

// Writes one flag per recipe in build order, with no count or type beside it, so loading needs a
// book built with the same order.
void RecipeBook::saveKnown(SaveWriter& out) const
{
    for (const Recipe& r : recipes_) out.writeBool(r.known);
}

bool RecipeBook::loadKnown(SaveReader& in)
{
    // The flags are read into a copy first and applied only when the whole read went well, so a
    // failed load leaves the book as it was.
    std::vector<bool> known(recipes_.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
        bool k = false;
        in.readBool(k);
        known[i] = k;
    }
    if (!in.good()) return false;
    for (std::size_t i = 0; i < known.size(); ++i) recipes_[i].known = known[i];
    return true;
}
