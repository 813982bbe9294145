// The beasts' caves and lairs, each site built alone with its own
// generator: the levels against their builders replayed from a twin of that
// generator (so every draw, the generator choice drawn once per site and
// the cave's monster choice after group 98 among them, falls where it must),
// the ways of every level, the groups with their exact lists and the loot
// loops' bound. Then the whole step on a small overland through the link
// check, with and without the wolves' way to the cult.
#include "SiteFixture.h"

#include "entity/LootPickers.h"
#include "entity/QuestFlagIndex.h"
#include "levels/LakeCaveLevel.h"
#include "levels/RandomCaves.h"
#include "map/WorldLinks.h"
#include "sites/Cave.h"
#include "sites/CaveCommon.h"
#include "sites/CavesAndLairs.h"
#include "sites/IceLair.h"
#include "sites/Lair.h"
#include "sites/SabertoothLair.h"
#include "sites/WolfCaves.h"
#include "worldgen/BuildingStamps.h"

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace cavesandlairstest {

using namespace sitefixture;

using CaveBuilder = void (*)(Mapbase*, Random*, int, int, int);
// Gives buildBlobCave the exact signature of CaveBuilder, so that it can stand in the table beside
// the other two.
void blobCave(Mapbase* m, Random* r, int floor, int up, int down) { buildBlobCave(m, r, floor, up, down); }
// The index is the value a site draws with randInt(3): 0 is the diamond cave, 1 the tunnel cave, 2
// the blob cave. Another order here would replay the wrong builder.
const CaveBuilder caveBuilders[caveGeneratorCount] = {buildDiamondCave, buildTunnelCave, blobCave};

std::function<void(SimpleMap&, Random&)> replayCave(unsigned choice, int up, int down)
{
    // The three numbers are captured by value because the function outlives this call.
    return [choice, up, down](SimpleMap& m, Random& r) { caveBuilders[choice](&m, &r, caveFloorKind, up, down); };
}

// The loot loop as the tables give it: while the count is below a fresh
// randInt(6), one more entry of the picker's type.
Entries replayLootLoop(Random& twin, int (*pick)(Random&), int value)
{
    Entries out;
    // The limit is drawn anew before each pass, and the pick's own draws fall between two limits.
    // With limits 3 and then 0, the first pass adds an entry (0 < 3) and the second test ends the
    // loop (1 < 0 fails).
    for (unsigned n = 0; n < twin.randInt(6); ++n) out.push_back({pick(twin), 1, 0, value});
    return out;
}

// Seeds whose sites all pass their way check, so every level is as built.
const unsigned cavesSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(BeastLairs, TheSabertoothsLairIsOneWideCaveWithTwoPacks)
{
    for (unsigned seed : cavesSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SiteAlone site(createSabertoothLair, seed);
        Game& game = site.game;
        // rng has built the site by now, while twin still stands at the same seed. Replaying the
        // draws on twin in the builder's order must bring the two level again.
        Random &rng = site.rng, &twin = site.twin;
        ASSERT_FALSE(game.worldMap()->failed());
        // The replay runs the builder on the twin and so also moves it past the level's draws; the
        // coin flips below rely on that.
        expectReplayed(game, 127, twin, [](SimpleMap& m, Random& r) { buildBlobChainCave(&m, &r, 21, 0, -1); });
        EXPECT_EQ(game.worldMap()->levelMap(127)->width(), 71u);
        // The -1 given as the way down means none: the way up to the overland is left alone.
        EXPECT_EQ(sortedWays(game, 127), std::vector<int>{0});
        EXPECT_EQ(wayKinds(*game.worldMap()->levelMap(127)), std::set<unsigned>{rampUpKind});

        Entries gear;
        // One flip per type, in this order. Moving a type would pair it with another flip, here
        // and in the group's list alike.
        for (int type : {295, 332, 333, 339, 356, 370, 326})
            if (twin.coinFlip()) gear.push_back({type, 1});
        // Compared once the last draw is replayed: the groups' fixed entries take none.
        EXPECT_TRUE(twin == rng);
        expectGroup(game, {88, "Sabertooths", 7, 3, -1, Coord(15, 5, 0), "", 0, 6,
                           Entries{{63, 5}} + items({446, 446, 445, 445, 446, 331, 362, 317}), offers({63}, 500, 5)});
        expectGroup(game, {89, "Sabertooths", 7, 3, 127, Coord(0, 0, 0), "", 0, 20,
                           Entries{{63, 8}, {67, 25}} + many(445, 1, 6) + many(446, 1, 4) + gear,
                           offers({63}, 500, 8)});
    }
}

// Without "wolfcult_connection" the third cave is the last; with it a
// fourth leads on to the cultists' level 6, both its ways steps up.
TEST(BeastLairs, TheWolvesCavesGoDeeperOnlyWhereTheWolvesMeetTheCult)
{
    for (bool connected : {false, true}) {
        for (unsigned seed : cavesSeeds) {
            SCOPED_TRACE(std::string(connected ? "connected" : "apart") + ", seed " + std::to_string(seed));
            // The flag has to be in the world before the site is built, since the number of caves
            // depends on it.
            SiteAlone site(createWolfCaves, seed, [&](Game& g) {
                if (connected) g.world()->setFlag(flagWolfcultConnection);
            });
            Game& game = site.game;
            Random &rng = site.rng, &twin = site.twin;
            ASSERT_FALSE(game.worldMap()->failed());

            // One choice for every cave of the site, drawn before the first.
            const unsigned choice = twin.randInt(3);
            expectReplayed(game, 131, twin, replayCave(choice, 0, 132));
            expectReplayed(game, 132, twin, replayCave(choice, 131, 133));
            // The third cave is where the two cases part: its way down leads to 134 or, with -1,
            // is left out.
            expectReplayed(game, 133, twin, replayCave(choice, 132, connected ? 134 : -1));
            const MetaMap2& world = *game.worldMap();
            EXPECT_EQ(sortedWays(game, 131), (std::vector<int>{0, 132}));
            EXPECT_EQ(sortedWays(game, 132), (std::vector<int>{131, 133}));
            if (connected) {
                expectReplayed(game, 134, twin, replayCave(choice, 133, 6));
                EXPECT_EQ(sortedWays(game, 133), (std::vector<int>{132, 134}));
                // The ways are sorted by target, so the cultists' level 6 comes before the way
                // back to 133.
                EXPECT_EQ(sortedWays(game, 134), (std::vector<int>{6, 133}));
                EXPECT_EQ(wayKinds(*world.levelMap(134)), std::set<unsigned>{rampUpKind});
            } else {
                EXPECT_EQ(sortedWays(game, 133), std::vector<int>{132});
                // A width of 0 marks a level that was not built.
                EXPECT_EQ(world.levelMap(134)->width(), 0u);
            }
            for (int z : {131, 132, 133}) {
                EXPECT_EQ(world.levelMap(z)->width(), 41u);
                for (unsigned k : wayKinds(*world.levelMap(z)))
                    EXPECT_TRUE(k == rampUpKind || k == rampDownKind) << z << ": " << k;
            }

            // The twin is captured by reference, so the flips move the shared generator on and not
            // a copy.
            auto onCoins = [&twin](std::initializer_list<int> types) {
                Entries out;
                for (int type : types)
                    if (twin.coinFlip()) out.push_back({type, 1});
                return out;
            };
            // Three variables in one declaration are set from left to right, so the flips fall
            // cave by cave: two for 131, three for 132, five for 133.
            const Entries den1 = onCoins({295, 353}), den2 = onCoins({324, 337, 362}),
                          den3 = onCoins({320, 371, 359, 333, 305});
            EXPECT_TRUE(twin == rng);
            const Coord zero(0, 0, 0);
            expectGroup(game, {92, "Wolfs", 7, 3, -1, Coord(25, 5, 0), "", 0, 5, Entries{{61, 5}}, offers({61}, 1000, 5)});
            expectGroup(game, {93, "Wolfs", 7, 3, 131, zero, "", 0, 13,
                               Entries{{61, 7}} + many(445, 1, 3) + many(446, 1, 3) + den1, offers({61}, 700, 7)});
            expectGroup(game, {94, "Wolfs", 7, 3, 132, zero, "", 0, 16,
                               Entries{{61, 8}} + many(445, 1, 3) + many(446, 1, 2) + den2, offers({61}, 700, 8)});
            expectGroup(game, {95, "Wolfs", 7, 3, 133, zero, "", 0, 20,
                               Entries{{61, 9}, {453, 1}, {65, 30}} + items({445, 445, 445, 446, 446, 445}) + den3,
                               offers({61}, 700, 9)});
            // The deepest cave has no group of its own.
            for (int id = 1; id < int(game.groups()->size()); ++id)
                if (const Group* g = game.groups()->byId(id)) {
                    // Ids without a group give null and are passed over by the test above.
                    EXPECT_NE(g->levelId, 134);
                }
        }
    }
}

TEST(BeastLairs, TheCavesMonstersAreDrawnAfterTheBatsAndHoldBothDeeperLevels)
{
    // The loop ends as soon as each choice of monsters has turned up, and after 60 seeds at the
    // latest; the check at the end tells the two apart.
    std::set<unsigned> seen;
    for (unsigned seed = 1; seed <= 60 && seen.size() < caveMonsterChoices; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SiteAlone site(createCave, seed);
        Game& game = site.game;
        Random &rng = site.rng, &twin = site.twin;
        // A refused site is skipped, since its levels and draws are not bound to match the replay.
        if (game.worldMap()->failed()) continue;

        const unsigned choice = twin.randInt(3);
        expectReplayed(game, 119, twin, replayCave(choice, 0, 120));
        // The middle level is a corridor cave whatever the choice; the choice drawn above returns
        // for the third level.
        expectReplayed(game, 120, twin,
                       [](SimpleMap& m, Random& r) { buildCorridorCave(&m, &r, caveFloorKind, waterKind, 119, 121); });
        expectReplayed(game, 121, twin, replayCave(choice, 120, -1));
        const MetaMap2& world = *game.worldMap();
        EXPECT_EQ(world.levelMap(119)->width(), 59u);
        EXPECT_EQ(world.levelMap(120)->width(), 59u);
        EXPECT_EQ(world.levelMap(121)->width(), 29u);
        EXPECT_EQ(world.levelMap(121)->height(), 29u);
        EXPECT_EQ(sortedWays(game, 119), (std::vector<int>{0, 120}));
        EXPECT_EQ(sortedWays(game, 120), (std::vector<int>{119, 121}));
        EXPECT_EQ(sortedWays(game, 121), std::vector<int>{120});
        // The flooded cave: corridors cut into water, no rock left.
        const SimpleMap& flooded = *world.levelMap(120);
        int rock = 0;
        for (int x = 0; x < 59; ++x)
            for (int y = 0; y < 59; ++y) rock += flooded.get(x, y, 0) == unsigned(rockKind);
        EXPECT_EQ(rock, 0);

        // Two separate draws with a chance of one in three each, so group 97 may hold both types,
        // one or none.
        Entries remains;
        for (int type : {445, 519})
            if (twin.randInt(3) == 2) remains.push_back({type, 1});
        // Loot comes before offers: each loop draws from the same twin, so swapping the two lines
        // would change both lists.
        const Entries batLoot = replayLootLoop(twin, randomCommonLoot, 100);
        const Entries batOffers = replayLootLoop(twin, randomMiscLoot, 500);
        // The choice is drawn after both loops of group 98 but before the lists of groups 99 and
        // 100, which need it.
        const unsigned m = twin.randInt(5);
        seen.insert(m);
        const CaveMonsters& who = caveMonsters(m);
        // Without traps the function must return before the coin flip, as the site then draws
        // nothing. With them there are three traps, two fixed chests and, on heads, a second 513.
        auto trapsAndChests = [&twin, &who] {
            if (!who.trapsAndChests) return Entries{};
            return many(242, 7, 3) + items({513, 492}) + (twin.coinFlip() ? items({513}) : Entries{});
        };
        // The order is the site's: traps, loot and offers for group 99, then traps for group 100,
        // which has no loops. Calling the function a second time gives group 100 a coin flip of
        // its own.
        const Entries traps99 = trapsAndChests();
        const Entries loot99 = replayLootLoop(twin, randomCommonLoot, 100);
        const Entries offers99 = replayLootLoop(twin, randomMiscLoot, 500);
        const Entries traps100 = trapsAndChests();
        EXPECT_TRUE(twin == rng);

        const Coord zero(0, 0, 0);
        // Both beasts are offered on both levels, although group 99 holds beastA alone.
        const Entries beasts = offers({who.beastA, who.beastB}, 500, 7);
        expectGroup(game, {97, "Cave", 0, 0, -1, Coord(35, 5, 0), "", 0, 10, remains, {}});
        expectGroup(game, {98, "Cave", 7, 5, 119, zero, "", 0, 13, Entries{{71, 7}} + many(445, 1, 3) + batLoot,
                           offers({72, 71}, 500, 7) + batOffers});
        expectGroup(game, {99, "Cave", who.faction, 5, 120, zero, "", 0, 13,
                           Entries{{who.beastA, 7}} + many(445, 1, 3) + traps99 + loot99, beasts + offers99});
        expectGroup(game, {100, "Cave", who.faction, 5, 121, zero, "", 0, 8,
                           Entries{{who.beastA, 7}, {who.beastB, 7}, {who.treasure, 1}} + traps100, beasts});
    }
    // All choices came up, so the groups were checked against each row of the table and not just
    // the common ones.
    EXPECT_EQ(seen.size(), caveMonsterChoices);
}

TEST(BeastLairs, TheCaveMonsterTable)
{
    struct Row {
        int a, b, faction, treasure;
        bool traps;
    };
    // The row number is the drawn choice, so the order matters. The first and the last row name
    // one beast twice, which gives group 100 two of the same type.
    const Row rows[caveMonsterChoices] = {
        {128, 128, 3, 443, true}, {143, 144, 12, 464, true}, {84, 85, 7, 463, false},
        {87, 88, 8, 435, true},   {61, 61, 7, 425, false},
    };
    for (unsigned m = 0; m < caveMonsterChoices; ++m) {
        const CaveMonsters& c = caveMonsters(m);
        EXPECT_EQ(c.beastA, rows[m].a) << m;
        EXPECT_EQ(c.beastB, rows[m].b) << m;
        EXPECT_EQ(c.faction, rows[m].faction) << m;
        EXPECT_EQ(c.treasure, rows[m].treasure) << m;
        EXPECT_EQ(c.trapsAndChests, rows[m].traps) << m;
    }
}

TEST(BeastLairs, TheLairEndsInTheLakeCaveOfTheMermaids)
{
    int built = 0;
    for (unsigned seed : cavesSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SiteAlone site(createLair, seed);
        Game& game = site.game;
        Random &rng = site.rng, &twin = site.twin;
        // A refused site is left out here and not counted; the bound at the end limits how many
        // may be.
        if (game.worldMap()->failed()) continue;
        ++built;

        const unsigned choice = twin.randInt(3);
        expectReplayed(game, 123, twin, replayCave(choice, 0, 124));
        expectReplayed(game, 124, twin, replayCave(choice, 123, 125));
        expectReplayed(game, 125, twin, replayCave(choice, 124, 126));
        // The lake cave has a builder of its own and does not use the choice that shaped the three
        // caves above it.
        expectReplayed(game, 126, twin, [](SimpleMap& m, Random& r) { buildLakeCaveLevel(&m, &r, 21, 125); });
        EXPECT_EQ(sortedWays(game, 123), (std::vector<int>{0, 124}));
        EXPECT_EQ(sortedWays(game, 124), (std::vector<int>{123, 125}));
        EXPECT_EQ(sortedWays(game, 125), (std::vector<int>{124, 126}));
        EXPECT_EQ(sortedWays(game, 126), std::vector<int>{125});
        const SimpleMap& lake = *game.worldMap()->levelMap(126);
        EXPECT_EQ(lake.width(), 39u);
        // The chocolates' and the four mermaids' spots.
        for (int tag = 1; tag <= 5; ++tag) {
            // A new list for each tag, so that cells found for one tag cannot cover for the lack
            // of another.
            std::vector<Coord> cells;
            lake.findTagged(tag, cells);
            EXPECT_FALSE(cells.empty()) << tag;
        }

        // The debris belongs to the first group, on the overland, but its draw comes after all
        // four levels are built.
        const bool debris = twin.randInt(3) == 2;
        // Both loops belong to group 105; the groups listed before it take no draws.
        const Entries loot = replayLootLoop(twin, randomCommonLoot, 100);
        const Entries misc = replayLootLoop(twin, randomMiscLoot, 500);
        EXPECT_TRUE(twin == rng);
        const Coord zero(0, 0, 0);
        expectGroup(game, {102, "Lair", 0, 0, -1, Coord(45, 5, 0), "", 0, 10, debris ? items({519}) : Entries{}, {}});
        expectGroup(game, {103, "Cave", 14, 5, 123, zero, "", 0, 8, Entries{{90, 7}}, offers({90}, 500, 15)});
        expectGroup(game, {104, "Cave", 14, 5, 124, zero, "", 0, 4, Entries{{90, 7}}, offers({90}, 500, 15)});
        // Here the loot stands before the fixed entries, while in the cave's group 98 it follows
        // them. The lists are exact, so the order is part of the check.
        expectGroup(game, {105, "Cave", 7, 5, 125, zero, "", 0, 13, loot + Entries{{71, 7}, {267, 27}} + many(445, 1, 3),
                           misc + offers({72, 71, 321}, 500, 7)});
        // The third numbers of these entries, 1 for the 294s and 2 to 5 for types 154 to 157, are
        // the five tags looked up on the lake level above.
        expectGroup(game, {106, "Cave", 2, 5, 126, zero, "", 0, 18,
                           many(294, 1, 3, 1) + Entries{{154, 1, 2}, {155, 1, 3}, {156, 1, 4}, {157, 1, 5}}, {}});
    }
    // At most two of the eight seeds may be skipped, or the test would pass while checking little.
    EXPECT_GE(built, 6);
}

TEST(BeastLairs, TheIceLairIsASmallIceCaveWithoutImageVariants)
{
    for (unsigned seed : cavesSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SiteAlone site(createIceLair, seed);
        Game& game = site.game;
        Random &rng = site.rng, &twin = site.twin;
        ASSERT_FALSE(game.worldMap()->failed());
        // The diamond cave is fixed for this site, so no choice is drawn before it.
        expectReplayed(game, 135, twin, [](SimpleMap& m, Random& r) { buildDiamondCave(&m, &r, iceKind, 0, -1); });
        // Already equal after the one level: the group below takes no draws.
        EXPECT_TRUE(twin == rng);
        const SimpleMap& ice = *game.worldMap()->levelMap(135);
        ASSERT_EQ(ice.width(), 25u);
        ASSERT_EQ(ice.height(), 25u);
        EXPECT_EQ(sortedWays(game, 135), std::vector<int>{0});
        EXPECT_EQ(wayKinds(ice), std::set<unsigned>{128u});
        int iceCells = 0, variants = 0;
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y) {
                iceCells += ice.get(x, y, 0) == unsigned(iceKind);
                // Cells with a way are left out, since a value in their second layer is no image
                // variant.
                variants += !isWayKind(ice.get(x, y, 0)) && ice.getSecond(x, y, 0) != 0;
            }
        EXPECT_GT(iceCells, 0);
        EXPECT_EQ(variants, 0);
        expectGroup(game, {107, "Cave", 2, 0, 135, Coord(0, 0, 0), "", 0, 10, Entries{{186, 10}}, {}});
    }
}

