// The world generator's tile rules and the screen's tile pictures: whichever
// is asked for first, the table ends with both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/TileTypes.h"
#include "worldgen/WorldBuild.h"

TEST(TileTableOrder, PicturesAskedAfterTheGeneratorsRulesStillLoad)
{
    prepareWorldGenerator();
    ASSERT_TRUE(tileTableBuilt);
    // The loaded flag and the table belong to the whole process, so once another test has loaded
    // the pictures this order can no longer be tried.
    if (tilePicturesLoaded()) GTEST_SKIP() << "an earlier test of this program loaded the pictures";
    // A copy by value, since the global table is compared with its own earlier state after the
    // load.
    const std::vector<TileType> rules = tileTypeTable;
    for (const TileType& t : rules)
        for (ImageHandle h : t.baseImages) ASSERT_EQ(h, 0) << t.name << ": the generator loads no picture";

    std::vector<std::string> asked;
    // The name is stored before the handle is made, so the first picture gets 1 and none gets 0,
    // which stands for no picture.
    setTileImageLoader([&asked](const std::string& name) {
        asked.push_back(name);
        return ImageHandle(asked.size());
    });
    initTileTypes();
    // The first loader holds a reference to the local list, so it must be replaced before the test
    // returns.
    setTileImageLoader([](const std::string&) { return ImageHandle(0); });

    EXPECT_TRUE(tilePicturesLoaded());
    EXPECT_FALSE(asked.empty());
    ASSERT_EQ(tileTypeTable.size(), rules.size());
    int kindsWithGround = 0;
    for (std::size_t k = 0; k < rules.size(); ++k) {
        const TileType& now = tileTypeTable[k];
        const TileType& before = rules[k];
        EXPECT_EQ(now.walkable, before.walkable) << k;
        EXPECT_EQ(now.seeThrough, before.seeThrough) << k;
        EXPECT_EQ(now.name, before.name) << k;
        EXPECT_EQ(now.colour, before.colour) << k;
        // Only the list lengths are compared, since the handles themselves go from 0 to loaded
        // ones.
        EXPECT_EQ(now.baseImages.size(), before.baseImages.size()) << k;
        EXPECT_EQ(now.overlayImages.size(), before.overlayImages.size()) << k;
        EXPECT_EQ(now.transitionImages.size(), before.transitionImages.size()) << k;
        kindsWithGround += !now.baseImages.empty() && tileBaseImage(unsigned(k), 0) != 0;
    }
    EXPECT_GT(kindsWithGround, 20) << "the ground pictures came through the loader";
    // Asked once: a second call loads nothing.
    const unsigned loads = tileImageLoadCount();
    initTileTypes();
    prepareWorldGenerator();
    EXPECT_EQ(tileImageLoadCount(), loads);
}
