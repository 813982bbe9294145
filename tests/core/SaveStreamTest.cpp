#include "core/SaveStream.h"

#include "TempVfs.h"
#include "core/VfsStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(SaveWriter, TextFormOfEveryValue)
{
    SaveWriter w("x");
    w.writeInt(-1);
    w.writeInt(7);
    w.writeSigned(-5);
    w.writeByte(200);
    w.writeBool(true);
    w.writeBool(false);
    w.writeString("Velthorne Game Savefile 1");
    w.writeCoord(Coord(3, -1, 0));
    EXPECT_EQ(w.text(), "4294967295\n7\n-5\n200\n1\n0\nVelthorne Game Savefile 1\n3\n-1\n0\n");
}

TEST(SaveReader, ReadsBackWhatWasWritten)
{
    SaveWriter w("x");
    w.writeString("header line");
    w.writeInt(-1);
    w.writeInt(-1);
    w.writeSigned(-2147483647 - 1);
    w.writeByte(255);
    w.writeBool(true);
    w.writeCoord(Coord(3, -1, 9));
    w.writeInt(42);

    SaveReader r;
    r.loadText(w.text());
    std::string line;
    r.readLine(line);
    EXPECT_EQ(line, "header line");
    EXPECT_EQ(r.readValue(), -1);
    std::uint32_t u = 0;
    r.readUnsigned(u);
    EXPECT_EQ(u, 4294967295u);
    int i = 0;
    r.readInt(i);
    EXPECT_EQ(i, -2147483647 - 1);
    std::uint8_t b = 0;
    r.readByte(b);
    EXPECT_EQ(b, 255);
    bool flag = false;
    r.readBool(flag);
    EXPECT_TRUE(flag);
    Coord c;
    r.readCoord(c);
    EXPECT_EQ(c, Coord(3, -1, 9));
    EXPECT_EQ(r.readValue(), 42);
    EXPECT_TRUE(r.good());
    EXPECT_EQ(r.count(), 10u);
}

// Damaged input: every row is a text and a sequence of reads; after the first
// bad value every read must give its zero value.
enum class Op { Value, Int, Unsigned, Byte, Bool, Line };
struct DamageCase {
    const char* what;
    std::string text;
    std::vector<Op> ops;
    std::vector<std::string> expect; // numbers as decimal text, lines as they are
    bool goodAfter;
};

static std::string runOp(SaveReader& r, Op op)
{
    switch (op) {
    case Op::Value: return std::to_string(r.readValue());
    case Op::Int: { int v = 99; r.readInt(v); return std::to_string(v); }
    case Op::Unsigned: { std::uint32_t v = 99; r.readUnsigned(v); return std::to_string(v); }
    case Op::Byte: { std::uint8_t v = 99; r.readByte(v); return std::to_string(v); }
    case Op::Bool: { bool v = true; r.readBool(v); return v ? "1" : "0"; }
    case Op::Line: { std::string v = "junk"; r.readLine(v); return v; }
    }
    return "";
}

