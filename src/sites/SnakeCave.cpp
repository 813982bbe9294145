/*
 * Describes the snake cave as a table of levels and a table of groups and hands both to a
 * SiteBuild. The levels are built first, then the map room is checked for its obelisk cell, and
 * last come the groups, all but the one at the cave mouth standing on levels from the first step.
 * Levels refer to each other by number, in the builder arguments and in the way checks, so
 * renumbering one means changing its neighbours and its group as well.
 */
#include "sites/SnakeCave.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "levels/CentredCaves.h"
#include "levels/FanTunnelCave.h"
#include "levels/LevelBuilder.h"
#include "levels/MapRoom.h"
#include "levels/SplitLakeCave.h"
#include "levels/UnderworldTown.h"
#include "map/TileKindIds.h"
#include "sites/DrawnCounts.h"
#include "sites/ObeliskQuest.h"

namespace {

// Six snakes to recruit, at the price of the level.
GroupStep snakeOffers(int price, MemberLevel level) { return offer(snake1Type, price, level).times(6); }

// The map room's field marks the overland sites the region grid holds.
void buildSnakeCaveMapRoom(SimpleMap& map, Random& rng, const Game& game)
{
    // The game must already hold its region grid when the levels are built, because the marks are
    // read from it here.
    const RegionGrid& g = *game.regionGrid();
    // The room is entered from level 78 and noLevel stands where a way further would go, so the
    // row for level 79 checks for a single portal.
    buildMapRoomLevel(&map, &rng, obelisk5FloorKind, 78, noLevel, g.startGlade, g.ruins, g.hole, g.snakeCave,
                      g.cavern, g.relem);
}

} // namespace

// A row names its neighbours twice, for the builder and for the way check, and the two must agree:
// level 77 is built with 76, 78 and 80 and then checked for three portals to just those levels. A
// noLevel argument is not counted, so level 81, built with 80 and noLevel, is checked for one
// portal. Links must also match from both ends, as 78 names 82 and 82 names 78. The rows are not
// in numeric order: the branch from 82 to 85 comes before 80, 81 and 79.
std::vector<LevelRow> snakeCaveLevels()
{
    const int cave = caveFloorKind;
    return {
        // level, size, remaps, builder call, way check
        {71, 39, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildFanTunnelCave, cave, 0, 72, noLevel), portals(2).to(0, 72)},
        {72, 39, sameRemaps, call(buildFanTunnelCave, cave, 71, 73, noLevel), portals(2).to(71, 73)},
        {73, 39, sameRemaps, call(buildFanTunnelCave, cave, 72, 74, noLevel), portals(2).to(72, 74)},
        {74, 15, sameRemaps, call(buildRoundCave, cave, 73, 75), portals(2).to(73, 75)},
        {75, 15, sameRemaps, call(buildRoundCave, cave, 74, 76), portals(2).to(74, 76)},
        {76, 15, sameRemaps, call(buildRoundCave, cave, 75, 77), portals(2).to(75, 77)},
        // The two forks: to the underworld, then to the map room and the lake.
        {77, 39, sameRemaps, call(buildFanTunnelCave, cave, 76, 78, 80), portals(3).to(76, 78, 80)},
        {78, 39, sameRemaps, call(buildFanTunnelCave, cave, 77, 79, 82), portals(3).to(77, 79, 82)},
        {82, 25, sameRemaps, call(buildRoundCave, cave, 78, 83), portals(2).to(78, 83)},
        {83, 25, sameRemaps, call(buildRoundCave, cave, 82, 84), portals(2).to(82, 84)},
        {84, 25, sameRemaps, call(buildRoundCave, cave, 83, 85), portals(2).to(83, 85)},
        {85, 49, sameRemaps, call(buildSplitLakeCave, cave, 84), portals(1).to(84)},
        {80, 29, sameRemaps, call(buildRoundHallCave, cave, 77, 81), portals(2).to(77, 81)},
        // The town's castle and its closed gate, which leads nowhere.
        {81, 49,
         {{fairyCastleKind, underworldCastleKind}, {fairyCastleGateKind, underworldCastleGateKind},
          {downStairKind, rampDownKind}},
         call(buildUnderworldTownLevel, cave, underworldHouseKind, 80, noLevel), portals(1).to(80)},
        {79, 49, {{upStairKind, obelisk5StairsUpKind}, {downStairKind, obelisk5StairsDownKind}}, buildSnakeCaveMapRoom,
         portals(1).to(78)},
    };
}