// The loop stops at the first fresh draw that does not exceed its count:
// nothing on a first 0, never more than five, the stopping draw made too.
TEST(BeastLairs, TheLootLoopsAreBoundedByTheirOwnDraws)
{
    // One prepared game serves all 600 seeds, as only the two generators' draws and the finished
    // group are looked at.
    Game game;
    prepareSitesWorld(game);
    std::set<std::size_t> counts;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        // Three generators from one seed: rng makes the group, twin replays its draws, and first
        // tells the opening draw in advance without moving the twin.
        Random rng = seeded(seed), twin = seeded(seed), first = seeded(seed);
        SiteBuild site(game, rng);
        const Group g = site.makeGroup({98, "Cave", beastFaction, groupDen, 119, atZero, noFlag, noHome, 13,
                                        {commonLootLoop()}, {miscOfferLoop()}});
        const std::size_t n = g.members.size();
        counts.insert(n);
        EXPECT_LE(n, 5u);
        // With a first limit of 0 the test 0 < 0 fails at once, so there must be no loot.
        if (first.randInt(6) == 0) {
            EXPECT_EQ(n, 0u) << seed;
        }
        // Each entry costs a limit and then the pick, which is called here only for its draws.
        for (std::size_t i = 0; i < n; ++i) {
            twin.randInt(6);
            randomCommonLoot(twin);
        }
        twin.randInt(6);  // the draw that stopped it
        // The offers have a loop of their own that starts again at 0, after the draw that stopped
        // the loot.
        for (std::size_t i = 0; i < g.offers.size(); ++i) {
            twin.randInt(6);
            randomMiscLoot(twin);
        }
        twin.randInt(6);
        EXPECT_TRUE(twin == rng) << seed;
        for (const GroupMember& o : g.offers) EXPECT_EQ(o.value, 500);
    }
    // Five entries need limits above 0, 1, 2, 3 and 4 in turn, a chance of 120 in 7776. That makes
    // about nine seeds in 600, so a much shorter loop over seeds could miss the 5.
    EXPECT_EQ(counts, (std::set<std::size_t>{0, 1, 2, 3, 4, 5}));
}

