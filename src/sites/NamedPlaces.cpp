/*
 * Builds the named places by walking a table of builders, then adds one refugee to a town's group.
 * The refugee step reads the group table the builders have filled: it takes the totem's position,
 * measures the distance to a fixed list of towns and adds the member to the nearest. It therefore
 * has to follow the builders, and it needs the totem's group to be there as well.
 */
#include "sites/NamedPlaces.h"

#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "sites/Amazons.h"
#include "sites/Arrames.h"
#include "sites/Castle.h"
#include "sites/Farms.h"
#include "sites/GrottoAndHiddenValley.h"
#include "sites/Iseril.h"
#include "sites/Kathires.h"
#include "sites/Monain.h"
#include "sites/Nerauta.h"
#include "sites/Relem.h"
#include "sites/StartGladeAndAureyn.h"
#include "sites/SultanPalace.h"
#include "sites/Torcuan.h"

#include <cstdio>

const std::vector<NamedPlaceStep>& namedPlaceSteps()
{
    static const std::vector<NamedPlaceStep> steps{
        {"createRelem", createRelem},
        {"createStartGladeAndAureyn", createStartGladeAndAureyn},
        {"createKathires", createKathires},
        {"createArrames", createArrames},
        {"createMonain", createMonain},
        {"createNerauta", createNerauta},
        {"createSultanPalace", createSultanPalace},
        {"createIseril", createIseril},
        {"createCastle", createCastle},
        {"createAmazons", createAmazons},
        {"createFarms", createFarms},
        {"createGrottoAndHiddenValley", createGrottoAndHiddenValley},
        {"createTorcuan", createTorcuan},
    };
    return steps;
}

int refugeeTown(const GroupTable& groups, Coord totem)
{
    // Also the range limit: a town 5000 or more away is never chosen, and the result stays 0 if no
    // town is closer.
    float best = 5000.0f;
    int chosen = 0;
    // The order settles ties, because only a strictly smaller distance replaces the choice: with
    // towns 3 and 2 both at 40, 3 stays.
    for (int id : {1, 3, 2, 5, 4, 10}) {
        const Group* town = groups.byId(id);
        if (!town) continue;
        const float d = totem.distance(town->position);
        if (d < best) {
            best = d;
            chosen = id;
        }
    }
    return chosen;
}

int placeRefugee(GroupTable& groups)
{
    const Group* totem = groups.byId(orcTotemGroup);
    if (!totem) return 0;
    Group* town = groups.byId(refugeeTown(groups, totem->position));
    if (!town) return 0;
    town->addMember(refugee3Type, 20, 0, ownFaction);
    return town->id;
}

void createNamedPlaces(Game& game, Random& rng)
{
    for (const NamedPlaceStep& step : namedPlaceSteps()) step.build(game, rng);
    if (placeRefugee(*game.groups()) == 0) {
        // The orcs' site builds the totem before this step; a world without
        // it (or without a town) has nobody fleeing and no town to flee to.
        static bool told = false;
        // Static, so the message is printed once per run of the program, however many worlds lack
        // a totem or a town.
        if (!told)
            std::printf("named places: no orcs' totem (group %d) or no town in this world: "
                        "nobody takes in the refugee\n",
                        orcTotemGroup);
        told = true;
    }
}
