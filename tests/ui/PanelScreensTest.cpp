// The cell tables of the end-of-game screens ("postgame", "score",
// "onlinescore") and of the side panels ("location", "questlog", "stats",
// "recipes", "conversation"), cell by cell as the builder leaves them, with
// their pictures present so that every icon and frame can be told apart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PanelPictures.h"
#include "UiTestSupport.h"
#include "core/Font.h"
#include "core/ImageStore.h"
#include "ui/ScreenBuilder.h"

using namespace uitest;

namespace {

// What a cell shows behind its content: none expects a background handle of 0, framed the picture
// that cellBackgroundImage gives for the cell's span.
enum class Bg { none, framed };

// One expected cell, written as a brace list in this order of members. The last two have defaults,
// so most rows stop at bg; a row that wants a style but no icon has to pass nullptr in the icon's
// place first.
struct PanelWant {
    int x, y, w, h;
    int type;
    std::string name;
    int index;
    std::string text;
    Bg bg;
    const char* icon = nullptr;  // null: none
    const TextStyle* style = nullptr;  // null: the shared cell style when framed
};

// The frame of a standard screen: header icon, title, close box.
std::vector<PanelWant> frame(const char* title, const char* headerIcon)
{
    // These three fill row 0 of a screen 19 columns wide: 1 + 17 + 1.
    return {
        {0, 0, 1, 1, cellLabel, "header_img", 0, "", Bg::framed, headerIcon},
        {1, 0, 17, 1, cellLabel, "label", 0, title, Bg::framed},
        {18, 0, 1, 1, cellIconButton, "close", 0, "", Bg::framed, "div/close.png"},
    };
}

// Row order is free, since expectTable finds each cell by its position.
void append(std::vector<PanelWant>& to, const std::vector<PanelWant>& rows) { to.insert(to.end(), rows.begin(), rows.end()); }

// Every listed cell as the table has it, and every other grid position an
// empty cell or one covered by a listed span.
void expectTable(const char* dialogName, const std::vector<PanelWant>& table, Coord origin, Coord size)
{
    SCOPED_TRACE(dialogName);
    const Dialog* d = builtDialog(dialogName);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->origin(), origin);
    EXPECT_EQ(d->columns(), unsigned(size.x));
    EXPECT_EQ(d->rows(), unsigned(size.y));
    // Holds only the top left position of each span. The title at (1, 0) is 17 wide, so (2, 0) to
    // (17, 0) stay out of the set and the second pass below wants them covered or empty.
    std::set<std::pair<int, int>> listed;
    for (const PanelWant& w : table) {
        SCOPED_TRACE(testing::Message() << "(" << w.x << ", " << w.y << ") " << w.name << " " << w.index);
        listed.insert({w.x, w.y});
        const DialogCell* c = d->cellAt(Coord(w.x, w.y, 0));
        // Ends the whole check, not just this row: the lines below read through the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->span, Coord(w.w, w.h, 1));
        EXPECT_EQ(c->type, w.type);
        EXPECT_EQ(c->name, w.name);
        EXPECT_EQ(c->index, w.index);
        EXPECT_EQ(c->text, w.text);
        EXPECT_EQ(c->icon, w.icon ? loadImage(w.icon) : 0);
        // A picture that cannot be found loads as 0, and a cell built with the same wrong name
        // would hold 0 too; without this check the two would match.
        if (w.icon) {
            EXPECT_NE(c->icon, 0) << w.icon;
        }
        if (w.bg == Bg::framed) {
            // Cells that only show something take the plain frame; buttons, icon buttons and name
            // fields take the other. The choice is worked out from the type here, so a new cell
            // type used in a table has to be placed on one side.
            const bool plain = w.type == cellPicture || w.type == cellLabel || w.type == cellTextBox ||
                               w.type == cellProgressBar;
            const ImageHandle frameImage = cellBackgroundImage(c->span, plain);
            EXPECT_NE(frameImage, 0);
            EXPECT_EQ(c->background, frameImage);
            // Styles are compared by address, so an equal copy of a style would not pass.
            EXPECT_EQ(c->textStyle, w.style ? w.style : &cellTextStyle);
        } else {
            EXPECT_EQ(c->background, 0);
        }
    }
    for (unsigned x = 0; x < d->columns(); ++x)
        for (unsigned y = 0; y < d->rows(); ++y) {
            // A listed position may lie inside a larger listed span, as the location buttons lie
            // on their backdrop; its own row has checked it already.
            if (listed.count({int(x), int(y)})) continue;
            const DialogCell* c = d->cellAt(Coord(int(x), int(y), 0));
            EXPECT_TRUE(c->type == cellEmpty || c->type == cellCovered) << x << ", " << y;
            EXPECT_EQ(c->name, "") << x << ", " << y;
        }
}

