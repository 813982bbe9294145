// The named places with levels, each built alone on a small overland with
// its own generator: their levels, ways, tags and the groups that read them.
#include "SiteFixture.h"

#include "levels/LevelTestSupport.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/LevelWays.h"
#include "map/MapScans.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"
#include "sites/Arrames.h"
#include "sites/Castle.h"
#include "sites/GrottoAndHiddenValley.h"
#include "sites/MemberLists.h"
#include "sites/Monain.h"
#include "sites/Relem.h"
#include "sites/SultanPalace.h"
#include "story/GroupTurn.h"
#include "worldgen/Overland.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds the places that have levels into a small plain overland and compares sizes, way targets,
// tagged cells and group fields with fixed tables. The fixture prepares the game once for a test;
// the test then loops over seeds, runs one place's builder and reads the levels and groups back by
// number. A member's spot number is checked against the tagged cells of its level. Builds through
// buildPlace share one world across the seeds and only start with an empty group table, while the
// Monain test swaps in a new game for each seed. The last test goes further and turns a group's
// member into a thing on the map.
struct PlaceLevels : ::testing::Test {
    Game game;
    void SetUp() override { prepare(game); }
    // A small overland with the places' anchors.
    static void prepare(Game& g)
    {
        initTileTypes();
        sitefixture::prepareOverland(g, 128, plainKind,
                                     {{&RegionGrid::relem, Coord(10, 12, 0)},
                                      {&RegionGrid::arrames, Coord(30, 40, 0)},
                                      {&RegionGrid::monain, Coord(100, 20, 0)},
                                      {&RegionGrid::monainMine, Coord(40, 70, 0)},
                                      {&RegionGrid::sultan, Coord(60, 90, 0)},
                                      {&RegionGrid::castle, Coord(80, 30, 0)},
                                      {&RegionGrid::grotto, Coord(50, 110, 0)}});
        // The game's own generator starts from a fixed seed, so whatever draws from it repeats
        // from run to run. The builders called through buildPlace draw from a separate generator.
        g.random()->seed(3);
    }
    // The level has to exist already, because the pointer is followed without a test: call this
    // only after the place that makes the level has been built.
    const SimpleMap& level(int z) const { return *game.worldMap()->levelMap(z); }
    // The place built into the fixture's world from a generator of the
    // seed, the group table emptied first.
    void buildPlace(void (*create)(Game&, Random&), unsigned seed)
    {
        // The loops build the same place many times into one game. Without this the groups of the
        // seed before would still be in the table, and a look-up by id could find an old one.
        game.groups()->reset(&game);
        Random rng = seeded(seed);
        create(game, rng);
        // A refused world counts as a failure here. The Monain test accepts refused seeds and
        // therefore does not build through this function.
        EXPECT_FALSE(game.worldMap()->failed());
    }
    // A missing id records a failure and yields an empty group, so the caller's checks go on
    // instead of following a null pointer. ASSERT_NE would not compile here, since it returns
    // without a value.
    const Group& group(int id) const
    {
        const Group* g = game.groups()->byId(id);
        EXPECT_NE(g, nullptr) << id;
        static const Group none;
        return g ? *g : none;
    }
};

// {type, level, spot} of every member.
std::vector<std::vector<int>> memberList(const Group& g)
{
    // The order of the members is kept, so comparing two lists also checks the order in which the
    // builder added them.
    std::vector<std::vector<int>> out;
    for (const GroupMember& m : g.members) out.push_back({m.type, m.level, m.spot});
    return out;
}

