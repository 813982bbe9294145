// The named places without levels, and their driver: every group as a
// table, Aureyn's recruits, the order of the builders, and the town that
// takes in the refugee.
#include "SiteFixture.h"

#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"
#include "sites/Amazons.h"
#include "sites/Farms.h"
#include "sites/Iseril.h"
#include "sites/Kathires.h"
#include "sites/MemberLists.h"
#include "sites/NamedPlaces.h"
#include "sites/Nerauta.h"
#include "sites/StartGladeAndAureyn.h"
#include "sites/Torcuan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A named namespace: its list helpers stay apart from the fixture's, which
// other test files a unity build puts beside this one bring in.
namespace namedplacestest {

// A small overland with every anchor of these places at its own cell.
struct NamedPlaces : ::testing::Test {
    Game game;
    void SetUp() override
    {
        initTileTypes();
        sitefixture::prepareOverland(game, 128, plainKind,
                                     {{&RegionGrid::startGlade, Coord(10, 12, 0)},
                                      {&RegionGrid::aureyn, Coord(20, 22, 0)},
                                      {&RegionGrid::kathires, Coord(30, 32, 0)},
                                      {&RegionGrid::nerauta, Coord(40, 42, 0)},
                                      {&RegionGrid::iseril, Coord(50, 52, 0)},
                                      {&RegionGrid::asilea, Coord(60, 62, 0)},
                                      {&RegionGrid::venFarm, Coord(70, 72, 0)},
                                      {&RegionGrid::rietFarm, Coord(80, 82, 0)},
                                      {&RegionGrid::torcuan, Coord(90, 92, 0)}});
        game.random()->seed(5);
    }
    const Group* group(int id) const { return game.groups()->byId(id); }
    void addTotem(Coord at)
    {
        Group totem;
        totem.id = orcTotemGroup;
        totem.name = "Totem";
        totem.position = at;
        totem.addMember(264, 1, 0, ownFaction);
        game.addGroup(totem);
    }
};

using Entries = std::vector<std::vector<int>>;  // {type, level} or {type, price, level}

Entries membersOf(const Group& g)
{
    Entries out;
    for (const GroupMember& m : g.members) out.push_back({m.type, m.level});
    return out;
}

Entries offersOf(const Group& g)
{
    Entries out;
    for (const GroupMember& m : g.offers) out.push_back({m.type, m.value, m.level});
    return out;
}

// The town guard and standard offers, and the refugee offers where asked,
// as the shared town lists give them to a group of this id.
std::pair<Entries, Entries> townLists(int id, bool refugees)
{
    Group g;
    g.id = id;
    addTownOffers(g);
    if (refugees) addRefugeeOffers(g);
    return {membersOf(g), offersOf(g)};
}

Entries joined(Entries a, const Entries& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Expected {
    int id;
    std::string name;
    int faction, kind;
    Coord position;
    int capacity;
    std::string flag;
    int home;
    Entries members, offers;
};

TEST_F(NamedPlaces, EveryGroupOfThePlacesWithoutLevels)
{
    createNamedPlaces(game, *game.random());
    const auto [kathiresGuard, kathiresTown] = townLists(2, true);
    const auto [nerautaGuard, nerautaTown] = townLists(5, true);
    const auto [aureynGuard, aureynTown] = townLists(10, false);
    const std::vector<Expected> table = {
        {44, "Obelisk1", 2, 0, {13, 20, 0}, 10, "", 0, {}, {}},
        {2, "Kathires", 2, 3, {35, 37, 0}, 10, "", 0, joined({{30, 10}}, kathiresGuard),
         joined({{30, 500, 10}}, kathiresTown)},
        {5, "Nerauta", 2, 3, {43, 45, 0}, 7, "", 0, joined({{43, 10}, {59, 10}}, nerautaGuard),
         joined({{59, 500, 10}, {59, 500, 10}, {43, 500, 10}}, nerautaTown)},
        {6, "Iseril", 2, 3, {53, 55, 0}, 5, "", 0, {{172, 10}},
         {{175, 200, 10}, {175, 200, 10}, {175, 200, 10}, {173, 200, 10}, {174, 200, 10}, {172, 200, 10}}},
        {73, "Asilea", 2, 3, {63, 65, 0}, 7, "", 0, {{45, 12}},
         {{45, 400, 15}, {46, 400, 15}, {47, 400, 15}, {48, 400, 10}, {48, 400, 10}, {48, 400, 10}}},
        {282, "Amazons", 2, 1, {63, 65, 0}, 5, "", 73, {{45, 12}}, {{45, 400, 9}, {46, 400, 9}, {47, 400, 9}}},
        {85, "Ven Farm", 2, 3, {73, 75, 0}, 5, "", 0, {{50, 12}}, {{49, 400, 12}, {50, 300, 12}, {52, 400, 12}}},
        {86, "Riet Farm", 2, 3, {83, 85, 0}, 5, "", 0, {{49, 12}}, {{49, 400, 12}, {51, 400, 12}, {52, 400, 12}}},
        {8, "Torcuan", 12, 3, {93, 95, 0}, 6, "", 0, {{143, 10}}, {{143, 200, 10}, {144, 200, 10}, {145, 200, 10}}},
        {9, "Torcuan", 4, 3, {93, 95, 0}, 6, "pirates_undead", 0, {{146, 10}},
         {{146, 200, 15}, {147, 200, 15}, {148, 200, 15}}},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.id);
        sitefixture::expectGroupFields(game, e.id, {e.name, e.faction, e.kind, -1, e.position, e.flag, e.home, e.capacity});
        const Group* g = group(e.id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(membersOf(*g), e.members);
        EXPECT_EQ(offersOf(*g), e.offers);
        for (const GroupMember& m : g->members) EXPECT_EQ(m.faction, ownFaction);
        for (const GroupMember& m : g->offers) EXPECT_EQ(m.faction, ownFaction);
    }
    // The towns take the guards and offers of a town of their id: Kathires
    // the stronger guard of the two great towns, Aureyn and Nerauta the
    // ordinary one.
    EXPECT_EQ(kathiresGuard, (Entries{{26, 18}}));
    EXPECT_EQ(nerautaGuard, (Entries{{22, 15}}));
    EXPECT_EQ(aureynGuard, (Entries{{22, 15}}));

    // Aureyn: its offers, the guard, merchant and witch first, then what the
    // ten recruits bought from the offers with the town's money.
    const Group& aureyn = *group(10);
    EXPECT_EQ(aureyn.name, "Aureyn");
    EXPECT_EQ(aureyn.faction, 2);
    EXPECT_EQ(aureyn.kind, 3);
    EXPECT_EQ(aureyn.position, Coord(23, 25, 0));
    EXPECT_EQ(aureyn.capacity, 10);
    EXPECT_EQ(offersOf(aureyn), joined(aureynTown, {{58, 500, 10}, {58, 500, 10}}));
    const Entries members = membersOf(aureyn);
    ASSERT_GE(members.size(), 3u);
    EXPECT_LE(members.size(), 10u);
    EXPECT_EQ(Entries(members.begin(), members.begin() + 3), (Entries{{22, 15}, {18, 5}, {58, 7}}));
    std::uint32_t paid = 0;
    for (std::size_t i = 3; i < members.size(); ++i) {
        bool offered = false;
        for (const GroupMember& o : aureyn.offers)
            if (o.type == members[i][0] && o.level == members[i][1]) {
                offered = true;
                paid += std::uint32_t(o.value);
                break;
            }
        EXPECT_TRUE(offered) << "member " << i << " type " << members[i][0];
    }
    EXPECT_EQ(aureyn.wealth, 10000u - paid);
}

TEST_F(NamedPlaces, AureynRecruitsUpToItsCapacityAndOnlyItDraws)
{
    // Every builder but Aureyn's leaves the generator alone.
    for (auto build : {createKathires, createNerauta, createIseril, createAmazons, createFarms, createTorcuan}) {
        const Random before = *game.random();
        build(game, *game.random());
        EXPECT_TRUE(before == *game.random());
    }
    // Over many seeds Aureyn ends full: each recruit buys one member at 400
    // or 500, never more than its capacity of 10, the same for the same seed.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        game.random()->seed(seed);
        const Random before = *game.random();
        createStartGladeAndAureyn(game, *game.random());
        EXPECT_FALSE(before == *game.random());
        const Group& aureyn = *group(10);
        const std::size_t bought = aureyn.members.size() - 3;
        EXPECT_EQ(aureyn.members.size(), 10u);
        EXPECT_GE(10000u - aureyn.wealth, 400u * bought);
        EXPECT_LE(10000u - aureyn.wealth, 500u * bought);
        const Entries first = membersOf(aureyn);
        Random again = before;
        createStartGladeAndAureyn(game, again);
        EXPECT_EQ(membersOf(*group(10)), first);
    }
}

TEST(NamedPlacesDriver, RunsThePlacesInTheirOrder)
{
    std::vector<std::string> names;
    std::vector<std::string> built;
    for (const NamedPlaceStep& step : namedPlaceSteps()) {
        names.push_back(step.name);
        if (step.build) built.push_back(step.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"createRelem", "createStartGladeAndAureyn", "createKathires",
                                               "createArrames", "createMonain", "createNerauta", "createSultanPalace",
                                               "createIseril", "createCastle", "createAmazons", "createFarms",
                                               "createGrottoAndHiddenValley", "createTorcuan"}));
    // The places still to come: their steps say so and do nothing.
    const std::vector<std::string> toCome = {};
    std::vector<std::string> expected;
    for (const std::string& name : names)
        if (std::find(toCome.begin(), toCome.end(), name) == toCome.end()) expected.push_back(name);
    EXPECT_EQ(built, expected);
}

