#include "sites/GrottoAndHiddenValley.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/LevelBuilder.h"
#include "levels/NoiseCaves.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

constexpr int hermitGrottoLevel = 118;

// The hermit's room, written over whatever the cave left there, so that it
// and its way up exist even where the cave does not reach: cells in the
// order they are written, with their spawn tags (0 none).
struct HermitRoomCell {
    int x, y, tag;
};
constexpr HermitRoomCell hermitRoomCells[] = {
    {9, 10, 1}, {9, 9, 1},  {10, 10, 2}, {11, 10, 0}, {12, 10, 10}, {10, 9, 0}, {11, 9, 0}, {12, 9, 0},
    {13, 9, 0}, {9, 8, 0},  {10, 8, 0},  {11, 8, 0},  {12, 8, 0},   {13, 8, 0}, {12, 7, 0}, {13, 7, 0},
    {14, 7, 0}, {15, 7, 0}, {13, 6, 0},  {14, 6, 0},  {15, 6, 0},   {13, 5, 0},
};
constexpr HermitRoomCell hermitWayUp{14, 5, 0};
constexpr HermitRoomCell hermitRoomLastCell{15, 5, 0};

void writeHermitRoom(SimpleMap& map, Random&, const Game&)
{
    auto floor = [&map](const HermitRoomCell& c) {
        map.set(c.x, c.y, 0, unsigned(caveFloorKind));
        if (c.tag != 0) map.addTag(c.tag, Coord(c.x, c.y, 0));
    };
    for (const HermitRoomCell& c : hermitRoomCells) floor(c);
    map.set(hermitWayUp.x, hermitWayUp.y, 0, unsigned(upStairKind));
    map.setSecond(hermitWayUp.x, hermitWayUp.y, 0, 0);
    floor(hermitRoomLastCell);
}

} // namespace

void createGrottoAndHiddenValley(Game& game, Random& rng)
{
    // The overland refuses a world without a hidden valley, so its anchor
    // is always a carved valley here.
    SiteBuild site(game, rng, "grotto and hidden valley");
    site.buildLevels({
        // level, size, remaps, builder call, way check[, features]
        // The grotto's cave has no stairs of its own: the room brings the
        // way up, as the generic stair.
        {hermitGrottoLevel, 23, {}, call(buildBlobChainCave, caveFloorKind, noLevel, noLevel), somePortals.to(0),
         writeHermitRoom},
        // The valley's caves: 54 from the foot of the mountains, 52 from the
        // clearing, both with a stairway down to 53, whose two ramps look
        // alike.
        {54, 23, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildRingNoiseCave, caveFloorKind, 0, 53), linksTo(0, 53)},
        {53, 23, {{upStairKind, rampUpKind}, {downStairKind, rampUpKind}},
         call(buildRingNoiseCave, caveFloorKind, 54, 52), linksTo(54, 52)},
        {52, 23, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildRingNoiseCave, caveFloorKind, 0, 53), linksTo(0, 53)},
    });
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers[, extras]
        {grottoGroup, "Grotto", neutralFaction, groupPassive, overland, anchor(&RegionGrid::grotto), noFlag, noHome, 10,
         {}, {}},
        // Placed on its level only: the room's tagged cells.
        {hermitGroup, "Eremit", councilFaction, groupPassive, hermitGrottoLevel, offMap, noFlag, noHome, 10,
         {member(hermitType, 20, 2), member(fireplace1Type, 20, 10), member(chest1Type, 2, 1).times(2)}, {}},
        // The group's cell is the mountain beside the clearing's cave; with
        // a scatter of 1 the merchant comes out on the clearing's floor.
        {hiddenValleyGroup, "Hidden valley", councilFaction, groupPassive, overland,
         anchor(&RegionGrid::hiddenValley, 2, 2), noFlag,
         noHome, 10, {member(merchant4Type, 20)}, {}, {.scatter = 1}},
    });
}
