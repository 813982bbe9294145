// The crypt built alone with its own generator: its five levels against
// their builders replayed from a twin of that generator (so every draw falls
// where it must), the ways and style of every level, and the six groups
// with their exact lists.
#include "SiteFixture.h"

#include "levels/CryptEntry.h"
#include "levels/CryptLower.h"
#include "sites/Crypt.h"

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace cryptsitetest {

using namespace sitefixture;

// Seeds whose levels all pass their way check.
const unsigned cryptSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(CryptSite, LevelsWaysAndGroupsFollowTheTablesDrawForDraw)
{
    for (unsigned seed : cryptSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SiteAlone site(createCrypt, seed);
        Game& game = site.game;
        Random &rng = site.rng, &twin = site.twin;
        ASSERT_FALSE(game.worldMap()->failed());

        expectReplayed(game, 113, twin, [](SimpleMap& m, Random& r) { buildCryptEntryLevel(&m, &r, 0, 117, 114, 45); });
        expectReplayed(game, 117, twin, [](SimpleMap& m, Random& r) { buildCryptRoomsLevel(&m, &r, 113, -1, 45); });
        expectReplayed(game, 114, twin, [](SimpleMap& m, Random& r) { buildCryptRoomsLevel(&m, &r, 113, 115, 45); });
        expectReplayed(game, 115, twin,
                       [](SimpleMap& m, Random& r) { buildCryptDeepLevel(&m, &r, 114, 116, 45, 3, false); });
        expectReplayed(game, 116, twin,
                       [](SimpleMap& m, Random& r) { buildCryptDeepLevel(&m, &r, 115, -1, 80, 26, true); });

        const MetaMap2& world = *game.worldMap();
        struct Ways {
            int level;
            unsigned size;
            std::vector<int> targets;
        };
        for (const Ways& w : {Ways{113, 43, {0, 114, 117}}, Ways{117, 43, {113}}, Ways{114, 43, {113, 115}},
                              Ways{115, 45, {114, 116}}, Ways{116, 45, {115}}}) {
            EXPECT_EQ(world.levelMap(w.level)->width(), w.size) << w.level;
            EXPECT_EQ(world.levelMap(w.level)->height(), w.size) << w.level;
            EXPECT_EQ(sortedWays(game, w.level), w.targets) << w.level;
            // One style for all five: steps up, a stairway down.
            for (unsigned k : wayKinds(*world.levelMap(w.level)))
                EXPECT_TRUE(k == cryptStairsUpKind || k == cryptStairsDownKind) << w.level << ": " << k;
        }
        EXPECT_EQ(world.levelMap(113)->get(21, 2, 0), unsigned(cryptStairsUpKind));
        // The demon's chamber: lava round the dark floor, the demon's spot.
        std::vector<Coord> spot;
        world.levelMap(116)->findTagged(2, spot);
        EXPECT_FALSE(spot.empty());

        // The remains at the entrance draw one randInt(3) each, then the
        // third level's recipe its coin.
        Entries remains;
        for (int type : {445, 446, 349, 330})
            if (twin.randInt(3) == 2) remains.push_back({type, 1});
        const bool recipe = twin.coinFlip();
        EXPECT_TRUE(twin == rng);

        const Coord crypt(5, 5, 0), zero(0, 0, 0);
        const std::vector<ExpectedGroup> groups = {
            {74, "Crypt", 0, 0, -1, crypt, "", 0, 10, remains, {}},
            {75, "Crypt", 7, 0, 113, zero, "", 0, 10,
             many(494, 8, 6, 1) + many(63, 8, 6) +
                 items({521, 521, 519, 521, 521, 519, 445, 446, 445, 446, 446, 445, 332, 445}),
             {}},
            {79, "Crypt", 4, 0, 117, zero, "", 0, 10,
             many(141, 20, 5) + items({392, 445, 445, 445, 441, 441, 465, 378, 444, 443, 451, 444, 444, 418}) +
                 many(437, 1, 6) + many(494, 18, 6, 1),
             {}},
            {76, "Crypt", 4, 0, 114, zero, "", 0, 10,
             Entries{{191, 12}, {192, 15}, {191, 12}, {191, 18}, {192, 14}, {191, 12}} +
                 items({521, 444, 444, 521, 521, 519, 519}),
             {}},
            {77, "Crypt", 4, 0, 115, zero, "", 0, 10,
             Entries{{191, 10}, {192, 10}, {191, 10}, {191, 18}, {192, 11}, {191, 10}, {192, 16}, {191, 16}} +
                 items({521, 521, 521, 441}) + (recipe ? items({457}) : Entries{}) +
                 items({441, 445, 445, 446, 521, 521, 519, 519}),
             {}},
            {78, "Crypt", 4, 0, 116, zero, "", 0, 10,
             Entries{{219, 100, 2}} + items({521, 472, 443, 441, 441, 441, 521, 521, 521, 521, 519, 519}), {}},
        };
        for (const ExpectedGroup& g : groups) expectGroup(game, g);
    }
}

} // namespace cryptsitetest
