#pragma once
// A session on the small hand-made levels whose listed places are groups put
// into the game's group table, as the locations see them.
#include "ActionLevel.h"
#include "game/GroupTable.h"

#include <string>

class LocationLevel : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        game.groups()->reset(&game);
    }
    void place(int id, Coord at, const std::string& name)
    {
        Group group(id, at.x, at.y, at.z, 5, 25.0f, 30.0f);
        group.name = name;
        game.groups()->assign(group);
    }
    // Empties the slot, as before the sites fill it.
    void unplace(int id)
    {
        if (Group* group = game.groups()->byId(id)) *group = Group();
    }
    void see(Coord c) { game.worldMap()->levelMap(c.z)->setSeen(c.x, c.y, c.z, true); }
    // Nothing explored on the levels 0 to 2.
    void forget()
    {
        for (int z = 0; z <= 2; ++z)
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 40; ++y) game.worldMap()->levelMap(z)->setSeen(x, y, z, false);
    }
};
