#include "sites/Torcuan.h"

#include "sites/SiteBuild.h"

void createTorcuan(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {8, "Torcuan", pirateFaction, groupStronghold, overland, anchor(&RegionGrid::torcuan, 3, 3), noFlag, noHome, 6,
         {member(143, 10)}, {offer(143, 200, 10), offer(144, 200, 10), offer(145, 200, 10)}},
        {9, "Torcuan", undeadFaction, groupStronghold, overland, anchor(&RegionGrid::torcuan, 3, 3), "pirates_undead",
         noHome, 6, {member(146, 10)}, {offer(146, 200, 15), offer(147, 200, 15), offer(148, 200, 15)}},
    });
}