const Coord standardOrigin(3, 3, 0);
// 19 columns by 17 rows, rows 0 to 16; the score screen alone is one row taller.
const Coord standardSize(19, 17, 0);

class PanelScreens : public ::testing::Test {
protected:
    void SetUp() override { useBuiltScreens(); }
};

TEST_F(PanelScreens, PostgameAsItsTable)
{
    std::vector<PanelWant> t = frame("Game Over", "div/menue07.png");
    append(t, {
                  {7, 2, 7, 1, cellLabel, "label", 0, "Game over", Bg::framed},
                  {7, 3, 7, 5, cellPicture, "image", 0, "", Bg::none, "intro/tod04.png"},
                  {5, 9, 11, 4, cellTextBox, "text", 0, "you are dead", Bg::framed},
                  {8, 14, 5, 1, cellButton, "score", 0, "View score", Bg::framed},
                  {8, 15, 5, 1, cellButton, "continue", 0, "Continue", Bg::framed},
                  {8, 16, 5, 1, cellButton, "mainmenu", 0, "Main menu", Bg::framed},
              });
    expectTable("postgame", t, standardOrigin, standardSize);
    // A copy of the built dialog, so that the lookups do not touch the one other tests read.
    Dialog d = *builtDialog("postgame");
    EXPECT_EQ(d.findCell("image", 0)->iconOffset, Coord(12, 0, 0));
    // The caption shares the frame title's name and comes second.
    EXPECT_EQ(d.findCell("label", 0)->gridPos, Coord(1, 0, 0));
}

TEST_F(PanelScreens, OnlineScoreAsItsTable)
{
    std::vector<PanelWant> t = {
        {1, 0, 5, 1, cellButton, "generalscore", 0, "General", Bg::framed},
        {7, 0, 5, 1, cellButton, "leaguescore", 0, "League", Bg::framed},
        {13, 0, 5, 1, cellButton, "hoodscore", 0, "Neighbourhood", Bg::framed},
        {2, 16, 5, 1, cellButton, "mainmenu", 0, "Main menu", Bg::framed},
    };
    // Place r stands in grid row r + 1, from row 2 to row 14, and each cell's text is its own
    // index.
    for (int r = 1; r <= 13; ++r) {
        const std::string n = std::to_string(r);
        append(t, {
                      {1, r + 1, 2, 1, cellLabel, "place", r, n, Bg::framed, nullptr, &rightTextStyle},
                      {3, r + 1, 7, 1, cellLabel, "name", r, n, Bg::framed},
                      {10, r + 1, 1, 1, cellPicture, "avatar", r, n, Bg::framed},
                      {11, r + 1, 2, 1, cellLabel, "level", r, n, Bg::framed, nullptr, &rightTextStyle},
                      {13, r + 1, 5, 1, cellLabel, "score", r, n, Bg::framed, nullptr, &rightTextStyle},
                  });
    }
    expectTable("onlinescore", t, standardOrigin, standardSize);
    Dialog d0 = *builtDialog("onlinescore");
    Dialog* d = &d0;
    EXPECT_EQ(d->findCell("name", 13)->gridPos, Coord(3, 14, 0));
    // The score cells are numbered from 1, yet index 0 finds one: it stands for the first cell of
    // that name, here the one of place 1.
    EXPECT_EQ(d->findCell("score", 0)->gridPos, Coord(13, 2, 0));
}

