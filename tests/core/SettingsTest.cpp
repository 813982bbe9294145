// The settings files byte for byte, their round trip through the write
// folder, and what broken files give.
#include "core/Settings.h"

#include "core/ProgramTestSupport.h"
#include "core/FileReplacement.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using programtest::readFile;
using programtest::TempWriteFolder;
using programtest::writeFile;

// The two options have opposite defaults, fullscreen off and sound on, so a missing byte and a
// byte other than '1' give different results for sound: "1" has no second byte and keeps it on,
// while "10" turns it off.
TEST(SettingsFiles, OptionsBytes)
{
    struct Case {
        std::string bytes;
        bool fullscreen;
        bool sound;
    };
    // The last entry passes its length, because a std::string built from a plain literal stops at
    // the first zero byte. It would turn into the empty case, which expects sound on.
    const Case cases[] = {
        {"", false, true},          // empty: defaults
        {"1", true, true},          // only the first byte
        {"0", false, true},
        {"10", true, false},
        {"01", false, true},
        {"11xyz", true, true},      // further bytes ignored
        {"x1", false, true},        // any other byte means false
        {std::string("\0\0", 2), false, false},
    };
    for (const Case& c : cases) {
        OptionsBytes o = decodeOptions(c.bytes);
        EXPECT_EQ(o.fullscreen, c.fullscreen) << "'" << c.bytes << "'";
        EXPECT_EQ(o.sound, c.sound) << "'" << c.bytes << "'";
    }
    // The options are exactly two bytes with no zero at the end, unlike the name and the league.
    EXPECT_EQ(encodeOptions(true, false), "10");
    EXPECT_EQ(encodeOptions(false, true), "01");
}

TEST(SettingsFiles, NameKeepsEveryLetterAndDigit)
{
    // The length of 6 takes in the zero byte that ends a stored name; decoding must drop it.
    EXPECT_EQ(decodeName(std::string("Aldo9\0", 6)), "Aldo9");
    // The two bytes that encode the o-umlaut are no ASCII letters, so both fall out along with the
    // blanks, and the rest closes up.
    EXPECT_EQ(decodeName("J\xc3\xb6rg Mei er"), "JrgMeier");
    // every letter: the limit is applied where the file is read
    EXPECT_EQ(decodeName("abcdefghijklmnop"), "abcdefghijklmnop");
    EXPECT_EQ(decodeName("!?%&"), "");
    EXPECT_EQ(encodeName("Aldo9"), std::string("Aldo9\0", 6));
}

