/*
 * Builds an eight-level site from a table of rows, then adds the group at its mouth and those on
 * the levels. A row's builder makes the map with its ways, an optional feature alters it, and the
 * way check looks at the result. Group contents are joined in order from small lists of steps,
 * some of which several groups reuse.
 */
#include "sites/Cavern.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "levels/LevelBuilder.h"
#include "levels/NoiseCaves.h"
#include "levels/RoomMaze.h"
#include "levels/SplitLakeCave.h"
#include "map/Painting.h"
#include "map/Stairs.h"
#include "map/TileKindIds.h"
#include "sites/DrawnCounts.h"
#include "sites/ObeliskQuest.h"

#include <initializer_list>

namespace {

// The extra way of level 89, down to the treasure cave; a placement that
// finds no cell shows in the level's way check.
void addCavernTreasureWay(SimpleMap& map, Random& rng, const Game&)
{
    // buildRingNoiseCave is given links to 88 and 90 only, so this supplies the third way that
    // portals(3) expects on level 89. Without it 89 would have no way to 93 and on to 94.
    placePortal(map, rng, obelisk5FloorKind, downStairKind, 93);
}

// The hydras' lake is lava.
void turnCavernLakeToLava(SimpleMap& map, Random&, const Game&) { replaceTile(map, waterKind, lavaKind); }

// Loot offers while below randInt(6), then loot members while below
// 1 + randInt(6): at least one.
GroupList cavernLoot()
{
    // Each pass compares the number added so far with a fresh draw. Offers run from 0 to 5;
    // members, whose limit is drawn from 1 to 6, run from 1 to 6.
    return {whileBelowDraw(0, 6, pickedOffer(randomMiscLoot, 500, 1)),
            whileBelowDraw(1, 6, pickedMember(randomCommonLoot, 1))};
}

GroupList cavernDebrisAndChests()
{
    return {member(debris5Type, 1).times(3), member(debris3Type, 1).times(2), member(chest7Type, 6).times(2),
            member(chest8Type, 6),
            member(chest6Type, 6).times(2)};
}

// The lists one after the other.
GroupList cavernJoined(std::initializer_list<GroupList> parts)
{
    GroupList all;
    // Elements of an initializer_list are const, so each list is copied, and shared ones such as
    // fireFour stay whole for the next group.
    for (const GroupList& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

GroupStep cavernElemental(int type) { return member(type, plusBonus(30)); }

} // namespace

std::vector<LevelRow> cavernLevels()
{
    const Remaps ramps{{upStairKind, rampUpKind}, {downStairKind, rampDownKind}};
    const int ob5 = obelisk5FloorKind;
    // sameRemaps carries on the style of the row before, so row order matters: 90 placed ahead of
    // 89 would get ramps, and 93 has to name ramps again after the obelisk stairs. A link is
    // written in the rows of both levels it joins, as 89 and 93 name each other.
    return {
        // level, size, remaps, builder call, way check[, features]
        {87, {45, 31}, ramps, call(buildTileMosaicCave, caveFloorKind, 0, 88, false), portals(2).to(0, 88)},
        {88, {45, 31}, sameRemaps, call(buildTileMosaicCave, caveFloorKind, 87, 89, false), portals(2).to(87, 89)},
        {89, 39, {{upStairKind, obelisk5StairsUpKind}, {downStairKind, obelisk5StairsDownKind}},
         call(buildRingNoiseCave, ob5, 88, 90), portals(3).to(88, 90, 93), addCavernTreasureWay},
        {90, 39, sameRemaps, call(buildRoomMazeLevel, ob5, rockKind, 89, 91, false), portals(2).to(89, 91)},
        {91, 39, sameRemaps, call(buildRoomMazeLevel, ob5, rockKind, 90, 92, false), portals(2).to(90, 92)},
        {92, 39, sameRemaps, call(buildRoomMazeLevel, ob5, rockKind, 91, noLevel, true), portals(1).to(91)},
        {93, 39, ramps, call(buildTileMosaicCave, caveFloorKind, 89, 94, true), portals(2).to(89, 94)},
        {94, 49, sameRemaps, call(buildSplitLakeCave2, caveFloorKind, 93), portals(1).to(93), turnCavernLakeToLava},
    };
}

void placeCavern(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cavern");
    site.buildLevels(cavernLevels());
    // Comes after buildLevels, which makes level 92, and before the group row that puts
    // obelisk5Type on tag 2 there.
    requireObeliskCell(game, 92, "cavern");

    const auto e = cavernElemental;
    // Raw type ids, alternating 191 and 192; this list serves levels 93 and 94 and is the first
    // half of eightElementals.
    const GroupList fireFour = {e(191), e(192), e(191), e(192)};
    const GroupList eightElementals = cavernJoined({fireFour, {e(193), e(194), e(193), e(194)}});
    const GroupList debris = {member(debris5Type, 1).times(3), member(debris3Type, 1).times(2)};

    // Offers stand among the member steps here, so cavernLoot makes its offer draws before its
    // member draws; the separate offers list stays empty.
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {cavernGroup, "Cavern", neutralFaction, groupPassive, overland, anchor(&RegionGrid::cavern), noFlag, noHome, 10,
         {member(bunny1Type, 1, 0, peacefulFaction)}, {}},
        {obelisk5GroupA, "Obelisk5", beastFaction, groupDen, 87, atZero, noFlag, noHome, 10,
         cavernJoined({{member(bunny1Type, 1, 0, peacefulFaction).times(3), offer(bat1Type, 300, 5), offer(bat2Type, 300, 5)},
                       cavernLoot()}), {}},
        {obelisk5GroupB, "Obelisk5", beastFaction, groupDen, 88, atZero, noFlag, noHome, 10,
         cavernJoined({{offer(bat1Type, 300, 5), offer(bat2Type, 300, 5)}, cavernLoot()}), {}},
        {obelisk5GroupC, "Obelisk5", hostileFaction, groupDen, 89, atZero, noFlag, noHome, 10,
         cavernJoined({{e(191), e(192), e(191), e(193), e(194), e(193)}, cavernDebrisAndChests()}), {}},
        {obelisk5GroupD, "Obelisk5", hostileFaction, groupDen, 90, atZero, noFlag, noHome, 10,
         cavernJoined({eightElementals, cavernDebrisAndChests()}), {}},
        {obelisk5GroupE, "Obelisk5", hostileFaction, groupDen, 91, atZero, noFlag, noHome, 10,
         cavernJoined({eightElementals, cavernDebrisAndChests()}), {}},
        {obelisk5GroupF, "Obelisk5", neutralFaction, groupDen, 92, atZero, noFlag, noHome, 10,
         cavernJoined({{member(obelisk5Type, 1, 2, neutralFaction)}, cavernDebrisAndChests()}), {}},
        // The treasure chamber behind its hidden wall: the armour on tag 2,
        // the items and the chest on tag 1, three of them by a coin flip each.
        {obelisk5GroupG, "Obelisk5", hostileFaction, groupDen, 93, atZero, noFlag, noHome, 10,
         cavernJoined({debris, fireFour,
                       {member(armor1Type, 30, 2), member(stealthCoat1Type, 1, 1), member(scrollOfLightningType, 1, 1),
                        onCoin({member(enlightenmentType, 1, 1)}, {member(scrollOfElementalType, 1, 1)}),
                        onCoin({member(recipeEscapeType, 1, 1)}, {member(amberType, 1, 1)}),
                        onCoin({member(rondelType, 1, 1)}, {member(dragonshieldType, 1, 1)}),
                        member(chest3Type, 20, 1)}}),
         {}},
        // The two hydras side by side on the bridge.
        {obelisk5GroupH, "Obelisk5", hostileFaction, groupDen, 94, atZero, noFlag, noHome, 10,
         cavernJoined({{member(hydra1Type, plusBonus(50), 2), member(hydra5Type, plusBonus(50), 3)}, debris, fireFour}),
         {}},
    });
}
