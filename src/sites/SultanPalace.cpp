#include "sites/SultanPalace.h"

#include "game/GroupIds.h"
#include "levels/CastleLevel.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

void createSultanPalace(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "Sultan's palace");
    site.buildLevel(
        // level, size, remaps, builder call, way check
        // The telescope stands on its platform in the middle of the hall;
        // the sultan's spot 8 is beside it.
        {55, 25, {{downStairKind, palaceWayOutKind}},
         call(buildCastleLevel, sultanFloorKind, 0, telescopePlatformKind, telescopeKind), somePortals.to(0)});
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {sultanArmyGroup, "Sultan", sultanFaction, groupArmy, overland, anchor(&RegionGrid::sultan, 3, 3), "sultan_attack", noHome,
         6, {member(182, 12)}, {offer(182, 400, 24), offer(183, 400, 24), offer(184, 400, 24)}},
        {ilonGroup, "Ilon", sultanFaction, groupStronghold, overland, anchor(&RegionGrid::sultan, 3, 3), noFlag, noHome, 5,
         {member(182, 12)},
         {offer(185, 400, 2).times(2), offer(182, 400, 24), offer(183, 400, 24), offer(184, 400, 24)}},
        {ilonGuardGroup, "Ilon", sultanFaction, groupStronghold, 55, atZero, noFlag, noHome, 4, {member(176, 15, 8)},
         {offer(177, 400, 24), offer(178, 400, 24), offer(179, 400, 24), offer(180, 400, 24), offer(181, 400, 24)}},
    });
}
