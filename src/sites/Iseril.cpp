#include "sites/Iseril.h"

#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createIseril(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {iserilGroup, "Iseril", councilFaction, groupStronghold, overland, anchor(&RegionGrid::iseril, 3, 3), noFlag, noHome, 5,
         {member(172, 10)},
         {offer(175, 200, 10).times(3), offer(173, 200, 10), offer(174, 200, 10), offer(172, 200, 10)}},
    });
}
