// The named places with levels, each built alone on a small overland with
// its own generator: their levels, ways, tags and the groups that read them.
#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/LevelWays.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"
#include "sites/Arrames.h"
#include "sites/MemberLists.h"
#include "sites/Relem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct PlaceLevels : ::testing::Test {
    Game game;
    void SetUp() override
    {
        initTileTypes();
        game.worldMap()->levelMap(0)->resize(128, 128);
        game.worldMap()->levelMap(0)->fill(unsigned(plainKind));
        game.groups()->reset(&game);
        RegionGrid& grid = *game.regionGrid();
        grid.relem = Coord(10, 12, 0);
        grid.arrames = Coord(30, 40, 0);
        game.random()->seed(3);
    }
    const SimpleMap& level(int z) const { return *game.worldMap()->levelMap(z); }
    const Group& group(int id) const
    {
        const Group* g = game.groups()->byId(id);
        EXPECT_NE(g, nullptr) << id;
        static const Group none;
        return g ? *g : none;
    }
};

std::vector<Coord> tagged(const SimpleMap& m, int tag)
{
    std::vector<Coord> out;
    m.findTagged(tag, out);
    return out;
}

// {type, level, spot} of every member.
std::vector<std::vector<int>> memberList(const Group& g)
{
    std::vector<std::vector<int>> out;
    for (const GroupMember& m : g.members) out.push_back({m.type, m.level, m.spot});
    return out;
}

bool leadsTo(const SimpleMap& m, int target)
{
    const std::vector<int> targets = wayTargetsOf(m);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

TEST_F(PlaceLevels, RelemsHallHoldsTheCourtWithAChestAndAVaseForEveryTwoTaggedCells)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        game.groups()->reset(&game);
        Random rng;
        rng.seed(seed);
        createRelem(game, rng);
        EXPECT_FALSE(game.worldMap()->failed());
        const SimpleMap& hall = level(57);
        ASSERT_EQ(hall.width(), 32u);
        ASSERT_EQ(hall.height(), 32u);
        // The way out at the foot of the hall, styled as the hall's stair.
        EXPECT_EQ(hall.get(16, 27, 0), unsigned(cultHallWayOutKind));
        EXPECT_EQ(hall.getSecond(16, 27, 0), 0u);
        EXPECT_TRUE(leadsTo(hall, 0));
        const std::vector<Coord> spots = {{17, 11, 0}, {18, 11, 0}, {19, 12, 0},
                                          {15, 11, 0}, {14, 11, 0}, {13, 12, 0}};
        for (int tag = 2; tag <= 7; ++tag)
            EXPECT_EQ(tagged(hall, tag), std::vector<Coord>{spots[std::size_t(tag - 2)]}) << tag;

        const std::size_t cells = tagged(hall, 1).size();
        EXPECT_EQ(cells % 2, 0u);
        EXPECT_LE(cells, 16u);
        std::vector<std::vector<int>> court = {{158, 1, 2}, {159, 1, 3}, {160, 1, 4},
                                               {161, 1, 5}, {162, 1, 6}, {163, 1, 7}};
        for (std::size_t i = 0; i < cells; i += 2) {
            court.push_back({491, 1, 1});
            court.push_back({514, 1, 1});
        }
        court.insert(court.end(), {{26, 1, 0}, {26, 1, 0}, {20, 15, 0}});
        const Group& g70 = group(70);
        EXPECT_EQ(memberList(g70), court);
        EXPECT_EQ(g70.levelId, 57);
        EXPECT_EQ(g70.position, Coord(0, 0, 0));
        EXPECT_TRUE(g70.offers.empty());

        const Group& g71 = group(71);
        EXPECT_EQ(g71.requiredFlag, "relem_down");
        EXPECT_EQ(g71.levelId, 57);
        EXPECT_EQ(memberList(g71), (std::vector<std::vector<int>>{{18, 17, 0}, {34, 17, 0}, {11, 17, 0}, {5, 17, 0}}));

        // The city: the stronger town guard and the city's offers, the
        // refugees' after them.
        const Group& city = group(1);
        Group expected;
        expected.id = 1;
        addTownOffers(expected);
        addRefugeeOffers(expected);
        EXPECT_EQ(city.position, Coord(15, 17, 0));
        EXPECT_EQ(city.levelId, -1);
        EXPECT_EQ(city.kind, 3);
        EXPECT_EQ(city.faction, 2);
        EXPECT_EQ(memberList(city), memberList(expected));
        EXPECT_EQ(city.offers.size(), expected.offers.size());
        for (int id : {1, 70, 71}) EXPECT_EQ(group(id).name, "Relem");
    }
}

// The kinds of the level's way cells, each once, in order.
std::vector<unsigned> wayKinds(const SimpleMap& m)
{
    std::vector<unsigned> kinds;
    for (unsigned x = 0; x < m.width(); ++x)
        for (unsigned y = 0; y < m.height(); ++y)
            if (m.get(x, y, 0) > 98 && std::find(kinds.begin(), kinds.end(), m.get(x, y, 0)) == kinds.end())
                kinds.push_back(m.get(x, y, 0));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST_F(PlaceLevels, ArramesMineIsThreeCavesOfRampsWithBatsAndTreasureBelow)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        game.groups()->reset(&game);
        Random rng;
        rng.seed(seed);
        createArrames(game, rng);
        EXPECT_FALSE(game.worldMap()->failed());
        struct Want {
            int z;
            unsigned size;
            std::vector<int> links;
        };
        for (const Want& w : {Want{47, 21, {0, 48}}, Want{48, 41, {47, 49}}, Want{49, 41, {48}}}) {
            SCOPED_TRACE(w.z);
            const SimpleMap& m = level(w.z);
            EXPECT_EQ(m.width(), w.size);
            EXPECT_EQ(m.height(), w.size);
            std::vector<int> targets = wayTargetsOf(m);
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            EXPECT_EQ(targets, w.links);
            EXPECT_EQ(wayKinds(m), w.z == 49 ? std::vector<unsigned>{unsigned(rampUpKind)}
                                             : (std::vector<unsigned>{unsigned(rampDownKind), unsigned(rampUpKind)}));
        }
        const Group& town = group(3);
        EXPECT_EQ(town.position, Coord(33, 43, 0));
        ASSERT_GE(town.members.size(), 3u);
        EXPECT_EQ(town.members.front().type, 60);
        EXPECT_EQ(town.members.front().level, 42);
        ASSERT_FALSE(town.offers.empty());
        EXPECT_EQ(town.offers.front().type, 41);
        EXPECT_EQ(town.offers.front().value, 400);

        const Group& first = group(63);
        EXPECT_EQ(first.capacity, 3);
        EXPECT_TRUE(first.members.empty());
        EXPECT_TRUE(first.offers.empty());
        for (int id : {64, 65}) {
            const Group& bats = group(id);
            EXPECT_EQ(bats.levelId, id - 64 + 48);
            EXPECT_EQ(bats.faction, 7);
            EXPECT_EQ(bats.kind, 5);
            ASSERT_EQ(bats.members.size(), 5u) << id;
            EXPECT_EQ(bats.members.front().type, 71);
            for (const GroupMember& m : bats.members) EXPECT_EQ(m.level, m.type == 71 ? 5 : 1);
            ASSERT_EQ(bats.offers.size(), 2u) << id;
            EXPECT_EQ(bats.offers[0].type, 71);
            EXPECT_EQ(bats.offers[1].value, 800);
        }
    }
}

} // namespace
