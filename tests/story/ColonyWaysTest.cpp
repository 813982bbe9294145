// The colonies' levels are checked for their ways as they are drawn: a
// cave that came out without its way down refuses the world, and the start
// goes on with the next seed.
#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "map/MapScans.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ImageHandle anyImage(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

TEST(ColonyWays, AColonyLevelWithoutItsWayDownRefusesTheWorld)
{
    prepareWorldGenerator();
    setTypeImageLoader(&anyImage);
    buildTypeTable();
    Game game;
    game.setBuilders(&siteBuilders());
    installStory(game);
    // Seed 13's second colony draws level 104 too cramped for its way down,
    // which would leave level 105 and the colony's leader out of reach.
    game.setRequestedSeed(13);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
    game.start("");
    for (int calls = 0; game.state() == SessionState::Preparing && calls < 10000; ++calls) game.start("");
    ASSERT_EQ(game.state(), SessionState::Playing);

    ASSERT_EQ(game.failedAttempts().size(), 1u);
    const FailedAttempt& refused = game.failedAttempts()[0];
    EXPECT_EQ(refused.seed, 13u);
    EXPECT_EQ(refused.step, 31);
    ASSERT_EQ(refused.faults.size(), 1u);
    EXPECT_EQ(describeFault(refused.faults[0]), "ant colony, level 104, way to 105: no way");

    EXPECT_NE(game.worldSeed(), 13u);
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
