// The data search over real folders: which candidate wins, what the console
// and the start-up log say, and the rules for "-dir" paths.
#include "core/DataSearch.h"
#include "core/Settings.h"
#include "core/StartupLog.h"
#include "core/VfsStream.h"

#include "core/ProgramTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

int probeLoads(const std::string&) { return 7; }
int probeBroken(const std::string&) { return 0; }

std::vector<std::string> searchPath()
{
    std::vector<std::string> paths;
    char** list = PHYSFS_getSearchPath();
    for (char** p = list; p && *p; ++p)
        paths.push_back(*p);
    PHYSFS_freeList(list);
    return paths;
}

// A data "archive" as a folder: the file system mounts both alike.
void makeData(const fs::path& where, bool withProbe = true)
{
    fs::create_directories(where);
    if (withProbe)
        programtest::writeFile(where / "orvy2_10.bmp", "BM");
}

void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

std::uint32_t crc32(const std::string& data)
{
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A real zip archive with stored entries, as the build packs the data.
void writeZip(const fs::path& where, const std::map<std::string, std::string>& files)
{
    std::string out, directory;
    for (const auto& [name, data] : files) {
        std::uint32_t offset = std::uint32_t(out.size()), crc = crc32(data), size = std::uint32_t(data.size());
        std::string common;
        put(common, 20, 2);                       // version needed
        put(common, 0, 2);                        // flags
        put(common, 0, 2);                        // stored
        put(common, 0, 2);                        // time
        put(common, 0x21, 2);                     // 1 January 1980
        put(common, crc, 4);
        put(common, size, 4);
        put(common, size, 4);
        put(common, std::uint32_t(name.size()), 2);
        put(common, 0, 2);                        // no extra field
        put(out, 0x04034b50, 4);
        out += common + name + data;
        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);                    // made by
        directory += common;
        directory.append(2 + 2 + 2 + 4, '\0');     // comment, disk, attributes
        put(directory, offset, 4);
        directory += name;
    }
    std::uint32_t directoryAt = std::uint32_t(out.size());
    out += directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    put(out, std::uint32_t(files.size()), 2);
    put(out, std::uint32_t(files.size()), 2);
    put(out, std::uint32_t(directory.size()), 4);
    put(out, directoryAt, 4);
    put(out, 0, 2);
    std::ofstream(where, std::ios::binary) << out;
}

std::string readThroughStream(const char* name)
{
    SDL_RWops* rw = PHYSFSRWOPS_openRead(name);
    if (!rw)
        return "(cannot open)";
    std::string data(size_t(SDL_RWseek(rw, 0, RW_SEEK_END)), '\0');
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    data.resize(size_t(SDL_RWread(rw, data.data(), 1, int(data.size()))));
    SDL_RWclose(rw);
    return data;
}

class DataSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PHYSFS_isInit())
            PHYSFS_init(nullptr);
        before_ = searchPath();
        root_ = programtest::makeTempFolder("datasearch");
        oldCwd_ = fs::current_path();
        fs::current_path(root_);
        logStart_ = startupLogLines().size();
        startupFailed = false;
        resetSettings();
        setProbeImageLoader(probeLoads);
    }
    void TearDown() override
    {
        for (const std::string& p : searchPath())
            if (std::find(before_.begin(), before_.end(), p) == before_.end())
                PHYSFS_unmount(p.c_str());
        fs::current_path(oldCwd_);
        fs::remove_all(root_);
        setProbeImageLoader(nullptr);
        resetSettings();
    }
    std::vector<std::string> newLogLines() const
    {
        const auto& all = startupLogLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(logStart_), all.end());
    }

    fs::path root_;
    fs::path oldCwd_;
    std::vector<std::string> before_;
    std::size_t logStart_ = 0;
};

} // namespace

TEST_F(DataSearch, NamesOfTheArchiveAndTheProbe)
{
    EXPECT_EQ(archiveName(), "orvy2-data_10.zip");
    EXPECT_EQ(probeImageName(), "orvy2_10.bmp");
    std::vector<std::string> c = standardDataCandidates();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].back(), '/');
    EXPECT_EQ(c[1], "./");
    EXPECT_EQ(c[2], "data/");
    EXPECT_EQ(c[3], "/usr/local/share/orvy2/");
    EXPECT_EQ(c[4], "/usr/share/orvy2/");
}

TEST_F(DataSearch, ArchiveInTheDataSubfolderIsFoundThird)
{
    makeData(root_ / "data" / "orvy2-data_10.zip");
    testing::internal::CaptureStdout();
    std::string found = findDataDir("");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(found, "data/");
    EXPECT_FALSE(startupFailed);
    std::size_t looking = 0;
    for (std::size_t at = out.find("  Looking in "); at != std::string::npos; at = out.find("  Looking in ", at + 1))
        ++looking;
    EXPECT_EQ(looking, 3u);
    std::vector<std::string> log = newLogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "not found in ./");
}

