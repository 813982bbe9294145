/*
 * Resolves a fixed list of group ids to places in the world, and answers which of them the hero
 * has discovered and which way the marked one lies. Every lookup of a position goes through
 * findListedPlace, so an id without a group counts as undiscovered and gives no compass arrow.
 * Panel rows are turned into group ids by their index in the list. The mark and the panel mode are
 * globals shared by the whole program, while the groups, the map and the flags come from the Game
 * passed in.
 */
#include "game/Locations.h"

#include "core/Direction.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"

// The order matters: locationRowGroup computes indexes into this list, and
// countDiscoveredLocations stops at the central obelisk. An entry inserted before that point
// shifts every row after it.
const int listedLocations[listedLocationCount] = {
    // Ingredient sites.
    fairystarGroupA, fairystarGroupB, heavensbudGroupA, heavensbudGroupB, sunthornGroupA, sunthornGroupB,
    thornwheatGroupA, thornwheatGroupB, shardberryGroupA, shardberryGroupB, stinglichenGroupA, stinglichenGroupB,
    // Places, rows 1 to 29.
    aureynGroup, relemGroup, kathiresGroup, monainGroup, arramesGroup, nerautaGroup, ilonGroup, iserilGroup,
    asileaGroup, venFarmGroup, monainMineGroup, rietFarmGroup, grottoGroup, castleGroup, torcuanGroup,
    sabertoothsGroup, wolfsGroup, caveGroup, lairGroup, cryptGroup, cultVillageGroup, graveyardGroup, orcLairGroup,
    wizardTowerGroup, orcTotemGroup, ruinsGroup, holeGroup, snakeCaveGroup, cavernGroup,
    // The central obelisk, then the ids of the five obelisk rows.
    centralObeliskGroup, ruinsObeliskRowId, holeObeliskRowId, snakeCaveObeliskRowId, cavernObeliskRowId,
    centralObeliskRowId,
    // Listed, reached by nothing: the armies, the first beast and goblin
    // bands, and slots that no site fills (271, 276, 279, 280, 167 to 181).
    271, cultistArmyGroupA, cultistArmyGroupB, cultistArmyGroupC, mercenaryArmyGroup, 276, blackKnightGroup,
    undeadArmyGroup, 279, 280, firstBeastBandGroup, firstBeastBandGroup + 1, firstBeastBandGroup + 2,
    firstBeastBandGroup + 3, firstBeastBandGroup + 4, firstBeastBandGroup + 5, firstBeastBandGroup + 6,
    firstBeastBandGroup + 7, firstBeastBandGroup + 8, firstBeastBandGroup + 9, firstBeastBandGroup + 10,
    firstBeastBandGroup + 11, firstBeastBandGroup + 12, firstBeastBandGroup + 13, lastBeastBandGroup, 167, 168, 169,
    170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, firstGoblinBandGroup, firstGoblinBandGroup + 1,
    firstGoblinBandGroup + 2, firstGoblinBandGroup + 3, firstGoblinBandGroup + 4, sultanArmyGroup, sarbethGroup,
};

int markedLocation = 0;
bool locationListIsCompass = true;

void setLocationCompassMode(bool compass) { locationListIsCompass = compass; }

bool findListedPlace(const Game& game, int groupId, Coord& position, std::string& name)
{
    // Both results are cleared first, so a caller that gets false sees the origin and an empty
    // name, not values from an earlier search.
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
    // Only these four cells are tested. For a place at (100, 50) they are (100, 50), (110, 50),
    // (110, 60) and (100, 60); having seen (105, 55) alone is not enough.
    const Coord probes[4] = {Coord(0, 0, 0), Coord(10, 0, 0), Coord(10, 10, 0), Coord(0, 10, 0)};
    for (Coord d : probes)
        if (world->isSeen(p.x + d.x, p.y + d.y, p.z)) return true;
    return false;
}

int countDiscoveredLocations(const Game& game)
{
    int n = 0;
    for (int id : listedLocations) {
        // Ends the count after the 12 sites and 29 places, so the result is at most 41. The row
        // ids further on must not be looked up here, as they stand for other groups.
        if (id == centralObeliskGroup) break;
        if (locationDiscovered(game, id)) ++n;
    }
    return n;
}

int locationRowGroup(int row)
{
    // Row 1 gives index 12 and row 29 gives index 40.
    if (row >= 1 && row <= placeRows) return listedLocations[firstPlaceIndex + row - 1];
    // Row 30 would reach index 41, the central obelisk, but it is the blank row and gives 0 here.
    // Row 31 gives index 42, the first obelisk row.
    if (row < firstObeliskRow || row >= firstObeliskRow + obeliskRows) return 0;
    // The obelisk rows carry ids of their own; each stands for its obelisk.
    switch (listedLocations[firstPlaceIndex + row - 1]) {
    case ruinsObeliskRowId: return ruinsGroup;
    case holeObeliskRowId: return holeGroup;
    case snakeCaveObeliskRowId: return snakeCaveGroup;
    case cavernObeliskRowId: return cavernGroup;
    case centralObeliskRowId: return centralObeliskGroup;
    default: return 0;
    }
}

int locationCompassDirection(const Game& game, Coord heroPosition)
{
    if (markedLocation == 0) return 0;
    if (markedLocation == centralObeliskGroup) {
        const World* w = game.world();
        if (!w->flag(flagObelisk2Destroyed) || !w->flag(flagObelisk3Destroyed) || !w->flag(flagObelisk4Destroyed) ||
            !w->flag(flagObelisk5Destroyed))
            return 0;
    }
    if (heroPosition.z != 0) return 0;
    Coord p;
    std::string name;
    if (!findListedPlace(game, markedLocation, p, name) || p.z != 0) return 0;
    // Aims inside the place, not at its corner: a place at (40, 60) is aimed at (41, 61), the
    // central obelisk at the same spot at (47, 62).
    const Coord target = markedLocation == centralObeliskGroup ? p.add(7, 2, 0) : p.add(1, 1, 0);
    return directionCodeBetween(heroPosition, target);
}
