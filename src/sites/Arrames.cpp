#include "sites/Arrames.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

// A bat and its offer, one offer of misc loot, then four treasures: the
// loot draws in this order, after every level of the mine.
void addArramesMineBats(SiteBuild& site, Group& g)
{
    g.addMember(bat1Type, 5, 0, ownFaction);
    g.addOffer(bat1Type, 800, 5, 0, ownFaction);
    g.addOffer(randomMiscLoot(site.rng()), 800, 5, 0, ownFaction);
    for (int i = 0; i < 4; ++i) g.addMember(randomTreasureLoot(site.rng()), 1, 0, ownFaction);
}

} // namespace

void createArrames(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "Arrames");
    site.buildLevels({
        // level, size, remaps, builder call, way check
        // Ramps for the ways up and down on all three levels.
        {47, 21, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildTunnelCave, caveFloorKind, 0, 48), linksTo(0, 48)},
        {48, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, 47, 49), linksTo(47, 49)},
        {49, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, 48, noLevel), linksTo(48)},
    });
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // The town's own members and offer come before the town lists.
        {arramesGroup, "Arrames", councilFaction, groupStronghold, overland, anchor(&RegionGrid::arrames, 3, 3), noFlag,
         noHome,
         10, {member(antareTheWitchType, 42), member(miner1Type, 12)},
         {offer(miner1Type, 400, 12), townOffers(), refugeeOffers()}},
        {arramesMineGroupA, "mine11", councilFaction, groupDen, 47, atZero, noFlag, noHome, 3, {}, {}},
        {arramesMineGroupB, "mine11", beastFaction, groupDen, 48, atZero, noFlag, noHome, 10,
         {draw(addArramesMineBats)}, {}},
        {arramesMineGroupC, "mine11", beastFaction, groupDen, 49, atZero, noFlag, noHome, 10,
         {draw(addArramesMineBats)}, {}},
    });
}
