#pragma once
// The potion recipes of one game: which potion each makes, the recipe item
// that teaches it, its ingredients and whether the hero knows it, plus the
// two pages of the brewing screen. Most ingredients are drawn from the
// session's generator when the book is built, so they differ between worlds
// and repeat for the same seed (a load rebuilds the same book).
#include <vector>

class Experience;
class MilestoneList;
class Random;
class SaveReader;
class SaveWriter;
class Thing;
class ThingContainer;

struct Recipe {
    int resultType = 0;  // the potion made; identifies the recipe
    int keyType = 0;     // the recipe item that teaches it; 0 = none
    bool known = false;
    // An id that occurs twice needs two things of that type.
    std::vector<int> ingredientTypes;
};

class RecipeBook {
public:
    static constexpr unsigned recipeCount = 13;

    RecipeBook() = default;

    // Appends the 13 recipes and the two pages; learns nothing. Every draw
    // comes from rng in a fixed order, and the world builders draw from the
    // same generator afterwards: changing the order changes every world.
    void build(Random& rng);

    const std::vector<Recipe>& recipes() const { return recipes_; }
    const std::vector<std::vector<int>>& pages() const { return pages_; }

    Recipe* findByResult(int resultType);
    const Recipe* findByResult(int resultType) const;
    Recipe* findByKey(int keyType);
    const Recipe* findByKey(int keyType) const;

    // False when no recipe matches or it is known already.
    bool learn(int resultType);
    bool learnByKey(int keyType);
    bool isKnown(int resultType) const;
    bool isKnownByKey(int keyType) const;
    unsigned countKnown() const;

    // Whether the inventory holds every ingredient (known or not); changes
    // nothing.
    bool hasIngredients(int resultType, ThingContainer* inventory) const;
    // Uses up the ingredients (flagged removed, purged at the end of the
    // turn) and creates the potion in the inventory; null, with nothing
    // taken, when an ingredient is missing.
    Thing* brew(int resultType, ThingContainer* inventory) const;

    int page() const { return page_; }
    void setPage(int page) { page_ = page; }
    // A click on row (from 1) of the current page: learns a recipe whose item
    // is carried (using the item up), or brews a known one. Null unless a
    // potion was brewed.
    Thing* tryEntry(int row, ThingContainer* inventory);

    // The milestones a potion brewed from a row (from 1) may give: one of
    // three lists by row mod 3, offered to the experience.
    static MilestoneList brewMilestones(int row);
    static void awardBrewMilestone(Experience* experience, Random& rng, int row);

    // One "1"/"0" line per recipe in table order, no marker and no count.
    void saveKnown(SaveWriter& out) const;
    // False, with every known flag left as it was, when the block is cut or
    // holds anything but "0" or "1".
    bool loadKnown(SaveReader& in);

private:
    // Marks the ingredients removed one by one; on a missing one clears the
    // marks again and answers false.
    static bool takeIngredients(const Recipe& recipe, ThingContainer* inventory, std::vector<Thing*>& taken);

    std::vector<Recipe> recipes_;
    std::vector<std::vector<int>> pages_;
    int page_ = 0;
};
