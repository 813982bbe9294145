#include "core/Settings.h"

#include "core/FileReplacement.h"
#include "core/Sound.h"
#include "core/VfsStream.h"
#include "core/Video.h"

#include <physfs.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

struct SettingsStore {
    std::string dataDir;
    bool openGL = false;
    int width = 800;
    int height = 600;
    bool screenshotEveryFrame = false;
    bool developerMode = false;

    bool startFullscreen = false;
    bool startWithAudio = true;
    std::string playerName;
    int playerLeague = 0;
    // "name.orv" held more than a name: it is not written over until the
    // player types one.
    bool nameFileRefused = false;
};

SettingsStore& settings()
{
    static SettingsStore s;
    return s;
}

bool isAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The settings files are a few bytes; anything larger is not ours.
constexpr PHYSFS_sint64 maxSettingsFileBytes = 4096;

enum class FileRead { missing, read, tooLarge };

// Reads a whole file of the search path: missing when it cannot be opened or
// is no regular file, too large (and not read) past the bound above.
FileRead readWholeFile(const char* name, std::string& out)
{
    out.clear();
    PHYSFS_File* f = openRegularFile(name);
    if (!f)
        return FileRead::missing;
    PHYSFS_sint64 length = PHYSFS_fileLength(f);
    if (length > maxSettingsFileBytes) {
        PHYSFS_close(f);
        return FileRead::tooLarge;
    }
    if (length > 0) {
        out.resize(static_cast<std::size_t>(length));
        PHYSFS_sint64 got = PHYSFS_readBytes(f, out.data(), static_cast<PHYSFS_uint64>(length));
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    PHYSFS_close(f);
    return FileRead::read;
}

void refuseFile(const char* name, const std::string& why)
{
    std::cerr << name << " " << why << ": not used" << std::endl;
}

} // namespace

void setDataDir(const std::string& dir) { settings().dataDir = dir; }
std::string dataDir() { return settings().dataDir; }
bool isOpenGL() { return settings().openGL; }
void setOpenGL(bool on) { settings().openGL = on; }
int screenWidth() { return settings().width; }
int screenHeight() { return settings().height; }
void setScreenSize(int width, int height)
{
    settings().width = width;
    settings().height = height;
}
int viewTilesWide() { return 19; }
int viewTilesHigh() { return 17; }
int screenMargin() { return 12; }
bool isScreenshotEveryFrame() { return settings().screenshotEveryFrame; }
void toggleScreenshotEveryFrame() { settings().screenshotEveryFrame = !settings().screenshotEveryFrame; }

unsigned parseTestSeed(const char* text)
{
    if (!text || !*text) return 0;
    unsigned long long value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return 0;
        value = value * 10 + unsigned(*c - '0');
        if (value > 0xffffffffull) return 0;
    }
    return unsigned(value);
}

unsigned testSeed()
{
    static const unsigned seed = [] {
        const char* text = std::getenv("VELTHORNE_TEST_SEED");
        const unsigned s = parseTestSeed(text);
        if (s == 0 && text && *text)
            std::cerr << "VELTHORNE_TEST_SEED ignored: not a whole number from 1 to 4294967295" << std::endl;
        return s;
    }();
    return seed;
}

bool isDeveloperMode() { return settings().developerMode; }
void setDeveloperMode() { settings().developerMode = true; }

bool startFullscreen() { return settings().startFullscreen; }
bool startWithAudio() { return settings().startWithAudio; }
std::string playerName() { return settings().playerName; }
int playerLeague() { return settings().playerLeague; }

void resetSettings() { settings() = SettingsStore{}; }

OptionsBytes decodeOptions(const std::string& bytes, OptionsBytes defaults)
{
    OptionsBytes result = defaults;
    if (bytes.size() >= 1)
        result.fullscreen = bytes[0] == '1';
    if (bytes.size() >= 2)
        result.sound = bytes[1] == '1';
    return result;
}

std::string encodeOptions(bool fullscreen, bool soundOn)
{
    return std::string{fullscreen ? '1' : '0', soundOn ? '1' : '0'};
}

std::string decodeName(const std::string& bytes)
{
    // Every letter and digit; loadSettings refuses a name longer than the
    // typing limit.
    std::string name;
    for (unsigned char c : bytes)
        if (isAsciiAlnum(c))
            name += static_cast<char>(c);
    return name;
}

std::string encodeName(const std::string& name)
{
    std::string bytes = name;
    bytes += '\0';
    return bytes;
}

// Like C's atoi (leading white space, a sign, digits), but bounded: a number
// too large for an int is clamped instead of being undefined.
int decodeLeague(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) {
        negative = bytes[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

std::string encodeLeague(int league)
{
    std::string bytes = std::to_string(league);
    bytes += '\0';
    return bytes;
}

void loadSettings()
{
    const std::string tooLarge = "is larger than " + std::to_string(maxSettingsFileBytes) + " bytes";
    std::string bytes;
    FileRead r = readWholeFile("options.orv", bytes);
    if (r == FileRead::read) {
        OptionsBytes o = decodeOptions(bytes, {settings().startFullscreen, settings().startWithAudio});
        settings().startFullscreen = o.fullscreen;
        settings().startWithAudio = o.sound;
    } else if (r == FileRead::tooLarge) {
        refuseFile("options.orv", tooLarge);
    }
    // The name has one bound, the typing one: a file that holds a longer
    // name is refused, and kept as it is until the player types a name.
    r = readWholeFile("name.orv", bytes);
    std::string name = r == FileRead::read ? decodeName(bytes) : std::string();
    if (r == FileRead::tooLarge || name.size() > kMaxPlayerNameLength) {
        refuseFile("name.orv", r == FileRead::tooLarge ? tooLarge
                                                        : "holds a name of " + std::to_string(name.size()) +
                                                              " letters and digits, more than " +
                                                              std::to_string(kMaxPlayerNameLength));
        settings().nameFileRefused = true;
    } else if (r == FileRead::read) {
        settings().playerName = name;
    }
    r = readWholeFile("league.orv", bytes);
    if (r == FileRead::read)
        settings().playerLeague = decodeLeague(bytes);
    else if (r == FileRead::tooLarge)
        refuseFile("league.orv", tooLarge);
}

bool saveSettingsWith(bool fullscreen, bool soundOn)
{
    // Each file replaces its old self only once it is written in full: the
    // name is saved after every typed letter, and a full disc or a crash
    // must not leave it empty. Each failure is reported by the write itself
    // (once, not at every letter).
    if (!writeFileSafely("options.orv", encodeOptions(fullscreen, soundOn)))
        return false;
    bool ok = settings().nameFileRefused || writeFileSafely("name.orv", encodeName(settings().playerName));
    ok = writeFileSafely("league.orv", encodeLeague(settings().playerLeague)) && ok;
    return ok;
}

bool saveSettings()
{
    return saveSettingsWith(isFullscreen(), isSoundOn());
}

void acceptNameAndLeague(const std::string& nameText, const std::string& leagueText)
{
    settings().playerName = decodeName(nameText).substr(0, kMaxPlayerNameLength);
    settings().nameFileRefused = false;
    // Digits only, and few enough that the number fits.
    std::string digits;
    for (char c : leagueText) {
        if (c < '0' || c > '9' || digits.size() >= 9)
            break;
        digits += c;
    }
    settings().playerLeague = decodeLeague(digits);
    saveSettings();
}