bool leadsTo(const SimpleMap& m, int target)
{
    const std::vector<int> targets = wayTargetsOf(m);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// The level's way out to the overland: a cell of the kind, its second value 0.
void expectWayOut(const SimpleMap& m, Coord at, int kind)
{
    EXPECT_EQ(m.get(at.x, at.y, 0), unsigned(kind));
    EXPECT_EQ(m.getSecond(at.x, at.y, 0), 0u);
    // The two checks above read one cell, while this one asks the level as a whole: it holds as
    // soon as some way of the level leads to 0.
    EXPECT_TRUE(leadsTo(m, 0));
}

TEST_F(PlaceLevels, RelemsHallHoldsTheCourtWithAChestAndAVaseForEveryTwoTaggedCells)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        buildPlace(createRelem, seed);
        const SimpleMap& hall = level(57);
        ASSERT_EQ(hall.width(), 32u);
        ASSERT_EQ(hall.height(), 32u);
        // The way out at the foot of the hall, styled as the hall's stair.
        expectWayOut(hall, Coord(16, 27, 0), cultHallWayOutKind);
        // Entry 0 belongs to tag 2 and entry 5 to tag 7. The tags lie mirrored about column 16:
        // 17, 18 and 19 on one side, 15, 14 and 13 on the other, in the same rows.
        const std::vector<Coord> spots = {{17, 11, 0}, {18, 11, 0}, {19, 12, 0},
                                          {15, 11, 0}, {14, 11, 0}, {13, 12, 0}};
        for (int tag = 2; tag <= 7; ++tag)
            EXPECT_EQ(tagged(hall, tag), std::vector<Coord>{spots[std::size_t(tag - 2)]}) << tag;

        // The number of cells with tag 1 is read from the level, not fixed, and the expected
        // member list below is built from it.
        const std::size_t cells = tagged(hall, 1).size();
        EXPECT_EQ(cells % 2, 0u);
        EXPECT_LE(cells, 16u);
        // The third number is the spot. These six use spots 2 to 7, the tags checked above, so
        // there is one tagged cell for each of them.
        std::vector<std::vector<int>> court = {{158, 1, 2}, {159, 1, 3}, {160, 1, 4},
                                               {161, 1, 5}, {162, 1, 6}, {163, 1, 7}};
        // Two cells give one member of type 491 and one of 514, so there are as many of these as
        // cells. With 4 cells i takes the values 0 and 2, which adds four members; the limit of 16
        // cells would add sixteen.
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

        // This group shares level 57 with group 70 but carries a required flag, which is why the
        // two are kept as separate groups with lists of their own.
        const Group& g71 = group(71);
        EXPECT_EQ(g71.requiredFlag, "relem_down");
        EXPECT_EQ(g71.levelId, 57);
        EXPECT_EQ(memberList(g71), (std::vector<std::vector<int>>{{18, 17, 0}, {34, 17, 0}, {11, 17, 0}, {5, 17, 0}}));

        // The city: the stronger town guard and the city's offers, the
        // refugees' after them.
        const Group& city = group(1);
        // The expected lists come from the same shared functions that serve the other towns. The
        // id has to be set before they are called, because the guard depends on it: the town lists
        // give {26, 18} to id 2 but {22, 15} to id 5.
        Group expected;
        expected.id = 1;
        addTownOffers(expected);
        addRefugeeOffers(expected);
        // The city's group stands 5 cells right of and below its anchor (10, 12). Its level is -1,
        // unlike the two groups in the hall, which carry 57.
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
    // Sorting by number makes the result independent of where the cells lie, so a test can compare
    // it with a fixed list.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST_F(PlaceLevels, ArramesMineIsThreeCavesOfRampsWithBatsAndTreasureBelow)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        buildPlace(createArrames, seed);
        struct Want {
            int z;
            unsigned size;
            std::vector<int> links;
        };
        // The three levels form a chain, 0 - 47 - 48 - 49, and 49 is its end: its only target is
        // the level above.
        for (const Want& w : {Want{47, 21, {0, 48}}, Want{48, 41, {47, 49}}, Want{49, 41, {48}}}) {
            SCOPED_TRACE(w.z);
            const SimpleMap& m = level(w.z);
            EXPECT_EQ(m.width(), w.size);
            EXPECT_EQ(m.height(), w.size);
            std::vector<int> targets = wayTargetsOf(m);
            // A level may have several ways to the same target. std::unique drops only equal
            // neighbours, so the list is sorted first: {48, 0, 48} becomes {0, 48, 48} and then
            // {0, 48}.
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            EXPECT_EQ(targets, w.links);
            // The end of the chain has ramps up only, the other two have both kinds. The outer
            // parentheses keep the comma between the two kinds from splitting the macro's
            // arguments.
            EXPECT_EQ(wayKinds(m), w.z == 49 ? std::vector<unsigned>{unsigned(rampUpKind)}
                                             : (std::vector<unsigned>{unsigned(rampDownKind), unsigned(rampUpKind)}));
        }
        const Group& town = group(3);
        EXPECT_EQ(town.position, Coord(33, 43, 0));
        // Asserted, not just expected, because front() on an empty list is undefined.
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
            // Group 64 belongs to level 48 and group 65 to level 49; group 63 before them has
            // neither members nor offers.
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

// In these rows wealth is 17 for each cell of the mine, up to 90000: 41 x 81 gives 56457, while
// 101 x 111 would give 190587 and stops at the cap.
TEST(MonainMineSize, FollowsTheAnchorsClampedAndOdd)
{
    struct Case {
        Coord town, mouth;
        unsigned width, height, wealth;
        int treasures;
    };
    // Width is the distance in columns and height the distance in rows, whichever anchor comes
    // first. Both are raised to at least 31, limited to 101 and 111, and an even value grows by
    // one: 61 and 48 give 61 x 49.
    const Case cases[] = {
        // 200 columns and 5 rows apart: as wide as a mine gets, as low.
        {{250, 100, 0}, {50, 95, 0}, 101, 31, 53227, 6},
        // 40 and 80: both odd after one more; the mouth on either side.
        {{60, 100, 0}, {100, 20, 0}, 41, 81, 56457, 6},
        {{100, 20, 0}, {60, 100, 0}, 41, 81, 56457, 6},
        // The same place: the smallest mine.
        {{70, 70, 0}, {70, 70, 0}, 31, 31, 16337, 6},
        // The largest: its wealth capped, 8 treasures of three.
        {{0, 0, 0}, {300, 400, 0}, 101, 111, 90000, 24},
        // Just below and at the clamps, odd already or made so.
        {{0, 0, 0}, {100, 110, 0}, 101, 111, 90000, 24},
        {{0, 0, 0}, {33, 32, 0}, 33, 33, 18513, 6},
        {{0, 0, 0}, {61, 48, 0}, 61, 49, 50813, 6},
        {{0, 0, 0}, {71, 71, 0}, 71, 71, 85697, 9},
    };
    for (const Case& c : cases) {
        const MonainMine mine = monainMineOf(c.town, c.mouth);
        SCOPED_TRACE(std::to_string(mine.width) + " x " + std::to_string(mine.height));
        EXPECT_EQ(mine.width, c.width);
        EXPECT_EQ(mine.height, c.height);
        EXPECT_EQ(mine.wealth, c.wealth);
        EXPECT_EQ(mine.treasures, c.treasures);
        EXPECT_EQ(mine.capacity, 25);
    }
}

TEST_F(PlaceLevels, MonainsNineLevelsLinkTownAndMouthThroughTheMine)
{
    // Town and mouth 60 columns and 50 rows apart: a mine of 61 x 51.
    int built = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh world for each: a refused one keeps its flag.
        Game fresh;
        prepare(fresh);
        // The whole game is replaced, groups and levels included, so no group table has to be
        // emptied here.
        game = std::move(fresh);
        Random rng;
        rng.seed(seed);
        createMonain(game, rng);
        // A mine that lost a way refuses the world: the start goes on with
        // the next seed, so only the others are looked at.
        if (game.worldMap()->failed()) continue;
        // Counts the seeds that were really looked at. Without the check on it after the loop,
        // twelve refused worlds would let the test pass with nothing compared.
        ++built;
        struct Want {
            int z;
            unsigned width, height;
            std::vector<int> links;
        };
        // Two routes come down from the overland, 0 - 38 - 39 and 0 - 40 - 41, and meet in 42.
        // From there 43 to 46 follow one another to a dead end. Only 42 takes its size from the
        // distance between the anchors.
        for (const Want& w : {Want{38, 32, 32, {0, 39}}, Want{39, 32, 32, {38, 42}}, Want{40, 32, 32, {0, 41}},
                              Want{41, 32, 32, {40, 42}}, Want{42, 61, 51, {39, 41, 43}},
                              Want{43, 41, 41, {42, 44}}, Want{44, 41, 41, {43, 45}}, Want{45, 41, 41, {44, 46}},
                              Want{46, 41, 41, {45}}}) {
            SCOPED_TRACE(w.z);
            const SimpleMap& m = level(w.z);
            EXPECT_EQ(m.width(), w.width);
            EXPECT_EQ(m.height(), w.height);
            std::vector<int> targets = wayTargetsOf(m);
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            EXPECT_EQ(targets, w.links);
            // This only rules out other kinds of way; it does not say which of the two ramps a
            // level must have.
            for (unsigned kind : wayKinds(m))
                EXPECT_TRUE(kind == unsigned(rampUpKind) || kind == unsigned(rampDownKind));
        }
        const Group& town = group(4);
        // The town stands 3 cells right of and below its anchor (100, 20), while the mouth's group
        // below stands exactly on its own.
        EXPECT_EQ(town.position, Coord(103, 23, 0));
        EXPECT_EQ(town.members.front().type, 42);
        EXPECT_EQ(town.offers.front().type, 42);
        const Group& mouth = group(53);
        EXPECT_EQ(mouth.position, Coord(40, 70, 0));
        EXPECT_TRUE(mouth.members.empty() && mouth.offers.empty());
        EXPECT_EQ(mouth.faction, 0);

        const Group& mine = group(58);
        EXPECT_EQ(mine.levelId, 42);
        // 17 x 61 x 51 is 52887, below the cap of 90000, so the wealth is the plain product.
        EXPECT_EQ(mine.wealth, 17u * 61u * 51u);
        EXPECT_EQ(mine.capacity, 25);
        EXPECT_EQ(mine.members.size(), 6u);
        ASSERT_EQ(mine.offers.size(), 7u);
        EXPECT_EQ(mine.offers[0].faction, 7);
        EXPECT_EQ(mine.offers[1].value, 200);
        struct Den {
            int id, level, faction;
            std::size_t members, offers;
            int firstMember;
        };
        // Each den's level is its id less 16, as 54 and 38 show. Group 58 follows the same rule
        // with level 42 but is left out, since it is the mine checked above.
        for (const Den& d : {Den{54, 38, 7, 5, 2, 71}, Den{55, 39, 7, 6, 2, 71}, Den{56, 40, 8, 3, 5, 0},
                             Den{57, 41, 8, 3, 5, 0}, Den{59, 43, 8, 4, 5, 71}, Den{60, 44, 8, 3, 5, 0},
                             Den{61, 45, 8, 3, 5, 0}, Den{62, 46, 8, 4, 5, 0}}) {
            SCOPED_TRACE(d.id);
            const Group& g = group(d.id);
            EXPECT_EQ(g.name, "mine11");
            EXPECT_EQ(g.kind, 5);
            EXPECT_EQ(g.levelId, d.level);
            EXPECT_EQ(g.faction, d.faction);
            EXPECT_EQ(g.members.size(), d.members);
            EXPECT_EQ(g.offers.size(), d.offers);
            // A 0 in the table means that the type of the first member is not checked for that
            // den.
            if (d.firstMember != 0) {
                EXPECT_EQ(g.members.front().type, d.firstMember);
            }
            // The dens of faction 8 have offers of type 71 that keep faction 7, so an offer's
            // faction can differ from that of its group.
            if (d.faction == 8) {
                EXPECT_EQ(g.offers[0].type, 71);
                EXPECT_EQ(g.offers[0].faction, 7);
                EXPECT_EQ(g.offers[1].value, 300);
            }
        }
        EXPECT_EQ(group(62).members.back().type, 469);
    }
    EXPECT_GT(built, 0);
}

