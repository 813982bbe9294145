// The undead: the dungeon's chain of crypt stairs down to the necromancer's
// hall, the two crypts with a way up alone, the groups, and the dungeon's
// recruits and necromancer at each difficulty.
#include "SiteFixture.h"

#include "map/Painting.h"
#include "sites/UndeadSites.h"

#include <gtest/gtest.h>

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace undeadsitestest {

using namespace sitefixture;

TEST(UndeadSites, TheDungeonChainsDownToTheHallAndTheCryptsOnlyLeadUp)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareWorld(game, seed);
        placeUndead(game, *game.random());
        const MetaMap2& world = *game.worldMap();
        ASSERT_FALSE(world.failed());
        const unsigned up = cryptStairsUpKind, down = cryptStairsDownKind;
        EXPECT_EQ(waysOf(game, 23), (std::vector<Way>{{down, 24}, {up, 0}}));
        EXPECT_EQ(waysOf(game, 24), (std::vector<Way>{{down, 25}, {up, 23}}));
        EXPECT_EQ(waysOf(game, 25), (std::vector<Way>{{up, 24}}));
        EXPECT_EQ(waysOf(game, 28), (std::vector<Way>{{up, 0}}));
        EXPECT_EQ(waysOf(game, 29), (std::vector<Way>{{up, 0}}));
        for (int z : {23, 24, 25, 28, 29}) {
            const SimpleMap& level = *world.levelMap(z);
            const unsigned side = z < 28 ? 43u : 33u;
            EXPECT_EQ(level.width(), side) << z;
            EXPECT_EQ(level.height(), side) << z;
            EXPECT_EQ(findFirstTile(level, upStairKind), noPosition()) << z;
            EXPECT_EQ(findFirstTile(level, downStairKind), noPosition()) << z;
        }
        // On the middle column: level 23 goes down at the bottom, 24 turns
        // round and goes down at the top.
        for (int z : {23, 24}) {
            const SimpleMap& level = *world.levelMap(z);
            const Coord u = findFirstTile(level, int(up)), d = findFirstTile(level, int(down));
            EXPECT_EQ(u.x, 21) << z;
            EXPECT_EQ(d.x, 21) << z;
            EXPECT_EQ(d.y > u.y, z == 23) << z;
        }
        const std::vector<Coord> necromancer = tagged(*world.levelMap(25), 2);
        EXPECT_EQ(necromancer, (std::vector<Coord>{Coord(21, 10, 0)}));
    }
}

TEST(UndeadSites, TheGroupsAreTheUndeadTable)
{
    Game game;
    prepareWorld(game, 2);
    placeUndead(game, *game.random());
    const Coord graveyard = game.regionGrid()->graveyard, zero(0, 0, 0);
    const Entries deep = join(
        {times(2, o(138, 500, 23)), times(2, o(139, 500, 26)), times(2, o(141, 500, 27)), times(2, o(140, 500, 29))});
    const std::vector<ExpectedGroup> table = {
        {278, "Undead", 4, groupArmy, -1, graveyard, "", 36, 3, {m(138, 5)}, times(3, o(138, 400, 5))},
        {36, "Graveyard", 4, groupStronghold, -1, graveyard, "", 0, 4, {m(138, 10), m(139, 15), m(138, 10)},
         join({times(3, o(138, 500, 10)), {o(139, 500, 15)}})},
        {42, "Undead Dungeon", 4, groupPassive, 28, zero, "", 0, 10, {m(494, 10), m(495, 10)}, {}},
        {43, "Undead Dungeon", 4, groupStronghold, 29, zero, "", 0, 10, {m(494, 20), m(495, 20), m(139, 20)},
         join({times(2, o(138, 500, 13)), times(2, o(139, 500, 20))})},
        {37, "Undead Dungeon", 4, groupStronghold, 23, zero, "", 0, 10, {m(494, 20), m(495, 20)},
         join({times(2, o(138, 500, 19)), times(2, o(139, 500, 23)), times(2, o(141, 500, 26))})},
        {38, "Undead Dungeon", 4, groupStronghold, 24, zero, "", 0, 10,
         {m(494, 23), m(495, 23), m(141, 27), m(141, 27)}, deep},
        {39, "Undead Dungeon", 4, groupStronghold, 25, zero, "", 0, 10,
         {m(494, 23), m(495, 23), m(141, 27), m(141, 27), m(468, 17), m(102, 51, 2)}, deep},
    };
    for (const ExpectedGroup& e : table) expectGroup(game, e);
}

// The levels of what the dungeon recruits and of the necromancer, by
// difficulty; everything else stays as it is.
TEST(UndeadSites, TheDungeonGrowsWithTheDifficulty)
{
    struct Case {
        int difficulty;
        std::vector<int> firstLevelOffers;  // group 37, each offered twice
        std::vector<int> deepOffers;        // groups 38 and 39
        int necromancer;
    };
    const std::vector<Case> cases = {
        {1, {19, 23, 26}, {23, 26, 27, 29}, 51},
        {4, {21, 25, 28}, {25, 28, 29, 31}, 53},
        {7, {24, 28, 31}, {28, 31, 32, 34}, 56},
    };
    auto levelsOf = [](const Group& g) {
        std::vector<int> out;
        for (std::size_t i = 0; i < g.offers.size(); i += 2) {
            EXPECT_EQ(g.offers[i].level, g.offers[i + 1].level);
            out.push_back(g.offers[i].level);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        Game game;
        prepareWorld(game, 9, c.difficulty);
        placeUndead(game, *game.random());
        const GroupTable& groups = *game.groups();
        EXPECT_EQ(levelsOf(*groups.byId(37)), c.firstLevelOffers);
        EXPECT_EQ(levelsOf(*groups.byId(38)), c.deepOffers);
        EXPECT_EQ(levelsOf(*groups.byId(39)), c.deepOffers);
        EXPECT_EQ(groups.byId(39)->members.back().type, 102);
        EXPECT_EQ(groups.byId(39)->members.back().level, c.necromancer);
        // The crypts and the graveyard do not change.
        EXPECT_EQ(levelsOf(*groups.byId(43)), (std::vector<int>{13, 20}));
        EXPECT_EQ(groups.byId(278)->offers.front().level, 5);
    }
}

} // namespace undeadsitestest
