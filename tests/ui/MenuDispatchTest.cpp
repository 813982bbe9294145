// The title menus: each row of the dispatcher, through real clicks on the
// built screens.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "../core/TempVfs.h"
#include "core/Settings.h"
#include "core/TextCatalogue.h"
#include "game/Game.h"
#include "ui/Intro.h"
#include "ui/MenuDispatch.h"
#include "ui/SaveScreen.h"

using namespace uitest;

namespace {

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        useBuiltScreens();
        openDialog("start");
    }
    void TearDown() override { chooseSavePath(""); }
    // A click on a cell, then the dispatcher, as the main loop does it.
    bool dispatch(const std::string& dialog, const std::string& cell, int index = 0)
    {
        EXPECT_TRUE(clickCell(dialog, cell, index)) << dialog << "/" << cell;
        return menuDispatch(game);
    }
    std::string top() const { return dialogManager().top() ? dialogManager().top()->name() : ""; }
    Game game;
};

TEST_F(Menus, NewGameChainReachesPreparation)
{
    EXPECT_TRUE(dispatch("start", "newgame"));
    EXPECT_EQ(top(), "role");
    EXPECT_TRUE(dispatch("role", "magician"));
    EXPECT_EQ(top(), "diffi");
    EXPECT_TRUE(dispatch("diffi", "hard"));
    EXPECT_EQ(top(), "avatar");
    EXPECT_TRUE(dispatch("avatar", "avatar", 535));
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_EQ(game.state(), SessionState::Preparing);
    EXPECT_EQ(game.role(), 2);
    EXPECT_EQ(game.difficulty(), 7);
    EXPECT_EQ(game.avatar(), 535);
}

TEST_F(Menus, CloseStepsBackAndFallsBackToStart)
{
    dispatch("start", "newgame");
    dispatch("role", "scout");
    EXPECT_TRUE(dispatch("diffi", "easy"));
    // "avatar" has no close cell; Escape steps back through the manager.
    SDL_Event esc = key(SDLK_ESCAPE);
    EXPECT_TRUE(handleDialogEvent(esc));
    EXPECT_EQ(top(), "diffi");
    closeAllDialogs();
    openDialog("options");
    EXPECT_TRUE(dispatch("options", "close"));
    EXPECT_EQ(top(), "start");  // the only open screen closed: start again
}

TEST_F(Menus, QuickStartStartsAtOnce)
{
    EXPECT_TRUE(dispatch("start", "quickstart"));
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_EQ(game.state(), SessionState::Preparing);
    EXPECT_EQ(game.role(), 1);
    EXPECT_EQ(game.difficulty(), 4);
    EXPECT_GE(game.avatar(), 523);
    EXPECT_LE(game.avatar(), 539);
    EXPECT_NE(game.avatar(), 538);
}

TEST_F(Menus, QuickStartAvatars)
{
    // 17 draws: 523 to 539, 538 replaced, so 532 twice and 538 and 540 never.
    std::vector<int> count(541, 0);
    for (int draw = 0; draw < 17; ++draw) ++count[quickStartAvatar(draw)];
    EXPECT_EQ(count[532], 2);
    EXPECT_EQ(count[538], 0);
    EXPECT_EQ(count[540], 0);
    EXPECT_EQ(count[523], 1);
    EXPECT_EQ(count[539], 1);
}

TEST_F(Menus, ScreensOfTheTitleMenu)
{
    struct Case {
        const char* cell;
        const char* opens;
    };
    const Case cases[] = {{"credits", "credits"}, {"options", "options"}, {"loadgame", "loadsave"},
                          {"viewintro", "intro"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        closeAllDialogs();
        openDialog("start");
        EXPECT_TRUE(dispatch("start", c.cell));
        EXPECT_EQ(top(), c.opens);
    }
    // Main menu from the intro: a fresh session and the title again.
    game.setRole(3);
    EXPECT_TRUE(dispatch("intro", "mainmenu"));
    EXPECT_EQ(top(), "start");
    EXPECT_EQ(game.state(), SessionState::MainMenu);
    EXPECT_EQ(game.role(), 0);
}

TEST_F(Menus, IntroClicksGoToTheSlideshow)
{
    dispatch("start", "viewintro");
    EXPECT_EQ(introPage, 0);
    dispatch("intro", "continue");
    EXPECT_EQ(introPage, 1);
    dispatch("intro", "close");
    dispatch("start", "viewintro");
    EXPECT_EQ(introPage, 0);
}

TEST_F(Menus, TipsCycleBothWays)
{
    const unsigned n = unsigned(tipCount());
    ASSERT_GT(n, 1u);
    DialogCell* tipp = getDialog("start")->findCell("tipp", 0);
    tipIndex = n - 1;
    dispatch("start", "next");
    EXPECT_EQ(tipIndex, 0u);
    EXPECT_EQ(tipp->text, tipText(0, 0));
    dispatch("start", "prev");
    EXPECT_EQ(tipIndex, n - 1);
    EXPECT_EQ(tipp->text, tipText(int(n - 1), 0));
    dispatch("start", "next");
    dispatch("start", "next");
    EXPECT_EQ(tipIndex, 1u);
    pickStartTip();
    EXPECT_LT(tipIndex, n);
    EXPECT_FALSE(tipp->text.empty());
}

TEST_F(Menus, QuitAndNothingClicked)
{
    handleDialogEvent(motion(1, 1));
    EXPECT_TRUE(menuDispatch(game));  // no activated cell
    EXPECT_FALSE(dispatch("start", "quit"));
    EXPECT_FALSE(isDialogOpen(""));
}

TEST_F(Menus, EscapeOnTheTitleLeavesNothingOpen)
{
    // The main loop quits when a dialog took the event and none is left open.
    EXPECT_TRUE(handleDialogEvent(key(SDLK_ESCAPE)));
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_FALSE(getDialog("start")->isVisible());
}

TEST_F(Menus, ChoosingASlotAsksTheLoopForTheLoadAndKeepsTheTitle)
{
    TempVfs vfs;
    vfs.write("orvy2save_1", "whatever\n");
    vfs.write("orvy2save_1.bmp", "");
    dispatch("start", "loadgame");
    game.setRole(2);
    EXPECT_TRUE(dispatch("loadsave", "text1"));
    // The loop loads beside this session, which stays the title's.
    EXPECT_EQ(game.state(), SessionState::LoadRequested);
    EXPECT_EQ(currentSavePath(), "/orvy2save_1");
    EXPECT_EQ(game.role(), 2);
}

TEST_F(Menus, SaveListWithoutAChoiceStaysOpen)
{
    dispatch("start", "loadgame");
    EXPECT_TRUE(dispatch("loadsave", "right"));
    EXPECT_EQ(top(), "loadsave");
    EXPECT_EQ(game.state(), SessionState::MainMenu);
}

}  // namespace

