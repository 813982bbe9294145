#pragma once
// The named places of a world: every town, farm and place of the map in a
// fixed order, then the refugee who has fled from the orcs to the town
// nearest their totem.
#include "core/Coord.h"
#include "game/GroupIds.h"

#include <vector>

class Game;
class GroupTable;
class Random;

// One builder of the driver, named for the tools and the tests.
struct NamedPlaceStep {
    const char* name;
    void (*build)(Game& game, Random& rng);
};
// The builders in the order they run: the draws fall in this order.
const std::vector<NamedPlaceStep>& namedPlaceSteps();

// The refugee's town: the nearest of the towns 1, 3, 2, 5, 4, 10 to the
// totem, an exact tie going to the earlier in that list; 0 when none of
// them exists.
int refugeeTown(const GroupTable& groups, Coord totem);

// Gives the refugee to its town; the town's id, or 0 when the world has no
// totem (or no town) and nobody takes him in.
int placeRefugee(GroupTable& groups);

void createNamedPlaces(Game& game, Random& rng);
