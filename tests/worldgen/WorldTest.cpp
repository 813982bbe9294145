/*
 * Builds whole worlds from fixed seeds and checks them against pinned results, then tests the
 * gates a world passes before it is accepted. Worlds for seeds 1 to 3 come from builtWorld, which
 * keeps one of each per process, so tests may read them but must not change them; tests that need
 * failures or retries build their own. The acceptance tests fill a grid by hand, where (0, 0)
 * stands for a site never placed.
 */
#include <gtest/gtest.h>

#include "game/RegionGrid.h"
#include "levels/LevelTestSupport.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "worldgen/BuildingStamps.h"
#include "worldgen/Overland.h"
#include "worldgen/SitePlacement.h"
#include "worldgen/WorldSummary.h"
#include "WorldFixture.h"

namespace {

// One seed with the two results it must give. The summary is compared as whole text, down to its
// closing line break. Its parts can be checked against each other: for seed 1, kind 23 and the
// road cells are both 1659, and slot 0 and startGlade are both 79,108.
struct Pin {
    unsigned seed;
    const char* summary;
    std::uint64_t hash;
};

// A deliberate change of generation updates these and says why in its
// commit; the summary shows what moved.
const Pin pins[] = {
    {1, R"(level 0 512x512 kinds: 1:104603 4:119244 5:8244 6:2485 7:17060 8:266 9:2 10:7634 11:60 12:3 14:10 17:5 23:1659 25:23 27:292 32:2 51:106 53:10 55:78 56:40 57:234 58:21 59:3 68:3 74:2 78:1 79:8 93:5 94:5 96:5 97:5 110:1 131:1 132:5 134:1 136:2 138:11 148:1 150:1 151:1 152:1 153:1
road cells 1659, river steps 483, bridges and fords 24, fixed variants 1641
anchors: massifA=4,2 massifB=3,4 riverRow=4,3 iceStart=154,443 desertStart=128,30 startGlade=79,108 hiddenValley=277,162 kathires=54,182 relem=143,182 arrames=322,145 monain=258,322 aureyn=72,108
site slots: 0@79,108 1@54,182 2@143,182 3@87,23 4@258,411 5@426,328 6@322,145 7@258,322 8@190,300 9@58,291 10@439,210 11@314,372 12@375,55 13@190,182 14@254,176 15@382,371 16@126,354 17@2,188 18@413,153 19@201,227 20@94,434 21@164,346 22@15,232 23@86,213 24@278,141 25@195,112 26@266,217 27@329,247 28@122,266 30@115,124 31@72,108
spare blocks: orcs 13, cultists 6, graveyard 15, farm 9, ice 2
tags 1, placed objects 1
)", 0xefae1c089af27d47ull},
    {2, R"(level 0 512x512 kinds: 1:106192 4:120267 5:8968 6:2346 7:16164 8:265 9:6 10:5461 11:55 14:10 17:5 23:1494 25:24 27:330 32:2 51:106 53:10 55:79 56:42 57:238 58:21 59:3 68:3 74:2 78:1 79:4 93:5 94:5 96:5 97:5 110:1 131:1 132:5 134:1 136:2 138:11 148:1 150:1 151:1 152:1 153:1
road cells 1494, river steps 506, bridges and fords 24, fixed variants 1539
anchors: massifA=3,2 massifB=4,4 riverRow=4,3 iceStart=322,465 desertStart=80,14 startGlade=80,96 hiddenValley=211,172 kathires=54,182 relem=84,266 arrames=258,159 monain=322,298 aureyn=73,87
site slots: 0@80,96 1@54,182 2@84,266 3@171,19 4@134,424 5@2,258 6@258,159 7@322,298 8@441,316 9@442,352 10@101,201 11@188,313 12@231,222 13@190,182 14@379,254 15@445,147 16@126,332 17@10,188 18@113,130 19@204,262 20@387,422 21@343,350 22@297,59 23@145,211 24@356,79 25@169,100 26@270,374 27@427,223 28@272,235 30@76,425 31@73,87
spare blocks: orcs 14, cultists 8, graveyard 16, farm 7, ice 3
tags 1, placed objects 1
)", 0x5a49879fc0050ba8ull},
    {3, R"(level 0 512x512 kinds: 1:107254 4:108511 5:7233 6:2023 7:23125 8:376 9:9 10:11000 11:83 14:10 17:5 23:1670 25:20 27:315 32:2 51:106 53:10 55:70 56:32 57:206 58:26 59:3 68:3 74:2 78:1 79:3 93:5 94:5 96:5 97:5 110:1 131:1 132:5 134:1 136:2 138:11 148:1 150:1 151:1 152:1 153:1
road cells 1670, river steps 556, bridges and fords 29, fixed variants 2058
anchors: massifA=5,2 massifB=3,4 riverRow=5,3 iceStart=240,444 desertStart=159,3 startGlade=156,98 hiddenValley=336,157 kathires=54,182 relem=182,296 arrames=386,159 monain=258,322 aureyn=136,85
site slots: 0@156,98 1@54,182 2@182,296 3@44,13 4@135,446 5@2,194 6@386,159 7@258,322 8@252,149 9@318,202 10@281,265 11@62,133 12@446,190 13@310,342 14@445,102 15@318,106 16@119,183 17@444,227 18@103,225 19@167,231 20@90,446 21@352,317 22@174,106 23@154,378 24@67,323 25@362,125 26@215,260 27@339,168 28@211,114 30@12,102 31@136,85
spare blocks: orcs 14, cultists 8, graveyard 9, farm 7, ice 6
tags 1, placed objects 1
)", 0xfb16c598c484a6abull},
};

// A grid whose every site slot and anchor holds a position.
RegionGrid sitesAllPlaced()
{
    RegionGrid g;
    // 36 is the full number of slots. Slots get (1, 1) and anchors (2, 2), yet the site check
    // accepts this grid, so it tests that both are placed and not that they agree.
    g.sitePositions.assign(36, Coord(1, 1, 0));
    for (Coord* a : {&g.arrames, &g.monain, &g.relem, &g.kathires, &g.aureyn, &g.nerauta, &g.sultan, &g.iseril,
                     &g.torcuan, &g.startGlade, &g.ruins, &g.hole, &g.snakeCave, &g.cavern, &g.grotto, &g.monainMine,
                     &g.asilea, &g.venFarm, &g.rietFarm, &g.castle})
        *a = Coord(2, 2, 0);
    return g;
}

}  // namespace

