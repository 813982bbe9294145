#include "core/ImageStore.h"
#include "core/VfsStream.h"

#include <gtest/gtest.h>
#include <physfs.h>

// Tools and tests may ask for files before the file system is started.
TEST(VfsUninitialised, OpeningFindsNothing)
{
    if (PHYSFS_isInit()) GTEST_SKIP() << "file system already started in this process";
    EXPECT_EQ(PHYSFSRWOPS_openRead("div/fog.png"), nullptr);
    EXPECT_EQ(PHYSFSRWOPS_openWrite("x.txt"), nullptr);
    EXPECT_EQ(loadImage("div/fog.png"), 0);
}
