#pragma once
// A new game of a fixed seed with the story's rules, played through the
// start sequence to play as the program plays it: role 1, difficulty 4, the
// first avatar; pictures are counted, not loaded. The process-wide
// generator is seeded too (the behaviour rules and the effects draw from
// it), so that what follows repeats.
#include "UiTestSupport.h"
#include "common/NewGameStart.h"
#include "core/Random.h"
#include "game/Game.h"
#include "game/SessionListener.h"

#include <gtest/gtest.h>

namespace uitest {

// Call under ASSERT_NO_FATAL_FAILURE.
inline void startStoryGame(Game& game, SessionListener& listener, unsigned seed)
{
    useBuiltScreens();
    globalRandom()->seed(seed);
    newgame::prepareTables();
    game.setListener(&listener);
    newgame::choose(game, seed);
    ASSERT_TRUE(runStartToPlay(game));
    ASSERT_NE(game.player(), nullptr);
}

}  // namespace uitest