TEST(World, PinnedSeedsRebuildTheirWorlds)
{
    for (const Pin& pin : pins) {
        SCOPED_TRACE(pin.seed);
        const BuiltWorld& w = builtWorld(pin.seed);
        ASSERT_TRUE(w.result.accepted);
        EXPECT_EQ(w.result.attempts.size(), 1u);
        EXPECT_EQ(overlandSummary(w.grid, w.world, w.result.last), pin.summary);
        EXPECT_EQ(worldHash(w.world), pin.hash);
    }
}

TEST(World, SameSeedSameWorldWithoutCosmeticDraws)
{
    const BuiltWorld& first = builtWorld(1);
    MetaMap2 world;
    RegionGrid grid;
    Random gen;
    OverlandContext ctx;
    // A failed attempt before must leave nothing behind (fixed variants above all).
    ASSERT_NE(buildWorldAttempt(17, world, grid, gen, ctx), WorldFailure::none);
    // Taken after the failed attempt, so the comparison covers just the seed 1 build: generation
    // must draw from gen and leave the global generator alone.
    const Random cosmetic = *globalRandom();
    ASSERT_EQ(buildWorldAttempt(1, world, grid, gen, ctx), WorldFailure::none);
    EXPECT_TRUE(*globalRandom() == cosmetic);
    EXPECT_EQ(worldHash(world), worldHash(first.world));
    // Equal end states show that both builds drew the same words. This can hold because seed 1 is
    // accepted at its first attempt, so no retry reseeded the shared world's generator.
    EXPECT_TRUE(gen == first.gen);
    EXPECT_EQ(overlandSummary(grid, world, ctx), overlandSummary(first.grid, first.world, first.result.last));
    EXPECT_EQ(grid.sitePositions, first.grid.sitePositions);
}

