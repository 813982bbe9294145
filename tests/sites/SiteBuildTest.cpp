// The site frame: what the working map keeps from one level to the next,
// the store and the way check, the group rows from the default record, the
// random steps of the lists, the overland search, and one site built twice.
#include "levels/LevelTestSupport.h"
#include "core/Random.h"
#include "core/Tuning.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/MapHash.h"
#include "map/MapScans.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "map/TileTypes.h"
#include "sites/OverlandSearch.h"
#include "sites/SiteBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two generators made here from one seed give equal draws, so a test can hand one to the site and
// replay the expected draws on the other.
Random siteRandom(unsigned seed)
{
    Random r;
    r.seed(seed);
    return r;
}

// A 64 by 64 plain overland with a few anchors, an empty group table.
struct SiteFrame : ::testing::Test {
    Game game;
    void SetUp() override { prepare(game); }
    // Static, so that the cases that need a fresh world, and the repeat test outside the fixture,
    // can prepare a Game of their own. A test that replays the game's generator has to repeat the
    // seed 11.
    static void prepare(Game& g)
    {
        initTileTypes();
        g.worldMap()->levelMap(0)->resize(64, 64);
        g.worldMap()->levelMap(0)->fill(unsigned(plainKind));
        g.groups()->reset(&g);
        g.regionGrid()->orcs = Coord(20, 30, 0);
        g.regionGrid()->cultists = Coord(40, 12, 0);
        g.random()->seed(11);
    }
    const SimpleMap& level(int z) const { return *game.worldMap()->levelMap(z); }
};

LevelCall plainLevel()
{
    return [](SimpleMap& m, Random&, const Game&) { m.fill(unsigned(plainKind)); };
}

// A level with n portal cells (ways up to the overland) and nothing else.
LevelCall levelWithPortals(int n)
{
    // The ways stand at x = 2, 4, 6 and so on in row 2. Five of them end at x = 10, so the level
    // must be wider than that.
    return [n](SimpleMap& m, Random&, const Game&) {
        m.fill(unsigned(rockKind));
        for (int i = 0; i < n; ++i) putWay(m, Coord(2 + 2 * i, 2, 0), upStairKind, 0);
    };
}

} // namespace

TEST_F(SiteFrame, ALevelAfterASmallerOneHasTheNewSizeAndNothingOfTheOld)
{
    // Level 40 leaves a tag and a placed object on the working map, and level 41 follows in
    // another size. Anything carried over between the two would show in level 41.
    SiteBuild site(game, *game.random());
    site.buildLevels({
        {40, 20,
         sameRemaps,
         [](SimpleMap& m, Random&, const Game&) {
             m.fill(unsigned(plainKind));
             m.addTag(3, Coord(2, 2, 0));
             placeHiddenRock(m, Coord(5, 5, 0), 50, plainKind);
         },
         noCheck},
        {41, {30, 25}, sameRemaps, call(buildDiamondCave, caveFloorKind, 40, noLevel), noCheck},
    });
    EXPECT_EQ(level(40).width(), 20u);
    EXPECT_EQ(tagged(level(40), 3).size(), 1u);
    EXPECT_EQ(level(40).placedObjectList().size(), 1u);

    // Level 41 is exactly the cave a fresh map of its size gets.
    SimpleMap fresh;
    fresh.resize(30, 25);
    // The second values come from the world seed and the level number, before the cave is built.
    // Level 40's builder draws nothing, so the cave of level 41 starts at the first draw of seed
    // 11, as the twin does.
    fillSecondRandom(fresh, game.worldSeed(), 41);
    Random twin = siteRandom(11);
    buildDiamondCave(&fresh, &twin, caveFloorKind, 40, noLevel);
    EXPECT_EQ(level(41).width(), 30u);
    EXPECT_EQ(level(41).height(), 25u);
    EXPECT_EQ(levelHash(level(41)), levelHash(fresh));
    EXPECT_TRUE(tagged(level(41), 3).empty());
    EXPECT_TRUE(level(41).placedObjectList().empty());
    EXPECT_FALSE(game.worldMap()->failed());
}

