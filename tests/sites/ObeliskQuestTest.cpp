// The obelisk quest's levels: the five steps in their order, the ways of
// every level of the five sites, the way check of every one of them, the
// links across many seeds, and the tag-2 cells of the obelisks.
#include "SiteFixture.h"

#include "levels/FairyLevels.h"
#include "map/LevelWays.h"
#include "map/MapHash.h"
#include "map/MapScans.h"
#include "map/Painting.h"
#include "map/TileTypes.h"
#include "map/WorldLinks.h"
#include "sites/Cavern.h"
#include "sites/FairiesAndTeacher.h"
#include "sites/Hole.h"
#include "sites/ObeliskQuest.h"
#include "sites/Ruins.h"
#include "sites/SnakeCave.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace obeliskquesttest {

using namespace sitefixture;

std::uint64_t worldHashOf(const Game& game)
{
    std::uint64_t h = hashSeed;
    for (int z = 0; z < MetaMap2::levelCount; ++z) h = levelHash(*game.worldMap()->levelMap(z), h);
    return game.groups()->hash(h);
}

TEST(ObeliskQuest, TheFiveStepsRunInTheirFixedOrderAndTheOrderMakesTheWorld)
{
    std::vector<std::string> names;
    for (const ObeliskQuestStep& step : obeliskQuestSteps()) names.push_back(step.name);
    EXPECT_EQ(names, (std::vector<std::string>{"placeFairiesAndTeacher", "placeRuins", "placeHole",
                                               "placeSnakeCave", "placeCavern"}));

    Game driven, byHand, swapped;
    for (Game* g : {&driven, &byHand, &swapped}) prepareObeliskSession(*g, 7);
    placeObeliskQuestSites(driven, *driven.random());
    for (auto site : {placeFairiesAndTeacher, placeRuins, placeHole, placeSnakeCave, placeCavern})
        site(byHand, *byHand.random());
    for (auto site : {placeFairiesAndTeacher, placeRuins, placeHole, placeCavern, placeSnakeCave})
        site(swapped, *swapped.random());
    EXPECT_EQ(worldHashOf(driven), worldHashOf(byHand));
    EXPECT_TRUE(*driven.random() == *byHand.random());
    EXPECT_NE(worldHashOf(driven), worldHashOf(swapped));
}