void placeSnakeCave(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "snake cave");
    site.buildLevels(snakeCaveLevels());
    // This has to follow buildLevels, which makes level 79, and it comes before group H, which
    // puts the obelisk there.
    requireObeliskCell(game, 79, "snake cave");

    // Loot: members while below 2 + randInt(5), offers while below randInt(6).
    const auto lootMembers = [] { return whileBelowDraw(2, 5, pickedMember(randomCommonLoot, 1)); };
    // With nothing added to the draw an offer step may yield no offers at all and at most five,
    // whereas the member step above yields two to six. The price is a parameter because it differs
    // by level: 500 on 71, 77 and 78, but 1500 on 72 and 73.
    const auto lootOffers = [](int price) { return whileBelowDraw(0, 6, pickedOffer(randomMiscLoot, price, 1)); };

    // The third argument is the spot in the room: quartz goes to 13 to 17, amber to 18 and the
    // obelisk to 2. These numbers must fit the marks the map room builder leaves.
    GroupList mapRoom = {member(quartzType, 1, 13), member(quartzType, 1, 14), member(quartzType, 1, 15),
                         member(quartzType, 1, 16),
                         member(quartzType, 1, 17), member(amberType, 1, 18), member(obelisk4Type, 1, 2)};
    // Only difficulty 1 adds this scroll. The condition is the reason the list is built up here
    // and not written inside the table below.
    if (game.difficulty() == 1) mapRoom.push_back(member(scrollOfLightningType, 1, 1));
    // These four, like the skulls and bones after them, are given no spot.
    for (int type : {championBladeType, cuirassType, scrollOfAcidRainType, malachiteType})
        mapRoom.push_back(member(type, 1, 1));
    mapRoom.push_back(member(skullType, 1).times(3));
    mapRoom.push_back(member(boneType, 1).times(3));

    // The members column holds steps, not just members: groups A, B, C, F and G put their snake
    // and loot offers there, while the cave mouth uses the offers column. Keep the order within a
    // row, since the loot steps draw at random and C, F and G take offers before members where A
    // and B do the reverse. Levels 75, 80, 82 and 84 get no group.
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {snakeCaveGroup, "Snake Cave", beastFaction, groupDen, overland, anchor(&RegionGrid::snakeCave), noFlag, noHome,
         4,
         {member(skullType, 1)}, {snakeOffers(4000, 10)}},
        {underworldGroupA, "Underworld", beastFaction, groupDen, 71, atZero, noFlag, noHome, 30,
         {member(skullType, 1).times(2), snakeOffers(200, 10), lootMembers(), lootOffers(500)}, {}},
        {underworldGroupB, "Underworld", beastFaction, groupDen, 72, atZero, noFlag, noHome, 30,
         {snakeOffers(200, 10), lootMembers(), lootOffers(1500)}, {}},
        {underworldGroupC, "Underworld", beastFaction, groupDen, 73, atZero, noFlag, noHome, 30,
         {snakeOffers(200, plusBonus(10)), member(bat1Type, plusBonus(10)), member(bat2Type, plusBonus(10)),
          lootOffers(1500),
          lootMembers()},
         {}},
        {underworldGroupD, "Underworld", beastFaction, groupPassive, 74, atZero, noFlag, noHome, 10,
         {member(snake1Type, plusBonus(12))}, {}},
        {underworldGroupE, "Underworld", beastFaction, groupDen, 76, atZero, noFlag, noHome, 10,
         {pickedMember(randomCommonLoot, 1), pickedOffer(randomMiscLoot, 5000, 1)}, {}},
        {underworldGroupF, "Underworld", beastFaction, groupDen, 77, atZero, noFlag, noHome, 30,
         {snakeOffers(200, plusBonus(10)), lootOffers(500), lootMembers()}, {}},
        {underworldGroupG, "Underworld", beastFaction, groupDen, 78, atZero, noFlag, noHome, 30,
         {snakeOffers(200, plusBonus(10)), lootOffers(500), lootMembers()}, {}},
        // The quartz crystals on the field's marks; the obelisk behind the door.
        {underworldGroupH, "Underworld", neutralFaction, groupDen, 79, atZero, noFlag, noHome, 12, mapRoom, {}},
        {underworldGroupJ, "Underworld", beastFaction, groupDen, 83, atZero, noFlag, noHome, 10,
         {member(goblin1Type, 7), member(goblin2Type, 7), member(skullType, 1).times(2), member(goblin3Type, 7),
          pickedMember(randomCommonLoot, 1), pickedOffer(randomMiscLoot, 3000, 1)},
         {}},
        // The three wyrms on the bridge.
        {underworldGroupK, "Underworld", beastFaction, groupDen, 85, atZero, noFlag, noHome, 10,
         {member(wyrm1Type, plusBonus(75), 2), member(wyrm2Type, plusBonus(75), 3), member(wyrm3Type, plusBonus(75), 4),
          member(skullType, 1).times(3), whileBelowDraw(2, 7, pickedMember(randomCommonLoot, 1)),
          whileBelowDraw(2, 7, pickedMember(randomTreasureLoot, 1)), pickedOffer(randomMiscLoot, 500, 1).times(3)},
         {}},
        {underworldGroupI, "Underworld", councilFaction, groupDen, 81, offMap, noFlag, noHome, 10,
         {member(merchant5Type, 1), member(man8Type, 1), member(man9Type, 1), member(woman7Type, 1),
          member(woman8Type, 1)}, {}},
    });
}