TEST(SaveReader, DamagedInputsReadAsZeroFromTheFirstBadValue)
{
    using O = Op;
    const std::vector<DamageCase> cases = {
        {"non-numeric line", "7\nabc\n8\n", {O::Value, O::Value, O::Value, O::Line}, {"7", "0", "0", ""}, false},
        {"byte keeps low 8 bits", "300\n", {O::Byte}, {"44"}, true},
        {"negative into unsigned", "-5\n", {O::Value}, {"0"}, false},
        {"negative into readInt", "-5\n", {O::Int}, {"-5"}, true},
        {"unsigned over int range", "2147483648\n3\n", {O::Int, O::Value}, {"0", "0"}, false},
        {"over 32 bits", "4294967296\n3\n", {O::Unsigned, O::Value}, {"0", "0"}, false},
        {"huge digit run", std::string(5000, '9') + "\n1\n", {O::Value, O::Value}, {"0", "0"}, false},
        {"plus sign accepted", "+12\n+3\n", {O::Value, O::Int}, {"12", "3"}, true},
        {"double sign", "+-3\n", {O::Int}, {"0"}, false},
        {"bool out of range", "2\n1\n", {O::Bool, O::Bool}, {"0", "0"}, false},
        {"cut file", "5\n6\n", {O::Value, O::Value, O::Value, O::Int}, {"5", "6", "0", "0"}, false},
        {"last number without line feed", "5\n6", {O::Value, O::Value, O::Value}, {"5", "6", "0"}, false},
        {"last line without line feed", "head", {O::Line, O::Value}, {"", "0"}, false},
        {"number then line gives empty rest", "5\nnext\n", {O::Value, O::Line, O::Line}, {"5", "", "next"}, true},
        {"leading white space", "  \t 9\n\n\n10\n", {O::Value, O::Value}, {"9", "10"}, true},
        {"only white space", " \n \n", {O::Value}, {"0"}, false},
        {"empty text", "", {O::Value, O::Line}, {"0", ""}, false},
        {"number glued to text", "12ab\n", {O::Value, O::Value}, {"12", "0"}, false},
        {"NUL inside", std::string("1\n\0\n2\n", 6), {O::Value, O::Value}, {"1", "0"}, false},
    };
    for (const DamageCase& c : cases) {
        SaveReader r;
        r.loadText(c.text);
        for (std::size_t i = 0; i < c.ops.size(); ++i)
            EXPECT_EQ(runOp(r, c.ops[i]), c.expect[i]) << c.what << ", read " << i;
        EXPECT_EQ(r.good(), c.goodAfter) << c.what;
    }
}

TEST(SaveReader, CountStopsAtTheFailureAndCoordCountsThree)
{
    SaveReader r;
    r.loadText("1\n2\n3\nx\n");
    EXPECT_EQ(r.remaining(), 8u);
    Coord c;
    r.readCoord(c);
    EXPECT_EQ(r.count(), 3u);
    EXPECT_EQ(r.remaining(), 3u) << "bounds the counts a block may still read";
    r.readValue(); // fails, still counted
    r.readValue(); // stream bad: not counted
    EXPECT_EQ(r.count(), 4u);
    EXPECT_EQ(r.remaining(), 0u);
    r.resetCount();
    EXPECT_EQ(r.count(), 0u);
}

TEST(SaveReader, ReadersShareOneStream)
{
    SaveReader a;
    a.loadText("1\n2\n");
    SaveReader b;
    EXPECT_EQ(a.readValue(), 1);
    EXPECT_EQ(b.readValue(), 2);
}

TEST(SaveStream, FileRoundTripAndNulBytes)
{
    TempVfs vfs;
    SaveWriter w("/orvy2save_1");
    w.writeString(std::string("a\0b", 3));
    w.writeInt(17);
    ASSERT_TRUE(w.flush());
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(vfs.read("orvy2save_1"), std::string("a\0b\n17\n", 7)) << "second flush writes the text once";
    EXPECT_FALSE(vfs.exists("orvy2save_1.tmp"));

    SaveReader r;
    ASSERT_TRUE(r.load("/orvy2save_1"));
    std::string line;
    r.readLine(line);
    EXPECT_EQ(line, std::string("a\0b", 3));
    EXPECT_EQ(r.readValue(), 17);
}

TEST(SaveStream, FailedLoadKeepsThePreviousStream)
{
    TempVfs vfs;
    vfs.write("good", "1\n2\n3\n");
    vfs.write("empty", "");
    SaveReader r;
    ASSERT_TRUE(r.load("good"));
    EXPECT_EQ(r.readValue(), 1);
    EXPECT_FALSE(r.load("missing"));
    EXPECT_FALSE(r.load("empty"));
    EXPECT_EQ(r.readValue(), 2);
    EXPECT_EQ(r.count(), 2u);

    // A load after a failed read reads the new file from its start.
    r.loadText("x\n");
    r.readValue();
    ASSERT_TRUE(r.load("good"));
    EXPECT_EQ(r.readValue(), 1);
}

