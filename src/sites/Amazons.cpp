#include "sites/Amazons.h"

#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createAmazons(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {asileaGroup, "Asilea", councilFaction, groupStronghold, overland, anchor(&RegionGrid::asilea, 3, 3), noFlag, noHome, 7,
         {member(45, 12)}, {offer(45, 400, 15), offer(46, 400, 15), offer(47, 400, 15), offer(48, 400, 10).times(3)}},
        {amazonsGroup, "Amazons", councilFaction, groupArmy, overland, anchor(&RegionGrid::asilea, 3, 3), noFlag, 73, 5,
         {member(45, 12)}, {offer(45, 400, 9), offer(46, 400, 9), offer(47, 400, 9)}},
    });
}
