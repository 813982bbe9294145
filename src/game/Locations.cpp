#include "game/Locations.h"

#include "core/Direction.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"

const int listedLocations[listedLocationCount] = {
    // Ingredient sites.
    235, 236, 237, 238, 239, 240, 241, 242, 245, 246, 247, 248,
    // Places, rows 1 to 29.
    aureynGroup, relemGroup, kathiresGroup, monainGroup, arramesGroup, nerautaGroup, ilonGroup, iserilGroup,
    asileaGroup, 85, 53, 86, grottoGroup, castleGroup, 8, 88, 92, 97, lairGroup, 74, cultVillageGroup,
    graveyardGroup, orcLairGroup, wizardTowerGroup, orcTotemGroup, 109, 116, snakeCaveGroup, 140,
    // The central obelisk, then the ids of the five obelisk rows.
    centralObelisk, 217, 223, 229, 269, 270,
    // Listed, reached by nothing.
    271, 272, 273, 274, 275, 276, blackKnightGroup, 278, 279, 280, 152, 153, 154, 155, 156, 157, 158, 159, 160,
    161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 192,
    193, 194, 195, 196, sultanArmyGroup, sarbethGroup,
};

int markedLocation = 0;
bool locationListIsCompass = true;

void setLocationCompassMode(bool compass) { locationListIsCompass = compass; }

bool findListedPlace(const Game& game, int groupId, Coord& position, std::string& name)
{
    position = Coord(0, 0, 0);
    name.clear();
    if (groupId <= 0) return false;
    // A listed place is its group; slots the sites have not filled answer false.
    const Group* group = game.groups()->byId(groupId);
    if (!group) return false;
    position = group->position;
    name = group->name;
    return true;
}

bool locationDiscovered(const Game& game, int groupId)
{
    Coord p;
    std::string name;
    if (!findListedPlace(game, groupId, p, name)) return false;
    const MetaMap2* world = game.worldMap();
    const Coord probes[4] = {Coord(0, 0, 0), Coord(10, 0, 0), Coord(10, 10, 0), Coord(0, 10, 0)};
    for (Coord d : probes)
        if (world->isSeen(p.x + d.x, p.y + d.y, p.z)) return true;
    return false;
}

int countDiscoveredLocations(const Game& game)
{
    int n = 0;
    for (int id : listedLocations) {
        if (id == centralObelisk) break;
        if (locationDiscovered(game, id)) ++n;
    }
    return n;
}

int locationRowGroup(int row)
{
    if (row >= 1 && row <= placeRows) return listedLocations[firstPlaceIndex + row - 1];
    if (row < firstObeliskRow || row >= firstObeliskRow + obeliskRows) return 0;
    // The obelisk rows carry ids of their own; each stands for its obelisk.
    switch (listedLocations[firstPlaceIndex + row - 1]) {
    case 217: return 109;
    case 223: return 116;
    case 229: return snakeCaveGroup;
    case 269: return 140;
    case 270: return centralObelisk;
    default: return 0;
    }
}

int locationCompassDirection(const Game& game, Coord heroPosition)
{
    if (markedLocation == 0) return 0;
    if (markedLocation == centralObelisk) {
        const World* w = game.world();
        if (!w->flag(flagObelisk2Destroyed) || !w->flag(flagObelisk3Destroyed) || !w->flag(flagObelisk4Destroyed) ||
            !w->flag(flagObelisk5Destroyed))
            return 0;
    }
    if (heroPosition.z != 0) return 0;
    Coord p;
    std::string name;
    if (!findListedPlace(game, markedLocation, p, name) || p.z != 0) return 0;
    const Coord target = markedLocation == centralObelisk ? p.add(7, 2, 0) : p.add(1, 1, 0);
    return directionCodeBetween(heroPosition, target);
}