TEST(SaveStream, FailedOpenReportsAndKeepsTheOldFile)
{
    TempVfs vfs;
    vfs.write("slot", "old\n");
    // The temporary name is taken by a folder, so the new file cannot be made.
    std::filesystem::create_directory(vfs.path("slot.tmp"));
    SaveWriter w("slot");
    w.writeInt(1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error open for write slot  ", 0), 0u) << err;
    EXPECT_EQ(vfs.read("slot"), "old\n");
}

TEST(SaveStream, FailedWriteIsAFailureAndKeepsTheOldFile)
{
    TempVfs vfs;
    vfs.write("slot", "old\n");
    // Every write into the temporary file hits a full disc.
    ASSERT_EQ(symlink("/dev/full", vfs.path("slot.tmp").c_str()), 0);
    SaveWriter w("slot");
    w.writeString(std::string(10000, 'x'));
    forgetSaveReports();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.flush());
    EXPECT_FALSE(std::filesystem::is_symlink(vfs.path("slot.tmp"))) << "the temporary file is removed";
    ASSERT_EQ(symlink("/dev/full", vfs.path("slot.tmp").c_str()), 0);
    EXPECT_FALSE(w.flush());
    const std::string err = testing::internal::GetCapturedStderr();
    // One line for the two failures, and the save screen can ask for it.
    EXPECT_EQ(err, "error writing slot  No space left on device\n");
    EXPECT_EQ(lastSaveError(), "error writing slot  No space left on device");
    EXPECT_EQ(vfs.read("slot"), "old\n");
    EXPECT_FALSE(std::filesystem::is_symlink(vfs.path("slot.tmp"))) << "the temporary file is removed";
}

TEST(SaveStream, FailedReplaceKeepsTheOldTarget)
{
    TempVfs vfs;
    // A non-empty folder stands where the file should go: the rename fails.
    std::filesystem::create_directories(vfs.path("slot/inner"));
    SaveWriter w("slot");
    w.writeInt(1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.flush());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(vfs.path("slot/inner")));
    EXPECT_FALSE(vfs.exists("slot.tmp"));
}

TEST(SaveStream, OversizedFileIsRefused)
{
    TempVfs vfs;
    std::filesystem::resize_file((vfs.write("big", ""), vfs.path("big")), maxSaveFileBytes + 1);
    SaveReader r;
    EXPECT_FALSE(r.load("big"));
}

TEST(SaveStream, NamesThatLeaveTheWriteFolderAreRefused)
{
    TempVfs vfs;
    const std::string outside = "velthorne-escape-" + std::to_string(getpid());
    const std::vector<std::string> names = {"../" + outside, "a/../../" + outside, "./slot", "slot/", "", "/",
                                            std::string("slot\0x", 6), "a//b"};
    for (const std::string& name : names) {
        SaveWriter w(name);
        w.writeInt(1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(w.flush()) << name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not a name in the write folder"), std::string::npos) << name << ": " << err;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(vfs.dir()).parent_path() / outside));
    EXPECT_TRUE(std::filesystem::is_empty(vfs.dir()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileSafely("/saves/../slot", "1\n"));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::filesystem::create_directory(vfs.path("saves")));
    EXPECT_TRUE(writeFileSafely("/saves/slot", "1\n")) << "a plain sub-folder is fine";
}

TEST(SaveStream, NoWriteFolderIsToldOnceAndKeptForTheSaveScreen)
{
    if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
    PHYSFS_setWriteDir(nullptr);
    forgetSaveReports();
    testing::internal::CaptureStderr();
    for (const char* name : {"orvy2save_1", "orvy2save_2", "orvy2save_1"}) {
        SaveWriter w(name);
        w.writeInt(1);
        EXPECT_FALSE(w.flush());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "error open for write orvy2save_1  no write folder\n");
    EXPECT_EQ(lastSaveError(), "error open for write orvy2save_1  no write folder");
    PHYSFS_deinit();
}

TEST(SaveStream, OnlyRegularFilesAreLoaded)
{
    // A FIFO would block the open until a writer comes, which none does.
    TempVfs vfs;
    ASSERT_EQ(mkfifo(vfs.path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(vfs.path("folder"));
    alarm(20); // a blocked open ends the test instead of hanging it
    SaveReader r;
    EXPECT_FALSE(r.load("fifo"));
    EXPECT_FALSE(r.load("folder"));
    EXPECT_EQ(openRegularFile("fifo"), nullptr);
    alarm(0);
    vfs.write("slot", "5\n");
    EXPECT_TRUE(r.load("slot"));
    EXPECT_EQ(r.readValue(), 5);
}