TEST_F(PlaceLevels, TheSultanSitsBesideHisTelescope)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        buildPlace(createSultanPalace, seed);
        const SimpleMap& palace = level(55);
        ASSERT_EQ(palace.width(), 25u);
        ASSERT_EQ(palace.height(), 25u);
        expectWayOut(palace, Coord(12, 21, 0), palaceWayOutKind);
        // One telescope in the middle, its platform's eight pieces around.
        int telescopes = 0;
        // The whole level is counted before the middle cell is read, so a second telescope drawn
        // elsewhere would be noticed.
        for (unsigned x = 0; x < 25; ++x)
            for (unsigned y = 0; y < 25; ++y)
                if (palace.get(x, y, 0) == unsigned(telescopeKind)) ++telescopes;
        EXPECT_EQ(telescopes, 1);
        EXPECT_EQ(palace.get(12, 12, 0), unsigned(telescopeKind));
        EXPECT_EQ(palace.getSecond(12, 12, 0), 0u);
        std::vector<unsigned> pieces;
        // Row by row, a piece's number is (dy + 1) * 3 + (dx + 1). The middle would be 4 and is
        // skipped, which is why the expected list goes from 3 to 5.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                EXPECT_EQ(palace.get(unsigned(12 + dx), unsigned(12 + dy), 0), unsigned(telescopePlatformKind));
                pieces.push_back(palace.getSecond(unsigned(12 + dx), unsigned(12 + dy), 0));
            }
        EXPECT_EQ(pieces, (std::vector<unsigned>{0, 1, 2, 3, 5, 6, 7, 8}));
        // This cell is part of the platform, one left of and one below the telescope, where the
        // piece is 6. The court's only member has spot 8, the tag of this cell.
        EXPECT_EQ(tagged(palace, 8), std::vector<Coord>{Coord(11, 13, 0)});

        const Group& court = group(72);
        EXPECT_EQ(memberList(court), (std::vector<std::vector<int>>{{176, 15, 8}}));
        EXPECT_EQ(court.levelId, 55);
        EXPECT_EQ(court.capacity, 4);
        EXPECT_EQ(court.offers.size(), 5u);
        const Group& city = group(7);
        // The army stands on the city's own cell and shares its faction, but it is a group of its
        // own with a required flag.
        const Group& army = group(284);
        EXPECT_EQ(city.position, Coord(63, 93, 0));
        EXPECT_EQ(army.position, city.position);
        EXPECT_EQ(army.requiredFlag, "sultan_attack");
        EXPECT_EQ(army.kind, 1);
        EXPECT_EQ(army.capacity, 6);
        ASSERT_EQ(city.offers.size(), 5u);
        EXPECT_EQ(city.offers[0].type, 185);
        EXPECT_EQ(city.offers[1].type, 185);
        for (int id : {7, 72, 284}) EXPECT_EQ(group(id).faction, 13) << id;
    }
}