TEST_F(SiteFrame, RemapsOfAnEarlierLevelStyleTheWaysOfALaterOne)
{
    SiteBuild site(game, *game.random());
    // Level 41 inherits both remaps of level 40. Level 42 empties the table and maps just the way
    // down, to 119, so its way up is 147 again. Level 43 starts on a fresh map without remaps and
    // also shows 147.
    site.buildLevels({
        {40, 32, {{upStairKind, 154}, {downStairKind, 142}}, call(buildDiamondCave, caveFloorKind, 0, 41), portals(2)},
        {41, 32, sameRemaps, call(buildDiamondCave, caveFloorKind, 40, 42), portals(2)},
        {42, 32, Remaps::cleared({{downStairKind, 119}}), call(buildDiamondCave, caveFloorKind, 41, 43), portals(2)},
        {43, 32, Remaps::fresh(), call(buildDiamondCave, caveFloorKind, 42, noLevel), portals(1)},
    });
    ASSERT_FALSE(game.worldMap()->failed());
    struct Way {
        int level, target;
        unsigned kind;
    };
    for (const Way& w : {Way{40, 0, 154}, Way{40, 41, 142}, Way{41, 40, 154}, Way{41, 42, 142}, Way{42, 41, 147},
                         Way{42, 43, 119}, Way{43, 42, 147}}) {
        const Coord c = findPortalTo(level(w.level), w.target);
        ASSERT_TRUE(level(w.level).isInside(c.x, c.y, 0)) << w.level << " to " << w.target;
        EXPECT_EQ(level(w.level).get(c.x, c.y, 0), w.kind) << w.level << " to " << w.target;
    }
    // The world keeps the table with the level, for what play writes there.
    EXPECT_EQ(level(41).remapTile(upStairKind), 154u);
    EXPECT_EQ(level(43).remapTile(downStairKind), unsigned(downStairKind));
}

TEST_F(SiteFrame, AFailedLevelIsNotStoredAndFailsTheWorld)
{
    SiteBuild site(game, *game.random());
    site.buildLevels({
        {40, 20, sameRemaps, plainLevel(), noCheck},
        {41, 20, sameRemaps,
         [](SimpleMap& m, Random&, const Game&) {
             m.fill(unsigned(rockKind));
             markLevelFailed(m);
         },
         noCheck},
        // The flag stays on the working map: this one is not stored either.
        {42, 20, sameRemaps, plainLevel(), noCheck},
        // A fresh working map carries no flag.
        {43, 20, Remaps::fresh(), plainLevel(), noCheck},
    });
    EXPECT_TRUE(game.worldMap()->failed());
    EXPECT_EQ(level(40).width(), 20u);
    // Width 0 tells that nothing was stored under that number. Level 43 is stored although the
    // world has failed by then: a failure does not stop later levels, and a good level does not
    // clear it.
    EXPECT_EQ(level(41).width(), 0u);
    EXPECT_EQ(level(42).width(), 0u);
    EXPECT_EQ(level(43).width(), 20u);
}

TEST_F(SiteFrame, AWayCheckThatDoesNotMatchStoresTheLevelAndFailsTheWorld)
{
    struct Case {
        int portalCells;
        WayCheck check;
        bool fails;
    };
    // portals(2) asks for exactly two cells, so one and three both fail. somePortals fails on none
    // and passes on one, and noCheck accepts none as well as five.
    const std::vector<Case> cases = {
        {2, portals(2), false}, {1, portals(2), true}, {3, portals(2), true}, {0, somePortals, true},
        {1, somePortals, false}, {0, noCheck, false}, {5, noCheck, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.portalCells) + " portal cells, rule " + std::to_string(int(c.check.rule)));
        // Each case needs its own game, because a failure stays on the world and would show in the
        // cases after it.
        Game g;
        prepare(g);
        SiteBuild site(g, *g.random());
        site.buildLevel({40, 20, sameRemaps, levelWithPortals(c.portalCells), c.check});
        EXPECT_EQ(g.worldMap()->failed(), c.fails);
        // Counted on the stored map, so this also proves that a level whose check failed was still
        // stored with its cells.
        EXPECT_EQ(countPortalCells(*g.worldMap()->levelMap(40)), c.portalCells);
    }
}

