#pragma once
// A new game of a fixed seed with the story's rules, played through the
// start sequence to play as the program plays it: role 1, difficulty 4, the
// first avatar; pictures are counted, not loaded. The process-wide
// generator is seeded too (the behaviour rules and the effects draw from
// it), so that what follows repeats.
#include "UiTestSupport.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "game/SessionListener.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

inline ImageHandle countedTypeImage(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

// Call under ASSERT_NO_FATAL_FAILURE.
inline void startStoryGame(Game& game, SessionListener& listener, unsigned seed)
{
    useBuiltScreens();
    globalRandom()->seed(seed);
    prepareWorldGenerator();
    setTypeImageLoader(&countedTypeImage);
    buildTypeTable();
    game.setListener(&listener);
    game.setBuilders(&siteBuilders());
    installStory(game);
    game.setRequestedSeed(seed);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
    ASSERT_TRUE(runStartToPlay(game));
    ASSERT_NE(game.player(), nullptr);
}

}  // namespace uitest