TEST_F(PlaceLevels, TheKnightsKeepAChestOnEveryTaggedCellOfTheirCastle)
{
    // The largest number of chests over the seeds. Zero is even and within the limit, so without
    // the check after the loop a castle that never had a chest would pass.
    std::size_t most = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        buildPlace(createCastle, seed);
        const SimpleMap& castle = level(95);
        ASSERT_EQ(castle.width(), 31u);
        expectWayOut(castle, Coord(15, 27, 0), knightsCastleWayOutKind);
        for (unsigned x = 0; x < 31; ++x)
            for (unsigned y = 0; y < 31; ++y) EXPECT_NE(castle.get(x, y, 0), unsigned(telescopeKind));

        const std::size_t chests = tagged(castle, 1).size();
        EXPECT_EQ(chests % 2, 0u);
        EXPECT_LE(chests, 10u);
        most = std::max(most, chests);
        // One member of type 490 for each tagged cell comes first, then nine fixed ones. With 4
        // tagged cells the list has 13 entries.
        std::vector<std::vector<int>> knights(chests, std::vector<int>{490, 1, 1});
        knights.insert(knights.end(), {{166, 12, 0}, {167, 12, 0}, {168, 12, 0}, {169, 12, 0}, {38, 12, 0},
                                       {37, 5, 0}, {10, 5, 0}, {52, 5, 0}, {19, 12, 0}});
        const Group& g84 = group(84);
        EXPECT_EQ(memberList(g84), knights);
        EXPECT_EQ(g84.levelId, 95);
        EXPECT_EQ(g84.position, Coord(0, 0, 0));
        EXPECT_TRUE(g84.offers.empty());

        // Both groups stand exactly on the castle's anchor, not shifted from it as the towns are.
        // Group 83 is empty, and the members and offers are in 283.
        const Group& g83 = group(83);
        const Group& sarbeth = group(283);
        EXPECT_EQ(g83.position, Coord(80, 30, 0));
        EXPECT_TRUE(g83.members.empty() && g83.offers.empty());
        EXPECT_EQ(sarbeth.position, Coord(80, 30, 0));
        EXPECT_EQ(sarbeth.kind, 7);
        EXPECT_EQ(sarbeth.capacity, 5);
        EXPECT_EQ(memberList(sarbeth), (std::vector<std::vector<int>>{
                                           {168, 22, 0}, {169, 22, 0}, {170, 42, 0}, {166, 22, 0}, {167, 22, 0}}));
        ASSERT_EQ(sarbeth.offers.size(), 4u);
        EXPECT_EQ(sarbeth.offers[0].type, 167);
        EXPECT_EQ(sarbeth.offers[0].level, 24);
    }
    EXPECT_GT(most, 0u);
}