TEST_F(SiteFrame, FeaturesAndVariantsFollowTheBuilder)
{
    SiteBuild site(game, *game.random());
    auto hall = [](SimpleMap& m, Random&, const Game&) {
        m.fill(unsigned(rockKind));
        for (int x = 4; x < 10; ++x)
            for (int y = 7; y < 12; ++y) m.set(x, y, 0, 49);
    };
    site.buildLevels({
        {40, 21, sameRemaps, hall, noCheck, tagFirstTileAndMirror(49, 10)},
        {41, 21, sameRemaps, hall, noCheck, {}, Variants::zero},
    });
    // The hall covers x 4 to 9 and y 7 to 11, so its first cell is (4, 7). On a level 21 wide the
    // mirror of x = 4 is 20 - 4 = 16. That cell is rock, so the mirror is tagged by its position
    // and not by its kind.
    EXPECT_EQ(tagged(level(40), 10), (std::vector<Coord>{Coord(4, 7, 0), Coord(16, 7, 0)}));
    EXPECT_TRUE(tagged(level(41), 10).empty());
    int variantsOf40 = 0, variantsOf41 = 0;
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y) {
            variantsOf40 += level(40).getSecond(x, y, 0) != 0;
            variantsOf41 += level(41).getSecond(x, y, 0) != 0;
        }
    // A random variant can be 0 by chance, so more than 400 of the 441 cells are asked for and not
    // the whole level.
    EXPECT_GT(variantsOf40, 400);
    EXPECT_EQ(variantsOf41, 0);
}

TEST_F(SiteFrame, AGroupRowStartsFromTheDefaultRecord)
{
    game.setDifficulty(7);
    // The bonus is pinned first because levels further down rest on it: plusBonus(45) must give 50
    // and plusBonus(9) must give 14.
    ASSERT_EQ(game.difficultyBonus(), 5);
    // Whatever stood in the slot before is replaced whole.
    Group old(61, 1, 1, 0, 9, 1.0f, 2.0f);
    old.addMember(1, 1, 0, 15);
    old.requiredFlag = "orcs_aggression";
    game.addGroup(old);

    SiteBuild site(game, *game.random());
    site.addGroups({
        {60, "Orcs", orcFaction, groupArmy, overland, anchor(&RegionGrid::orcs, 3, -2), "orcs_aggression", 23,
         memberCount, {member(124, 5).times(4), member(171, plusBonus(45)), member(227, 1, 2, neutralFaction)},
         {offer(124, 500, plusBonus(9)), offer(125, 500, 11, 0, neutralFaction)},
         {.spawnRadius = 9.0f, .despawnRadius = 15.0f}},
        {61, "Orc Dungeon 1", orcFaction, groupStronghold, 12, atZero, noFlag, noHome, 10, {member(124, 20)}, {}},
        {62, "Totem", neutralFaction, groupPassive, overland, offMap, noFlag, noHome, tuneSiteLevels(), {}, {},
         {.scatter = 3, .wealth = 60}},
    });

    // The anchor (20, 30) moved by (3, -2) gives (23, 28), and memberCount gives 4 + 1 + 1 = 6.
    // The row's options name just the two radii, so scatter and wealth keep the defaults 5 and
    // 10000.
    const Group& army = *game.groups()->byId(60);
    EXPECT_EQ(army.name, "Orcs");
    EXPECT_EQ(army.faction, orcFaction);
    EXPECT_EQ(army.kind, groupArmy);
    EXPECT_EQ(army.position, Coord(23, 28, 0));
    EXPECT_EQ(army.levelId, -1);
    EXPECT_EQ(army.requiredFlag, "orcs_aggression");
    EXPECT_EQ(army.homeTargetId, 23);
    EXPECT_EQ(army.capacity, 6);
    EXPECT_EQ(army.scatter, 5);
    EXPECT_EQ(army.spawnRadius, 9.0f);
    EXPECT_EQ(army.despawnRadius, 15.0f);
    EXPECT_EQ(army.wealth, 10000u);
    // Flattened to plain numbers so that one comparison covers order, count and fields. Faction 15
    // stands where the row names none; the last member names the neutral faction and gets 0.
    std::vector<std::vector<int>> members;
    for (const GroupMember& m : army.members) members.push_back({m.type, m.level, m.spot, m.faction, m.value});
    EXPECT_EQ(members, (std::vector<std::vector<int>>{{124, 5, 0, 15, 100},
                                                       {124, 5, 0, 15, 100},
                                                       {124, 5, 0, 15, 100},
                                                       {124, 5, 0, 15, 100},
                                                       {171, 50, 0, 15, 100},
                                                       {227, 1, 2, 0, 100}}));
    ASSERT_EQ(army.offers.size(), 2u);
    EXPECT_EQ(army.offers[0].level, 14);
    EXPECT_EQ(army.offers[0].value, 500);
    EXPECT_EQ(army.offers[1].faction, 0);

    const Group& hall = *game.groups()->byId(61);
    EXPECT_EQ(hall.position, Coord(0, 0, 0));
    EXPECT_EQ(hall.levelId, 12);
    EXPECT_EQ(hall.capacity, 10);
    EXPECT_EQ(hall.scatter, 5);
    EXPECT_EQ(hall.spawnRadius, 25.0f);
    EXPECT_EQ(hall.despawnRadius, 30.0f);
    // The old group in slot 61 had a flag and a member of its own, so an empty flag here and a
    // single member below show that nothing of it was merged into the new row.
    EXPECT_TRUE(hall.requiredFlag.empty());
    EXPECT_EQ(hall.members.size(), 1u);

    const Group& totem = *game.groups()->byId(62);
    EXPECT_EQ(totem.position, Coord(-1, -1, 0));
    EXPECT_EQ(totem.capacity, 3);
    EXPECT_EQ(totem.scatter, 3);
    EXPECT_EQ(totem.wealth, 60u);
}

