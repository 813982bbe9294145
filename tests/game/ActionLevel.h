#pragma once
// A playing session on small hand-made levels: a 40 by 40 plain overland
// (level 0) and level 1, a hero of level 1 in the middle, sounds recorded.
#include "../entity/PlacedThing.h"

#include "core/Random.h"
#include "core/Sound.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class ActionLevel : public ::testing::Test {
protected:
    static ImageHandle loader(const std::string&)
    {
        static ImageHandle next = 0;
        return ++next;
    }
    static std::vector<int>& sounds()
    {
        static std::vector<int> heard;
        return heard;
    }
    void SetUp() override
    {
        setTypeImageLoader(&loader);
        buildTypeTable();
        initTileTypes();
        for (int z : {0, 1, 2}) {
            game.worldMap()->levelMap(z)->resize(40, 40);
            fill(z, 4);
        }
        // The outfits, the effects and the dying draw from the process-wide
        // generator: seeded too, so the draws of a test do not depend on the
        // tests before it.
        globalRandom()->seed(5);
        game.random()->seed(5);
        hero = placedThing(*game.things(), 2, 1, Coord(20, 20, 0), 1);
        game.setPlayer(hero);
        game.setState(SessionState::Playing);
        sounds().clear();
        setSoundObserver([](int id, int, int) { sounds().push_back(id); });
        for (int i = 0; i < 4; ++i) messageLog().push("");
    }
    void TearDown() override { setSoundObserver(nullptr); }

    void fill(int z, unsigned kind)
    {
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) game.worldMap()->set(x, y, z, kind);
    }
    void tile(Coord c, unsigned kind, unsigned second = 0)
    {
        game.worldMap()->set(c.x, c.y, c.z, kind);
        game.worldMap()->setSecond(c.x, c.y, c.z, second);
    }
    Thing* spawn(int type, unsigned level, Coord at, int side)
    {
        return placedThing(*game.things(), type, level, at, side);
    }
    bool heard(int id) const
    {
        return std::find(sounds().begin(), sounds().end(), id) != sounds().end();
    }
    // The message log's lines joined, without the empty ones.
    std::string log() const
    {
        std::string all;
        for (const std::string& l : messageLog().lines())
            if (!l.empty()) all += l + "|";
        return all;
    }
    Coord at(int x, int y, int z = 0) const { return Coord(x, y, z); }

    Game game;
    Thing* hero = nullptr;
};
