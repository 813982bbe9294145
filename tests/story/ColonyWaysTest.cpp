// The colonies' levels are checked for their ways as they are drawn: a
// cave that came out without its way down refuses the world, and the start
// goes on with the next seed.
#include "common/NewGameStart.h"
#include "common/TestWorld.h"
#include "game/Game.h"
#include "map/MapScans.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's builders without the sites that draw before the colonies,
// so that the seed below draws the same colony whatever sites join the
// start ahead of them.
testworld::TestWorld coloniesWithoutTheSites()
{
    testworld::TestWorld b;
    b.base = &siteBuilders();
    b.plain.reset();
    for (int step : {23, 24, 25}) b.steps[step] = {};
    return b;
}

TEST(ColonyWays, AColonyLevelWithoutItsWayDownRefusesTheWorld)
{
    newgame::prepareTables();
    Game game;
    testworld::TestWorld builders = coloniesWithoutTheSites();
    // Seed 89's third colony draws level 109 too cramped for its way down,
    // which would leave level 110 and the colony's leader out of reach.
    newgame::choose(game, 89, &builders);
    ASSERT_TRUE(runStartToPlay(game));

    ASSERT_EQ(game.failedAttempts().size(), 1u);
    const FailedAttempt& refused = game.failedAttempts()[0];
    EXPECT_EQ(refused.seed, 89u);
    EXPECT_EQ(refused.step, 31);
    ASSERT_EQ(refused.faults.size(), 1u);
    EXPECT_EQ(describeFault(refused.faults[0]), "ant colony, level 109, way to 110: no way");

    EXPECT_NE(game.worldSeed(), 89u);
    const MetaMap2& world = *game.worldMap();
    for (int first : {98, 103, 108}) {
        EXPECT_NE(findPortalTo(*world.levelMap(first), 0).x, -1) << first;
        for (int z = first + 1; z <= first + 2; ++z) {
            EXPECT_NE(findPortalTo(*world.levelMap(z - 1), z).x, -1) << z;
            EXPECT_NE(findPortalTo(*world.levelMap(z), z - 1).x, -1) << z;
        }
    }
}

} // namespace
