// Program-wide settings: plain globals behind accessor functions, and the
// three small settings files of the write folder ("options.orv", "name.orv",
// "league.orv").
#pragma once

#include <string>

// Run-time settings (not saved).
void setDataDir(const std::string& dir);
std::string dataDir();
bool isOpenGL();
void setOpenGL(bool on);
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);
int viewTilesWide();
int viewTilesHigh();
int screenMargin();
bool isScreenshotEveryFrame();
void toggleScreenshotEveryFrame();
bool isDeveloperMode();
void setDeveloperMode(); // switches on only

// For tests that compare screens across changes, not a player option:
// VELTHORNE_TEST_SEED in the environment seeds the program's random numbers
// in place of the clock (so the title's tip and the quick start's avatar
// repeat) and is the world seed of every new game begun on the title. Read
// once; 0 when unset. A value that is not a whole number from 1 to
// 4294967295 counts as unset, with one line on standard error.
unsigned testSeed();
// The reading rule: the seed a text gives, 0 for none.
unsigned parseTestSeed(const char* text);

// Persistent settings.
bool startFullscreen();
bool startWithAudio();
std::string playerName();
int playerLeague();

// The name and the league travel with the online score report, so they are
// kept to what the service can take: typing stops at this many letters or
// digits, and a "name.orv" that holds more is refused with a line on
// standard error (and left as it is until a name is typed).
constexpr std::size_t kMaxPlayerNameLength = 10;

// Reads the three files once at program start; missing, short or garbled
// files leave the defaults, and so does a file larger than 4096 bytes (with
// a line on standard error).
void loadSettings();
// Writes the three files with the current screen and sound state; true when
// all three were written. An "options.orv" that cannot be written stops the
// save; every failed file gets a line on standard error (once, until it is
// written again), and the settings stay in memory.
bool saveSettings();
// Same, with the screen and sound state given (the real one comes from the
// video mode and the sound bank).
bool saveSettingsWith(bool fullscreen, bool soundOn);

// Takes the typed name and league (the texts of the "name" and "league"
// fields) and saves. The name keeps its first letters and digits (up to the
// limit above), the league only its leading digits.
void acceptNameAndLeague(const std::string& nameText, const std::string& leagueText);

// The reading and writing rules of the files, byte for byte.
struct OptionsBytes {
    bool fullscreen = false;
    bool sound = true;
};
OptionsBytes decodeOptions(const std::string& bytes, OptionsBytes defaults = {});
std::string encodeOptions(bool fullscreen, bool soundOn);
std::string decodeName(const std::string& bytes);
std::string encodeName(const std::string& name);
int decodeLeague(const std::string& bytes);
std::string encodeLeague(int league);

// Back to the built-in defaults (tests and a fresh start).
void resetSettings();
