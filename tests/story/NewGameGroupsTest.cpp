// The groups of a real new game, through the whole start sequence.
#include "common/NewGameStart.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/MapScans.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <gtest/gtest.h>

namespace {

void startNewGame(Game& game, unsigned seed)
{
    newgame::prepareTables();
    newgame::choose(game, seed);
    ASSERT_TRUE(runStartToPlay(game));
}

TEST(NewGameGroups, TheSameSeedBuildsTheSameGroupsAndTheyPlay)
{
    Game a, b;
    startNewGame(a, 3);
    startNewGame(b, 3);
    EXPECT_EQ(a.worldHash(), b.worldHash());
    // The program's start gives the session the story's creature rules.
    EXPECT_EQ(a.behaviourRules(), &storyBehaviourRules());
    ASSERT_NE(a.groups()->byId(281), nullptr);
    ASSERT_NE(a.garrisons(), nullptr);
    for (int id : {217, 223, 229}) {
        const Coord hole = a.groups()->byId(id)->position;
        EXPECT_EQ(a.worldMap()->get(hole.x, hole.y, 0), 124u) << id;
    }
    // A group changed in play changes the hash.
    a.groups()->byId(218)->members.pop_back();
    EXPECT_NE(a.worldHash(), b.worldHash());

    // Through the turn step: the first colony's ants become things when the
    // hero stands on their level and members again 200 turns after he left;
    // each is a thing or an entry, never both, and none is lost. The
    // creatures stand still here, so that none is lost in a fight.
    b.setBehaviourRules(nullptr);
    for (int i = 0; i < 300; ++i) b.perform(stepAction(i % stepActionCount), nullptr, Coord());
    EXPECT_GT(b.turn(), 300u);
    Group& ants = *b.groups()->byId(218);
    const std::size_t n = ants.members.size();
    ASSERT_GE(n, 7u);
    Thing* hero = b.player();
    const Coord back = hero->position();
    const Coord down = findWalkableSpot(*b.worldMap()->levelMap(98), *b.random());
    hero->setPosition(down.x, down.y, 98);
    // As a way onto the level marks it: the members come into the hero's
    // sight at once, wherever on the small cave he stands.
    b.setLevelChanged(true);
    b.perform(actionWait, nullptr, Coord());
    EXPECT_TRUE(ants.members.empty());
    EXPECT_EQ(std::size_t(b.groups()->countLiveCreatures(218)), n);
    hero->setPosition(back);
    b.setTurn(b.turn() + 200);
    b.perform(actionWait, nullptr, Coord());
    EXPECT_EQ(ants.members.size(), n);
    EXPECT_EQ(b.groups()->countLiveCreatures(218), 0);
}

} // namespace
