#include "sites/Castle.h"

#include "entity/TypeIds.h"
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
    for (std::size_t i = 0; i < cells.size(); ++i) knights.addMember(chest1Type, 1, 1, ownFaction);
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
        {castleGroup, "Castle", councilFaction, groupStronghold, overland, anchor(&RegionGrid::castle), noFlag, noHome,
         10, {},
         {}},
        {knightsGroup, "Knights", councilFaction, groupStronghold, knightsCastleLevel, atZero, noFlag, noHome, 10,
         {draw(addKnightsChests), member(knight2Type, 12), member(knight3Type, 12), member(knight4Type, 12),
          member(knight5Type, 12), member(knight1Type, 12),
          member(refugee7Type, 5), member(woman6Type, 5), member(peasant4Type, 5), member(merchant2Type, 12)},
         {}},
        {sarbethGroup, "Sarbeth", councilFaction, groupArmyEveryTurn, overland, anchor(&RegionGrid::castle), noFlag,
         noHome, 5,
         {member(knight4Type, 22), member(knight5Type, 22), member(paladinaType, 42), member(knight2Type, 22),
          member(knight3Type, 22)},
         {offer(knight3Type, 400, 24), offer(knight2Type, 400, 24), offer(knight4Type, 400, 24),
          offer(knight5Type, 400, 24)}},
    });
}
