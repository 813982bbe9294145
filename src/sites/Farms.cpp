#include "sites/Farms.h"

#include "sites/SiteBuild.h"

void createFarms(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // Ven Farm sells its own kind of peasant cheaper.
        {85, "Ven Farm", councilFaction, groupStronghold, overland, anchor(&RegionGrid::venFarm, 3, 3), noFlag,
         noHome, 5, {member(50, 12)}, {offer(49, 400, 12), offer(50, 300, 12), offer(52, 400, 12)}},
        {86, "Riet Farm", councilFaction, groupStronghold, overland, anchor(&RegionGrid::rietFarm, 3, 3), noFlag,
         noHome, 5, {member(49, 12)}, {offer(49, 400, 12), offer(51, 400, 12), offer(52, 400, 12)}},
    });
}
