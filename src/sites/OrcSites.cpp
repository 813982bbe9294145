#include "sites/OrcSites.h"

#include "core/Tuning.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/OrcLair.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

// The totem keeps clear of the sites and camps, but stands somewhere even
// when the desert is crowded: the last try is taken.
constexpr float orcTotemClearance = 25.0f;
constexpr int orcTotemTries = 30;

} // namespace

void placeOrcs(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "orcs");
    // Every way up of the caves is a ramp up, every way down a ramp down.
    const Remaps orcRamps{{upStairKind, rampUpKind}, {downStairKind, rampDownKind}};
    site.buildLevels({
        // level, size, remaps, builder call, way check
        {12, 40, orcRamps, call(buildBlobCave, caveFloorKind, 0, 13), portals(2).to(0, 13)},
        {13, 40, sameRemaps, call(buildBlobCave, caveFloorKind, 12, 14), portals(2).to(12, 14)},
        {14, 40, sameRemaps, call(buildOrcLairLevel, 13), portals(1).to(13)},
    });

    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {orcArmyGroup, "Orcs", orcFaction, groupArmy, overland, anchor(&RegionGrid::orcs), "orcs_aggression",
         orcLairGroup,
         tuneSiteLevels(), {member(orc1Type, 5).times(4), member(chest1Type, 5), member(chest2Type, 5)}, {}},
        {orcLairGroup, "Orc Lair", orcFaction, groupStronghold, overland, anchor(&RegionGrid::orcs), "orcs_aggression",
         noHome,
         4, {member(orc1Type, 10)}, {offer(orc1Type, 500, 9), offer(orc2Type, 500, 11)}},
        {orcDungeon1Group, "Orc Dungeon 1", orcFaction, groupStronghold, 12, offMap, noFlag, noHome, 10,
         {member(orc1Type, 20)},
         {offer(chest1Type, 500, 15), offer(orc1Type, 500, 14), offer(orc2Type, 500, 16)}},
        {orcDungeon2Group, "Orc Dungeon 2", orcFaction, groupStronghold, 13, offMap, noFlag, noHome, 10,
         {member(orc1Type, 17)},
         {offer(chest1Type, 500, 26), offer(chest2Type, 500, 26), offer(orc1Type, 500, 19), offer(orc2Type, 500, 21),
          offer(cyclopType, 500, 24)}},
        // The shaman stands on the causeway in the pool (tag 2).
        {orcDungeon3Group, "Orc Dungeon 3", orcFaction, groupStronghold, 14, offMap, noFlag, noHome, 10,
         {member(cyclopType, 30).times(2), member(shamanType, 35, 2), member(orc4Type, 35)},
         {offer(chest1Type, 500, 30), offer(chest2Type, 500, 30), offer(chest9Type, 500, 30), offer(orc1Type, 500, 22),
          offer(orc2Type, 500, 28),
          offer(cyclopType, 500, 28)}},
        {orcTotemGroup, "Totem", neutralFaction, groupPassive, overland,
         overlandSearch(desertKind, orcTotemClearance, orcTotemTries), noFlag, noHome, 10, {member(totem1Type, 1)}, {}},
    });
}