// Every level of the five sites: its size and its ways, kind by kind.
TEST(ObeliskQuest, EveryLevelHasItsSizeAndItsStyledWays)
{
    struct Way {
        unsigned kind;
        int target;
    };
    struct Case {
        int level;
        unsigned width, height;
        std::vector<Way> ways;
    };
    const std::vector<Case> cases = {
        {36, 52, 52, {{fairyCastleGateKind, 37}, {fairyRingKind, 0}}},
        {37, 33, 33, {{fairyCastleWayOutKind, 36}}},
        {30, 33, 33, {{mageHouseWayOutKind, 0}, {magicMirrorKind, 31}}},
        {31, 33, 33, {{obelisk1StairsUpKind, 30}, {obelisk1StairsDownKind, 32}}},
        {32, 33, 33, {{obelisk5StairsUpKind, 31}, {obelisk5StairsDownKind, 33}}},
        {33, 33, 33, {{obelisk5StairsUpKind, 32}, {obelisk5StairsDownKind, 34}}},
        {34, 41, 41, {{obelisk5StairsUpKind, 33}, {obelisk5StairsDownKind, 35}}},
        {35, 51, 51, {{obelisk5StairsUpKind, 34}}},
        {58, 23, 23, {{rampUpKind, 0}, {rampDownKind, 59}}},
        {59, 39, 39, {{rampUpKind, 58}, {rampDownKind, 60}}},
        {60, 39, 39, {{rampUpKind, 59}, {rampDownKind, 61}}},
        {61, 39, 39, {{obelisk5StairsUpKind, 60}, {obelisk5StairsDownKind, 62}}},
        {62, 39, 39, {{obelisk5StairsUpKind, 61}, {obelisk5StairsDownKind, 63}}},
        {63, 39, 39, {{obelisk5StairsUpKind, 62}}},
        {64, 39, 39, {{rampUpKind, 0}, {rampDownKind, 65}}},
        {65, 39, 39, {{rampUpKind, 64}, {rampDownKind, 66}}},
        {66, 39, 39, {{rampUpKind, 65}, {rampDownKind, 67}}},
        {67, 39, 39, {{rampUpKind, 66}, {obelisk5StairsDownKind, 68}}},
        {68, 45, 45, {{obelisk5StairsUpKind, 67}, {obelisk5StairsDownKind, 69}}},
        {69, 45, 45, {{obelisk5StairsUpKind, 68}, {obelisk5StairsDownKind, 70}}},
        {70, 45, 45, {{obelisk5StairsUpKind, 69}}},
        {71, 39, 39, {{rampUpKind, 0}, {rampDownKind, 72}}},
        {72, 39, 39, {{rampUpKind, 71}, {rampDownKind, 73}}},
        {73, 39, 39, {{rampUpKind, 72}, {rampDownKind, 74}}},
        {74, 15, 15, {{rampUpKind, 73}, {rampDownKind, 75}}},
        {75, 15, 15, {{rampUpKind, 74}, {rampDownKind, 76}}},
        {76, 15, 15, {{rampUpKind, 75}, {rampDownKind, 77}}},
        {77, 39, 39, {{rampUpKind, 76}, {rampDownKind, 78}, {rampDownKind, 80}}},
        {78, 39, 39, {{rampUpKind, 77}, {rampDownKind, 79}, {rampDownKind, 82}}},
        {79, 49, 49, {{obelisk5StairsUpKind, 78}}},
        {80, 29, 29, {{rampUpKind, 77}, {rampDownKind, 81}}},
        {81, 49, 49, {{rampUpKind, 80}}},
        {82, 25, 25, {{rampUpKind, 78}, {rampDownKind, 83}}},
        {83, 25, 25, {{rampUpKind, 82}, {rampDownKind, 84}}},
        {84, 25, 25, {{rampUpKind, 83}, {rampDownKind, 85}}},
        {85, 49, 49, {{rampUpKind, 84}}},
        {87, 45, 31, {{rampUpKind, 0}, {rampDownKind, 88}}},
        {88, 45, 31, {{rampUpKind, 87}, {rampDownKind, 89}}},
        {89, 39, 39, {{obelisk5StairsUpKind, 88}, {obelisk5StairsDownKind, 90}, {obelisk5StairsDownKind, 93}}},
        {90, 39, 39, {{obelisk5StairsUpKind, 89}, {obelisk5StairsDownKind, 91}}},
        {91, 39, 39, {{obelisk5StairsUpKind, 90}, {obelisk5StairsDownKind, 92}}},
        {92, 39, 39, {{obelisk5StairsUpKind, 91}}},
        {93, 39, 39, {{rampUpKind, 89}, {rampDownKind, 94}}},
        {94, 49, 49, {{rampUpKind, 93}}},
    };
    Game game;
    prepareObeliskSession(game, 3);
    placeObeliskQuestSites(game, *game.random());
    ASSERT_FALSE(game.worldMap()->failed());
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const SimpleMap& level = *game.worldMap()->levelMap(c.level);
        EXPECT_EQ(level.width(), c.width);
        EXPECT_EQ(level.height(), c.height);
        EXPECT_EQ(countWayCells(level), int(c.ways.size()));
        for (const Way& w : c.ways) {
            const Coord at = findPortalTo(level, w.target);
            ASSERT_TRUE(level.isInside(at.x, at.y, 0)) << "no way to " << w.target;
            EXPECT_EQ(level.get(at.x, at.y, 0), w.kind) << "way to " << w.target;
        }
    }

    // The castle's second values start at 0, not at the cosmetic fill: the
    // level is the castle drawn on a zeroed map (its builder draws nothing).
    SimpleMap castle;
    castle.resize(33, 33);
    fillSecond(castle, 0);
    Random any;
    buildFairyCastleLevel(&castle, &any, 1, 36);
    EXPECT_EQ(levelHash(*game.worldMap()->levelMap(37)), levelHash(castle));

    // The underworld castle's gate leads nowhere; the hydras' lake is lava.
    const SimpleMap& town = *game.worldMap()->levelMap(81);
    EXPECT_NE(findFirstTile(town, underworldCastleGateKind), noPosition());
    EXPECT_EQ(findFirstTile(town, fairyCastleGateKind), noPosition());
    const SimpleMap& lake = *game.worldMap()->levelMap(94);
    EXPECT_EQ(findFirstTile(lake, waterKind), noPosition());
    EXPECT_NE(findFirstTile(lake, lavaKind), noPosition());
}