TEST_F(PlaceLevels, TheHermitsRoomAndTheValleysCaves)
{
    // A mountain block for the overland generator to carve the valley in.
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    // The block is 11 by 11 cells, from 20 to 30 both ways, and the valley is expected at its
    // upper left corner (20, 20).
    for (int x = 20; x < 31; ++x)
        for (int y = 20; y < 31; ++y) overland.set(x, y, 0, unsigned(mountainKind));
    RegionGrid& grid = *game.regionGrid();
    grid.regionSize = 64;
    grid.massifA = Coord(0, 0, 0);
    ASSERT_TRUE(carveHiddenValley(grid, overland));
    const Coord valley = grid.hiddenValley;
    ASSERT_EQ(valley, Coord(20, 20, 0));

    // The valley is carved once, before the loop. buildPlace empties only the group table, so the
    // carved overland and the reference to it serve all the seeds.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        buildPlace(createGrottoAndHiddenValley, seed);
        const SimpleMap& grotto = level(118);
        ASSERT_EQ(grotto.width(), 23u);
        // The room: its way up as the generic stair, its floor and its
        // tagged cells, whatever the cave drew there.
        EXPECT_EQ(grotto.get(14, 5, 0), unsigned(upStairKind));
        EXPECT_EQ(grotto.getSecond(14, 5, 0), 0u);
        // The list is compared as it comes, without dropping repeats, so the room must have
        // exactly one way.
        EXPECT_EQ(wayTargetsOf(grotto), std::vector<int>{0});
        for (Coord c : {Coord(13, 5, 0), Coord(15, 5, 0), Coord(12, 7, 0), Coord(9, 8, 0), Coord(13, 9, 0),
                        Coord(11, 10, 0)})
            EXPECT_EQ(grotto.get(unsigned(c.x), unsigned(c.y), 0), unsigned(caveFloorKind)) << c.x << "," << c.y;
        EXPECT_EQ(tagged(grotto, 1), (std::vector<Coord>{{9, 10, 0}, {9, 9, 0}}));
        EXPECT_EQ(tagged(grotto, 2), std::vector<Coord>{Coord(10, 10, 0)});
        EXPECT_EQ(tagged(grotto, 10), std::vector<Coord>{Coord(12, 10, 0)});

        struct Want {
            int z;
            std::vector<int> links;
            std::vector<unsigned> kinds;
        };
        // The caves make a passage from one mouth to the other, 0 - 54 - 53 - 52 - 0. The middle
        // one has ramps up only, though it has two neighbours, so it lies below both.
        for (const Want& w : {Want{54, {0, 53}, {unsigned(rampDownKind), unsigned(rampUpKind)}},
                              Want{53, {52, 54}, {unsigned(rampUpKind)}},
                              Want{52, {0, 53}, {unsigned(rampDownKind), unsigned(rampUpKind)}}}) {
            SCOPED_TRACE(w.z);
            const SimpleMap& m = level(w.z);
            EXPECT_EQ(m.width(), 23u);
            std::vector<int> targets = wayTargetsOf(m);
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            EXPECT_EQ(targets, w.links);
            EXPECT_EQ(wayKinds(m), w.kinds);
        }
        // The two mouths on the overland lead into 54 and 52.
        EXPECT_NE(findPortalTo(overland, 54).x, -1);
        EXPECT_NE(findPortalTo(overland, 52).x, -1);

        const Group& hermit = group(80);
        // The hermit's group has no overland cell and is found by its level; group 81 is the one
        // that stands on the anchor (50, 110).
        EXPECT_EQ(hermit.position, Coord(-1, -1, 0));
        EXPECT_EQ(hermit.levelId, 118);
        // The spots match the tags checked above: spot 2 is cell (10, 10), spot 10 is (12, 10),
        // and the two members with spot 1 have the two cells of tag 1.
        EXPECT_EQ(memberList(hermit),
                  (std::vector<std::vector<int>>{{165, 20, 2}, {260, 20, 10}, {490, 2, 1}, {490, 2, 1}}));
        EXPECT_EQ(group(81).position, Coord(50, 110, 0));
        EXPECT_EQ(group(81).faction, 0);
        const Group& merchant = group(68);
        // Two cells right of and below the valley's corner (20, 20).
        EXPECT_EQ(merchant.position, Coord(22, 22, 0));
        EXPECT_EQ(merchant.scatter, 1);
        EXPECT_EQ(memberList(merchant), (std::vector<std::vector<int>>{{21, 20, 0}}));
    }
}

