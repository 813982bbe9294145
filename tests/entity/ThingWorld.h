#pragma once
// A small scripted world for the thing tests: a session with the real type
// and tile tables, a plain 40 by 40 overland level, a hero in the middle,
// and a recording back-end that notes every sound, picture and message.
#include "BuiltTypeTable.h"
#include "entity/GameLink.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct DrawCall {
    ImageHandle image;
    Coord at;
};

struct Recorder {
    std::vector<int> sounds;
    std::vector<DrawCall> draws;
    std::vector<std::string> messages;
    std::vector<std::string> postgame;
    std::vector<int> killers;
    std::vector<std::string> loaded;
};

class ThingWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        useBuiltTypeTable();
        initTileTypes();
        game.worldMap()->levelMap(0)->resize(40, 40);
        fillLevel(0, 4);
        PlatformLink& p = platformLink();
        saved = p;
        p.playSound = [this](int id) { rec.sounds.push_back(id); };
        p.drawImage = [this](ImageHandle h, Coord at) { rec.draws.push_back({h, at}); };
        p.loadImage = [this](const std::string& name) {
            rec.loaded.push_back(name);
            return ImageHandle(9000 + int(rec.loaded.size()));
        };
        p.setPostgameText = [this](const std::string& t) { rec.postgame.push_back(t); };
        p.setScoreKiller = [this](int k) { rec.killers.push_back(k); };
        savedMessage = sessionLink().message;
        sessionLink().message = [this](Game*, const std::string& text) { rec.messages.push_back(text); };
        hero = game.things()->create(2, 1);
        hero->inventory()->clear();
        game.setPlayer(hero);
        hero->setSide(1);
        hero->setPosition(20, 20, 0);
    }
    void TearDown() override
    {
        platformLink() = saved;
        sessionLink().message = savedMessage;
    }

    void fillLevel(int z, unsigned kind)
    {
        SimpleMap* m = game.worldMap()->levelMap(z);
        if (m->width() == 0) m->resize(40, 40);
        for (int x = 0; x < int(m->width()); ++x)
            for (int y = 0; y < int(m->height()); ++y) m->set(x, y, z, kind);
    }
    void setTile(Coord c, unsigned kind) { game.worldMap()->set(c.x, c.y, c.z, kind); }

    // A thing of the type in the world's container at the position.
    Thing* spawn(int type, unsigned level, Coord at, int side = 0)
    {
        Thing* t = game.things()->create(type, level);
        EXPECT_NE(t, nullptr) << type;
        if (!t) return nullptr;
        t->inventory()->clear();
        t->setPosition(at);
        t->setSide(std::uint32_t(side));
        return t;
    }
    // An item of the type in the inventory of the owner.
    Thing* give(Thing* owner, int type, unsigned level = 1)
    {
        Thing* t = owner->inventory()->create(type, level);
        EXPECT_NE(t, nullptr) << type;
        return t;
    }
    bool heardSound(int id) const
    {
        for (int s : rec.sounds)
            if (s == id) return true;
        return false;
    }

    Game game;
    Thing* hero = nullptr;
    Recorder rec;
    PlatformLink saved;
    std::function<void(Game*, const std::string&)> savedMessage;
};