// The main quest cannot be cut: a level of any of the five sites that
// comes out without one of its ways, or whose builder gave up (the mirrored
// caves after their attempts, the spiral maze, the map room, the room
// mazes), refuses the world attempt and says which level.
TEST(ObeliskQuest, ALevelWithoutOneOfItsWaysOrWhoseBuilderGaveUpFailsTheWorld)
{
    struct Site {
        const char* name;
        std::vector<LevelRow> (*levels)();
    };
    const LevelCall dropFirstWay = [](SimpleMap& m, Random&, const Game&) {
        for (unsigned x = 0; x < m.width(); ++x)
            for (unsigned y = 0; y < m.height(); ++y)
                if (isWayKind(m.get(int(x), int(y), 0))) {
                    m.set(int(x), int(y), 0, unsigned(rockKind));
                    return;
                }
    };
    const LevelCall giveUp = [](SimpleMap& m, Random&, const Game&) { m.setFailed(); };
    for (const Site& s : {Site{"fairies and teacher", fairiesAndTeacherLevels}, Site{"ruins", ruinsLevels},
                          Site{"hole", holeLevels}, Site{"snake cave", snakeCaveLevels},
                          Site{"cavern", cavernLevels}}) {
        for (std::size_t i = 0; i < s.levels().size(); ++i) {
            for (bool gaveUp : {false, true}) {
                std::vector<LevelRow> rows = s.levels();
                const int z = rows[i].level;
                SCOPED_TRACE(std::string(s.name) + ", level " + std::to_string(z) +
                             (gaveUp ? ", gave up" : ", a way short"));
                rows[i].features = gaveUp ? giveUp : dropFirstWay;
                Game game;
                prepareObeliskSession(game, 5);
                SiteBuild site(game, *game.random(), s.name);
                site.buildLevels(rows);
                ASSERT_TRUE(game.worldMap()->failed());
                ASSERT_FALSE(game.worldMap()->faults().empty());
                EXPECT_EQ(game.worldMap()->faults()[0].level, z);
            }
        }
        // Unspoilt, the same rows leave the world standing.
        Game game;
        prepareObeliskSession(game, 5);
        SiteBuild site(game, *game.random(), s.name);
        site.buildLevels(s.levels());
        EXPECT_FALSE(game.worldMap()->failed()) << s.name;
    }
}

// Over many seeds every way of the five sites leads to a level that leads
// back, and every level is reached from the overland; the obelisk groups
// find a walkable tag-2 cell on their level. The few worlds the sites
// refuse are a hole whose hall the tidying of level 70 cut away, a cavern
// whose last room maze has no middle column (the levels after it on the
// same working map are refused with it), and ruins whose lowest level lost
// its way up under the floor square of the obelisk's spot (seeds 22, 163
// and 169).
TEST(ObeliskQuest, TheLinksHoldAndEveryObeliskHasItsCellOverManySeeds)
{
    struct Obelisk {
        int group, level, type;
    };
    const Obelisk obelisks[] = {{50, 35, 203}, {115, 63, 204}, {123, 70, 205}, {133, 79, 206}, {146, 92, 207}};
    int refused = 0;
    std::vector<unsigned> ruinsRefused;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareObeliskSession(game, seed);
        placeObeliskQuestSites(game, *game.random());
        if (game.worldMap()->failed()) {
            ++refused;
            const std::string first = describeFault(game.worldMap()->faults()[0]);
            EXPECT_TRUE(first == "hole, level 70: no floor for the obelisk" ||
                        first == "cavern, level 92: the level builder gave up" ||
                        first == "ruins, level 63, way to 62: no way")
                << first;
            if (first.rfind("ruins", 0) == 0) ruinsRefused.push_back(seed);
            continue;
        }
        const LinkReport links = checkWorldLinks(*game.worldMap());
        for (const LinkFault& f : links.faults) ADD_FAILURE() << describeLinkFault(f);
        for (const Obelisk& o : obelisks) {
            const Group* g = game.groups()->byId(o.group);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->levelId, o.level);
            const std::vector<GroupMember> found = membersOfType(*g, o.type);
            ASSERT_EQ(found.size(), 1u) << "group " << o.group;
            EXPECT_EQ(found[0].spot, 2);
            const SimpleMap& level = *game.worldMap()->levelMap(o.level);
            const std::vector<Coord> cells = taggedCells(level, 2);
            ASSERT_FALSE(cells.empty()) << "level " << o.level;
            for (Coord c : cells) EXPECT_TRUE(isTileWalkable(level.get(c.x, c.y, 0), false)) << "level " << o.level;
        }
    }
    EXPECT_EQ(ruinsRefused, (std::vector<unsigned>{22, 163, 169}));
    EXPECT_LE(refused, 6) << refused;
}

TEST(ObeliskQuest, AnObeliskLevelWithoutFloorUnderTag2FailsTheWorld)
{
    struct Case {
        const char* name;
        unsigned kindUnderTag;
        bool fails;
    };
    for (const Case& c : {Case{"floor", unsigned(obelisk5FloorKind), false}, Case{"rock", unsigned(rockKind), true}}) {
        SCOPED_TRACE(c.name);
        Game game;
        prepareObeliskSession(game, 1);
        SimpleMap level;
        level.resize(9, 9);
        level.fill(unsigned(obelisk5FloorKind));
        level.set(4, 4, 0, c.kindUnderTag);
        level.addTag(2, Coord(4, 4, 0));
        game.worldMap()->setLevelMap(level, 70);
        EXPECT_EQ(requireObeliskCell(game, 70, "hole"), !c.fails);
        EXPECT_EQ(game.worldMap()->failed(), c.fails);
    }
    // A level that was never stored has failed the world already: no second fault.
    Game game;
    prepareObeliskSession(game, 1);
    EXPECT_TRUE(requireObeliskCell(game, 70, "hole"));
    EXPECT_TRUE(game.worldMap()->faults().empty());
}

} // namespace obeliskquesttest
