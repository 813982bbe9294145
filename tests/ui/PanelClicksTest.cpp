// The click dispatcher's rows for the panels: the quest log tabs and their
// pages, the talents page, the locations list and the recipe screen.
#include "PanelPictures.h"
#include "UiTestSupport.h"
#include "entity/QuestFlagIndex.h"
#include "game/Locations.h"
#include "game/LocationsTest.h"
#include "game/RecipeBook.h"
#include "story/QuestLog.h"
#include "ui/BrewingScreen.h"
#include "ui/ClickDispatch.h"
#include "ui/GamePanels.h"
#include "ui/LocationsPanel.h"
#include "ui/SkillsScreen.h"

namespace {

using namespace uitest;

// Runs on the level that LocationLevel sets up, with the built screens on top. Two things outlive
// a single test, the open dialogs and markedLocation, so both are put back in TearDown before the
// base class takes its level down.
class PanelClicks : public LocationLevel {
protected:
    void SetUp() override
    {
        LocationLevel::SetUp();
        useBuiltScreens();
        markedLocation = 0;
    }
    void TearDown() override
    {
        markedLocation = 0;
        closeAllDialogs();
        LocationLevel::TearDown();
    }
    // Needs the dialog open with the named cell in it. ASSERT_TRUE leaves only this helper, so
    // after a miss onDialogClick is not called but the test goes on with its next line, and later
    // expectations may fail as a consequence.
    void click(const char* dialog, const char* cell, int index = 0)
    {
        ASSERT_TRUE(clickCell(dialog, cell, index)) << dialog << " " << cell;
        onDialogClick(game);
    }
};

TEST_F(PanelClicks, QuestLogAndTalentsSwitchAndTheTalentsTakePriorities)
{
    openDialog("questlog");
    click("questlog", "talents");
    EXPECT_TRUE(isDialogOpen("stats"));
    EXPECT_FALSE(isDialogOpen("questlog"));
    fillSkillsDialog(*hero, *getDialog("stats"));
    click("stats", "Stealth_c1");
    // Cells count from 1 and priorities from 0: Stealth_c1 fills priority 0.
    EXPECT_EQ(hero->experience()->priority(0), skillStealth);
    click("stats", "finished");
    EXPECT_TRUE(isDialogOpen("questlog"));
    EXPECT_FALSE(isDialogOpen("stats"));
    // United with the demon, the hero has no talents to show.
    game.world()->setFlag(flagUnitedWithDemon);
    click("questlog", "talents");
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_NE(log().find("You don't have skills anymore."), std::string::npos);
}

TEST_F(PanelClicks, TheQuestLogTabsShowTheirPages)
{
    game.questFlags()->setAt(flagTeacherDead, true);
    game.questFlags()->setAt(flagMermaidAccepted, true);
    auto cell = [](const char* name) { return getDialog("questlog")->findCell(name, 0); };
    // The tab of the page on show is a label and the other a button, so the cell types tell the
    // two pages apart even where their texts would agree.
    auto pageIs = [&](bool finished) {
        EXPECT_EQ(cell("text")->text, finished ? questLogFinishedText(game) : questLogOpenText(game));
        EXPECT_EQ(cell("questlog")->type, finished ? cellButton : cellLabel);
        EXPECT_EQ(cell("finished")->type, finished ? cellLabel : cellButton);
    };
    toggleQuestLog(game);
    ASSERT_TRUE(isDialogOpen("questlog"));
    pageIs(false);
    EXPECT_NE(cell("text")->text.find("  Visit fairies via fairy ring behind the house.\n"), std::string::npos);
    click("questlog", "finished");
    pageIs(true);
    // Compared whole, so a task too many fails as well as a missing one.
    EXPECT_EQ(cell("text")->text, "\nFinished tasks:\n\nDisappointed mermaids.\n");
    click("questlog", "questlog");
    pageIs(false);
    // From the talents page each tab opens the quest log on its own page.
    click("questlog", "talents");
    click("stats", "finished");
    ASSERT_TRUE(isDialogOpen("questlog"));
    pageIs(true);
    click("questlog", "talents");
    click("stats", "questlog");
    pageIs(false);
}

TEST_F(PanelClicks, ALocationRowMarksThePlaceAndClosesThePanel)
{
    place(10, Coord(4, 4, 0), "Kathires");
    see(Coord(4, 4, 0));
    setLocationCompassMode(true);
    openDialog("location");
    fillLocationDialog(*getDialog("location"), game);
    // The click names row 1, while the mark must be 10, the number given to place: the handler has
    // to translate the row into its location.
    click("location", "location", 1);
    EXPECT_EQ(markedLocation, 10);
    EXPECT_FALSE(isDialogOpen("location"));
}

TEST_F(PanelClicks, ARecipeNameBrews)
{
    Random rng;
    // A fixed seed gives build the same random numbers on each run.
    rng.seed(3);
    *game.recipeBook() = RecipeBook();
    game.recipeBook()->build(rng);
    game.recipeBook()->learn(409);  // Healing, page 0 row 1
    for (int type : game.recipeBook()->findByResult(409)->ingredientTypes) hero->inventory()->create(type, 1);
    openDialog("recipes");
    refreshRecipesDialog(*game.recipeBook(), *getDialog("recipes"), hero->inventory());
    click("recipes", "name", 1);
    EXPECT_NE(hero->inventory()->findNthOfType(409, 0), nullptr);
    EXPECT_TRUE(heard(brewSound));
    // A brew leaves the screen open for the next one; it takes the close cell to shut it.
    EXPECT_TRUE(isDialogOpen("recipes"));
    click("recipes", "close");
    EXPECT_FALSE(isDialogOpen("recipes"));
}

} // namespace