// Leading blanks are skipped, one sign is taken, and reading stops at the first character that is
// no digit. Values out of range are clamped to the limits of int, a case that atoi itself leaves
// undefined.
TEST(SettingsFiles, LeagueReadsLikeAtoi)
{
    struct Case {
        std::string bytes;
        int league;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so its
    // negation would be a wider type.
    const Case cases[] = {
        {std::string("42\0", 3), 42}, {"  -7x", -7}, {"abc", 0}, {"", 0}, {"+13", 13},
        {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeLeague(c.bytes), c.league) << "'" << c.bytes << "'";
    EXPECT_EQ(encodeLeague(-12), std::string("-12\0", 4));
}

TEST(SettingsFiles, RoundTripThroughTheWriteFolder)
{
    TempWriteFolder folder("settings");
    resetSettings();
    acceptNameAndLeague("Mira", "77");
    saveSettingsWith(true, false);
    EXPECT_EQ(readFile(folder.path() / "options.orv"), "10");
    EXPECT_EQ(readFile(folder.path() / "name.orv"), std::string("Mira\0", 5));
    EXPECT_EQ(readFile(folder.path() / "league.orv"), std::string("77\0", 3));

    // Memory is cleared before loading, so the values checked below can only have come from the
    // files.
    resetSettings();
    loadSettings();
    EXPECT_TRUE(startFullscreen());
    EXPECT_FALSE(startWithAudio());
    EXPECT_EQ(playerName(), "Mira");
    EXPECT_EQ(playerLeague(), 77);

    // Blanks fall out before the limit is applied: these 12 characters hold 5 + 3 + 2 = 10 letters
    // and digits, so the name is accepted whole.
    writeFile(folder.path() / "name.orv", std::string("Barth olo 12\0", 13));
    resetSettings();
    loadSettings();
    EXPECT_EQ(playerName(), "Bartholo12") << "ten letters and digits, the typing limit";
    resetSettings();
}

// The name has one bound, the one of typing. A file that holds more is
// refused with a line, and is not written over until a name is typed.
TEST(SettingsFiles, ANameFileHoldingMoreThanANameIsRefusedAndKept)
{
    TempWriteFolder folder("settings-long-name");
    const std::string justTen = std::string("Abcdefghi9\0", 11);
    const std::string eleven = std::string("Abcdefghij9\0", 12);
    const std::string huge = std::string(5000, 'x') + '\0';
    struct Case {
        std::string bytes;
        std::string name;
        std::string err;
    };
    // Two limits are at work. 4095 letters and the ending zero make 4096 bytes, which still passes
    // the size limit and is refused for the length of the name; the 5001 bytes of the last case
    // are refused by size, before any letters are counted in the message.
    const Case cases[] = {
        {justTen, "Abcdefghi9", ""},
        {eleven, "", "name.orv holds a name of 11 letters and digits, more than 10: not used\n"},
        {std::string(4095, 'n') + '\0', "", "name.orv holds a name of 4095 letters and digits, more than 10: not used\n"},
        {huge, "", "name.orv is larger than 4096 bytes: not used\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        writeFile(folder.path() / "name.orv", c.bytes);
        resetSettings();
        testing::internal::CaptureStderr();
        loadSettings();
        // In the first pass options.orv does not exist yet and the expected text is empty, so a
        // missing file must not print a line.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(playerName(), c.name);
        // After a refused file the name in memory is empty. Saving must not carry that empty name
        // into name.orv, or the player's file would be lost.
        ASSERT_TRUE(saveSettingsWith(false, true));
        EXPECT_EQ(readFile(folder.path() / "name.orv"), c.bytes) << "saving the options keeps the file";
    }
    // Accepting a typed name writes the files by itself; no separate save follows here.
    acceptNameAndLeague("Neu", "1");
    EXPECT_EQ(readFile(folder.path() / "name.orv"), std::string("Neu\0", 4)) << "a typed name replaces it";
    resetSettings();
    loadSettings();
    EXPECT_EQ(playerName(), "Neu");
    resetSettings();
}

TEST(SettingsFiles, MissingOrGarbledFilesGiveTheDefaults)
{
    {
        TempWriteFolder folder("settings-missing");
        resetSettings();
        loadSettings();
        EXPECT_FALSE(startFullscreen());
        EXPECT_TRUE(startWithAudio());
        EXPECT_EQ(playerName(), "");
        EXPECT_EQ(playerLeague(), 0);
    }
    {
        TempWriteFolder folder("settings-garbled");
        // One byte that is not '1' reads as fullscreen off, and the absent second byte leaves
        // sound at its default, so the result equals that of a missing file.
        writeFile(folder.path() / "options.orv", "\xff");
        writeFile(folder.path() / "name.orv", "\x01\x02\x03");
        writeFile(folder.path() / "league.orv", "league");
        resetSettings();
        loadSettings();
        EXPECT_FALSE(startFullscreen());
        EXPECT_TRUE(startWithAudio());
        EXPECT_EQ(playerName(), "");
        EXPECT_EQ(playerLeague(), 0);
    }
    {
        // A FIFO in place of a file would block the start for ever.
        TempWriteFolder folder("settings-fifo");
        ASSERT_EQ(mkfifo((folder.path() / "options.orv").c_str(), 0600), 0);
        writeFile(folder.path() / "league.orv", std::string("12\0", 3));
        resetSettings();
        // Should the load block on the FIFO, SIGALRM ends the test program after 20 seconds
        // instead of letting it hang. The alarm is cancelled right after the load so that it
        // cannot hit a later test.
        alarm(20);
        loadSettings();
        alarm(0);
        EXPECT_TRUE(startWithAudio());
        // The league still loads, so an unusable options.orv does not stop the reading of the
        // other files.
        EXPECT_EQ(playerLeague(), 12);
    }
    resetSettings();
}

TEST(SettingsFiles, TypedNameAndLeagueAreBoundedForTheScoreService)
{
    TempWriteFolder folder("settings-typed");
    resetSettings();
    // The name is filtered first and cut to ten afterwards; cutting first would leave only
    // "abcde". The league ends at the first character that is no digit, giving 12 and not 1234.
    acceptNameAndLeague("a b&c=d?e/f%g#h+ijklmnop", "12ab34");
    EXPECT_EQ(playerName(), "abcdefghij");
    EXPECT_EQ(playerLeague(), 12);
    acceptNameAndLeague("x", "-5");
    EXPECT_EQ(playerLeague(), 0); // digits only
    acceptNameAndLeague("x", "123456789012345");
    // Typed digits are cut to nine, so the largest possible league, 999999999, fits an int without
    // clamping.
    EXPECT_EQ(playerLeague(), 123456789);
    resetSettings();
}

TEST(SettingsFiles, UnwritableFolderKeepsTheSettingsInMemory)
{
    // The case wanted is a running PhysicsFS without a write folder, so it is started if no
    // earlier test did so.
    if (!PHYSFS_isInit())
        PHYSFS_init(nullptr);
    PHYSFS_setWriteDir(nullptr);
    resetSettings();
    // A failure is told only once, so one already told by an earlier test could keep the expected
    // line from appearing here.
    forgetSaveReports();
    testing::internal::CaptureStderr();
    acceptNameAndLeague("Kept", "3");
    // This is the second failing write after the one in acceptNameAndLeague, yet the captured text
    // must hold a single line.
    EXPECT_FALSE(saveSettingsWith(false, true));
    std::string err = testing::internal::GetCapturedStderr();
    // Told once, not at every typed letter; the save screen can still ask.
    EXPECT_EQ(err, "error open for write options.orv  no write folder\n");
    EXPECT_EQ(lastSaveError(), "error open for write options.orv  no write folder");
    EXPECT_EQ(playerName(), "Kept");
    EXPECT_EQ(playerLeague(), 3);
    resetSettings();
}

TEST(SettingsFiles, AFailedWriteKeepsTheOldFiles)
{
    TempWriteFolder folder("settings-full");
    writeFile(folder.path() / "name.orv", std::string("Mira\0", 5));
    writeFile(folder.path() / "league.orv", std::string("77\0", 3));
    resetSettings();
    loadSettings();
    // A disc that takes no more than 3 bytes a file: the 2 option bytes fit,
    // the new name does not.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 3;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save code can handle.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    acceptNameAndLeague("Rinaldo", "123456");
    std::string err = testing::internal::GetCapturedStderr();
    // The limit holds for the whole process, so it is lifted before the checks and before any
    // other test writes a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    // The report itself did not fit the captured file either.
    std::cerr.clear();

    // The old name takes 5 bytes, itself over the limit of 3, so it could not have been written
    // back after a truncation. It survives only if the file was never touched.
    EXPECT_EQ(readFile(folder.path() / "name.orv"), std::string("Mira\0", 5)) << err;
    EXPECT_EQ(readFile(folder.path() / "league.orv"), std::string("77\0", 3)) << err;
    EXPECT_EQ(playerName(), "Rinaldo") << "kept in memory";
    resetSettings();
}

// Zero is the answer for all text that is refused, and also for a plain "0". Unlike the league, a
// number too large is not clamped: 4294967295 is the last one taken and 4294967296 gives 0.
TEST(TestSeed, OnlyAWholeNumberThatFitsIsASeed)
{
    const struct {
        const char* text;
        unsigned seed;
    } cases[] = {
        {nullptr, 0},       {"", 0},          {"0", 0},           {"1", 1},
        {"007", 7},         {"4294967295", 4294967295u},          {"4294967296", 0},
        {"99999999999999999999999", 0},       {"-1", 0},          {" 1", 0},
        {"1 ", 0},          {"12a", 0},       {"+5", 0},          {"0x10", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTestSeed(c.text), c.seed) << (c.text ? c.text : "(unset)");
}