TEST_F(DataSearch, NothingFoundFillsTheLogAndRaisesTheFlag)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string found = findDataDir("");
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, "");
    EXPECT_TRUE(startupFailed);
    EXPECT_EQ(err, "data files not found \n");
    std::vector<std::string> log = newLogLines();
    std::vector<std::string> expected;
    for (const std::string& c : standardDataCandidates())
        expected.push_back("not found in " + c);
    expected.push_back("not found in /usr/share/orvy2/");
    expected.push_back("orvy2-data_10.zip not found.");
    expected.push_back("Fatal error.");
    EXPECT_EQ(log, expected);
}

TEST_F(DataSearch, GivenFolderRules)
{
    makeData(root_ / "pack" / "orvy2-data_10.zip");
    makeData(root_ / "mine.zip");
    makeData(root_ / "upper.ZIP");
    struct Case {
        std::string given;
        bool found;
    };
    const Case cases[] = {
        {(root_ / "pack").string() + "/", true}, // the archive name is appended
        {(root_ / "pack").string(), true},       // joined with a "/" of its own
        {(root_ / "mine.zip").string(), true},   // an archive path as it is
        {(root_ / "upper.ZIP").string(), false}, // the extension test is exact
    };
    for (const Case& c : cases) {
        startupFailed = false;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        std::string found = findDataDir(c.given);
        std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(found, c.found ? c.given : "") << c.given;
        EXPECT_EQ(startupFailed, !c.found) << c.given;
        EXPECT_THAT(out, Not(HasSubstr("Looking in"))) << c.given;
    }
    // A wrong "-dir" is named in the log the player sees.
    std::vector<std::string> log = newLogLines();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "not found in " + (root_ / "upper.ZIP").string());
}

TEST_F(DataSearch, ProbeMissingOrBroken)
{
    makeData(root_ / "empty" / "orvy2-data_10.zip", false);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "empty").string() + "/"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "orvy2_10.bmp not found \n");

    makeData(root_ / "broken" / "orvy2-data_10.zip");
    setProbeImageLoader(probeBroken);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "broken").string() + "/"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "failed to load image orvy2_10.bmp\n");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "nowhere").string() + "/"));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(" error opening "));
}

TEST_F(DataSearch, DeveloperModeMountsLooseFolders)
{
    makeData(root_ / "loose");
    setDeveloperMode();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tryDataDir((root_ / "loose").string()));
    testing::internal::GetCapturedStdout();
}

TEST_F(DataSearch, LoadResourcesRecordsTheFolder)
{
    makeData(root_ / "orvy2-data_10.zip");
    testing::internal::CaptureStdout();
    loadResources("./");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(startupFailed);
    EXPECT_EQ(dataDir(), "./");
}

// A real archive: found, readable through the streams, listed on the search
// path under its own path; a second try finds it mounted already, and a file
// that is no archive fails with the file system's reason.
TEST_F(DataSearch, ZipArchiveIsMountedAndRead)
{
    std::string big;
    for (int i = 0; i < 50000; ++i) big += char('a' + i % 23);
    fs::path zip = root_ / "game.zip";
    writeZip(zip, {{"orvy2_10.bmp", "BM"}, {"div/big.txt", big}});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tryDataDir(zip.string()));
    EXPECT_TRUE(tryDataDir(zip.string()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::vector<std::string> paths = searchPath();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), zip.string()), 1);
    EXPECT_EQ(readThroughStream("div/big.txt"), big);
    EXPECT_EQ(readThroughStream("orvy2_10.bmp"), "BM");

    programtest::writeFile(root_ / "bad.zip", "not an archive at all");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "bad.zip").string()));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(" error opening " + (root_ / "bad.zip").string() + "  "));
}

