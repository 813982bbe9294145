#include "sites/Nerauta.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createNerauta(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {nerautaGroup, "Nerauta", councilFaction, groupStronghold, overland, anchor(&RegionGrid::nerauta, 3, 3), noFlag,
         noHome, 7,
         {member(sailorType, 10), member(witch2Type, 10)},
         {offer(witch2Type, 500, 10).times(2), offer(sailorType, 500, 10), townOffers(), refugeeOffers()}},
    });
}
