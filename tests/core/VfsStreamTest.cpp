/*
 * Drives SDL_RWops streams that are backed by PhysicsFS, through SDL's own seek, tell, read, write
 * and close calls. Each test makes its own TempVfs, puts files in it, and opens them by their
 * virtual path. Results are checked in SDL's terms: counts are whole objects, failures leave a
 * message in SDL_GetError. That message outlives the call that set it, so tests clear it before a
 * step whose message they compare.
 */
#include "core/VfsStream.h"

#include "TempVfs.h"

#include <gtest/gtest.h>

#include <string>

TEST(VfsStream, FailedOpenNamesThePhysicsFsReason)
{
    TempVfs vfs;
    EXPECT_EQ(PHYSFSRWOPS_openRead("nothing.here"), nullptr);
    std::string err = SDL_GetError();
    // Searching backward from position 0 can match only at the very start, so this means "begins
    // with". The length check after it demands a reason behind the prefix.
    EXPECT_EQ(err.rfind("PhysicsFS error: ", 0), 0u) << err;
    EXPECT_GT(err.size(), std::string("PhysicsFS error: ").size());
}

TEST(VfsStream, SeekTable)
{
    TempVfs vfs;
    vfs.write("f", std::string(100, 'a'));
    SDL_RWops* rw = PHYSFSRWOPS_openRead("f");
    ASSERT_NE(rw, nullptr);
    struct Case {
        int offset, whence, result;
        const char* error; // null: no error expected
    };
    // The rows share one stream and depend on their order. The position goes 30, 30, 35, then 100
    // - 10 = 90. The failing rows start from that 90, so -91 lands one byte before the start, as
    // -101 does from the end.
    const Case cases[] = {
        {30, RW_SEEK_SET, 30, nullptr},
        {0, RW_SEEK_CUR, 30, nullptr},
        {5, RW_SEEK_CUR, 35, nullptr},
        {-10, RW_SEEK_END, 90, nullptr},
        {-101, RW_SEEK_END, -1, "Attempt to seek past start of file."},
        {-1, RW_SEEK_SET, -1, "Attempt to seek past start of file."},
        {-91, RW_SEEK_CUR, -1, "Attempt to seek past start of file."},
        {0, 3, -1, "Invalid 'whence' parameter."},
    };
    for (const Case& c : cases) {
        SDL_ClearError();
        EXPECT_EQ(SDL_RWseek(rw, c.offset, c.whence), c.result) << c.offset << " " << c.whence;
        if (c.error) EXPECT_STREQ(SDL_GetError(), c.error);
        else EXPECT_STREQ(SDL_GetError(), "");
    }
    EXPECT_EQ(SDL_RWtell(rw), 90) << "failed seeks do not move";
    EXPECT_EQ(SDL_RWclose(rw), 0);
}

TEST(VfsStream, ShortReadAtTheEndCountsWholeObjects)
{
    TempVfs vfs;
    vfs.write("f", std::string(26, 'b'));
    SDL_RWops* rw = PHYSFSRWOPS_openRead("f");
    ASSERT_NE(rw, nullptr);
    char buf[40];
    SDL_ClearError();
    // 26 bytes hold six objects of 4 bytes with 2 bytes left over. The count is 6, the partial
    // object is not reported, and reaching the end is no error.
    EXPECT_EQ(SDL_RWread(rw, buf, 4, 10), 6);
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(SDL_RWread(rw, buf, 4, 10), 0);
    SDL_RWclose(rw);
}

// Reads after seeks forward, backward, inside what was read last and far
// beyond it return the file's own bytes at the position the seek gave.
TEST(VfsStream, ReadsAfterSeeksGiveTheBytesAtThatPosition)
{
    TempVfs vfs;
    std::string content;
    // i * 7 alone repeats every 256 bytes. Adding i / 251 shifts the pattern, so a read that is
    // off by a whole 256-byte block still shows different bytes.
    for (int i = 0; i < 100000; ++i) content += char((i * 7 + i / 251) & 0xff);
    vfs.write("f", content);
    SDL_RWops* rw = PHYSFSRWOPS_openRead("f");
    ASSERT_NE(rw, nullptr);
    struct Case {
        int offset, whence, length;
    };
    // Relative seeks start where the previous read ended. Row two goes from 8 back to 0 and reads
    // to 4, row three then lands on 104. After 20000 bytes from offset 2 the position is 20002,
    // and -19990 leads to 12.
    const Case cases[] = {
        {0, RW_SEEK_SET, 8},      {-8, RW_SEEK_CUR, 4},     {100, RW_SEEK_CUR, 3},  {2, RW_SEEK_SET, 20000},
        {-19990, RW_SEEK_CUR, 5}, {70000, RW_SEEK_SET, 16}, {-40, RW_SEEK_END, 40}, {-60000, RW_SEEK_END, 30000},
        {1, RW_SEEK_SET, 1},      {0, RW_SEEK_CUR, 2},
    };
    // Must be at least as long as the longest read in the table, 30000 bytes.
    std::string got(40000, '\0');
    for (const Case& c : cases) {
        int at = SDL_RWseek(rw, c.offset, c.whence);
        ASSERT_GE(at, 0) << c.offset << " " << c.whence;
        ASSERT_EQ(SDL_RWread(rw, got.data(), 1, c.length), c.length) << at;
        EXPECT_EQ(got.substr(0, size_t(c.length)), content.substr(size_t(at), size_t(c.length))) << at;
        EXPECT_EQ(SDL_RWtell(rw), at + c.length);
    }
    // Seeking exactly to the end is allowed; a read from there gives 0 objects.
    EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_END), 100000);
    EXPECT_EQ(SDL_RWread(rw, got.data(), 1, 10), 0);
    SDL_RWclose(rw);
}

TEST(VfsStream, WriteThenReadBack)
{
    TempVfs vfs;
    SDL_RWops* w = PHYSFSRWOPS_openWrite("out.bin");
    ASSERT_NE(w, nullptr);
    // Three objects of two bytes each: the result is 3, the number of objects, not the 6 bytes
    // written.
    EXPECT_EQ(SDL_RWwrite(w, "abcdef", 2, 3), 3);
    EXPECT_EQ(SDL_RWclose(w), 0);
    EXPECT_EQ(vfs.read("out.bin"), "abcdef");
    // Writing into a stream opened for reading fails and says so.
    SDL_RWops* r = PHYSFSRWOPS_openRead("out.bin");
    ASSERT_NE(r, nullptr);
    SDL_ClearError();
    EXPECT_LE(SDL_RWwrite(r, "x", 1, 1), 0);
    EXPECT_NE(std::string(SDL_GetError()), "");
    SDL_RWclose(r);
}

TEST(VfsStream, WriteFolderPaths)
{
    TempVfs vfs;
    // A leading slash makes no difference: either way one slash joins the folder and the name.
    // Neither path has been written at this point, so the answer does not need an existing file.
    EXPECT_EQ(writeFolderRealPath("/a/b"), vfs.dir() + "/a/b");
    EXPECT_EQ(writeFolderRealPath("c"), vfs.dir() + "/c");
    vfs.write("c", "1");
    EXPECT_TRUE(writeFolderHas("/c"));
    EXPECT_FALSE(writeFolderHas("d"));
}