TEST(NamedPlacesDriver, TheRefugeesTownIsTheNearestToTheTotemTiesToTheEarlier)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, Coord>> towns;
        Coord totem;
        int expected;
    };
    const Case cases[] = {
        {"the nearest wins whatever its id", {{1, {100, 0, 0}}, {10, {12, 10, 0}}, {4, {50, 50, 0}}}, {10, 10, 0}, 10},
        {"a strict tie goes to the earlier of 1, 3, 2, 5, 4, 10: 3 before 2",
         {{2, {20, 10, 0}}, {3, {0, 10, 0}}}, {10, 10, 0}, 3},
        {"5 before 4 and 10", {{10, {10, 20, 0}}, {4, {10, 0, 0}}, {5, {20, 10, 0}}}, {10, 10, 0}, 5},
        {"a tenth of a cell decides (diagonal against straight)", {{3, {20, 10, 0}}, {10, {17, 17, 0}}}, {10, 10, 0},
         10},
        {"a group outside the list never takes it", {{7, {10, 10, 0}}, {4, {400, 400, 0}}}, {10, 10, 0}, 4},
        {"no town at all", {}, {10, 10, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        game.groups()->reset(&game);
        for (const auto& [id, at] : c.towns) {
            Group g;
            g.id = id;
            g.position = at;
            game.addGroup(g);
        }
        EXPECT_EQ(refugeeTown(*game.groups(), c.totem), c.expected);
    }
}

TEST_F(NamedPlaces, TheRefugeeComesLastInTheNearestTown)
{
    // Nerauta's group stands at (43, 45): the totem beside it.
    addTotem(Coord(44, 45, 0));
    createNamedPlaces(game, *game.random());
    const Group& nerauta = *group(5);
    ASSERT_FALSE(nerauta.members.empty());
    const GroupMember& last = nerauta.members.back();
    EXPECT_EQ((std::vector<int>{last.type, last.level, last.spot, last.faction}),
              (std::vector<int>{33, 20, 0, ownFaction}));
    EXPECT_EQ(nerauta.members.size(), 4u);  // sailor, witch, guard, refugee
    for (int id : {2, 10}) EXPECT_FALSE(group(id)->hasMemberOfType(33)) << id;
}

TEST_F(NamedPlaces, WithoutTheTotemNoTownTakesTheRefugee)
{
    createNamedPlaces(game, *game.random());
    for (int id : {2, 5, 10}) {
        ASSERT_NE(group(id), nullptr);
        EXPECT_FALSE(group(id)->hasMemberOfType(33)) << id;
    }
    EXPECT_EQ(placeRefugee(*game.groups()), 0);
    // The places were built all the same.
    EXPECT_NE(group(73), nullptr);
    EXPECT_NE(group(9), nullptr);
}

} // namespace namedplacestest
