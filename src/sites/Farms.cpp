#include "sites/Farms.h"

#include "entity/TypeIds.h"
#include "sites/SiteBuild.h"

void createFarms(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // Ven Farm sells its own kind of peasant cheaper.
        {venFarmGroup, "Ven Farm", councilFaction, groupStronghold, overland, anchor(&RegionGrid::venFarm, 3, 3),
         noFlag,
         noHome, 5, {member(peasant2Type, 12)},
         {offer(peasant1Type, 400, 12), offer(peasant2Type, 300, 12), offer(peasant4Type, 400, 12)}},
        {rietFarmGroup, "Riet Farm", councilFaction, groupStronghold, overland, anchor(&RegionGrid::rietFarm, 3, 3),
         noFlag,
         noHome, 5, {member(peasant1Type, 12)},
         {offer(peasant1Type, 400, 12), offer(peasant3Type, 400, 12), offer(peasant4Type, 400, 12)}},
    });
}
