#include "sites/Kathires.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createKathires(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // Its stamp is 11 by 11: the group stands in the middle.
        {kathiresGroup, "Kathires", councilFaction, groupStronghold, overland, anchor(&RegionGrid::kathires, 5, 5),
         noFlag, noHome,
         10, {member(beggarType, 10)}, {offer(beggarType, 500, 10), townOffers(), refugeeOffers()}},
    });
}