// The mount names the time zone for itself only: TZ is left as it was,
// unset or set.
TEST_F(DataSearch, MountingLeavesTheTimeZoneAsItWas)
{
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    writeZip(root_ / "a.zip", {{"orvy2_10.bmp", "BM"}});
    writeZip(root_ / "b.zip", {{"orvy2_10.bmp", "BM"}});
    testing::internal::CaptureStdout();
    unsetenv("TZ");
    EXPECT_TRUE(tryDataDir((root_ / "a.zip").string()));
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    setenv("TZ", "UTC", 1);
    EXPECT_TRUE(tryDataDir((root_ / "b.zip").string()));
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    testing::internal::GetCapturedStdout();
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The archive is rewritten while the game runs (an update copied over it, a
// cut file): what the game reads is still the archive it mounted, with no
// bus error at the next entry it opens.
TEST_F(DataSearch, AnArchiveRewrittenWhileMountedReadsAsMounted)
{
    std::string big;
    for (int i = 0; i < 200000; ++i) big += char('a' + i % 19);
    const fs::path zip = root_ / "game.zip";
    writeZip(zip, {{"orvy2_10.bmp", "BM"}, {"audio/late.ogg", big}});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(tryDataDir(zip.string()));
    testing::internal::GetCapturedStdout();
    programtest::writeFile(zip, "cut");
    EXPECT_EQ(readThroughStream("audio/late.ogg"), big);
    writeZip(zip, {{"orvy2_10.bmp", "XX"}, {"audio/late.ogg", std::string(big.size(), 'z')}});
    EXPECT_EQ(readThroughStream("orvy2_10.bmp"), "BM");
}

// The archive read ahead is what the mount of that path shows, however the
// path is spelt; bytes read ahead for another place are dropped, never
// mounted in its stead.
TEST_F(DataSearch, TheArchiveReadAheadIsMountedOnlyForItsOwnPath)
{
    const fs::path first = root_ / "first";
    const fs::path second = root_ / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    writeZip(first / archiveName(), {{"orvy2_10.bmp", "BM"}, {"which.txt", "first"}});
    writeZip(second / archiveName(), {{"orvy2_10.bmp", "BM"}, {"which.txt", "second"}});
    testing::internal::CaptureStdout();

    readArchiveAhead(first.string() + "/");
    ASSERT_TRUE(tryDataDir(first.string()));
    EXPECT_EQ(readThroughStream("which.txt"), "first");
    PHYSFS_unmount((first / archiveName()).string().c_str());

    readArchiveAhead(first.string());
    ASSERT_TRUE(tryDataDir(second.string()));
    EXPECT_EQ(readThroughStream("which.txt"), "second");
    testing::internal::GetCapturedStdout();
}

// The archive the game starts with is mounted from its directory (here one
// longer than the 64 kB at the end of the file) and read from the file until
// it is read whole after the first frame; its entries, small and large, read
// alike before and after, and once it is whole a rewrite no longer shows.
TEST_F(DataSearch, TheArchiveOpenedAheadReadsAsMountedBeforeAndAfterItsWholeRead)
{
    std::string big;
    for (int i = 0; i < 200000; ++i) big += char('a' + i % 23);
    std::map<std::string, std::string> files = {{"orvy2_10.bmp", "BM"}, {"audio/late.ogg", big}};
    for (int i = 0; i < 1500; ++i) files["many/entry" + std::to_string(i) + ".txt"] = std::to_string(i * 7);
    const fs::path zip = root_ / "game.zip";
    writeZip(zip, files);
    ASSERT_GT(fs::file_size(zip) - 200000, 65557u);
    testing::internal::CaptureStdout();
    readArchiveAhead(zip.string());
    ASSERT_TRUE(tryDataDir(zip.string()));
    testing::internal::GetCapturedStdout();
    auto allRead = [&] {
        for (int i : {0, 1, 777, 1499})
            if (readThroughStream(("many/entry" + std::to_string(i) + ".txt").c_str()) != std::to_string(i * 7))
                return false;
        return readThroughStream("audio/late.ogg") == big && readThroughStream("orvy2_10.bmp") == "BM";
    };
    EXPECT_TRUE(allRead()) << "from the file";
    readMountedArchiveWhole();
    programtest::writeFile(zip, "cut");
    EXPECT_TRUE(allRead()) << "from memory";
}

// A start archive cut before its whole read is not read whole: an entry
// not read yet fails its read, with no crash.
TEST_F(DataSearch, AStartArchiveCutBeforeItsWholeReadFailsItsReads)
{
    const std::string big(100000, 'q');
    const fs::path zip = root_ / "game.zip";
    writeZip(zip, {{"orvy2_10.bmp", "BM"}, {"audio/late.ogg", big}});
    testing::internal::CaptureStdout();
    readArchiveAhead(zip.string());
    ASSERT_TRUE(tryDataDir(zip.string()));
    testing::internal::GetCapturedStdout();
    programtest::writeFile(zip, "cut");
    readMountedArchiveWhole();
    EXPECT_NE(readThroughStream("audio/late.ogg"), big);
}

// Hostile archives of a few hundred bytes are refused at once: a file of
// another archive format whose reader would never end, and a zip whose probe
// is a cut picture of another kind that a decoder would read on for every
// pixel its header names.
TEST_F(DataSearch, SmallHostileArchivesAreRefusedAtOnce)
{
    // A Descent HOG file: its one entry's size wraps the read position back
    // to that entry.
    std::string hog = "DHF" + std::string("orvy2_10.bmp\0", 13) + std::string("\xef\xff\xff\xff", 4);
    hog += std::string(210 - hog.size(), '\0');
    programtest::writeFile(root_ / "hog.zip", hog);
    alarm(20); // a reader that never ends fails the test instead of hanging it
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "hog.zip").string()));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(" error opening "));

    setProbeImageLoader(nullptr); // the real picture loader
    writeZip(root_ / "pnm.zip", {{"orvy2_10.bmp", "P2\n3000 3000\n255\n1 1 1 1"}});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tryDataDir((root_ / "pnm.zip").string()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "failed to load image orvy2_10.bmp\n");
    alarm(0);
}
