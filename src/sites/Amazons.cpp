/*
 * Adds two groups at one overland anchor: a stronghold, and an army that has the stronghold's id
 * as its home. Both start with one level 12 member; the stronghold offers three types at level 15
 * and a fourth three times at level 10, the army three at level 9.
 */
#include "sites/Amazons.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createAmazons(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {asileaGroup, "Asilea", councilFaction, groupStronghold, overland, anchor(&RegionGrid::asilea, 3, 3), noFlag,
         noHome, 7,
         {member(amazone1Type, 12)},
         {offer(amazone1Type, 400, 15), offer(amazone2Type, 400, 15), offer(amazone3Type, 400, 15),
          offer(amazone4Type, 400, 10).times(3)}},
        {amazonsGroup, "Amazons", councilFaction, groupArmy, overland, anchor(&RegionGrid::asilea, 3, 3), noFlag,
         asileaGroup, 5,
         {member(amazone1Type, 12)},
         {offer(amazone1Type, 400, 9), offer(amazone2Type, 400, 9), offer(amazone3Type, 400, 9)}},
    });
}