TEST(World, AcceptedWorldsHoldTheirSitesAndEntrances)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const BuiltWorld& w = builtWorld(seed);
        const RegionGrid& g = w.grid;
        const SimpleMap& m = *w.world.levelMap(0);
        // The distance check below starts at index 5: the first five sites are not measured
        // against each other, but later ones must keep clear of them too.
        ASSERT_EQ(g.placedSites.size(), 30u);
        // Each scattered site keeps its distance from everything placed before it.
        for (std::size_t i = 5; i < g.placedSites.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(g.placedSites[i].distance(g.placedSites[j]), siteSpacing);
        // siteAnchor takes a changeable grid, but this world is shared with other tests, so the
        // pointers it returns are only read. Slots without an anchor give null and are skipped.
        RegionGrid& mg = const_cast<RegionGrid&>(g);
        for (int s = 0; s < 36; ++s)
            if (const Coord* a = siteAnchor(mg, s)) {
                EXPECT_EQ(*a, g.sitePositions[std::size_t(s)]) << s;
            }
        // Spare blocks are stored by their middle cell, so in 64-cell blocks each coordinate is
        // 32, 96, 160 and so on.
        for (const auto* spare : {&g.spareBlocksOrcs, &g.spareBlocksCultists, &g.spareBlocksGraveyard,
                                  &g.spareBlocksFarm, &g.spareBlocksIce})
            for (const Coord& c : *spare) EXPECT_TRUE(c.x % 64 == 32 && c.y % 64 == 32);
        EXPECT_EQ(g.usedPositions.size(), 7u);

        auto cell = [&](Coord at, int dx, int dy, unsigned kind, unsigned target) {
            EXPECT_EQ(m.get(at.x + dx, at.y + dy, 0), kind) << at << " + " << dx << ',' << dy;
            EXPECT_EQ(m.getSecond(at.x + dx, at.y + dy, 0), target) << at << " + " << dx << ',' << dy;
        };
        cell(g.graveyard, 2, 1, 132, 28);
        cell(g.graveyard, 4, 1, 132, 23);
        cell(g.graveyard, 6, 1, 132, 29);
        cell(g.cultists, 3, 3, 110, 1);
        cell(g.sultan, 4, 2, 152, 55);
        cell(g.castle, 2, 2, 153, 95);
        cell(g.mageTower, 3, 2, 151, 17);
        cell(g.relem, 5, 4, 150, 57);
        cell(g.startGlade, 9, 2, 148, 36);
        cell(g.startGlade, 10, 10, 131, 30);
        cell(g.arrames, 3, 7, 136, 47);
        cell(g.monain, 4, 1, 136, 38);
        cell(g.hiddenValley, 3, 2, 138, 52);
        EXPECT_EQ(m.get(g.sultan.x + 3, g.sultan.y + 1, 0), 96u);
        EXPECT_EQ(m.get(heroStartCell(g).x, heroStartCell(g).y, 0), 4u);
        EXPECT_TRUE(startGladeClear(g));
        EXPECT_TRUE(checkWorldSites(g));
        // The town styles stay in force on the overland.
        EXPECT_EQ(m.remapTile(92), 93u);
        EXPECT_EQ(m.remapTile(147), 148u);
        EXPECT_EQ(m.remapTile(130), 131u);
        std::vector<Coord> grave;
        m.findTagged(2, grave);
        EXPECT_EQ(grave, std::vector<Coord>{g.startGlade.add(11, 11, 0)});
    }
}

TEST(World, FailedAttemptsNameTheirReasonAndRetriesAreBounded)
{
    prepareWorldGenerator();
    MetaMap2 world;
    RegionGrid grid;
    Random gen;
    // The last argument limits the attempts. With 1 there is no move to another seed, so the
    // failure of seed 24 itself stays visible: slot 4 is missing.
    WorldBuildResult once = buildWorld(24, world, grid, gen, 1);
    EXPECT_FALSE(once.accepted);
    ASSERT_EQ(once.attempts.size(), 1u);
    EXPECT_EQ(once.attempts[0].failure, WorldFailure::missingSite);
    EXPECT_EQ(once.attempts[0].missingSlot, 4);
    EXPECT_FALSE(checkWorldSites(grid));

    // With the default limit seed 17 fails once and its successor is accepted. Attempts are listed
    // in order, and the result's seed is the accepted one, not the one asked for.
    WorldBuildResult r = buildWorld(17, world, grid, gen);
    ASSERT_TRUE(r.accepted);
    ASSERT_EQ(r.attempts.size(), 2u);
    EXPECT_EQ(r.attempts[0].failure, WorldFailure::noGlade);
    EXPECT_EQ(r.attempts[1].seed, nextWorldSeed(17));
    EXPECT_EQ(r.seed, nextWorldSeed(17));
}

TEST(World, SiteCheckSkipsTheUnusedSlots)
{
    RegionGrid g = sitesAllPlaced();
    // These five slots may stay empty; the pinned summaries leave out the same ones and list the
    // other 31.
    for (int s : {29, 32, 33, 34, 35}) g.sitePositions[std::size_t(s)] = Coord(0, 0, 0);
    EXPECT_TRUE(checkWorldSites(g));
    g.sitePositions[5] = Coord(0, 0, 0);
    EXPECT_FALSE(checkWorldSites(g));
    g.sitePositions[5] = Coord(3, 3, 0);
    // The named anchors are tested apart from the slots: with the needed slots filled, one anchor
    // at (0, 0) is enough to fail.
    g.castle = Coord(0, 0, 0);
    EXPECT_FALSE(checkWorldSites(g));
    g.castle = Coord(3, 3, 0);
    g.sitePositions.resize(20);
    EXPECT_FALSE(checkWorldSites(g));
}

