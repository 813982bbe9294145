// A real new game saved and loaded with its groups in either state: the ant
// colony's members made as things near the hero, and folded back again.
// Either save loads to the same world.
#include "../core/TempVfs.h"

#include "common/NewGameStart.h"
#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/SaveLayout.h"
#include "map/MapScans.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void run(Game& g, const std::string& slot)
{
    g.setBuilders(&siteBuilders());
    installStory(g);
    runStartToPlay(g, slot);
}

// The file without its save time.
std::string fileText(const Game& g)
{
    SaveWriter out("unused");
    EXPECT_TRUE(g.writeSaveText(out));
    std::string text = out.text();
    std::size_t line = 0;
    for (int i = 0; i < 3; ++i) line = text.find('\n', line) + 1;
    return text.substr(0, line) + text.substr(text.find('\n', line));
}

void expectLoadsToTheSameWorld(Game& game, const char* state)
{
    ASSERT_TRUE(game.save(true)) << state;
    Game loaded;
    run(loaded, "/orvy2save_auto");
    ASSERT_EQ(loaded.state(), SessionState::Playing) << state;
    EXPECT_EQ(loaded.worldHash(), game.worldHash()) << state;
    EXPECT_EQ(fileText(loaded), fileText(game)) << state;
    EXPECT_EQ(loaded.groups()->countLiveCreatures(218), game.groups()->countLiveCreatures(218)) << state;
}

TEST(GroupSaveLoad, ASaveWithMembersMadeOrFoldedLoadsToTheSameWorld)
{
    TempVfs vfs;
    newgame::prepareTables();
    Game game;
    game.setRequestedSeed(5);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
    run(game, "");
    ASSERT_EQ(game.state(), SessionState::Playing);
    const std::size_t ants = game.groups()->byId(218)->members.size();

    // Made: the hero stands on the first colony level.
    Thing* hero = game.player();
    const Coord back = hero->position();
    const Coord down = findWalkableSpot(*game.worldMap()->levelMap(98), *game.random());
    hero->setPosition(down.x, down.y, 98);
    // As a way onto the level marks it: the members come into the hero's
    // sight at once, wherever on the small cave he stands.
    game.setLevelChanged(true);
    game.perform(actionWait, nullptr, Coord());
    ASSERT_EQ(std::size_t(game.groups()->countLiveCreatures(218)), ants);
    expectLoadsToTheSameWorld(game, "made");

    // Folded: the hero has been gone 200 turns.
    hero->setPosition(back);
    game.setTurn(game.turn() + 200);
    game.perform(actionWait, nullptr, Coord());
    ASSERT_EQ(game.groups()->byId(218)->members.size(), ants);
    expectLoadsToTheSameWorld(game, "folded");
}

} // namespace
