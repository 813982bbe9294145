/*
 * Pins down the contents of the global tile table and the lookups on top of it: walking, sight,
 * portals, colours, image variants, transition masks and ruins. The fixture builds the table once
 * per process through a fake image store, and all tests then read that same table, so none of them
 * may leave it changed. Images are compared by handle, which works because the store gives each
 * distinct name one handle. The store also records every load, and the last test compares that
 * record with the published list of file names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TileFixture.h"
#include "map/TileTypes.h"

namespace {

// A name that was not loaded gives the handle -1, while the table answers 0 for "no image". A
// misspelt file name in an expectation therefore cannot match an empty entry by accident.
class TileTypes : public ::testing::Test {
protected:
    // Runs before each test, but builds the table just the first time; afterwards the pictures
    // count as loaded and nothing happens.
    void SetUp() override { ensureTileTable(); }
    static ImageHandle handle(const std::string& name) { return fakeImages().handleOf(name); }
};

// Goes up to 169, past the 155 rows of the table, so the answer for kinds without a row is tested
// too. The plain function pointer accepts lambdas that capture nothing.
std::set<unsigned> kindsWhere(bool (*test)(unsigned))
{
    std::set<unsigned> kinds;
    for (unsigned k = 0; k < 170; ++k)
        if (test(k)) kinds.insert(k);
    return kinds;
}

TEST_F(TileTypes, TableHoldsEveryKindUpTo154)
{
    ASSERT_EQ(tileTypeTable.size(), 155u);
    const std::set<unsigned> unregistered{20,  24,  35,  36,  37,  38,  39,  40,  42,  43,  48,  50,  61,  66,
                                          70,  71,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  99,  111,
                                          115, 118, 121, 122, 123, 126, 129, 141, 143, 144, 145, 146};
    int registered = 0;
    for (unsigned k = 0; k < tileTypeTable.size(); ++k) {
        const TileType& t = tileTypeTable[k];
        // A row counts as unregistered when all of these fields still have their defaults; the
        // name alone would not show a row that was filled in but left unnamed.
        bool isDefault = t.name == "unnamed" && t.baseImages.empty() && t.overlayImages.empty() && t.walkable == 0 &&
                         t.seeThrough == 0 && t.colour == Coord(0, 0, 0);
        // Works in both directions: a listed number that has been filled in fails, and so does an
        // unlisted one that is still at its defaults.
        EXPECT_EQ(isDefault, unregistered.count(k) == 1) << "kind " << k;
        registered += !isDefault;
    }
    // 114 kinds of their own, and the desert ruin 16 (see below).
    EXPECT_EQ(registered, 115);
}

TEST_F(TileTypes, WalkableAndSightGroups)
{
    const std::set<unsigned> walkable{2,  4,  7,  10, 21, 23, 30, 33, 41, 45, 47, 49, 58,
                                      60, 62, 64, 65, 67, 68, 69, 72, 75, 76, 79, 80, 81};
    EXPECT_EQ(kindsWhere([](unsigned k) { return isTileWalkable(k, false); }), walkable);

    // Three groups block sight: the registered kinds listed here, the unnamed rows, and the
    // numbers past the end of the table. The two loops below add the last two groups.
    std::set<unsigned> blocking{0,  3,  6,  9,   12,  13,  15,  16,  17,  18,  19,  22,  27,  32,  51,  52,  53,
                                54, 55, 59, 73,  77,  78,  92,  93,  94,  95,  96,  97,  98,  110, 112, 113, 114,
                                120, 128, 130, 131, 132, 134, 135, 136, 137, 138, 139, 140, 149, 150, 151, 152, 153, 154};
    for (unsigned k = 0; k < 155; ++k)
        if (tileTypeTable[k].name == "unnamed") blocking.insert(k);
    // The upper limit has to equal the one in kindsWhere, or the two sets differ for numbers
    // beyond the table.
    for (unsigned k = 155; k < 170; ++k) blocking.insert(k);
    EXPECT_EQ(kindsWhere([](unsigned k) { return !isTileSeeThrough(k); }), blocking);

    struct Case {
        unsigned kind;
        bool crosses;
        bool expected;
    };
    // The second argument opens kinds 1 and 26 but not 27. Kind 155 is the first number past the
    // table and 0xffffffff the largest possible one, so the range must be checked before the table
    // is indexed.
    const Case cases[] = {{1, false, false},  {1, true, true},     {26, false, false}, {26, true, true},
                          {58, false, true},  {155, true, false},  {4, true, true},    {27, true, false},
                          {0xffffffffu, false, false}};
    for (const Case& c : cases) EXPECT_EQ(isTileWalkable(c.kind, c.crosses), c.expected) << c.kind;
}

TEST_F(TileTypes, PortalRangeAndRegisteredPortals)
{
    EXPECT_FALSE(isPortalTile(98));
    EXPECT_FALSE(isPortalTile(99));
    EXPECT_TRUE(isPortalTile(100));
    // The test is a plain number range, 100 to 158 inclusive, so it also holds for 158, which has
    // no row in the table.
    EXPECT_TRUE(isPortalTile(158));
    EXPECT_FALSE(isPortalTile(159));
    // Would pass as 130 if the sign were dropped.
    EXPECT_FALSE(isPortalTile(-130));
    std::set<unsigned> registeredPortals;
    // The table ends at 154, so the second condition stops the loop before the portal range does.
    for (unsigned k = 100; k <= 158 && k < tileTypeTable.size(); ++k)
        if (tileTypeTable[k].name != "unnamed") registeredPortals.insert(k);
    const std::set<unsigned> expected{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 116,
                                      117, 119, 120, 124, 125, 127, 128, 130, 131, 132, 133, 134, 135, 136, 137,
                                      138, 139, 140, 142, 147, 148, 149, 150, 151, 152, 153, 154};
    EXPECT_EQ(registeredPortals, expected);
}

TEST_F(TileTypes, ColoursNamesAndDefaults)
{
    EXPECT_EQ(tileColour(1), Coord(0, 78, 225));
    EXPECT_EQ(tileColour(26), Coord(125, 0, 0));
    EXPECT_EQ(tileColour(4), Coord(57, 154, 24));
    EXPECT_EQ(tileColour(155), Coord(0, 0, 0));
    EXPECT_EQ(tileColour(20), Coord(0, 0, 0));
    // Names are not unique and need not fit the look: this red kind is called "water". Code has to
    // tell kinds apart by number.
    EXPECT_EQ(tileTypeTable[26].name, "water");
    EXPECT_EQ(tileTypeTable[6].name, "plain_mountain");
    EXPECT_EQ(tileTypeTable[15].name, " desert house1");
    EXPECT_EQ(tileTypeTable[13].name, "house1");
    EXPECT_FALSE(isTileSeeThrough(20));
    // Kind 20 has an empty image list, which offers no length to wrap the variant by, so the
    // answer is 0, as it is for a kind past the table.
    EXPECT_EQ(tileBaseImage(20, 0), 0);
    EXPECT_EQ(tileOverlayImage(20, 0), 0);
    EXPECT_EQ(tileTransitionImage(20, 1), 0);
    EXPECT_EQ(tileBaseImage(155, 0), 0);
    EXPECT_EQ(tileOverlayImage(4000000000u, 3), 0);
}

TEST_F(TileTypes, BurntDesertHouseLooksLikeTheOtherDesertRuin)
{
    ASSERT_EQ(ruinedTileKind(15), 16);
    const TileType& ruin = tileTypeTable[16];
    const TileType& other = tileTypeTable[54];
    // Row 16 is compared field by field with row 54. Equal image lists mean equal files, since one
    // name has one handle.
    EXPECT_EQ(ruin.name, other.name);
    EXPECT_EQ(ruin.colour, other.colour);
    EXPECT_EQ(ruin.walkable, other.walkable);
    EXPECT_EQ(ruin.seeThrough, other.seeThrough);
    EXPECT_EQ(ruin.baseImages, other.baseImages);
    // Two empty lists would also be equal, so this makes sure there is a picture at all.
    EXPECT_NE(tileBaseImage(16, 0), 0);
}

TEST_F(TileTypes, GroundImageLists)
{
    const ImageHandle gras01 = handle("untergrund/gras01.png");
    ASSERT_GT(gras01, 0);
    ASSERT_EQ(tileTypeTable[4].baseImages.size(), 21u);
    EXPECT_EQ(tileBaseImage(4, 0), gras01);
    // Variants wrap round the list: 21 % 21 = 0 gives the first image again.
    EXPECT_EQ(tileBaseImage(4, 21), gras01);
    // The same image fills nine of the 21 entries, so repeating an entry is how a list makes one
    // picture more frequent.
    for (unsigned v = 5; v <= 13; ++v) EXPECT_EQ(tileBaseImage(4, v), handle("untergrund/gras06.png"));
    EXPECT_EQ(tileBaseImage(4, 14), handle("untergrund/gras_mit_blume01.png"));
    for (unsigned v = 0; v < 40; ++v) EXPECT_EQ(tileBaseImage(5, v), gras01);

    ASSERT_EQ(tileTypeTable[41].baseImages.size(), 59u);
    // The first 56 of 59 entries are the same tile. Variants 56 to 58 give something else, and 59
    // wraps back to entry 0.
    for (unsigned v = 0; v < 200; ++v)
        EXPECT_EQ(tileBaseImage(41, v) == handle("untergrund/fliesen20.png"), v % 59 < 56) << v;

    ASSERT_EQ(tileTypeTable[26].baseImages.size(), 10u);
    EXPECT_EQ(tileBaseImage(26, 1), handle("untergrund/lava21.png"));
    EXPECT_EQ(tileBaseImage(26, 7), handle("untergrund/lava21.png"));
    EXPECT_EQ(tileBaseImage(26, 8), handle("untergrund/lava22.png"));
    EXPECT_EQ(tileBaseImage(72, 0), handle("untergrund/lava20.png"));

    for (unsigned k : {28u, 29u}) {
        EXPECT_EQ(tileTypeTable[k].baseImages.size(), 1u);
        EXPECT_TRUE(tileTypeTable[k].overlayImages.empty());
    }
    for (unsigned v = 0; v < 10; ++v) {
        // Kind 13 is registered under a name but draws neither ground nor object through these
        // lookups, whatever the variant.
        EXPECT_EQ(tileBaseImage(13, v), 0);
        EXPECT_EQ(tileOverlayImage(13, v), 0);
    }
}

TEST_F(TileTypes, ObjectImageLists)
{
    ASSERT_EQ(tileTypeTable[7].overlayImages.size(), 134u);
    // The first 120 of 134 entries are 0, meaning no object, so 14 variants show one. For example
    // 254 % 134 = 120 gives the first of them.
    for (unsigned v = 0; v < 400; ++v) EXPECT_EQ(tileOverlayImage(7, v) == 0, v % 134 < 120) << v;
    EXPECT_EQ(tileOverlayImage(7, 120), handle("untergrund/bueschel01.png"));
    EXPECT_EQ(tileOverlayImage(7, 133), handle("untergrund/schaedel01.png"));
    EXPECT_EQ(tileOverlayImage(92, 2), handle("split/split_schloss04_2x0.png"));
    EXPECT_EQ(tileOverlayImage(92, 4), handle("split/split_schloss04_2x1.png"));
    EXPECT_EQ(tileOverlayImage(149, 57), handle("split/split_schloss04_1x1.png"));
    EXPECT_EQ(tileOverlayImage(11, 1), handle("untergrund/schneebaum02.png"));
    EXPECT_EQ(tileOverlayImage(11, 2), handle("untergrund/desert_vbaum01.png"));
    EXPECT_EQ(tileOverlayImage(31, 0), handle("deco_int/blumenschale01.png"));
    // Kind 31 has both layers: the ground image here and the object image above it.
    EXPECT_EQ(tileBaseImage(31, 0), handle("untergrund/fairy01.png"));
}

TEST_F(TileTypes, TransitionSets)
{
    const std::pair<unsigned, const char*> sets[] = {{0, "n"}, {4, "p"}, {7, "d"}, {10, "s"}, {21, "cv"}, {80, "g"}};
    for (auto [kind, set] : sets) {
        // Stops the test if a list is short, because the loop below indexes up to 255.
        ASSERT_EQ(tileTypeTable[kind].transitionImages.size(), 256u) << kind;
        int named = 0;
        for (int m = 0; m < 256; ++m) named += tileTypeTable[kind].transitionImages[std::size_t(m)] != 0;
        // The list itself holds images for 101 masks, as many as CanonicalMasks counts. Other
        // masks are reduced during the lookup, so 14 finds the image of 10 and 255 that of 90.
        EXPECT_EQ(named, 101);
        EXPECT_EQ(tileTransitionImage(kind, 26), handle(std::string("trans_source/") + set + "_26.png"));
    }
    EXPECT_EQ(tileTransitionImage(4, 14), tileTransitionImage(4, 10));
    EXPECT_NE(tileTransitionImage(4, 10), 0);
    EXPECT_EQ(tileTransitionImage(4, 0), 0);
    EXPECT_EQ(tileTransitionImage(4, 255), handle("trans_source/p_90.png"));
    int others = 0;
    // Kinds 155 to 159 lie past the table and must also answer 0 for every mask.
    for (unsigned k = 0; k < 160; ++k)
        if (k != 0 && k != 4 && k != 7 && k != 10 && k != 21 && k != 80)
            for (int m = 0; m < 256; ++m) others += tileTransitionImage(k, m) != 0;
    EXPECT_EQ(others, 0);
}

TEST_F(TileTypes, CanonicalMasks)
{
    EXPECT_EQ(canonicalMask(255), 90);
    EXPECT_EQ(canonicalMask(90), 90);
    EXPECT_EQ(canonicalMask(0), 0);
    // Values outside 0 to 255 are handed back unchanged.
    EXPECT_EQ(canonicalMask(256), 256);
    EXPECT_EQ(canonicalMask(-1), -1);
    EXPECT_EQ(canonicalMask(14), 10);
    // 237 is 11101101 in binary and 205 is 11001101, so one bit, 32, is dropped.
    EXPECT_EQ(canonicalMask(237), 205);

    const std::set<int> canonical{1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  16,  17,  18,  19,
                                  20,  21,  24,  25,  26,  27,  28,  29,  32,  33,  34,  35,  36,  37,  40,  41,  44,
                                  45,  48,  49,  50,  51,  52,  53,  56,  57,  60,  61,  64,  65,  66,  67,  68,  69,
                                  72,  73,  74,  75,  76,  77,  80,  81,  82,  83,  84,  85,  88,  89,  90,  92,  93,
                                  96,  128, 129, 130, 131, 132, 133, 136, 137, 138, 139, 140, 141, 144, 160, 161, 162,
                                  163, 164, 165, 192, 193, 194, 195, 196, 197, 200, 201, 202, 203, 204, 205, 224};
    ASSERT_EQ(canonical.size(), 101u);
    std::set<int> targets;
    int reduced = 0;
    // Starts at 1 because mask 0 maps to itself without being in the canonical list.
    for (int m = 1; m < 256; ++m) {
        int c = canonicalMask(m);
        EXPECT_EQ(c == m, canonical.count(m) == 1) << m;
        EXPECT_EQ(canonicalMask(c), c) << "reduces only once: " << m;
        EXPECT_EQ(canonical.count(c), 1u) << m;
        if (c != m) {
            ++reduced;
            targets.insert(c);
            // No bit may appear that was not in m. For 14 the result 10 just loses bit 4.
            EXPECT_EQ(c & ~m, 0) << "a reduction only drops neighbours: " << m;
        }
    }
    // Of the 255 masks from 1 up, 101 stay as they are and 154 are reduced. Those land on 68
    // canonical masks, so the other 33 stand for themselves alone.
    EXPECT_EQ(reduced, 154);
    EXPECT_EQ(targets.size(), 68u);
}

TEST_F(TileTypes, RuinsOfHouses)
{
    const std::pair<int, int> ruins[] = {{13, 14}, {15, 16}, {17, 18}, {51, 52}, {53, 54}, {55, 56}};
    for (auto [house, ruin] : ruins) {
        EXPECT_EQ(ruinedTileKind(house), ruin);
        EXPECT_FALSE(isRuinTile(house));
        EXPECT_TRUE(isRuinTile(ruin));
        // A ruin maps to itself, so asking twice does no harm, and so does a kind that is no
        // house, such as 4.
        EXPECT_EQ(ruinedTileKind(ruin), ruin);
    }
    EXPECT_EQ(ruinedTileKind(4), 4);
    EXPECT_FALSE(isRuinTile(4));
}

TEST_F(TileTypes, SecondBuildLoadsNothing)
{
    const unsigned loads = tileImageLoadCount();
    // A copy, because the table is global and the second call works on the same object.
    const std::vector<TileType> before = tileTypeTable;
    initTileTypes();
    EXPECT_EQ(tileImageLoadCount(), loads);
    ASSERT_EQ(tileTypeTable.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(tileTypeTable[k].baseImages, before[k].baseImages);
}

TEST_F(TileTypes, FogImageLoadsOnce)
{
    ImageHandle fog = fogImage();
    // Taken after the first call, which may or may not have loaded the image, depending on which
    // tests ran before.
    const unsigned loads = tileImageLoadCount();
    EXPECT_EQ(fogImage(), fog);
    EXPECT_EQ(tileImageLoadCount(), loads);
    EXPECT_EQ(fog, handle("div/fog.png"));
}

TEST_F(TileTypes, ImageFileListNamesEveryFileTheTableLoads)
{
    // The fog image is not loaded with the table, so it is requested here to get it into the
    // recorded calls even when this test runs alone.
    fogImage();
    const std::vector<std::string> names = tileImageFileNames();
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "each name once";
    std::set<std::string> loaded(fakeImages().calls.begin(), fakeImages().calls.end());
    // The record covers the whole process, so a test that loads any further image through the fake
    // store would break this equality.
    EXPECT_EQ(distinct, loaded);

    int transitions = 0;
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // name begins with the prefix.
    for (const std::string& n : names) transitions += n.rfind("trans_source/", 0) == 0;
    // Six sets of 101 canonical masks each. That is also why p_14 has no file: mask 14 uses the
    // picture of mask 10.
    EXPECT_EQ(transitions, 606);
    EXPECT_EQ(names.size(), 237u + 606u + 1u);
    EXPECT_EQ(distinct.count("trans_source/p_26.png"), 1u);
    EXPECT_EQ(distinct.count("trans_source/p_14.png"), 0u);
    EXPECT_EQ(distinct.count("div/black.png"), 1u);
    EXPECT_EQ(distinct.count("untergrund/lava21.png"), 1u);
    EXPECT_EQ(distinct.count("portals/wueste_mit_hoehle01.png"), 1u);
    for (const std::string& n : names) {
        EXPECT_NE(n.find('/'), std::string::npos) << n;
        // A name of four characters or fewer is compared whole, since the subtraction would wrap
        // round for a shorter one and substr would throw.
        EXPECT_EQ(n.size() > 4 ? n.substr(n.size() - 4) : n, ".png") << n;
    }
}

}  // namespace
