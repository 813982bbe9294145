// The post-game pages, the summary and the online score screen as the menus
// and the main loop drive them, the tables coming from the project's score
// service on a loopback port.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "common/ScoreServer.h"
#include "core/Settings.h"
#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "score/ScoreDownload.h"
#include "ui/ProgramDesk.h"
#include "ui/ScoreScreens.h"
#include "ui/ScreenLoop.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

using namespace uitest;

namespace {

using Clock = std::chrono::steady_clock;

// Returns null for an unknown dialog or cell. text() and type() turn that into a value; a test
// that uses the pointer directly must name a cell that exists.
DialogCell* cell(const char* dialog, const char* name, int index = 0)
{
    Dialog* d = getDialog(dialog);
    return d ? d->findCell(name, index) : nullptr;
}

// The placeholder makes a wrong name fail as a readable mismatch instead of a crash.
std::string text(const char* dialog, const char* name, int index = 0)
{
    DialogCell* c = cell(dialog, name, index);
    return c ? c->text : "<no cell>";
}

int type(const char* dialog, const char* name)
{
    DialogCell* c = cell(dialog, name);
    return c ? c->type : -1;
}

// The screens are shared by every test of the program: each test leaves the
// three end-of-game screens as the builder made them.
class EndScreens : public ::testing::Test {
protected:
    // The copies are taken after the screens are built and before a test touches them. The
    // transfer and the killer are shared by the whole process, so both are reset here.
    void SetUp() override
    {
        useBuiltScreens();
        for (const char* n : names) saved_.push_back(*getDialog(n));
        leaveScoreSession();
        setScoreKiller(0);
    }
    void TearDown() override
    {
        // The transfer ends first, then the screens and the settings go back, so the next test
        // starts with no report under way.
        leaveScoreSession();
        // The copy is assigned into the existing dialog, so pointers to the dialog itself stay
        // valid. saved_[i] belongs to names[i].
        for (std::size_t i = 0; i < saved_.size(); ++i) *getDialog(names[i]) = saved_[i];
        scoreSettings() = ScoreSettings();
    }
    // Polls once a frame until the transfer is over, at most a few seconds.
    void pollUntilDone()
    {
        // The limit turns a transfer that hangs into a failed check rather than a test that never
        // ends. It lies far above the 1.5 seconds that useServer allows a transfer.
        const auto end = Clock::now() + std::chrono::seconds(15);
        while (scoreDownload().busy() && Clock::now() < end) {
            pollScoreDownload(game);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        EXPECT_FALSE(scoreDownload().busy());
    }
    void useServer(const std::string& base)
    {
        ScoreSettings& s = scoreSettings();
        s.serverHost = base;
        // Must be the same text the ScoreServer of the test was started with.
        s.checkText = "velthorne-test:";
        s.connectTimeoutMs = 1000;
        // Bounds the time each failing transfer can cost; a test that needs a long one raises it
        // after this call.
        s.totalTimeoutMs = 1500;
    }
    static constexpr const char* names[3] = {"postgame", "score", "onlinescore"};
    std::vector<Dialog> saved_;
    Game game;
};

TEST_F(EndScreens, TabsChangeBeforeAnyAnswerAndTheRowsStay)
{
    // The tables of an answer outlive the session, and nothing empties them:
    // this holds only before the first answer of the process.
    if (!scoreDownload().tables().empty()) GTEST_SKIP() << "an earlier test of this process read an answer";
    // A marker text: if the tab change filled or cleared the rows, it would be gone.
    cell("onlinescore", "name", 4)->setText("kept");
    showScoreTab(1);
    // The chosen tab turns into a label and the other two stay buttons, so the tab on show cannot
    // be pressed.
    EXPECT_EQ(type("onlinescore", "generalscore"), cellButton);
    EXPECT_EQ(type("onlinescore", "leaguescore"), cellLabel);
    EXPECT_EQ(type("onlinescore", "hoodscore"), cellButton);
    EXPECT_EQ(text("onlinescore", "name", 4), "kept");
    clearScoreRows();
    for (int r = 1; r <= 13; ++r) {
        EXPECT_EQ(text("onlinescore", "place", r), "");
        EXPECT_EQ(text("onlinescore", "name", r), "");
        EXPECT_EQ(text("onlinescore", "score", r), "");
        EXPECT_EQ(cell("onlinescore", "avatar", r)->icon, 0);
    }
}

// A local score service that records the reports it gets in a temporary
// file of its own (removed with it).
struct RecordingScores {
    // Members are initialised in the order of declaration, so the record file exists before the
    // server gets its path.
    std::string record = makeRecord();
    ScoreServer server{"velthorne-test:", record};
    ~RecordingScores() { if (!record.empty()) std::remove(record.c_str()); }
    bool running() const { return !record.empty() && server.running(); }
    // mkstemp creates the file and opens it; the name is all that is needed, so the descriptor is
    // closed at once. An empty result means failure and makes running() false.
    static std::string makeRecord()
    {
        // An array and not a pointer to a literal, because mkstemp writes the final name over the
        // X characters.
        char path[] = "/tmp/velthorne-ui-scores-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) return "";
        close(fd);
        return path;
    }
};

TEST_F(EndScreens, ReportShowsTheTablesOfTheLocalService)
{
    RecordingScores scores;
    ASSERT_TRUE(scores.running());
    useServer(scores.server.base());

    game.setDifficulty(7);
    game.setRole(3);
    game.setAvatar(530);
    game.questFlags()->setAt(flagOrvyTaken, true);
    setScoreKiller(150);
    submitScore(game);
    // submitScore returns before the answer is there, with a waiting text in the first row. By
    // then it has used up the killer (150 becomes 0) and set the submitted flag.
    EXPECT_EQ(text("onlinescore", "name", 1), "Connecting...");
    EXPECT_EQ(scoreKiller(), 0);
    EXPECT_TRUE(game.questFlags()->at(flagSubmitted));
    pollUntilDone();

    const auto lines = readLines(scores.record);
    ASSERT_EQ(lines.size(), 1u);
    // The ampersands on both ends keep d=7 from matching d=70.
    EXPECT_NE(lines[0].find("&s=15000&l=0&d=7&"), std::string::npos) << lines[0];
    // Avatar 530 is sent as a=7, so the report does not carry the type number itself.
    EXPECT_NE(lines[0].find("&r=3&a=7&k=150&"), std::string::npos) << lines[0];

    // The arrow marks the row of the game just reported. The service starts with an empty record,
    // so there is no second row.
    EXPECT_EQ(text("onlinescore", "place", 1), "-> 1");
    EXPECT_EQ(text("onlinescore", "level", 1), "0");
    EXPECT_EQ(text("onlinescore", "score", 1), "15000");
    EXPECT_EQ(text("onlinescore", "place", 2), "");
    EXPECT_EQ(type("onlinescore", "generalscore"), cellLabel);
    // Another tab fills the rows from the answer already read; the score is there without a new
    // poll.
    showScoreTab(2);
    EXPECT_EQ(type("onlinescore", "generalscore"), cellButton);
    EXPECT_EQ(type("onlinescore", "hoodscore"), cellLabel);
    EXPECT_EQ(text("onlinescore", "score", 1), "15000");
    // Later polls find nothing more to do.
    cell("onlinescore", "name", 1)->setText("mine");
    // If this poll filled the rows again, the marker text would be overwritten.
    pollScoreDownload(game);
    EXPECT_EQ(text("onlinescore", "name", 1), "mine");
}

// After a death, through the main loop as a player does it: the name typed
// on the score screen shows, goes into the settings and is the one sent,
// although the loop refills the screen from the settings before each event.
TEST_F(EndScreens, TheNameTypedOnTheScoreScreenIsKeptAndSent)
{
    RecordingScores scores;
    ASSERT_TRUE(scores.running());
    useServer(scores.server.base());
    // The name has to start empty, since the settings outlive the single test.
    resetSettings();

    ProgramDesk desk;
    // The loop is used without begin(), so the session, its state and the first dialog are set up
    // by hand below.
    ScreenLoop loop(desk);
    desk.createSession();
    desk.session()->setState(SessionState::PostGame);
    desk.openDialog("postgame");
    desk.fillGameSummary();
    // Builds an event at the cell's own grid position. Mouse motion is told apart; other types
    // give a button press.
    auto at = [](const char* dialog, const char* name, Uint8 type) {
        Dialog* d = getDialog(dialog);
        DialogCell* c = d->findCell(name, 0);
        SDL_Event e = type == SDL_MOUSEMOTION ? motion(px(*d, c->gridPos.x), py(*d, c->gridPos.y))
                                              : press(px(*d, c->gridPos.x), py(*d, c->gridPos.y));
        return e;
    };
    ASSERT_TRUE(loop.handleEvent(at("postgame", "score", SDL_MOUSEBUTTONDOWN)));
    ASSERT_TRUE(isDialogOpen("score"));
    EXPECT_EQ(text("score", "name"), "");

    ASSERT_TRUE(loop.handleEvent(at("score", "name", SDL_MOUSEBUTTONDOWN)));
    // Typed keys go to the cell under the pointer. The league field further down gets a motion
    // alone, which is enough to type there.
    loop.handleEvent(at("score", "name", SDL_MOUSEMOTION));
    for (char c : std::string("Ada7")) ASSERT_TRUE(loop.handleEvent(typed(c)));
    EXPECT_EQ(text("score", "name"), "Ada7");
    // Checked after each stage because the next event refills the screen from the settings: a name
    // that stayed in the cell alone would be lost.
    EXPECT_EQ(playerName(), "Ada7");
    // Backspace empties the field, and the setting with it.
    ASSERT_TRUE(loop.handleEvent(key(SDLK_BACKSPACE, 8)));
    EXPECT_EQ(text("score", "name"), "");
    EXPECT_EQ(playerName(), "");
    for (char c : std::string("Rin")) loop.handleEvent(typed(c));
    EXPECT_EQ(text("score", "name"), "Rin");

    loop.handleEvent(at("score", "league", SDL_MOUSEMOTION));
    for (char c : std::string("42")) ASSERT_TRUE(loop.handleEvent(typed(c)));
    EXPECT_EQ(playerLeague(), 42);
    EXPECT_EQ(text("score", "league"), "42");

    ASSERT_TRUE(loop.handleEvent(at("score", "onlinescore", SDL_MOUSEBUTTONDOWN)));
    EXPECT_TRUE(isDialogOpen("onlinescore"));
    const auto end = Clock::now() + std::chrono::seconds(15);
    // Like pollUntilDone, but with the desk's session, since that is the game that was reported
    // and not the fixture's own.
    while (scoreDownload().busy() && Clock::now() < end) {
        pollScoreDownload(*desk.session());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    const auto lines = readLines(scores.record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("&n=Rin&t=42&"), std::string::npos) << lines[0];
    // The transfer, the open dialogs and the settings are shared by the process; a typed name left
    // behind would show in later tests.
    leaveScoreSession();
    closeAllDialogs();
    resetSettings();
}

TEST_F(EndScreens, FailuresShowTwoLines)
{
    ScoreServer server("velthorne-test:", "/dev/null");
    ASSERT_TRUE(server.running());
    ClosedPort closed;
    // The first word tells the two kinds apart: "Connection" when no complete answer arrives in
    // time and size, "Attempt" when one arrives but cannot be used.
    const struct {
        std::string host;
        const char* first;
    } cases[] = {
        {closed.base(), "Connection"},
        {server.base("slow"), "Connection"},
        {server.base("huge"), "Connection"},
        {server.base("cut"), "Connection"},
        {server.base("garbage"), "Attempt"},
        {server.base("end"), "Attempt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        useServer(c.host);
        // submitScore sets this flag, so it is cleared to let each case send a report of its own.
        game.questFlags()->setAt(flagSubmitted, false);
        submitScore(game);
        pollUntilDone();
        EXPECT_EQ(text("onlinescore", "name", 1), c.first);
        EXPECT_EQ(text("onlinescore", "name", 2), "failed.");
        EXPECT_EQ(text("onlinescore", "place", 3), "");
    }
}

TEST_F(EndScreens, LeavingTheSessionEndsTheTransferAndDropsItsAnswer)
{
    ScoreServer server("velthorne-test:", "/dev/null", 10.0);
    ASSERT_TRUE(server.running());
    useServer(server.base("slow"));
    // Raised from 1500 so that the transfer does not end by its own timeout while the test looks
    // at it.
    scoreSettings().totalTimeoutMs = 20000;
    submitScore(game);
    EXPECT_TRUE(scoreDownload().busy());
    // A second report while the first is under way waits for its answer.
    submitScore(game);
    const auto begin = Clock::now();
    leaveScoreSession();
    game = Game();
    // Five seconds is well under the 20 second timeout, so this holds only if leaving breaks the
    // transfer off instead of waiting for it.
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(5));
    EXPECT_FALSE(scoreDownload().busy());
    pollScoreDownload(game);
    // The waiting text stays because the dropped answer is not written to the rows, even by a
    // later poll.
    EXPECT_EQ(text("onlinescore", "name", 1), "Connecting...");
}

TEST_F(EndScreens, FreedOrvyPagesOnTwiceThenOffersTheSummary)
{
    game.setDifficulty(7);
    game.questFlags()->setAt(flagOrvyFreed, true);
    fillGameSummary(game);
    // The first number of postgameText is the ending, the second the part: 0 is the label, 3 to 5
    // are the pages. A freed Orvy is ending 3.
    EXPECT_EQ(text("postgame", "label"), postgameText(3, 0));
    EXPECT_EQ(text("score", "end"), postgameText(3, 0));
    EXPECT_EQ(text("postgame", "text"), postgameText(3, 3));
    EXPECT_FALSE(postgameText(3, 5).empty());
    // No killer was set, so the ending's number takes its place. A killer that is set stays, as
    // the death test shows with 160.
    EXPECT_EQ(scoreKiller(), 3);
    EXPECT_EQ(type("postgame", "continue"), cellButton);
    // The ways out stay hidden while there is a further page, so the player passes through the
    // pages first.
    EXPECT_EQ(type("postgame", "score"), cellEmpty);
    EXPECT_EQ(type("postgame", "mainmenu"), cellEmpty);

    togglePostgamePage();
    EXPECT_EQ(postgamePage(), 1);
    EXPECT_EQ(text("postgame", "text"), postgameText(3, 4));
    EXPECT_EQ(type("postgame", "continue"), cellButton);
    // The main loop refills before every click: still page 1.
    fillGameSummary(game);
    EXPECT_EQ(text("postgame", "text"), postgameText(3, 4));

    togglePostgamePage();
    // The counter is back at 0 although the third text is on show, so page 0 alone does not tell
    // the first page from the last.
    EXPECT_EQ(postgamePage(), 0);
    EXPECT_EQ(text("postgame", "text"), postgameText(3, 5));
    EXPECT_EQ(type("postgame", "continue"), cellEmpty);
    EXPECT_EQ(type("postgame", "score"), cellButton);
    EXPECT_EQ(type("postgame", "mainmenu"), cellButton);
}

TEST_F(EndScreens, ADeathKeepsItsTextAndKillerAndANewGameStartsAtTheFirstPage)
{
    game.questFlags()->setAt(flagOrvyFreed, true);
    fillGameSummary(game);
    togglePostgamePage();
    ASSERT_EQ(postgamePage(), 1);
    // The old game is left on page 1. Without a reset here the new one would start in the middle
    // of the pages.
    leaveScoreSession();
    game = Game();

    // The text of a death is already in the cell when the summary is filled. Ending 0 has no page
    // text of its own, so the cell must be left alone.
    cell("postgame", "text")->setText("You were killed by:\n  Orc.");
    setScoreKiller(160);
    fillGameSummary(game);
    EXPECT_EQ(text("postgame", "text"), "You were killed by:\n  Orc.");
    EXPECT_EQ(text("postgame", "label"), postgameText(0, 0));
    EXPECT_EQ(scoreKiller(), 160);
    EXPECT_EQ(type("postgame", "continue"), cellEmpty);
    EXPECT_EQ(type("postgame", "score"), cellButton);
    EXPECT_EQ(type("postgame", "mainmenu"), cellButton);
}

TEST_F(EndScreens, SummaryOfTheEndedGame)
{
    game.setDifficulty(4);
    game.setRole(2);
    game.setAvatar(540);
    game.setWorldTime(123456);
    game.questFlags()->setAt(flagFairyStayWithThem, true);
    game.questFlags()->setAt(flagKilled, true);
    fillGameSummary(game);
    // Both flags are set, and the label is that of ending 4.
    EXPECT_EQ(text("postgame", "label"), postgameText(4, 0));
    EXPECT_EQ(text("score", "level"), "0");
    // The world time is divided by 100 and rounded down: 123456 gives 1234.
    EXPECT_EQ(text("score", "time"), "1234");
    EXPECT_EQ(text("score", "score"), std::to_string(game.score()));
    EXPECT_EQ(text("score", "survivor"), "0");
    EXPECT_EQ(text("score", "desc"), "  Wizard/Medium");
    // A game without any deeds keeps these five conducts. They fit in the first column, so the
    // second is empty.
    EXPECT_EQ(text("score", "conduct1"),
              "Killed no innocents.\nAbstained magic.\nNever used weapons.\nNever teleported.\nDidn't lie.\n");
    EXPECT_EQ(text("score", "conduct2"), "");
    EXPECT_EQ(text("score", "league"), "0");
}

TEST(PostgameTexts, EveryEndingHasALabelPicturesAndItsPages)
{
    for (int kind = 0; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(postgameText(kind, 0).empty());
        EXPECT_EQ(postgameText(kind, 1), "intro/end" + std::to_string(kind) + ".png");
        EXPECT_EQ(postgameText(kind, 2), "div/end" + std::to_string(kind) + "_head.png");
        // Ending 0 is the death, whose text names the killer and is written elsewhere.
        EXPECT_EQ(postgameText(kind, 3).empty(), kind == 0);
        // Part 5 is a third page, which ending 3 alone has.
        EXPECT_EQ(postgameText(kind, 5).empty(), kind != 3);
    }
}

} // namespace