namespace {

TEST_F(Menus, OptionsShowTheSettingsAndTakeTheName)
{
    resetSettings();
    dispatch("start", "options");
    Dialog* d = getDialog("options");
    for (auto [on, off] : {std::pair{"audioon", "audiooff"}, std::pair{"fullscreenon", "fullscreenoff"}}) {
        const int onType = d->findCell(on, 0)->type, offType = d->findCell(off, 0)->type;
        EXPECT_TRUE((onType == cellButton) != (offType == cellButton)) << on;
        EXPECT_TRUE(onType == cellLabel || offType == cellLabel) << on;
    }
    EXPECT_EQ(d->findCell("fullscreenon", 0)->type, cellButton);  // the dummy screen is windowed
    EXPECT_EQ(d->findCell("league", 0)->text, "0");

    DialogCell* name = d->findCell("name", 0);
    handleDialogEvent(motion(d->origin().x + name->gridPos.x * 32 + 4, d->origin().y + name->gridPos.y * 32 + 4));
    // Each key goes into the settings as it is typed.
    ASSERT_TRUE(handleDialogEvent(typed('R')));
    EXPECT_EQ(lastChangedField(), name);
    EXPECT_EQ(playerName(), "R");
    EXPECT_TRUE(menuDispatch(game));
    EXPECT_EQ(playerName(), "R");
    for (char c : std::string("in9")) {
        ASSERT_TRUE(handleDialogEvent(typed(c)));
        EXPECT_TRUE(menuDispatch(game));
    }
    EXPECT_EQ(name->text, "Rin9");
    EXPECT_EQ(playerName(), "Rin9");
    handleDialogEvent(key(SDLK_BACKSPACE, 8));
    menuDispatch(game);
    EXPECT_EQ(playerName(), "");
    // A move of the pointer changes no field.
    handleDialogEvent(motion(1, 1));
    EXPECT_EQ(lastChangedField(), nullptr);
    resetSettings();
}

}  // namespace

#include "ui/ProgramDesk.h"

namespace {

// The program's desk over the same screens, as the main loop drives it.
TEST(ProgramDeskTest, APreparationThatGetsNowhereReturnsToTheTitle)
{
    useBuiltScreens();
    ProgramDesk desk;
    desk.createSession();
    desk.openDialog("start");
    EXPECT_TRUE(clickCell("start", "quickstart"));
    EXPECT_TRUE(desk.menuDispatch());
    ASSERT_EQ(desk.state(), SessionState::Preparing);
    EXPECT_FALSE(desk.isDialogOpen(""));
    desk.start("");  // the main loop's start step of the next frame
    if (desk.session()->startStep() == 0) {
        EXPECT_EQ(desk.state(), SessionState::MainMenu);
        EXPECT_TRUE(desk.isDialogOpen("start"));
    } else {
        EXPECT_EQ(desk.state(), SessionState::Preparing);  // a real start sequence runs on
    }
    desk.setDialogVisible("overlay", true);
    EXPECT_TRUE(desk.isDialogVisible("overlay"));
    EXPECT_FALSE(desk.isDialogVisible("nosuch"));
}

// Both ways a load fails show it on the save status screen's status line.
TEST(ProgramDeskTest, AFailedLoadShowsTheStatusLine)
{
    for (const char* text : {"loading failed", "Loading failed!"}) {
        useBuiltScreens();
        ProgramDesk desk;
        desk.openDialog("options");
        desk.showLoadFailed(text);
        EXPECT_EQ(dialogManager().top()->name(), "savestatus");
        EXPECT_TRUE(desk.isDialogOpen("start"));
        EXPECT_FALSE(desk.isDialogOpen("options"));
        EXPECT_EQ(getDialog("savestatus")->findCell("status", 0)->text, text);
    }
}

// The screens show what the rules of the session's world tell them, for the
// first session and the fresh ones after it.
TEST(ProgramDeskTest, TheScreensListenToEverySession)
{
    useBuiltScreens();
    ProgramDesk desk;
    desk.createSession();
    desk.session()->world()->listener().setPostgameText("You were killed by:\n  Orc.");
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, "You were killed by:\n  Orc.");
    desk.freshSession();
    desk.session()->world()->listener().setPostgameText("...");
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, "...");
    openDialog("start");
    desk.session()->world()->listener().closeAllDialogs();
    EXPECT_FALSE(isDialogOpen(""));
}

}  // namespace