TEST_F(SiteFrame, RandomStepsDrawInTheirPlaceInTheLists)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random rng = siteRandom(seed), twin = siteRandom(seed);
        SiteBuild site(game, rng);
        const Group g = site.makeGroup(
            {70, "Cave", beastFaction, groupDen, 120, atZero, noFlag, noHome, memberCount,
             {onDraw(3, 2, {member(445, 1)}), onCoin({member(1, 1)}, {member(2, 1), member(3, 1)}), bones(2),
              draw([](SiteBuild& s, Group& group) { group.addMember(int(s.rng().randInt(9)) + 10, 1, 0, 15); })},
             {onCoin({offer(199, 500, 20), offer(200, 500, 20)})}});

        // The twin must draw in the order of the row's steps, members before offers. onDraw(3, 2)
        // draws below 3 and adds its list on a 2; the draw is spent even when nothing is added.
        std::vector<int> types;
        if (twin.randInt(3) == 2) types.push_back(445);
        if (twin.coinFlip())
            types.push_back(1);
        else
            types.insert(types.end(), {2, 3});
        for (int i = 0; i < 2; ++i) types.push_back(twin.randInt(3) == 2 ? 445 : 446);
        types.push_back(int(twin.randInt(9)) + 10);
        const std::size_t offers = twin.coinFlip() ? 2 : 0;

        std::vector<int> got;
        for (const GroupMember& m : g.members) got.push_back(m.type);
        EXPECT_EQ(got, types);
        EXPECT_EQ(g.offers.size(), offers);
        // The capacity is counted after the random steps. A missed first draw, the coin's second
        // list, two bones and the last step make 0 + 2 + 2 + 1 = 5.
        EXPECT_EQ(g.capacity, int(types.size()));
        // Equal next words show that the site drew exactly as often as the twin.
        EXPECT_EQ(rng.word(), twin.word());
    }
}

TEST_F(SiteFrame, TheOverlandSearchTakesTheFirstFarCellElseTheLastTry)
{
    SimpleMap& ground = *game.worldMap()->levelMap(0);
    ground.set(5, 5, 0, unsigned(desertKind));
    ground.set(50, 50, 0, unsigned(desertKind));
    std::vector<Coord>& used = game.regionGrid()->usedPositions;
    struct Case {
        std::vector<Coord> used;
        float radius;
        int tries;
    };
    // Draws can return just the two desert cells. (5, 5) is 5 away from (5, 10), while (50, 50) is
    // about 60 away. The second case holds the comparison to "at least 25": with "more than 25"
    // neither cell would pass and the search would run on to its last try.
    const std::vector<Case> cases = {
        {{Coord(5, 10, 0)}, 25.0f, 30},                  // only (50, 50) is far
        {{Coord(5, 30, 0), Coord(50, 25, 0)}, 25.0f, 30},  // both at exactly 25: far
        {{Coord(5, 10, 0), Coord(50, 45, 0)}, 25.0f, 30},  // none far: the last try
        {{}, 25.0f, 0},                                     // no try at all
    };
    for (const Case& c : cases) {
        used = c.used;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::to_string(c.used.size()) + " used, seed " + std::to_string(seed));
            Random rng = siteRandom(seed), twin = siteRandom(seed);
            const Coord found = searchOverland(game, rng, desertKind, c.radius, c.tries);
            // With 0 tries the loop below does not run, so noPosition() is the expected result and
            // neither generator moves.
            Coord expected = noPosition();
            for (int i = 0; i < c.tries; ++i) {
                expected = randomCellOfTile(ground, twin, desertKind);
                bool far = true;
                for (Coord u : c.used) far = far && expected.distance(u) >= c.radius;
                if (far) break;
            }
            EXPECT_EQ(found, expected);
            EXPECT_EQ(rng.word(), twin.word());
            if (c.used.size() == 1) {
                EXPECT_EQ(found, Coord(50, 50, 0));
            }
            // The search adds nothing to the used positions.
            EXPECT_EQ(used, c.used);
        }
    }
    // The same search as a group's place.
    used = {Coord(5, 10, 0)};
    SiteBuild site(game, *game.random());
    const Group totem =
        site.makeGroup({87, "Totem", neutralFaction, groupPassive, overland, overlandSearch(desertKind, 25.0f, 30),
                        noFlag, noHome, 10, {member(264, 1)}, {}});
    EXPECT_EQ(totem.position, Coord(50, 50, 0));
}

