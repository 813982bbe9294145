// The recipe screen filled from the book and the hero's inventory, and a
// potion brewed by a click on its row.
#include "PanelPictures.h"
#include "core/ImageStore.h"
#include "UiTestSupport.h"
#include "game/LocationsTest.h"
#include "game/RecipeBook.h"
#include "ui/BrewingScreen.h"

namespace {

using namespace uitest;

class BrewingScreen : public LocationLevel {
protected:
    void SetUp() override
    {
        LocationLevel::SetUp();
        useBuiltScreens();
        Random rng;
        rng.seed(11);
        *game.recipeBook() = RecipeBook();
        game.recipeBook()->build(rng);
        openDialog("recipes");
        d = getDialog("recipes");
    }
    RecipeBook& book() { return *game.recipeBook(); }
    void refresh() { refreshRecipesDialog(book(), *d, hero->inventory()); }
    DialogCell* cell(const char* name, int row) { return d->findCell(name, row); }
    void carry(int type) { ASSERT_NE(hero->inventory()->create(type, 1), nullptr); }
    int live(int type) const
    {
        int n = 0;
        for (const auto& t : hero->inventory()->list())
            if (t && int(t->typeId()) == type && !t->isRemoved()) ++n;
        return n;
    }
    // A left click on the cell through the dialogs, handed on as the
    // dispatcher does.
    bool click(const char* name, int row)
    {
        if (!clickCell("recipes", name, row) || !lastClickedCell()) return false;
        return onRecipesClick(game, *lastClickedCell());
    }
    Dialog* d = nullptr;
};

constexpr int strength = 411;  // page 0, row 3
constexpr int focus = 414;     // page 0, row 4
constexpr int recipeFocus = 451;

TEST_F(BrewingScreen, AKnownRecipeWithItsIngredientsIsBrewedFromItsRow)
{
    const Recipe& r = *book().findByResult(strength);
    ASSERT_EQ(r.ingredientTypes.size(), 2u);
    book().learn(strength);
    for (int type : r.ingredientTypes) carry(type);
    refresh();

    EXPECT_EQ(cell("ok", 3)->icon, loadImage("div/button02.png"));
    EXPECT_NE(cell("ok", 3)->icon, 0);
    EXPECT_EQ(cell("ok", 3)->type, cellIconButton);
    EXPECT_EQ(cell("result", 3)->icon, typeImage(strength));
    EXPECT_EQ(cell("result", 3)->type, cellIconButton);
    EXPECT_EQ(cell("name", 3)->text, "Potion of Strength");
    EXPECT_EQ(cell("name", 3)->type, cellButton);
    EXPECT_EQ(cell("name", 3)->limit, 3);
    EXPECT_EQ(cell("ingrimg1", 3)->icon, typeImage(r.ingredientTypes[0]));
    EXPECT_EQ(cell("ingrimg2", 3)->icon, typeImage(r.ingredientTypes[1]));
    EXPECT_EQ(cell("ingrimg3", 3)->icon, 0);
    for (const char* n : {"ingrimg1", "ingrimg2", "ingrimg3"}) EXPECT_EQ(cell(n, 3)->type, cellPicture);
    EXPECT_EQ(cell("ingr", 3)->text,
              std::string(" ").append(typeName(r.ingredientTypes[0])).append(", ").append(typeName(r.ingredientTypes[1])));
    EXPECT_EQ(cell("ingr", 3)->type, cellButton);
    EXPECT_EQ(cell("ingr", 3)->background, cellBackgroundImage(Coord(14, 1, 1), false));

    // Only the name brews: the picture of a brewable row takes the click and
    // changes nothing.
    EXPECT_FALSE(click("result", 3));
    EXPECT_EQ(live(strength), 0);

    hero->experience()->awardCalls = 7;  // the next list offered is awarded
    EXPECT_TRUE(click("name", 3));
    EXPECT_EQ(live(strength), 1);
    for (int type : r.ingredientTypes) EXPECT_EQ(live(type), 0) << type;
    EXPECT_TRUE(heard(brewSound));
    EXPECT_TRUE(hero->experience()->reachedMilestones.count(88));  // row 3: 88 to 91

    // The row shows at once that nothing is left to brew.
    EXPECT_EQ(cell("ok", 3)->icon, loadImage("div/button01.png"));
    EXPECT_EQ(cell("ok", 3)->type, cellPicture);
    EXPECT_EQ(cell("result", 3)->type, cellPicture);
    EXPECT_EQ(cell("name", 3)->type, cellLabel);
    EXPECT_EQ(cell("ingr", 3)->type, cellLabel);
    EXPECT_EQ(cell("ingr", 3)->background, cellBackgroundImage(Coord(14, 1, 1), true));
    EXPECT_FALSE(click("name", 3));  // a label takes no click
    EXPECT_EQ(live(strength), 1);
}

TEST_F(BrewingScreen, EachRowOffersItsMilestoneList)
{
    const int first[8] = {0, 92, 96, 88, 92, 96, 88, 92};
    for (int row = 1; row <= 7; ++row) {
        const MilestoneList list = RecipeBook::brewMilestones(row);
        EXPECT_EQ(list.ids, (std::vector<int>{first[row], first[row] + 1, first[row] + 2, first[row] + 3})) << row;
    }
}

TEST_F(BrewingScreen, ACarriedRecipeItemIsOfferedAndLearntByAClick)
{
    refresh();
    // Healing (row 1) is unknown and has no item: an empty row.
    EXPECT_EQ(cell("name", 1)->text, "");
    EXPECT_EQ(cell("name", 1)->type, cellLabel);
    EXPECT_EQ(cell("result", 1)->icon, 0);
    EXPECT_EQ(cell("ok", 1)->icon, 0);
    EXPECT_EQ(cell("name", 4)->text, "");

    carry(recipeFocus);
    refresh();
    EXPECT_EQ(cell("name", 4)->text, "Click to add Recipe: Focus");
    EXPECT_EQ(cell("name", 4)->type, cellButton);
    EXPECT_EQ(cell("result", 4)->icon, 0);
    EXPECT_FALSE(click("name", 4));  // learnt, nothing brewed
    EXPECT_TRUE(book().isKnown(focus));
    EXPECT_EQ(live(recipeFocus), 0);
    EXPECT_EQ(cell("name", 4)->text, "Potion of Focus");
    EXPECT_EQ(cell("name", 4)->type, cellLabel);  // no ingredients carried
    EXPECT_EQ(cell("ok", 4)->icon, loadImage("div/button01.png"));
    EXPECT_EQ(cell("result", 4)->icon, typeImage(focus));
    EXPECT_FALSE(heard(brewSound));
}

TEST_F(BrewingScreen, TheTabsSwitchPagesAndTheLastRowOfTheSecondStaysEmpty)
{
    for (const Recipe& r : book().recipes()) book().learn(r.resultType);
    refresh();
    EXPECT_EQ(cell("name", 7)->text, "Potion of Alertness");
    EXPECT_FALSE(click("potions2", 0));
    EXPECT_EQ(book().page(), 1);
    EXPECT_EQ(cell("name", 1)->text, "Potion of Stealth");
    EXPECT_EQ(cell("name", 6)->text, "Potion of Resist");
    EXPECT_EQ(cell("name", 7)->text, "");
    EXPECT_EQ(cell("name", 7)->type, cellLabel);
    EXPECT_EQ(cell("ingr", 7)->text, "");
    EXPECT_EQ(cell("result", 7)->icon, 0);
    EXPECT_EQ(cell("ok", 7)->icon, 0);
    // The page lives in the book: closing and opening shows it again.
    closeAllDialogs();
    openDialog("recipes");
    refresh();
    EXPECT_EQ(cell("name", 1)->text, "Potion of Stealth");
    EXPECT_FALSE(click("potions1", 0));
    EXPECT_EQ(cell("name", 1)->text, "Potion of Healing");
    // A page out of range falls back to the first.
    book().setPage(5);
    refresh();
    EXPECT_EQ(book().page(), 0);
    EXPECT_EQ(cell("name", 1)->text, "Potion of Healing");
}

} // namespace
