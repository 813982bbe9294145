#pragma once
// The group fixture with named places and a speaker, for the sentences that
// people tell the hero (directions, news, the quest log).
#include "GroupFixture.h"

#include <optional>
#include <string>

class StoryTextFixture : public GroupFixture {
protected:
    // A named overland group; members make it a living one.
    Group* place(int id, Coord at, const std::string& name, int faction = 0, int members = 0)
    {
        Group g = makeGroup(id, at, faction, groupStronghold);
        g.name = name;
        for (int i = 0; i < members; ++i) g.addMember(13, 2, 0, ownFaction);
        return add(g);
    }
    // The five main cities round the middle of the map.
    void mainCities()
    {
        place(1, Coord(200, 200, 0), "Relem");
        place(2, Coord(300, 200, 0), "Kathires");
        place(3, Coord(200, 320, 0), "Arrames");
        place(4, Coord(100, 200, 0), "Monain");
        place(10, Coord(200, 100, 0), "Aureyn");
    }
    Thing& speakerAt(Coord at, int group = 0)
    {
        Thing* t = game.things()->create(13, 1);
        t->setPosition(at);
        t->setGroupIndex(std::uint32_t(group));
        return *t;
    }
    void set(int flag) { game.questFlags()->setAt(flag, true); }
    static std::string textOf(const std::optional<std::string>& text) { return text.value_or("<nothing>"); }
};
