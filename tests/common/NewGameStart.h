#pragma once
// A real new game in the tests, started as the program starts one: the
// tables built with counted pictures (every name its own handle, nothing
// loaded) and the choices of a quick start.
#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <string>

namespace newgame {

inline ImageHandle countedImage(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

// The world generator and the type table, with counted pictures.
inline void prepareTables()
{
    prepareWorldGenerator();
    setTypeImageLoader(&countedImage);
    buildTypeTable();
}

// The builders (the program's sites unless given), the story, the seed,
// role 1, difficulty 4 and the first avatar.
inline void choose(Game& game, unsigned seed, WorldBuilders* builders = &siteBuilders())
{
    game.setBuilders(builders);
    installStory(game);
    game.setRequestedSeed(seed);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
}

}  // namespace newgame
