#pragma once
// A small scripted world for the thing tests: a world alone with the real
// type and tile tables, a plain 40 by 40 overland level, a hero in the
// middle, and recorders for the rules above it (the session's and the spells'
// answers, what the screens are told) and for every sound and picture.
#include "BuiltTypeTable.h"
#include "PlacedThing.h"
#include "core/ImageStore.h"
#include "core/Sound.h"
#include "entity/Thing.h"
#include "entity/World.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

#include <functional>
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
};

struct Act {
    ActionCode code;
    Thing* actor;
    Coord goal;
};

struct Cast {
    int spell;
    int strength;
};

class ThingWorld : public ::testing::Test,
                   public SessionRules,
                   public SpellRules,
                   public CreatureRules,
                   public WorldListener {
protected:
    void SetUp() override
    {
        useBuiltTypeTable();
        initTileTypes();
        world.setListener(this);
        world.worldMap()->levelMap(0)->resize(40, 40);
        fillLevel(0, 4);
        current() = &rec;
        setSoundObserver([](int id, int, int) { current()->sounds.push_back(id); });
        setImageDrawObserver([](ImageHandle h, Coord at) { current()->draws.push_back({h, at}); });
        hero = world.things()->create(2, 1);
        hero->inventory()->clear();
        world.setPlayer(hero);
        hero->setSide(1);
        hero->setPosition(20, 20, 0);
    }
    void TearDown() override
    {
        setSoundObserver(nullptr);
        setImageDrawObserver(nullptr);
        current() = nullptr;
    }

    // The session's answers.
    void act(ActionCode code, Thing* actor, Coord goal) override
    {
        acts.push_back({code, actor, goal});
        if (onAct) onAct(*actor);
    }
    // What an action does to its actor, if anything.
    std::function<void(Thing&)> onAct;
    void skullEvent(Thing& owner, Thing& item, int) override { putOnGround(owner, item, world.things()); }
    bool learnRecipe(int) override { return false; }
    ImageHandle heroImage() const override { return typeIcon(heroType); }
    // The spells': casts are noted and answered with castAnswer.
    bool castSpell(Thing*, int spell, int strength, Thing*) override
    {
        casts.push_back({spell, strength});
        return castAnswer;
    }
    void hitByEnslavement(Thing&, Random&, int, int) override {}
    void tickEffects(EffectList& effects, unsigned, Thing&) override { effects.runDown(); }
    void drawEffectIcons(const EffectList&, Coord) override {}
    // The creatures' rules: behaviour answers every code; without one the
    // first code decides that nothing is done.
    int runBehaviourRule(Thing& creature, Random& rng, BehaviourCode code) override
    {
        return behaviour ? behaviour(creature, rng, int(code)) : 0;
    }
    // Whether the rules say they can do anything (as the behaviour given
    // may).
    bool anyRules() const override { return rulesCanAct; }
    // What the screens are told.
    void message(const std::string& text) override { rec.messages.push_back(text); }
    void closeAllDialogs() override {}
    void setPostgameText(const std::string& text) override { rec.postgame.push_back(text); }
    void setScoreKiller(int code) override { rec.killers.push_back(code); }

    void fillLevel(int z, unsigned kind)
    {
        SimpleMap* m = world.worldMap()->levelMap(z);
        if (m->width() == 0) m->resize(40, 40);
        for (int x = 0; x < int(m->width()); ++x)
            for (int y = 0; y < int(m->height()); ++y) m->set(x, y, z, kind);
    }
    void setTile(Coord c, unsigned kind) { world.worldMap()->set(c.x, c.y, c.z, kind); }

    // A thing of the type in the world's container at the position.
    Thing* spawn(int type, unsigned level, Coord at, int side = 0)
    {
        return placedThing(*world.things(), type, level, at, side);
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

    // The recorder the plain-function observers write to.
    static Recorder*& current()
    {
        static Recorder* recorder = nullptr;
        return recorder;
    }

    World world{*this, *this, *this};
    Thing* hero = nullptr;
    Recorder rec;
    std::vector<Act> acts;
    std::vector<Cast> casts;
    bool castAnswer = false;
    std::function<int(Thing&, Random&, int)> behaviour;
    bool rulesCanAct = true;
};