namespace {

// The whole step below a small overland whose entrances are stamped as
// the site placement stamps them, the ice lair's hidden mouth among them.
// With the connection the cultists' side is stood in for: a level 6 with a
// way up to the overland and the way down to 134.
void buildStepWorld(Game& game, unsigned seed, bool connected)
{
    prepareSitesWorld(game);
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    // The stamps have a generator of their own, so the step below starts from a fresh one whatever
    // the stamping draws.
    Random stamps = seeded(seed);
    const RegionGrid& grid = *game.regionGrid();
    // Lays ice under the corner where the ice lair is stamped, 14 by 14 cells from (50, 0).
    for (int x = 50; x < 64; ++x)
        for (int y = 0; y < 14; ++y) overland.set(x, y, 0, unsigned(iceKind));
    // The last argument names the level the entrance leads to. The entrances must stand before the
    // link check runs, or the first cave of a site would have a way up and none leading down to
    // it.
    stampBuilding(24, overland, stamps, grid.crypt, {113});
    stampBuilding(22, overland, stamps, grid.sabertooths, {127});
    stampBuilding(23, overland, stamps, grid.wolfs, {131});
    stampBuilding(27, overland, stamps, grid.cave, {119});
    stampBuilding(28, overland, stamps, grid.lair, {123});
    stampBuilding(20, overland, stamps, grid.iceLair, {135});
    if (connected) {
        // Set before the step runs: without the flag the wolves' fourth cave, 134, would not be
        // built and the way down from level 6 would lead nowhere.
        game.world()->setFlag(flagWolfcultConnection);
        putWay(overland, Coord(30, 40, 0), caveMouthKind, 6);
        SimpleMap cult;
        cult.resize(12);
        cult.fill(unsigned(rockKind));
        putWay(cult, Coord(2, 2, 0), upStairKind, 0);
        // This is the other side of the way from 134 to 6, so that the two levels lead to each
        // other.
        putWay(cult, Coord(8, 8, 0), downStairKind, 134);
        game.worldMap()->setLevelMap(cult, 6);
    }
    Random rng = seeded(seed);
    createCavesAndLairs(game, rng);
}

} // namespace

