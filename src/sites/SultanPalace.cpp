#include "sites/SultanPalace.h"

#include "entity/TypeIds.h"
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
        {sultanArmyGroup, "Sultan", sultanFaction, groupArmy, overland, anchor(&RegionGrid::sultan, 3, 3),
         "sultan_attack", noHome,
         6, {member(guard14Type, 12)},
         {offer(guard14Type, 400, 24), offer(guard15Type, 400, 24), offer(guard16Type, 400, 24)}},
        {ilonGroup, "Ilon", sultanFaction, groupStronghold, overland, anchor(&RegionGrid::sultan, 3, 3), noFlag, noHome,
         5,
         {member(guard14Type, 12)},
         {offer(merchant7Type, 400, 2).times(2), offer(guard14Type, 400, 24), offer(guard15Type, 400, 24),
          offer(guard16Type, 400, 24)}},
        {ilonGuardGroup, "Ilon", sultanFaction, groupStronghold, 55, atZero, noFlag, noHome, 4,
         {member(sultanType, 15, 8)},
         {offer(guard9Type, 400, 24), offer(guard10Type, 400, 24), offer(guard11Type, 400, 24),
          offer(guard12Type, 400, 24), offer(guard13Type, 400, 24)}},
    });
}
