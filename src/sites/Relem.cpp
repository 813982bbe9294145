#include "sites/Relem.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/PillaredHall.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

#include <vector>

namespace {

constexpr int relemHallLevel = 57;

// One chest and one vase for every two tag-1 cells of the hall (and one
// of each for an odd last cell); the hall marks its cells in pairs.
void addRelemHallContainers(SiteBuild& site, Group& court)
{
    std::vector<Coord> cells;
    site.map().findTagged(1, cells);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        court.addMember(chest2Type, 1, 1, ownFaction);
        court.addMember(chest10Type, 1, 1, ownFaction);
    }
}

} // namespace

void createRelem(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "Relem");
    site.buildLevel(
        // level, size, remaps, builder call, way check
        {relemHallLevel, 32, {{downStairKind, cultHallWayOutKind}}, call(buildPillaredHallLevel, cultFloorKind, 0),
         somePortals.to(0)});
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // The middle of the 11-column stamp.
        {relemGroup, "Relem", councilFaction, groupStronghold, overland, anchor(&RegionGrid::relem, 5, 5), noFlag,
         noHome, 10,
         {townOffers(), refugeeOffers()}, {}},
        // The advisors stand on the hall's spots 2 to 7, in an arc above
        // its middle.
        {relemGuardGroupA, "Relem", councilFaction, groupStronghold, relemHallLevel, atZero, noFlag, noHome, 10,
         {member(advisor1Type, 1, 2), member(advisor2Type, 1, 3), member(advisor3Type, 1, 4),
          member(advisor4Type, 1, 5), member(advisor5Type, 1, 6),
          member(advisor6Type, 1, 7), draw(addRelemHallContainers), member(guard5Type, 1).times(2),
          member(merchant3Type, 15)},
         {}},
        {relemGuardGroupB, "Relem", councilFaction, groupStronghold, relemHallLevel, atZero, "relem_down", noHome, 10,
         {member(merchant1Type, 17), member(refugee4Type, 17), member(man1Type, 17), member(woman1Type, 17)}, {}},
    });
}
