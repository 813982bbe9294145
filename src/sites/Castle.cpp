#include "sites/Castle.h"

#include "game/GroupIds.h"
#include "levels/CastleLevel.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

#include <vector>

namespace {

constexpr int knightsCastleLevel = 95;

// A chest on every tag-1 cell of the castle (the builder marks them in
// mirrored pairs, so 0 to 10 of them).
void addKnightsChests(SiteBuild& site, Group& knights)
{
    std::vector<Coord> cells;
    site.map().findTagged(1, cells);
    for (std::size_t i = 0; i < cells.size(); ++i) knights.addMember(490, 1, 1, ownFaction);
}

} // namespace

void createCastle(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "castle");
    site.buildLevel(
        // level, size, remaps, builder call, way check
        // No centrepiece in the knights' hall.
        {knightsCastleLevel, 31, {{downStairKind, knightsCastleWayOutKind}},
         call(buildCastleLevel, knightFloorKind, 0, 0, 0), somePortals.to(0)});
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {castleGroup, "Castle", councilFaction, groupStronghold, overland, anchor(&RegionGrid::castle), noFlag, noHome, 10, {},
         {}},
        {84, "Knights", councilFaction, groupStronghold, knightsCastleLevel, atZero, noFlag, noHome, 10,
         {draw(addKnightsChests), member(166, 12), member(167, 12), member(168, 12), member(169, 12), member(38, 12),
          member(37, 5), member(10, 5), member(52, 5), member(19, 12)},
         {}},
        {sarbethGroup, "Sarbeth", councilFaction, groupArmyEveryTurn, overland, anchor(&RegionGrid::castle), noFlag, noHome, 5,
         {member(168, 22), member(169, 22), member(170, 42), member(166, 22), member(167, 22)},
         {offer(167, 400, 24), offer(166, 400, 24), offer(168, 400, 24), offer(169, 400, 24)}},
    });
}