namespace {

// A small site with every kind of row: levels in a fixed order that is not
// ascending, carried remaps, a level chosen by a draw, groups with member
// lists, random steps and a search.
void buildSampleSite(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.buildLevels({
        {44, 40, {{upStairKind, 154}, {downStairKind, 142}}, call(buildBlobCave, caveFloorKind, 0, 43), portals(2)},
        {43, 40, sameRemaps, call(buildTunnelCave, caveFloorKind, 44, 45), noCheck},
    });
    // This draw falls between levels 43 and 45, so its value depends on what the earlier levels
    // drew, and it shifts the draws after it. Moving it would give another site for the same seed.
    const unsigned choice = rng.randInt(2);
    // Both cave builders have the same signature, which lets the conditional pick one before call
    // binds the arguments. The cleared table drops the 154 and 142 that level 43 still carried
    // from level 44.
    site.buildLevel({45, 32, Remaps::cleared({{upStairKind, 120}}),
                     call(choice == 0 ? buildDiamondCave : buildTunnelCave, caveFloorKind, 43, noLevel), somePortals});
    site.addGroups({
        {272, "Cultists", cultistFaction, groupArmy, overland, anchor(&RegionGrid::cultists), noFlag, 11,
         tuneSiteLevels(),
         {cultists(plusBonus(5), 2, withOffers), enslaved(5, 0, withOffers)},
         {offer(502, 300, 5), onDraw(2, 1, {offer(118, 300, 4), offer(120, 300, 4)})},
         {.spawnRadius = 9.0f, .despawnRadius = 15.0f}},
        {12, "Cult halls", cultistFaction, groupStronghold, 44, atZero, noFlag, noHome, memberCount,
         {member(496, 10, 1).times(2), bones(3), mercenaries(plusBonus(21), 4, withOffers),
          apprentices(27, 2, noOffers)},
         {}},
        {87, "Totem", neutralFaction, groupPassive, overland, overlandSearch(plainKind, 25.0f, 30), noFlag, noHome, 10,
         {member(264, 1)}, {}},
    });
}

// Builds the whole site in a new game and folds it into one number. The map's hash is fed into the
// groups' hash, so levels and groups both count. The used position (32, 32) gives the totem's
// search something to avoid, while corners such as (0, 0), about 45 away, stay open.
std::uint64_t builtWorld(unsigned seed)
{
    Game g;
    SiteFrame::prepare(g);
    g.setDifficulty(4);
    g.regionGrid()->usedPositions = {Coord(32, 32, 0)};
    Random rng = siteRandom(seed);
    buildSampleSite(g, rng);
    EXPECT_FALSE(g.worldMap()->failed());
    return g.groups()->hash(worldMapHash(*g.worldMap()));
}

} // namespace

TEST(SiteFrameRepeats, TheSameSiteBuiltTwiceFromEqualSeedsIsIdentical)
{
    // One build comes before the global draws and one after them, so a builder that used the
    // global generator could show up as a different hash. The seed 100 higher must give another
    // hash, which rules out a number that ignores the generator.
    for (unsigned seed : {1u, 5u, 9u}) {
        const std::uint64_t first = builtWorld(seed);
        // The process-wide generator does not take part.
        for (int i = 0; i < 100; ++i) Random::globalRandInt(1000);
        EXPECT_EQ(builtWorld(seed), first) << seed;
        EXPECT_NE(builtWorld(seed + 100), first) << seed;
    }
}