TEST(CavesAndLairsStep, EveryWorldThatPassesTheWayCheckPassesTheLinkCheck)
{
    int refused = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // A multiple of four goes without the connection: 50 seeds apart, 150 connected.
        const bool connected = seed % 4 != 0;
        SCOPED_TRACE("seed " + std::to_string(seed) + (connected ? ", connected" : ""));
        Game game;
        buildStepWorld(game, seed, connected);
        const MetaMap2& world = *game.worldMap();
        // A refused world is counted and skipped, since its links are not bound to be whole.
        if (world.failed()) {
            ++refused;
            continue;
        }
        const LinkReport report = checkWorldLinks(world);
        for (const LinkFault& f : report.faults) ADD_FAILURE() << describeLinkFault(f);
        const std::vector<int> built(report.builtLevels.begin(), report.builtLevels.end());
        // These are the overland and the levels of all six sites. The comparison is exact, so a
        // level too many fails just as a missing one does.
        std::vector<int> wanted = {0,   113, 114, 115, 116, 117, 119, 120, 121,
                                   123, 124, 125, 126, 127, 131, 132, 133, 135};
        if (connected) wanted.insert(wanted.end(), {6, 134});
        // The two levels added for the connection stand at the end, so the list is sorted before
        // it is compared.
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(built, wanted);
        // The ice lair's only way in is the hidden mouth on the overland.
        const auto mouth = std::find_if(report.ways.begin(), report.ways.end(),
                                        [](const WorldWay& w) { return w.target == 135; });
        // ASSERT, because the lines below read through the iterator and must not do so at the end
        // of the list.
        ASSERT_NE(mouth, report.ways.end());
        EXPECT_EQ(mouth->level, 0);
        EXPECT_TRUE(mouth->hidden);
        // The mouth lies one cell in from the stamp's position on both axes.
        EXPECT_EQ(mouth->cell, game.regionGrid()->iceLair.add(1, 1, 0));
    }
    // A builder may miss a way now and then; the world is then refused.
    EXPECT_LT(refused, 20);
}

} // namespace cavesandlairstest