TEST_F(PlaceLevels, TheValleysMerchantComesOutOnTheClearingsFloor)
{
    // Things need an image to be made.
    setTypeImageLoader([](const std::string&) { return ImageHandle(1); });
    buildTypeTable();
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    for (int x = 20; x < 31; ++x)
        for (int y = 20; y < 31; ++y) overland.set(x, y, 0, unsigned(mountainKind));
    RegionGrid& grid = *game.regionGrid();
    grid.regionSize = 64;
    grid.massifA = Coord(0, 0, 0);
    ASSERT_TRUE(carveHiddenValley(grid, overland));
    // The group's own cell is a mountain.
    EXPECT_EQ(overland.get(22, 22, 0), unsigned(mountainKind));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // The builder gets the game's own generator here, because spawnMembers takes no generator
        // of its own. One seed thus settles both the building and the spawning.
        game.random()->seed(seed);
        createGrottoAndHiddenValley(game, *game.random());
        Group& valley = *game.groups()->byId(68);
        spawnMembers(valley, game, Coord(0, 0, 0));
        // Spawning takes the members out of the group's list, so an empty list shows that none was
        // left waiting for a place.
        EXPECT_TRUE(valley.members.empty());
        const std::vector<Thing*>* made = game.things()->thingsOfGroup(68);
        ASSERT_NE(made, nullptr);
        int live = 0;
        for (Thing* t : *made) {
            if (t->isRemoved()) continue;
            ++live;
            const Coord at = t->position();
            // The bounds below include the group's own cell (22, 22), a mountain, so they alone
            // would not show that the merchant has come out elsewhere; this asks for ground that
            // can be walked on.
            EXPECT_TRUE(isTileWalkable(overland.get(unsigned(at.x), unsigned(at.y), 0), false));
            // Inside the clearing, not on its cave's mouth.
            EXPECT_GE(at.x, 22);
            EXPECT_LE(at.x, 24);
            EXPECT_GE(at.y, 22);
            EXPECT_LE(at.y, 24);
            EXPECT_NE(overland.get(unsigned(at.x), unsigned(at.y), 0), unsigned(caveMouthKind));
            // Only marked here, since the loop is still going through the list. The purge after
            // the loop clears the things away, so that the next seed counts its own merchant
            // alone.
            t->setRemoved(true);
        }
        // The group has a single member, so exactly one thing must come of it.
        EXPECT_EQ(live, 1);
        game.things()->purgeRemoved();
    }
}

} // namespace
