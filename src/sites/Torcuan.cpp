/*
 * Puts two pirate crews on the same anchored overland cell, one present without a flag and one
 * tied to the flag "pirates_undead".
 */
#include "sites/Torcuan.h"

#include "entity/TypeIds.h"
#include "sites/SiteBuild.h"

void createTorcuan(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    // Both crews start with one level 10 pirate and recruit at 200, the living at level 10, the
    // undead at 15.
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {torcuanGroup, "Torcuan", pirateFaction, groupStronghold, overland, anchor(&RegionGrid::torcuan, 3, 3), noFlag,
         noHome, 6,
         {member(pirat1Type, 10)},
         {offer(pirat1Type, 200, 10), offer(pirat2Type, 200, 10), offer(pirat3Type, 200, 10)}},
        {torcuanUndeadGroup, "Torcuan", undeadFaction, groupStronghold, overland, anchor(&RegionGrid::torcuan, 3, 3),
         "pirates_undead",
         noHome, 6, {member(pirat4Type, 10)},
         {offer(pirat4Type, 200, 15), offer(pirat5Type, 200, 15), offer(pirat6Type, 200, 15)}},
    });
}
