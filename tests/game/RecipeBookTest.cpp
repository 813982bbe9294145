// The potion recipes: the book a seed builds, learning, brewing from an
// inventory, the brewing screen's row clicks and the known flags' save block.
#include "core/Random.h"
#include "core/SaveStream.h"
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/RecipeBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Every picture gets a handle of its own, so items can be created as things
// without game data.
ImageHandle recipeTestLoader(const std::string&)
{
    // Counts up from 1, so no two pictures share a handle and 0 is never given out.
    static ImageHandle next = 0;
    return ++next;
}
// The comma expression installs the loader while the globals are initialised and then yields true,
// so it is in place before SetUp builds the type table.
const bool recipeLoaderInstalled = (setTypeImageLoader(&recipeTestLoader), true);

constexpr int fairystar = 427;
constexpr int heavensBud = 428;
constexpr int skullmoss = 432;
constexpr int strength = 411;
constexpr int healing = 409;
// The item that teaches strength; the build test pairs key 450 with result 411.
constexpr int recipeStrength = 450;

// The generator lives only inside this call, so the seed alone decides the book.
RecipeBook builtBook(unsigned seed)
{
    Random rng;
    rng.seed(seed);
    RecipeBook book;
    book.build(rng);
    return book;
}

// The book written out from the rules for the draws, one draw at a time, on
// a generator of its own: the book must match it and leave its generator
// where this one ends.
struct ExpectedBook {
    std::vector<std::vector<int>> ingredients;
    // Kept in its final state, so the test can compare where both generators stand after the last
    // draw.
    Random rng;
};

// Eleven rows come from the loop and two fixed ones follow, 13 in all. The order of the randInt
// calls matters as much as their results, since each one moves the generator on for the next.
ExpectedBook expectedBook(unsigned seed)
{
    // 433 is missing here because a row can only get it through the extra draw below.
    const int herbs[7] = {427, 428, 429, 430, 431, 432, 434};
    const int stones[5] = {437, 438, 439, 440, 441};
    ExpectedBook e;
    e.rng.seed(seed);
    bool lichenGiven = false;
    for (int i = 0; i <= 10; ++i) {
        // The draw is made for the first six rows too, although their count is then set to 2;
        // skipping it would shift every later draw. For the other rows a 0 gives 2 herbs and a 1
        // gives 3.
        unsigned c = e.rng.randInt(2) + 2;
        if (i <= 5) c = 2;
        std::vector<int> row;
        // Each herb is drawn from the full list again, so a row may name the same one twice.
        for (unsigned k = 0; k < c; ++k) row.push_back(herbs[e.rng.randInt(7)]);
        if (i >= 6 && c == 2) {
            // Only later rows with two herbs make this draw, and they make it even after the
            // lichen has been given. A row with 3 herbs draws nothing here.
            unsigned d = e.rng.randInt(4);
            if (d == 2 && !lichenGiven) {
                row.push_back(433);
                lichenGiven = true;
            }
        }
        e.ingredients.push_back(row);
    }
    // The last two rows use one draw each, for the second and the third ingredient; the other
    // ingredients are fixed.
    e.ingredients.push_back({425, herbs[e.rng.randInt(7)]});
    e.ingredients.push_back({432, 430, stones[e.rng.randInt(5)]});
    return e;
}

class Brewing : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)recipeLoaderInstalled;
        // Things can only be created once their types are in the table, and building it relies on
        // the image loader installed above.
        buildTypeTable();
        book = builtBook(7);
    }
    Thing* carry(int type)
    {
        // The pack keeps the thing; the returned pointer lets a test ask later whether it was used
        // up.
        Thing* t = pack.create(type, 1);
        EXPECT_NE(t, nullptr) << type;
        return t;
    }
    unsigned live(int type) const
    {
        // Asks for the first, second and further match until there is none: with two fairystars,
        // indexes 0 and 1 are found, 2 is not, and the count is 2. Things marked as removed are
        // not counted.
        unsigned n = 0;
        while (pack.findNthOfType(type, n)) ++n;
        return n;
    }
    // Replaces the drawn ingredients so a test knows what it needs. The result must have a row in
    // the book, since the lookup is used without a null check.
    void setIngredients(int result, std::vector<int> types) { book.findByResult(result)->ingredientTypes = types; }

    RecipeBook book;
    ThingContainer pack;
};

} // namespace

