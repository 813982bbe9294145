#pragma once
// A session on the small hand-made levels whose group slots answer from a
// table, as the locations see them.
#include "ActionLevel.h"
#include "ui/GameBuilders.h"

#include <map>
#include <string>
#include <utility>

struct PlaceTable final : GameBuilders {
    std::map<int, std::pair<Coord, std::string>> places;
    bool findPlace(const Game&, int id, Coord& position, std::string& name) const override
    {
        auto it = places.find(id);
        if (it == places.end()) return false;
        position = it->second.first;
        name = it->second.second;
        return true;
    }
};

class LocationLevel : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        game.setBuilders(&table);
    }
    void place(int id, Coord at, const std::string& name) { table.places[id] = {at, name}; }
    void see(Coord c) { game.worldMap()->levelMap(c.z)->setSeen(c.x, c.y, c.z, true); }
    // Nothing explored on the levels 0 to 2.
    void forget()
    {
        for (int z = 0; z <= 2; ++z)
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 40; ++y) game.worldMap()->levelMap(z)->setSeen(x, y, z, false);
    }
    PlaceTable table;
};
