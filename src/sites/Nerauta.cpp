#include "sites/Nerauta.h"

#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createNerauta(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {nerautaGroup, "Nerauta", councilFaction, groupStronghold, overland, anchor(&RegionGrid::nerauta, 3, 3), noFlag, noHome, 7,
         {member(43, 10), member(59, 10)},
         {offer(59, 500, 10).times(2), offer(43, 500, 10), townOffers(), refugeeOffers()}},
    });
}