TEST(RecipeBookBuild, FollowsTheDrawsOfItsSeedInOrder)
{
    // Results and keys in the order in which the rows are drawn, which is not the order of the
    // pages.
    const int results[13] = {411, 414, 413, 409, 410, 418, 415, 416, 412, 417, 421, 419, 420};
    // The two zeros belong to 409 and 410, potions that no recipe item teaches.
    const int keys[13] = {450, 451, 452, 0, 0, 457, 454, 455, 453, 456, 460, 458, 459};
    // These record that the seeds really reached each case; without them, a book that never gave
    // lichen or a third herb could go unnoticed.
    bool sawLichen = false, sawNoLichen = false, sawThreeHerbs = false;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Random rng;
        rng.seed(seed);
        RecipeBook book;
        book.build(rng);
        ExpectedBook e = expectedBook(seed);
        // An assert, because the loop below indexes 13 rows.
        ASSERT_EQ(book.recipes().size(), 13u);
        unsigned lichen = 0;
        for (int i = 0; i < 13; ++i) {
            const Recipe& r = book.recipes()[std::size_t(i)];
            EXPECT_EQ(r.resultType, results[i]);
            EXPECT_EQ(r.keyType, keys[i]);
            EXPECT_FALSE(r.known);
            EXPECT_EQ(r.ingredientTypes, e.ingredients[std::size_t(i)]) << "row " << i + 1;
            const unsigned lichenHere = unsigned(std::count(r.ingredientTypes.begin(), r.ingredientTypes.end(), 433));
            if (i < 6) {
                EXPECT_EQ(r.ingredientTypes.size(), 2u);
            }
            if (i >= 6 && i <= 10 && lichenHere == 0 && r.ingredientTypes.size() == 3) sawThreeHerbs = true;
            lichen += lichenHere;
        }
        EXPECT_LE(lichen, 1u);
        (lichen ? sawLichen : sawNoLichen) = true;
        // Exactly the draws of the rules, so the world builders that follow
        // see the same generator.
        EXPECT_TRUE(rng == e.rng);
        // The same seed builds the same book.
        const RecipeBook again = builtBook(seed);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(again.recipes()[std::size_t(i)].ingredientTypes, book.recipes()[std::size_t(i)].ingredientTypes);
    }
    EXPECT_TRUE(sawLichen);
    EXPECT_TRUE(sawNoLichen);
    EXPECT_TRUE(sawThreeHerbs);

    const RecipeBook book = builtBook(1);
    ASSERT_EQ(book.pages().size(), 2u);
    // The pages hold result types in display order, 7 on the first and 6 on the second, which
    // together are the 13 rows.
    EXPECT_EQ(book.pages()[0], (std::vector<int>{409, 410, 411, 414, 413, 418, 416}));
    EXPECT_EQ(book.pages()[1], (std::vector<int>{415, 412, 417, 421, 419, 420}));
    EXPECT_EQ(book.page(), 0);
    EXPECT_EQ(book.countKnown(), 0u);
}

TEST(RecipeBookBuild, LookupsAndLearning)
{
    RecipeBook book = builtBook(3);
    EXPECT_EQ(book.findByResult(411)->keyType, 450);
    EXPECT_EQ(book.findByKey(459)->resultType, 420);
    EXPECT_EQ(book.findByResult(295), nullptr);
    EXPECT_EQ(book.findByKey(0), nullptr);  // Healing and Regeneration have no item
    EXPECT_EQ(book.findByKey(411), nullptr);

    // The return value tells whether something new was learnt: true once, false for a repeat and
    // for a type that is no recipe.
    EXPECT_TRUE(book.learn(409));
    EXPECT_FALSE(book.learn(409));
    EXPECT_FALSE(book.learn(295));
    // Two rows carry key 0, so it must be refused as a key; otherwise the first of them would be
    // learnt.
    EXPECT_FALSE(book.learnByKey(0));
    EXPECT_FALSE(book.learnByKey(409));  // a potion is no recipe item
    EXPECT_TRUE(book.learnByKey(458));
    EXPECT_FALSE(book.learnByKey(458));
    // Key 458 belongs to result 419, so learning by the item shows up under the potion as well.
    EXPECT_TRUE(book.isKnown(419));
    EXPECT_TRUE(book.isKnownByKey(458));
    EXPECT_FALSE(book.isKnownByKey(450));
    EXPECT_FALSE(book.isKnown(295));
    EXPECT_EQ(book.countKnown(), 2u);
}

