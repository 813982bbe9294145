// The state the world step keeps for the turns (the index by order, the
// maximum of the hit points from the skills, the tile underfoot) against a
// recomputation, through a long run of a real game with the story's
// creature rules, where creatures move, fight, die, level and are purged,
// and after the game is saved and loaded.
#include "../core/TempVfs.h"
#include "common/NewGameStart.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void start(Game& game, const std::string& slot)
{
    newgame::choose(game, 4);
    ASSERT_TRUE(runStartToPlay(game, slot));
}

// Random steps and waits; a dead hero is healed and plays on.
void play(Game& game, int actions, std::uint32_t seed)
{
    Random rng;
    rng.seed(seed);
    for (int i = 0; i < actions; ++i) {
        const std::uint32_t pick = rng.randInt(stepActionCount + 2);
        game.perform(pick < std::uint32_t(stepActionCount) ? stepAction(int(pick)) : actionWait, nullptr, Coord());
        if (game.state() == SessionState::Ended) {
            game.player()->vitality()->refill();
            game.setState(SessionState::Playing);
        }
        if (i % 100 == 99) {
            ASSERT_TRUE(game.things()->scheduleConsistent()) << "after action " << i;
        }
    }
}

TEST(TurnState, WhatTheTurnKeepsAgreesWithTheThingsThroughPlayAndALoad)
{
    TempVfs vfs;
    newgame::prepareTables();
    Game game;
    start(game, "");
    play(game, 3000, 17);
    ASSERT_TRUE(game.save(true));
    Game loaded;
    start(loaded, "/orvy2save_auto");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    EXPECT_TRUE(loaded.things()->scheduleConsistent());
    EXPECT_EQ(loaded.worldHash(), game.worldHash());
    play(loaded, 500, 18);
}

} // namespace
