#pragma once
// The world the hero-action benchmarks share: the type table with counted
// images, every level 100 by 100 cells of plain ground, and the hero at
// (50, 50) on the overland.
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "map/TileTypes.h"

#include <string>

inline ImageHandle benchImageLoader(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

inline Thing* buildPlainLevels(Game& game)
{
    setTypeImageLoader(&benchImageLoader);
    buildTypeTable();
    initTileTypes();
    for (int z = 0; z < 157; ++z) {
        SimpleMap* m = game.worldMap()->levelMap(z);
        m->resize(100, 100);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) m->set(x, y, z, 4);
    }
    game.random()->seed(11);
    Thing* hero = game.things()->create(2, 20);
    hero->setSide(1);
    hero->setPosition(50, 50, 0);
    game.setPlayer(hero);
    return hero;
}