TEST_F(PanelScreens, ScoreAsItsTable)
{
    const TextStyle* right = &rightTextStyle;
    std::vector<PanelWant> t = frame("Score", "div/menue07.png");
    // Captions span columns 4 to 8 and values 10 to 14, which leaves column 9 between them to be
    // checked as an unlisted position.
    append(t, {
                  {4, 2, 1, 1, cellPicture, "avatar", 0, "", Bg::framed},
                  {5, 2, 10, 1, cellLabel, "desc", 0, "Paladin / Medium", Bg::framed},
                  {4, 3, 5, 1, cellLabel, "", 0, "Level:", Bg::framed},
                  {4, 4, 5, 1, cellLabel, "", 0, "Time:", Bg::framed},
                  {4, 5, 5, 1, cellLabel, "", 0, "Survivors:", Bg::framed},
                  {4, 6, 5, 1, cellLabel, "", 0, "End:", Bg::framed},
                  {4, 7, 5, 1, cellLabel, "", 0, "Score:", Bg::framed},
                  {10, 3, 5, 1, cellLabel, "level", 0, "15", Bg::framed, nullptr, right},
                  {10, 4, 5, 1, cellLabel, "time", 0, "150", Bg::framed, nullptr, right},
                  {10, 5, 5, 1, cellLabel, "survivor", 0, "99", Bg::framed, nullptr, right},
                  {10, 6, 5, 1, cellLabel, "end", 0, "Defeated Cult", Bg::framed, nullptr, right},
                  {10, 7, 5, 1, cellLabel, "score", 0, "10", Bg::framed, nullptr, right},
                  {1, 9, 8, 5, cellTextBox, "conduct1", 0, "", Bg::framed},
                  {10, 9, 8, 5, cellTextBox, "conduct2", 0, "", Bg::framed},
                  {1, 15, 5, 1, cellLabel, "", 0, "Submit Online:", Bg::framed},
                  {6, 15, 4, 1, cellNameField, "name", 0, "anon", Bg::framed},
                  {10, 15, 4, 1, cellNameField, "league", 0, "0", Bg::framed},
                  {14, 15, 4, 1, cellButton, "onlinescore", 0, "Send!", Bg::framed},
                  {8, 17, 5, 1, cellButton, "mainmenu", 0, "Main menu", Bg::framed},
              });
    // The main menu button stands in row 17, hence 18 rows.
    expectTable("score", t, standardOrigin, Coord(19, 18, 0));
}

TEST_F(PanelScreens, LocationAsItsTable)
{
    std::vector<PanelWant> t = frame("Locations", "div/menue07.png");
    t.push_back({0, 1, 19, 16, cellPicture, "", 0, "", Bg::framed});
    // Numbered down each column in turn, 14 rows to a column: column 0, row 2 gives 1, column 1,
    // row 2 gives 15 and column 2, row 15 gives 42, the last.
    for (int y = 2; y <= 15; ++y)
        for (int c = 0; c <= 2; ++c) t.push_back({6 * c, y, 5, 1, cellButton, "location", 14 * c + y - 1, "", Bg::framed});
    expectTable("location", t, standardOrigin, standardSize);
    Dialog d0 = *builtDialog("location");
    Dialog* d = &d0;
    EXPECT_EQ(d->findCell("location", 15)->gridPos, Coord(6, 2, 0));
    EXPECT_EQ(d->findCell("location", 42)->gridPos, Coord(12, 15, 0));
    // 3 columns of 14 make 42 cells, so the next index has to come back as null.
    EXPECT_EQ(d->findCell("location", 43), nullptr);
}

TEST_F(PanelScreens, QuestlogAndTalentsAsTheirTables)
{
    // As built, both questlog and finished are labels and just talents can be clicked; which of
    // the first two is a button is settled when a page is shown, as the click tests check.
    std::vector<PanelWant> q = frame("Quests", "div/rezepte01.png");
    append(q, {
                  {0, 1, 19, 16, cellPicture, "", 0, "", Bg::none},
                  {1, 1, 5, 1, cellLabel, "questlog", 0, "Questlog", Bg::framed},
                  {7, 1, 5, 1, cellLabel, "finished", 0, "Finished", Bg::framed},
                  {13, 1, 5, 1, cellButton, "talents", 0, "Talents", Bg::framed},
                  {0, 2, 19, 15, cellTextBox, "text", 0, "description", Bg::framed},
              });
    expectTable("questlog", q, standardOrigin, standardSize);

    std::vector<PanelWant> s = frame("Talents", "div/rezepte01.png");
    append(s, {
                  {0, 1, 19, 16, cellPicture, "", 0, "", Bg::none},
                  {1, 1, 5, 1, cellButton, "questlog", 0, "Questlog", Bg::framed},
                  {7, 1, 5, 1, cellButton, "finished", 0, "Finished", Bg::framed},
                  {13, 1, 5, 1, cellLabel, "talents", 0, "Talents", Bg::framed},
                  {0, 2, 10, 1, cellLabel, "", 0, "Skill:", Bg::framed},
                  {0, 8, 19, 9, cellTextBox, "text", 0, "description", Bg::framed},
                  {10, 2, 5, 1, cellLabel, "", 0, "Current:", Bg::framed},
                  {15, 2, 4, 1, cellLabel, "", 0, "Concentrate:", Bg::framed},
              });
    const char* skills[5] = {"Melee", "Ranged", "Endurance", "Stealth", "Magic"};
    // Skill k takes grid row 2 + k, Melee row 3 and Magic row 7. Its button adds _t to the name,
    // the value cell has the bare name, and the four priority cells add _c1 to _c4 in columns 15
    // to 18.
    for (int k = 1; k <= 5; ++k) {
        const std::string skill = skills[k - 1];
        s.push_back({0, 2 + k, 10, 1, cellButton, skill + "_t", 0, skill, Bg::framed});
        s.push_back({10, 2 + k, 5, 1, cellLabel, skill, 0, "", Bg::framed});
        for (int p = 1; p <= 4; ++p)
            s.push_back({14 + p, 2 + k, 1, 1, cellIconButton, skill + "_c" + std::to_string(p), 0, "", Bg::framed});
    }
    expectTable("stats", s, standardOrigin, standardSize);
    Dialog d0 = *builtDialog("stats");
    Dialog* d = &d0;
    // Names match as a whole: Melee finds the value in column 10 and not Melee_t, which stands
    // further left.
    EXPECT_EQ(d->findCell("Melee", 0)->gridPos, Coord(10, 3, 0));
    EXPECT_EQ(d->findCell("Melee_t", 0)->gridPos, Coord(0, 3, 0));
    EXPECT_EQ(d->findCell("Magic_c4", 0)->gridPos, Coord(18, 7, 0));
}