// The start sequence takes a generated world only through this test: the
// first reason found is the one kept.
TEST(World, AcceptanceTestsTheFailedFlagTheStartCellAndTheSitesInThatOrder)
{
    struct Case {
        bool failed;
        int startKind;
        bool castle;
        WorldFailure expected;
    };
    // The last two rows carry several faults at once, which is what fixes the order: a failed flag
    // hides a bad start cell, and a bad start cell hides a missing site.
    const Case cases[] = {
        {false, plainKind, true, WorldFailure::none},
        {true, plainKind, true, WorldFailure::worldFailed},
        {false, forestKind, true, WorldFailure::startCell},
        {false, roadKind, true, WorldFailure::startCell},
        {false, plainKind, false, WorldFailure::missingSite},
        {true, forestKind, false, WorldFailure::worldFailed},
        {false, forestKind, false, WorldFailure::startCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(worldFailureName(c.expected));
        RegionGrid g = sitesAllPlaced();
        g.startGlade = Coord(20, 20, 0);
        if (!c.castle) g.castle = Coord(0, 0, 0);
        MetaMap2 world;
        // The level is sized and filled before the start cell is set, as the fill would overwrite
        // it.
        world.levelMap(0)->resize(64, 64);
        world.levelMap(0)->fill(unsigned(plainKind));
        const Coord start = heroStartCell(g);
        world.set(start.x, start.y, 0, unsigned(c.startKind));
        if (c.failed) world.setFailed();
        OverlandContext ctx;
        // The answer and the reason left in the context must agree. Each case has its own context,
        // so no earlier reason can show through.
        EXPECT_EQ(acceptOverlandWorld(g, world, ctx), c.expected == WorldFailure::none);
        EXPECT_EQ(ctx.failure, c.expected) << worldFailureName(ctx.failure);
    }
}

TEST(World, StartGladeMustBeFoundAndFreeOfSites)
{
    RegionGrid g;
    g.sitePositions.resize(36);
    g.startGlade = Coord(-1, -1, 0);
    EXPECT_FALSE(startGladeClear(g));
    g.startGlade = Coord(100, 100, 0);
    // Slot 0 is the glade's own entry and must not count as a site standing on it. The glade
    // covers 100 to 113 each way, so a site at 115 is clear, and Relem at 89 covers 89 to 99.
    g.sitePositions[0] = g.startGlade;
    g.sitePositions[13] = Coord(115, 100, 0);  // just east of it
    g.sitePositions[2] = Coord(89, 100, 0);    // Relem, 11 wide, ends just west of it
    EXPECT_TRUE(startGladeClear(g));
    g.sitePositions[13] = Coord(113, 113, 0);  // its corner on the glade's last cell
    EXPECT_FALSE(startGladeClear(g));
}

TEST(World, HiddenValleyIsCarvedIntoTheFirstMassifOrFails)
{
    SimpleMap m = filledMap(512, 4);
    RegionGrid g;
    g.regionSize = 64;
    // Region (3, 2) starts at 3 * 64 = 192 and 2 * 64 = 128. The mountains fill its width but only
    // rows 128 to 179, so plain ground begins at row 180, where the outer entrance is expected.
    g.massifA = Coord(3, 2, 0);
    fillRect(m, 192, 128, 255, 179, 6);
    SimpleMap solid = m;
    ASSERT_TRUE(carveHiddenValley(g, m));
    EXPECT_EQ(g.hiddenValley, Coord(192, 128, 0));
    // The inner entrance (195, 130) is the valley's corner plus (3, 2), the same offset the built
    // worlds are checked for.
    expectCells(m, {{194, 180, 138, 54}, {195, 130, 138, 52}, {194, 130, 6}, {194, 132, 5}, {196, 132, 4}});

    // Plain land more than 50 rows below every corner: no way in, no valley.
    fillRect(solid, 192, 128, 255, 250, 6);
    const SimpleMap before = solid;
    // The rock now fills rows 128 to 250. Failure must reset the valley the first call had stored
    // to (-1, -1) and leave the map as it was, hence the hash of a copy taken before.
    EXPECT_FALSE(carveHiddenValley(g, solid));
    EXPECT_EQ(g.hiddenValley, Coord(-1, -1, 0));
    EXPECT_EQ(levelHash(solid), levelHash(before));
}