TEST_F(Brewing, EveryIdNamesAPotionItsRecipeItemAndIngredients)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        const RecipeBook seeded = builtBook(seed);
        for (const Recipe& r : seeded.recipes()) {
            SCOPED_TRACE(r.resultType);
            const std::string potion = typeName(r.resultType);
            // An assert, because the prefix is 10 characters long and the rest of the name is cut
            // out from there for the recipe item's name.
            ASSERT_EQ(potion.rfind("Potion of ", 0), 0u) << potion;
            EXPECT_EQ(typeCategory(r.resultType), categoryPotion);
            if (r.keyType != 0) {
                EXPECT_EQ(typeName(r.keyType), "Recipe: " + potion.substr(10));
                EXPECT_EQ(typeCategory(r.keyType), categoryRecipe);
            }
            for (int type : r.ingredientTypes) {
                const int category = typeCategory(type);
                EXPECT_TRUE(category == categoryIngredient || category == categoryGem) << type;
            }
        }
    }
}

TEST_F(Brewing, ATwiceNamedIngredientNeedsTwoThings)
{
    setIngredients(strength, {fairystar, fairystar});
    Thing* first = carry(fairystar);
    // One fairystar must not be counted for both places in the list.
    EXPECT_FALSE(book.hasIngredients(strength, &pack));
    EXPECT_FALSE(first->isRemoved());
    EXPECT_EQ(book.brew(strength, &pack), nullptr);
    // A brew that fails must not use up the part it did find.
    EXPECT_FALSE(first->isRemoved());
    EXPECT_EQ(live(strength), 0u);

    Thing* second = carry(fairystar);
    EXPECT_TRUE(book.hasIngredients(strength, &pack));
    // The check only asks, so both stay even when the answer is yes.
    EXPECT_FALSE(first->isRemoved());
    EXPECT_FALSE(second->isRemoved());
}

TEST_F(Brewing, BrewUsesUpTheIngredientsAndMakesOnePotion)
{
    setIngredients(strength, {fairystar, mushroomType, skullmoss});
    Thing* a = carry(fairystar);
    Thing* b = carry(mushroomType);
    Thing* c = carry(skullmoss);
    // A second mushroom, one more than the recipe names, to show that brewing takes just what it
    // needs.
    Thing* spare = carry(mushroomType);
    Thing* potion = book.brew(strength, &pack);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(int(potion->typeId()), strength);
    EXPECT_TRUE(pack.holds(potion));
    EXPECT_EQ(live(strength), 1u);
    EXPECT_TRUE(a->isRemoved() && b->isRemoved() && c->isRemoved());
    EXPECT_FALSE(spare->isRemoved());
    // Brewing does not need, nor teach, the recipe.
    EXPECT_EQ(book.countKnown(), 0u);
    // The marked ingredients are gone for the next brew.
    EXPECT_FALSE(book.hasIngredients(strength, &pack));
    EXPECT_EQ(book.brew(strength, &pack), nullptr);
    EXPECT_FALSE(spare->isRemoved());

    EXPECT_EQ(book.brew(295, &pack), nullptr);
    // An empty list of ingredients must count as impossible to brew, not as satisfied by nothing.
    setIngredients(healing, {});
    EXPECT_FALSE(book.hasIngredients(healing, &pack));
    EXPECT_EQ(book.brew(healing, nullptr), nullptr);
    EXPECT_FALSE(book.hasIngredients(strength, nullptr));
}

