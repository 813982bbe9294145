/*
 * Turns one dialog event into one action: menuDispatch takes the last clicked cell and tries its
 * name and its dialog's name down a single chain, where the first match wins. A new game is put
 * together over several clicks, with role, then difficulty, then avatar stored in the Game, and
 * the avatar click starts it. Loading only sets a session state for the main loop. The tip index
 * is shared by the random first tip and the start screen's next and prev cells.
 */
#include "ui/MenuDispatch.h"

#include "core/Random.h"
#include "core/Settings.h"
#include "core/Sound.h"
#include "core/TextCatalogue.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "ui/DialogManager.h"
#include "ui/Intro.h"
#include "ui/OptionsScreen.h"
#include "ui/SaveScreen.h"
#include "ui/ScoreScreens.h"

unsigned tipIndex = 0;

namespace {

void hideAndCloseAll()
{
    hideAllDialogs();
    closeAllDialogs();
}

void fadeOut() { fadeOutChannel(-1, 3000); }

// The session is overwritten in place, so references to it stay good, but a role, difficulty or
// avatar already chosen is lost.
void freshSession(Game& game)
{
    leaveScoreSession();
    game = Game();
}

void beginNewGame(Game& game)
{
    // A seed of 0 means none was asked for, and the session is left to its own.
    if (const unsigned seed = testSeed()) game.setRequestedSeed(seed);
    game.start("");
}

void startNewGame(Game& game)
{
    hideAndCloseAll();
    beginNewGame(game);
    fadeOut();
}

// 0 stands for "not a role", which lets menuDispatch use the call itself as the branch's
// condition; no role may therefore be numbered 0. difficultyOf works the same way.
int roleOf(const std::string& name)
{
    if (name == "paladin") return 1;
    if (name == "magician") return 2;
    if (name == "scout") return 3;
    return 0;
}

int difficultyOf(const std::string& name)
{
    if (name == "easy") return 1;
    if (name == "medium") return 4;
    if (name == "hard") return 7;
    return 0;
}

// Tab 0 is a real tab, so no match is -1 here and the caller has to test for >= 0.
int scoreTabOf(const std::string& name)
{
    if (name == "generalscore") return 0;
    if (name == "leaguescore") return 1;
    if (name == "hoodscore") return 2;
    return -1;
}

void loadFromList(Game& game, Dialog* loadsave)
{
    // The click is handled before the path is read, so the path reflects it; if it is empty, the
    // session's state stays as it was.
    onSaveDialogClick(loadsave);
    const std::string path = currentSavePath();
    if (path.empty()) return;
    // The main loop loads the slot beside this session, which stays the
    // title's until the load has succeeded.
    game.setState(SessionState::LoadRequested);
}

}  // namespace

int quickStartAvatar(int draw)
{
    int avatar = heroLook1Type + draw;
    return avatar == heroLook16Type ? heroLook10Type : avatar;
}

void pickStartTip()
{
    const unsigned n = unsigned(tipCount());
    // Without tips the draw is skipped, so no random number below 0 is asked for.
    tipIndex = n == 0 ? 0 : Random::globalRandInt(n);
    showStartTip();
}

void showStartTip()
{
    std::string text = tipText(int(tipIndex), 0);
    if (text == "Visit")
        text = "Visit the Velthorne pages at velthorne.example.org for news, hints and new versions.";
    if (Dialog* start = getDialog("start"))
        if (DialogCell* tipp = start->findCell("tipp", 0)) tipp->setText(text);
}

bool menuDispatch(Game& game)
{
    // A typed field has already gone into the settings.
    if (lastChangedField()) return true;
    DialogCell* cell = lastClickedCell();
    if (!cell) return true;
    const std::string& name = cell->name;
    Dialog* parent = cell->parent;
    const std::string parentName = parent ? parent->name() : std::string();

    // Tested before the dialog names, so a close cell on the options screen or in the save list
    // closes it instead of going to that screen's own handler.
    if (name == "close") {
        closeTopDialog();
        if (!isDialogOpen("")) openDialog("start");
    } else if (parentName == "options") {
        onOptionsClick(cell);
    } else if (parentName == "loadsave") {
        loadFromList(game, parent);
    } else if (name == "quickstart") {
        hideAndCloseAll();
        game.setRole(1);
        game.setDifficulty(4);
        game.setAvatar(quickStartAvatar(int(Random::globalRandInt(17))));
        beginNewGame(game);
        fadeOut();
    } else if (name == "mainmenu") {
        hideAndCloseAll();
        freshSession(game);
        openDialog("start");
    } else if (name == "returntogame") {
        closeAllDialogs();
    } else if (parentName == "intro") {
        onIntroClick(cell);
    } else if (name == "newgame") {
        openDialog("role");
    } else if (name == "credits") {
        openDialog("credits");
    } else if (name == "loadgame") {
        openSaveDialog(getDialog("loadsave"), true);
        openDialog("loadsave");
    } else if (int role = roleOf(name)) {
        game.setRole(role);
        openDialog("diffi");
    } else if (int difficulty = difficultyOf(name)) {
        game.setDifficulty(difficulty);
        openDialog("avatar");
    } else if (name == "avatar") {
        game.setAvatar(cell->index);
        startNewGame(game);
    } else if (name == "continue") {
        togglePostgamePage();
    } else if (name == "score") {
        hideAndCloseAll();
        openDialog("score");
    } else if (name == "options") {
        openDialog("options");
        refreshOptionsDialog(getDialog("options"));
    } else if (name == "onlinescore") {
        // The fields are read while their dialog is still open, and the old rows are cleared
        // before the score screen appears.
        acceptNameAndLeague(parent);
        hideAndCloseAll();
        clearScoreRows();
        openDialog("onlinescore");
        submitScore(game);
    } else if (int tab = scoreTabOf(name); tab >= 0) {
        showScoreTab(tab);
    } else if (name == "quit") {
        hideAndCloseAll();
        return false;
    } else if (name == "entry") {
        if (Dialog* start = getDialog("start")) start->setSelectedCell(cell);
    } else {
        if (name == "viewintro") {
            resetIntroPage();
            showIntroPage(getDialog("intro"));
            openDialog("intro");
        }
        const unsigned n = unsigned(tipCount());
        if (name == "next") {
            // With 5 tips, index 4 becomes 5 and wraps to 0.
            if (++tipIndex >= n) tipIndex = 0;
            showStartTip();
        } else if (name == "prev") {
            // With no tips at all the index stays at 0 instead of wrapping.
            if (n == 0) tipIndex = 0;
            else tipIndex = (tipIndex == 0 || tipIndex > n ? n : tipIndex) - 1;
            showStartTip();
        }
    }
    return true;
}
