#pragma once
// A playing session on small hand-made levels for the group rules: a 64 by
// 64 plain overland (level 0) and three more levels, the hero in the middle
// of the overland, an empty group table run by the story's rules.
#include "../entity/PlacedThing.h"

#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/TileTypes.h"
#include "story/GroupTurn.h"

#include <gtest/gtest.h>

#include <string>

class GroupFixture : public ::testing::Test {
protected:
    static constexpr int size = 64;

    static ImageHandle loader(const std::string&)
    {
        static ImageHandle next = 0;
        return ++next;
    }

    void SetUp() override { setUpSession(game); }

    void setUpSession(Game& g)
    {
        setTypeImageLoader(&loader);
        buildTypeTable();
        initTileTypes();
        for (int z : {0, 1, 2, 3}) {
            g.worldMap()->levelMap(z)->resize(size, size);
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) g.worldMap()->set(x, y, z, 4);
        }
        g.random()->seed(5);
        Thing* h = placedThing(*g.things(), 2, 1, Coord(32, 32, 0), 1);
        g.setPlayer(h);
        g.setTurn(1);
        g.setState(SessionState::Playing);
        g.groups()->reset(&g);
        g.eventLog()->clear();
        g.setGroupRules(&storyGroupRules());
        if (&g == &game) hero = h;
    }

    Group makeGroup(int id, Coord at, int faction, int kind)
    {
        Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
        g.id = id;
        g.position = at;
        g.faction = faction;
        g.kind = kind;
        return g;
    }
    Group* add(const Group& g)
    {
        game.addGroup(g);
        return game.groups()->byId(g.id);
    }
    // Things of the world in the group, removed ones left out.
    int inWorld(int id) const { return game.groups()->countLiveCreatures(id); }
    // Every thing offered back to the groups, as the turn step does.
    void foldBack()
    {
        for (const auto& t : game.things()->list())
            if (t && !t->isRemoved()) returnToGroup(*game.groups(), *t, hero->position());
        game.things()->purgeRemoved();
    }
    void moveHero(Coord to)
    {
        game.setHeroPreviousPosition(hero->position());
        hero->setPosition(to);
    }

    Game game;
    Thing* hero = nullptr;
};
