/*
 * Fills the tables a headless start needs, then configures a game and runs it to play. The modes
 * prepare the tables once and may then start many games.
 */
#include "NewGame.h"

#include <string>

#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

namespace {

// The type table wants an image for every type; the dump draws none.
ImageHandle distinctImages(const std::string&)
{
    static ImageHandle next = 0;
    // Counts up from 1, so no two calls share a handle.
    return ++next;
}

} // namespace

void prepareStartTables()
{
    prepareWorldGenerator();
    // Set before the build, which takes its images from this loader.
    setTypeImageLoader(&distinctImages);
    buildTypeTable();
}

std::unique_ptr<Game> startNewGame(unsigned seed, int difficulty, const std::function<void(const Game&)>& beforePlay)
{
    auto game = std::make_unique<Game>();
    game->setBuilders(&siteBuilders());
    installStory(*game);
    game->setRequestedSeed(seed);
    game->setRole(1);
    game->setDifficulty(difficulty);
    game->setAvatar(523);
    runStartToPlay(*game, "", beforePlay);
    return game;
}
