#include "sites/StartGladeAndAureyn.h"

#include "core/Random.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createStartGladeAndAureyn(Game& game, Random& rng)
{
    SiteBuild site(game, rng);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {centralObeliskGroup, "Obelisk1", councilFaction, groupPassive, overland,
         anchor(&RegionGrid::startGlade, 3, 8), noFlag, noHome,
         10, {}, {}},
        // The guard comes with the town offers, before the merchant and the
        // witch; the ten recruits are the only draws here.
        {aureynGroup, "Aureyn", councilFaction, groupStronghold, overland, anchor(&RegionGrid::aureyn, 3, 3), noFlag,
         noHome, 10,
         {townOffers(), offer(witch1Type, 500, 10).times(2), member(merchant1Type, 5), member(witch1Type, 7),
          draw([](SiteBuild& s, Group& g) {
              for (int i = 0; i < 10; ++i) g.recruit(s.rng());
          })},
         {}},
    });
}
