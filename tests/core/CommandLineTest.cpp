// The command-line table: what each argument does, the texts and the codes.
#include "core/Program.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Printed alone for -help and ahead of the message for an unknown argument, but not when -dir
// lacks its folder.
const std::string kUsage = "Usage: velthorne [ -fullscreen ] [ -noaudio ] [ -dir datadir ]\n";

struct Parsed {
    CommandLineResult result;
    LaunchParams params;
    std::string err;
};

// The program name goes in front, as in argv, so a case lists only what follows it. The parser
// changes p.params in place, so a field that no argument touches keeps its value from start.
Parsed parse(std::vector<std::string> args, LaunchParams start = {})
{
    args.insert(args.begin(), "velthorne");
    Parsed p;
    p.params = start;
    std::ostringstream err;
    p.result = parseCommandLine(args, p.params, err);
    p.err = err.str();
    return p;
}

} // namespace

TEST(CommandLine, Table)
{
    struct Case {
        std::vector<std::string> args;
        bool run;
        int code;
        std::string err;
        bool fullscreen;
        bool audio;
        std::string dir;
    };
    // Arguments act from left to right. -dir takes the next word whatever it looks like, so "-dir
    // -fullscreen" names a folder and leaves the window mode alone, and the last -dir wins. -help
    // ends the parse before -bogus is seen. A failure undoes nothing: "-noaudio x" is refused with
    // audio already off.
    const Case cases[] = {
        {{}, true, 0, "", false, true, ""},
        {{"-fullscreen", "-noaudio"}, true, 0, "", true, false, ""},
        {{"-dir", "/opt/data/"}, true, 0, "", false, true, "/opt/data/"},
        {{"-dir", "a/", "-dir", "b.zip"}, true, 0, "", false, true, "b.zip"},
        {{"-dir", "-fullscreen"}, true, 0, "", false, true, "-fullscreen"},
        {{"-dir"}, false, 1, "Argument missing for -dir \n", false, true, ""},
        {{"-help"}, false, 0, kUsage, false, true, ""},
        {{"-help", "-bogus"}, false, 0, kUsage, false, true, ""},
        {{"-Help"}, false, 1, kUsage + "Unrecognized argument -Help\n", false, true, ""},
        {{"--help"}, false, 1, kUsage + "Unrecognized argument --help\n", false, true, ""},
        {{"-noaudio", "x"}, false, 1, kUsage + "Unrecognized argument x\n", false, false, ""},
        // What is no plain text is shown escaped: an argument cannot drive
        // the terminal or forge a line of its own.
        {{"\x1b[2J\x1b]0;t\x07"}, false, 1, kUsage + "Unrecognized argument \\x1b[2J\\x1b]0;t\\x07\n", false, true, ""},
        {{"a\nUsage: b"}, false, 1, kUsage + "Unrecognized argument a\\x0aUsage: b\n", false, true, ""},
        {{"x\\y\xc3\xa9\r"}, false, 1, kUsage + "Unrecognized argument x\\\\y\\xc3\\xa9\\x0d\n", false, true, ""},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(p.result.run, c.run) << label;
        // The code counts only when the program is not to run; the 0 in the other rows is never
        // compared.
        if (!c.run) {
            EXPECT_EQ(p.result.exitCode, c.code) << label;
        }
        EXPECT_EQ(p.err, c.err) << label;
        EXPECT_EQ(p.params.fullscreen, c.fullscreen) << label;
        EXPECT_EQ(p.params.audio, c.audio) << label;
        EXPECT_EQ(p.params.dataFolder, c.dir) << label;
        EXPECT_EQ(p.params.width, 800);
        EXPECT_EQ(p.params.height, 600);
    }
}

TEST(CommandLine, CannotSwitchASettingBack)
{
    LaunchParams fromSettings;
    fromSettings.fullscreen = true;
    fromSettings.audio = false;
    // Audio is off already, so this also shows that -noaudio sets the value and does not toggle
    // it.
    Parsed p = parse({"-noaudio"}, fromSettings);
    EXPECT_TRUE(p.params.fullscreen);
    EXPECT_FALSE(p.params.audio);
}

TEST(CommandLine, HiddenWordSwitchesOnDeveloperModeSilently)
{
    // Developer mode is global and outlives the parse, so it is cleared first to prove that the
    // word sets it, and again at the end to keep it out of later tests.
    resetSettings();
    Parsed p = parse({"Quenmark"});
    EXPECT_TRUE(p.result.run);
    EXPECT_EQ(p.err, "");
    EXPECT_TRUE(isDeveloperMode());
    resetSettings();
}