TEST_F(PanelScreens, RecipesAndConversationAsTheirTables)
{
    std::vector<PanelWant> r = frame("Potion recipes", "div/rezeptbuch02.png");
    append(r, {
                  {0, 1, 19, 16, cellPicture, "", 0, "", Bg::none},
                  {3, 1, 5, 1, cellButton, "potions1", 0, "Potions 1", Bg::framed},
                  {11, 1, 5, 1, cellButton, "potions2", 0, "Potions 2", Bg::framed},
              });
    // Each recipe takes two grid rows, 2k and 2k + 1, so the seventh ends in row 15. The first
    // holds the name, the second three ingredient pictures in columns 2 to 4 and the list of
    // ingredients from column 5 on.
    for (int k = 1; k <= 7; ++k)
        append(r, {
                      {0, 2 * k, 1, 1, cellIconButton, "ok", k, "", Bg::framed},
                      {1, 2 * k, 1, 1, cellIconButton, "result", k, "", Bg::framed},
                      {2, 2 * k, 17, 1, cellButton, "name", k, "", Bg::framed},
                      {5, 2 * k + 1, 14, 1, cellButton, "ingr", k, "", Bg::framed},
                      {2, 2 * k + 1, 1, 1, cellIconButton, "ingrimg1", k, "", Bg::framed},
                      {3, 2 * k + 1, 1, 1, cellIconButton, "ingrimg2", k, "", Bg::framed},
                      {4, 2 * k + 1, 1, 1, cellIconButton, "ingrimg3", k, "", Bg::framed},
                  });
    expectTable("recipes", r, standardOrigin, standardSize);
    Dialog d0 = *builtDialog("recipes");
    Dialog* d = &d0;
    EXPECT_EQ(d->findCell("name", 7)->gridPos, Coord(2, 14, 0));
    EXPECT_EQ(d->findCell("ingr", 7)->gridPos, Coord(5, 15, 0));

    std::vector<PanelWant> c = frame("Conversation", "div/rezeptbuch02.png");
    c.push_back({0, 1, 19, 10, cellTextBox, "text", 0, "", Bg::framed});
    // The options carry their number in the name and have index 0, unlike the recipe rows above.
    // They take rows 11 to 16, right below the text, which ends in row 10.
    for (int i = 1; i <= 6; ++i) c.push_back({0, 10 + i, 19, 1, cellButton, "opt" + std::to_string(i), 0, "", Bg::framed});
    expectTable("conversation", c, standardOrigin, standardSize);
}

TEST_F(PanelScreens, ScoreLeagueFieldTakesLetters)
{
    // A typed letter goes into the score screen's league field, unlike the
    // options screen's digits-only field of the same name.
    openDialog("score");
    Dialog* score = getDialog("score");
    DialogCell* league = score->findCell("league", 0);
    league->setText("0");
    // The field covers columns 10 to 13 of row 15, so column 11 puts the pointer on it before the
    // key is typed.
    handleDialogEvent(motion(px(*score, 11), py(*score, 15)));
    EXPECT_TRUE(handleDialogEvent(typed('b')));
    EXPECT_EQ(league->text, "0b");
}

} // namespace
