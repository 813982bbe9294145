// The screens as the builder leaves them.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/ImageStore.h"
#include "entity/EntityType.h"
#include "ui/Intro.h"
#include "ui/ScreenBuilder.h"

using namespace uitest;

namespace {

// The tests read the shared dialogs through getDialog and check what the builder stored: places,
// types, styles and texts. Some also click and type, which changes those same dialogs.
class Screens : public ::testing::Test {
protected:
    void SetUp() override { useBuiltScreens(); }
};

TEST_F(Screens, AllDialogsInCreationOrderNoneOpen)
{
    const char* order[] = {"start", "loadsave", "savestatus", "credits", "intro", "postgame", "onlinescore",
                           "score", "ingame", "help", "options", "avatar", "diffi", "role", "init", "overlay",
                           "location", "questlog", "stats", "recipes", "conversation", "inventory"};
    // Together with the 22 names found below, the size says that there is no further dialog.
    EXPECT_EQ(dialogManager().size(), 22u);
    for (const char* name : order) {
        Dialog* d = getDialog(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_FALSE(d->isVisible()) << name;
        EXPECT_EQ(d->unitSize(), Coord(32, 32, 0));
        // A fresh screen has no cell under the pointer, so a key cannot reach a field before the
        // mouse has moved.
        EXPECT_EQ(d->selectedCell(), nullptr) << name;
    }
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_EQ(getDialog("start")->origin(), Coord(0, 0, 0));
    EXPECT_EQ(getDialog("start")->columns(), 20u);
    EXPECT_EQ(getDialog("score")->rows(), 18u);
    EXPECT_EQ(getDialog("overlay")->columns(), 5u);
    EXPECT_EQ(getDialog("overlay")->rows(), 14u);
    EXPECT_EQ(getDialog("options")->origin(), Coord(3, 3, 0));
    EXPECT_EQ(getDialog("options")->columns(), 19u);
    EXPECT_EQ(getDialog("options")->rows(), 17u);
}

TEST_F(Screens, CellsAreFoundWhereTheScreensPutThem)
{
    struct Case {
        const char* dialog;
        const char* cell;
        // Tells cells of one name apart. It need not be a running number: the avatars use the type
        // number of the figure, such as 532.
        int index;
        Coord at;
    };
    // Index 0 is asked both for cells that stand alone, such as "close", and for numbered ones
    // such as "image" and "avatar", where it must land on the place given here.
    const Case cases[] = {
        {"loadsave", "image", 3, Coord(1, 8, 0)},     {"loadsave", "image", 0, Coord(1, 2, 0)},
        {"loadsave", "close", 0, Coord(18, 0, 0)},    {"savestatus", "close", 0, Coord(18, 0, 0)},
        {"ingame", "close", 0, Coord(6, 3, 0)},       {"help", "header_img", 0, Coord(0, 0, 0)},
        {"postgame", "label", 0, Coord(1, 0, 0)},     {"onlinescore", "name", 13, Coord(3, 14, 0)},
        {"onlinescore", "score", 0, Coord(13, 2, 0)}, {"avatar", "avatar", 532, Coord(10, 4, 0)},
        {"avatar", "avatar", 0, Coord(8, 4, 0)},      {"overlay", "cast", 4, Coord(2, 8, 0)},
        {"overlay", "spells", 5, Coord(4, 12, 0)},    {"overlay", "take", 0, Coord(4, 5, 0)},
        {"location", "location", 15, Coord(6, 2, 0)}, {"location", "location", 42, Coord(12, 15, 0)},
        {"stats", "Melee", 0, Coord(10, 3, 0)},       {"stats", "Melee_t", 0, Coord(0, 3, 0)},
        {"stats", "Magic_c4", 0, Coord(18, 7, 0)},    {"recipes", "name", 7, Coord(2, 14, 0)},
        {"recipes", "ingr", 7, Coord(5, 15, 0)},      {"inventory", "inventory", 10, Coord(0, 9, 0)},
        {"inventory", "ground", 81, Coord(18, 16, 0)}, {"inventory", "wand", 6, Coord(8, 6, 0)},
        {"inventory", "close", 0, Coord(18, 0, 0)},   {"init", "init", 0, Coord(1, 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << "/" << c.cell << "/" << c.index);
        DialogCell* cell = getDialog(c.dialog)->findCell(c.cell, c.index);
        // Stops at the first missing cell, since the next line reads through the pointer. The
        // trace names the dialog, cell and index.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->gridPos, c.at);
    }
}

TEST_F(Screens, FramesAndSpecialCells)
{
    DialogCell* close = getDialog("savestatus")->findCell("close", 0);
    // The close button is a picture without text, so its look comes from icon alone.
    EXPECT_EQ(close->type, cellIconButton);
    EXPECT_EQ(close->icon, closeImage);
    EXPECT_EQ(close->text, "");
    EXPECT_EQ(getDialog("loadsave")->findCell("label", 0)->text, "Load Game");
    EXPECT_EQ(getDialog("loadsave")->findCell("label", 0)->span, Coord(17, 1, 1));
    DialogCell* helpCover = getDialog("help")->findCell("header_img", 0);
    EXPECT_EQ(helpCover->type, cellPicture);
    EXPECT_EQ(helpCover->span, Coord(19, 17, 1));
    // The dividing column of the inventory is no slot.
    EXPECT_EQ(getDialog("inventory")->cellAt(Coord(9, 8, 0))->name, "");
    // The position (-1, -1) is the answer for "no cell spans this place". Together with the empty
    // name above, a drop between the two halves finds no slot.
    EXPECT_EQ(getDialog("inventory")->spanningCellAt(Coord(9, 8, 0)), Coord(-1, -1, 0));
    EXPECT_EQ(getDialog("overlay")->findCell("menu", 0)->tooltip, "Menu  -  shortcut: 'ESC', 'F6'");
    // The cell's index is also the type number of its picture, so index and icon have to stay in
    // step.
    EXPECT_EQ(getDialog("avatar")->findCell("avatar", 540)->icon, typeIcon(540));
    DialogCell* role = getDialog("role")->findCell("magician", 0);
    EXPECT_EQ(role->type, cellChoice);
    EXPECT_EQ(role->span, Coord(16, 2, 1));
}

TEST_F(Screens, SharedTextStyles)
{
    EXPECT_EQ(cellTextStyle.anchor, 1);
    EXPECT_EQ(cellTextStyle.lineHeight, 18);
    EXPECT_EQ(cellTextStyle.margin, Coord(4, 4, 0));
    EXPECT_EQ(rightTextStyle.anchor, 6);
    EXPECT_EQ(rightTextStyle.lineHeight, 18);
    EXPECT_EQ(healthTextStyle.anchor, 6);
    // The two styles have the same anchor but are separate objects, so the health text can be
    // changed without touching the gold.
    EXPECT_NE(&rightTextStyle, &healthTextStyle);
    // Cells hold a pointer to a shared style, hence the comparison of addresses. A change to one
    // style shows in each cell that points at it.
    EXPECT_EQ(getDialog("overlay")->findCell("health", 0)->textStyle, &healthTextStyle);
    EXPECT_EQ(getDialog("overlay")->findCell("gold", 0)->textStyle, &rightTextStyle);
    EXPECT_EQ(getDialog("options")->findCell("league", 0)->textStyle, &rightTextStyle);
    EXPECT_EQ(getDialog("options")->findCell("name", 0)->textStyle, &cellTextStyle);
    // The title picture has no frame and no style.
    EXPECT_EQ(getDialog("start")->findCell("bg", 0)->textStyle, nullptr);
}

TEST_F(Screens, CreditsAreStoredScrambled)
{
    // Letters are exchanged, while the space, the digits and the marks in "1.0!" stay as they are.
    EXPECT_EQ(unscrambleScreenText("Irygubear 1.0!"), "Velthorne 1.0!");
    // The exchange is its own inverse, so one function both scrambles and restores.
    EXPECT_EQ(unscrambleScreenText(unscrambleScreenText("Any Text")), "Any Text");
    Dialog* credits = getDialog("credits");
    // The dialog holds the readable text; the builder has already restored it.
    EXPECT_EQ(credits->cellAt(Coord(2, 1, 0))->text, "Velthorne     1.0");
    EXPECT_NE(credits->cellAt(Coord(12, 1, 0))->text.find("Velthorne"), std::string::npos);
    EXPECT_EQ(credits->findCell("mainmenu", 0)->text, "   Main menu");
}

TEST_F(Screens, OptionFieldsRefuseWhatTheyCannotHold)
{
    openDialog("options");
    Dialog* d = getDialog("options");
    DialogCell* name = d->findCell("name", 0);
    DialogCell* league = d->findCell("league", 0);
    // Ten letters fill the field.
    name->setText("abcdefghij");
    // Column 8 and row 8 of the 32-pixel grid, 4 pixels inside the cell. The motion makes the name
    // field the one that gets the keys.
    handleDialogEvent(motion(d->origin().x + 8 * 32 + 4, d->origin().y + 8 * 32 + 4));
    // A refused key still counts as taken, so it does not go on to another handler; the eleventh
    // letter simply has no effect.
    EXPECT_TRUE(handleDialogEvent(typed('k')));
    EXPECT_EQ(name->text, "abcdefghij");
    league->setText("0");
    handleDialogEvent(motion(d->origin().x + 8 * 32 + 4, d->origin().y + 10 * 32 + 4));
    EXPECT_TRUE(handleDialogEvent(typed('x')));
    EXPECT_EQ(league->text, "0");
    // The digit replaces a lone 0, giving "3" and not "03".
    EXPECT_TRUE(handleDialogEvent(typed('3')));
    EXPECT_EQ(league->text, "3");
    // The score screen's league field takes letters; the settings keep the digits.
    EXPECT_EQ(getDialog("score")->findCell("league", 0)->type, cellNameField);
}

TEST_F(Screens, IntroRunsForwardToTheLastPicture)
{
    Dialog* intro = getDialog("intro");
    DialogCell* image = intro->findCell("image", 0);
    // The page number is a global that outlives the dialog, so it is reset before the first
    // picture is read.
    resetIntroPage();
    showIntroPage(intro);
    const ImageHandle first = image->icon;
    // Four clicks lead from page 0 to page 4, the last of five. The button is checked before each
    // click because it vanishes on the last page.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(intro->findCell("continue", 0)->type, cellButton);
        onIntroClick(intro->findCell("continue", 0));
    }
    EXPECT_EQ(introPage, 4);
    EXPECT_EQ(intro->findCell("continue", 0)->type, cellEmpty);
    // Pages count from 0 and the picture files from 1, so page 4 shows intro5.
    EXPECT_EQ(image->icon, loadImage("intro/intro5.png"));
    onIntroClick(intro->findCell("continue", 0));  // Return on the vanished button
    EXPECT_EQ(introPage, 4);
    onIntroClick(intro->findCell("mainmenu", 0));  // any other cell shows the same page
    EXPECT_EQ(introPage, 4);
    resetIntroPage();
    // The reset changes the number alone; this call puts the picture back and makes the button
    // appear again.
    showIntroPage(intro);
    EXPECT_EQ(image->icon, first);
    EXPECT_EQ(intro->findCell("continue", 0)->type, cellButton);
}

}  // namespace
