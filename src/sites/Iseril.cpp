/*
 * Puts one stronghold group on the overland, 3 cells each way from the village's anchor: a single
 * member at first, room for 5, and six offers at 200 each.
 */
#include "sites/Iseril.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createIseril(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {iserilGroup, "Iseril", councilFaction, groupStronghold, overland, anchor(&RegionGrid::iseril, 3, 3), noFlag,
         noHome, 5,
         {member(woman9Type, 10)},
         {offer(merchant6Type, 200, 10).times(3), offer(man10Type, 200, 10), offer(woman10Type, 200, 10),
          offer(woman9Type, 200, 10)}},
    });
}
