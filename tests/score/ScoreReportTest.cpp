// The check value and the report URL of fixed games. The expected digests
// come from a second MD5 implementation.
#include "score/ScoreReport.h"
#include "score/ScoreSettings.h"

#include "core/Settings.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Fixed reports are turned into the text to be hashed, the short check value and the URL, and each
// is compared character by character. The check value is worked out separately and handed to
// scoreReportUrl. Settings, the killer code and the environment outlive a single test, so the
// tests that use them set or clear them themselves.
const char* const reportCheck = "velthorne-test:";

ScoreReport fixedReport()
{
    ScoreReport r;
    r.score = 23516;
    r.level = 12;
    r.difficulty = 7;
    r.name = "Anne";
    r.league = 3;
    r.role = 2;
    r.avatar = 17;
    r.killer = 183;
    r.flagCode = "AAABAAAAQAAAAAAAAAAAAAAAAAAA";
    return r;
}

TEST(ScoreReport, CheckTextValueAndUrlOfAFixedReport)
{
    const ScoreReport r = fixedReport();
    // The parts follow one another without separators: check text, name, league 3, score 23516,
    // level 12, flag code, killer 183.
    EXPECT_EQ(scoreCheckText(r, reportCheck), "velthorne-test:Anne32351612AAABAAAAQAAAAAAAAAAAAAAAAAAA183");
    // MD5 56e93e2bae9dc8e7440324b67fe98167
    EXPECT_EQ(scoreCheckValue(r, reportCheck), "56e93");
    EXPECT_EQ(scoreReportUrl(r, "http://127.0.0.1:8780", "56e93"),
              "http://127.0.0.1:8780/report_orvy2.php?g=2&s=23516&l=12&d=7&n=Anne&t=3&r=2&a=17&k=183"
              "&p=AAABAAAAQAAAAAAAAAAAAAAAAAAA&h=56e93&v=1");
}

TEST(ScoreReport, NumbersGoOutUnsignedAndTheNameEncoded)
{
    ScoreReport r;
    r.name = "A b/\xc3\xa9&k=1";
    // Negative numbers wrap to 32 bits unsigned: -1 becomes 4294967295, and -523 becomes
    // 4294967296 - 523 = 4294966773.
    r.killer = -1;
    r.avatar = -523;
    r.flagCode = std::string(28, 'A');
    const std::string url = scoreReportUrl(r, "http://h", "abcde");
    // The name is encoded byte by byte, so the two-byte letter gives %C3%A9. A bare & or = in it
    // would split the query.
    EXPECT_NE(url.find("&n=A%20b%2F%C3%A9%26k%3D1&t=0"), std::string::npos) << url;
    EXPECT_NE(url.find("&a=4294966773&k=4294967295&"), std::string::npos) << url;
    // The check text uses the name as stored.
    EXPECT_EQ(scoreCheckText(r, "XXXXXXXXXXXXXXX"),
              "XXXXXXXXXXXXXXXA b/\xc3\xa9&k=1" "000" + std::string(28, 'A') + "4294967295");
    EXPECT_EQ(percentEncode("az09-._~ %\n"), "az09-._~%20%25%0A");
}

TEST(ScoreReport, OfAnEndedGame)
{
    // The defaults: no name, league 0.
    resetSettings();
    Game game;
    game.setDifficulty(7);
    game.setRole(2);
    // Comes out as 17 in the report, 523 less than the game's number.
    game.setAvatar(540);
    game.questFlags()->setAt(flagBloodtreeDead, true);
    game.questFlags()->setAt(flagOrvyFreed, true);
    // No hero and no groups: the ending's 3750, four times on hard.
    const ScoreReport r = scoreReportOf(game, 12, 9);
    EXPECT_EQ(r.score, 15000u);
    EXPECT_EQ(r.level, 12u);
    EXPECT_EQ(r.difficulty, 7);
    EXPECT_EQ(r.avatar, 17);
    EXPECT_EQ(r.role, 2);
    EXPECT_EQ(r.killer, 9);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.league, 0);
    EXPECT_EQ(r.flagCode, "AAABAAAAQAAAAAAAAAAAAAAAAAAA");
    // An empty name adds nothing, so league 0, score 15000 and level 12 read as 01500012.
    EXPECT_EQ(scoreCheckText(r, reportCheck), "velthorne-test:01500012AAABAAAAQAAAAAAAAAAAAAAAAAAA9");
    // MD5 0912e763...: the first byte below 16 keeps its leading zero.
    EXPECT_EQ(scoreCheckValue(r, reportCheck), "0912e");
}

TEST(ScoreReport, KillerCodeIsKeptUntilSet)
{
    // The code is kept outside any report or game; the test leaves it at 0.
    setScoreKiller(193);
    EXPECT_EQ(scoreKiller(), 193);
    setScoreKiller(0);
    EXPECT_EQ(scoreKiller(), 0);
}

TEST(ScoreSettings, ServerBaseAndEnvironment)
{
    EXPECT_EQ(scoreServerBase("scores.example.org:8080"), "http://scores.example.org:8080");
    EXPECT_EQ(scoreServerBase("https://scores.example.org/game/"), "https://scores.example.org/game");
    EXPECT_EQ(std::string(ScoreSettings().checkText).size(), 15u);

    ScoreSettings s;
    setenv("VELTHORNE_SCORE_SERVER", "http://127.0.0.1:9", 1);
    // A variable that is set but empty counts as not given, so the default check text stays.
    setenv("VELTHORNE_SCORE_CHECK", "", 1);
    applyScoreEnvironment(s);
    EXPECT_EQ(s.serverHost, "http://127.0.0.1:9");
    EXPECT_EQ(s.checkText, ScoreSettings().checkText);
    // The environment belongs to the whole process, and later tests would see these values.
    unsetenv("VELTHORNE_SCORE_SERVER");
    unsetenv("VELTHORNE_SCORE_CHECK");
}

} // namespace