TEST_F(Brewing, RowClicksLearnFromTheItemThenBrew)
{
    setIngredients(strength, {fairystar, heavensBud});
    carry(fairystar);
    carry(heavensBud);
    // Page 0, row 3 is Strength.
    EXPECT_EQ(book.tryEntry(3, &pack), nullptr);
    EXPECT_FALSE(book.isKnown(strength));
    EXPECT_EQ(live(fairystar), 1u);

    Thing* item = carry(recipeStrength);
    // This click learns and uses up the item but returns null, as no potion is made; it takes
    // another click to brew.
    EXPECT_EQ(book.tryEntry(3, &pack), nullptr);
    EXPECT_TRUE(book.isKnown(strength));
    EXPECT_TRUE(item->isRemoved());
    EXPECT_EQ(live(fairystar), 1u);  // learning brews nothing

    Thing* potion = book.tryEntry(3, &pack);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(int(potion->typeId()), strength);
    EXPECT_EQ(live(fairystar), 0u);

    // Healing has no item: its row only brews once a kit taught it.
    setIngredients(healing, {mushroomType});
    carry(mushroomType);
    // Healing has key 0, so no carried item can teach it, and having the ingredient alone is not
    // enough.
    EXPECT_EQ(book.tryEntry(1, &pack), nullptr);
    EXPECT_FALSE(book.isKnown(healing));
    book.learn(healing);
    EXPECT_NE(book.tryEntry(1, &pack), nullptr);

    // Rows and pages that do not exist do nothing.
    for (int row : {0, 8, -1}) EXPECT_EQ(book.tryEntry(row, &pack), nullptr) << row;
    book.setPage(1);
    // The second page has 6 rows, so 7 is past its end although the first page has such a row.
    EXPECT_EQ(book.tryEntry(7, &pack), nullptr);
    book.setPage(2);
    EXPECT_EQ(book.tryEntry(1, &pack), nullptr);
    book.setPage(-1);
    EXPECT_EQ(book.tryEntry(1, &pack), nullptr);
}

TEST_F(Brewing, KnownFlagsSaveAsThirteenLinesAndRefuseABrokenBlock)
{
    book.learn(411);
    book.learn(420);
    SaveWriter out("unused");
    book.saveKnown(out);
    // Lines follow the rows of the book: 411 is the first and 420 the last, so the first and last
    // lines are 1.
    EXPECT_EQ(out.text(), "1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1\n");

    SaveReader in;
    RecipeBook loaded = builtBook(7);
    loaded.learn(409);  // a kit's recipe, overlaid by the file
    // The added line stands for whatever comes after the block; the load must succeed with it
    // there.
    in.loadText(out.text() + "17313\n");
    ASSERT_TRUE(loaded.loadKnown(in));
    EXPECT_TRUE(loaded.isKnown(411));
    EXPECT_TRUE(loaded.isKnown(420));
    // Loading replaces the flags and does not merge them, so a recipe known before is forgotten
    // when its line says 0.
    EXPECT_FALSE(loaded.isKnown(409));
    EXPECT_EQ(loaded.countKnown(), 2u);

    struct Case {
        const char* what;
        std::string text;
    };
    // The last three texts are long enough for all 13 flags, so it is the one odd value in each
    // that must cause the refusal.
    const Case broken[] = {
        {"cut", "1\n1\n1\n1\n1\n"},
        {"empty", ""},
        {"not a flag", "1\n1\n1\n2\n1\n1\n1\n1\n1\n1\n1\n1\n1\n0\n"},
        {"garbled", "1\n1\nx\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n0\n"},
        {"negative", "1\n-1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n0\n"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        RecipeBook b = builtBook(7);
        b.learn(409);
        in.loadText(c.text);
        EXPECT_FALSE(b.loadKnown(in));
        EXPECT_TRUE(b.isKnown(409));
        // Several of these texts begin with good lines. The count staying at 1 shows that a
        // refused block changes nothing, not even the rows read before the bad line.
        EXPECT_EQ(b.countKnown(), 1u);
    }
}
