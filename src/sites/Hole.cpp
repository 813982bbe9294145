/*
 * Builds the chain of levels 64 to 70, requires the obelisk's cell on the last one, then adds the
 * overland group and the groups of the levels. The level table is a function of its own, which
 * placeHole hands to the site builder; the groups refer to those levels by number and to their
 * cells by spawn tag.
 */
#include "sites/Hole.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "levels/CentredCaves.h"
#include "levels/HoleLevels.h"
#include "levels/SpiralMazeLevel.h"
#include "map/TileKindIds.h"
#include "sites/DrawnCounts.h"
#include "sites/ObeliskQuest.h"

namespace {

// Shared by the guard groups on 68 and 69, so both depend on the same flag; the other groups carry
// none.
constexpr const char* holeTreasureFlag = "obelisk3_treasure_touched";

} // namespace

// Each row names its neighbours twice, in the builder call and in the way check, and the two must
// agree: 65 is built with 64 and 66 and checked for two portals to them. Putting a level in
// between means changing the rows on both sides as well. The last level, 70, leads only back to
// 69, so it is checked for one portal.
std::vector<LevelRow> holeLevels()
{
    return {
        // level, size, remaps, builder call, way check
        {64, 39, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildStarCaveLevel, caveFloorKind, 0, 65), portals(2).to(0, 65)},
        {65, 39, sameRemaps, call(buildRoundCave, caveFloorKind, 64, 66), portals(2).to(64, 66)},
        {66, 39, sameRemaps, call(buildRoundCave, caveFloorKind, 65, 67), portals(2).to(65, 67)},
        // The cave floor east of the sealed door, the obelisk floor west of it.
        {67, 39, {{downStairKind, obelisk5StairsDownKind}},
         call(buildSealedRoomsLevel, caveFloorKind, obelisk5FloorKind, 66, 68), portals(2).to(66, 68)},
        {68, 45, {{upStairKind, obelisk5StairsUpKind}}, call(buildSpiralMazeLevel, obelisk5FloorKind, 67, 69),
         portals(2).to(67, 69)},
        {69, 45, sameRemaps, call(buildTwinCave, obelisk5FloorKind, 1, 68, 70), portals(2).to(68, 70)},
        {70, 45, sameRemaps, call(buildMirroredArmsLevel, obelisk5FloorKind, 69), portals(1).to(69)},
    };
}

// The levels come first because the obelisk check needs level 70 built, and it runs before the
// group with the obelisk is added.
void placeHole(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "hole");
    site.buildLevels(holeLevels());
    requireObeliskCell(game, 70, "hole");

    // Some offers stand in the member lists, so that they run as steps in the written order
    // between the members. On 64 the loot loops give 0 to 5 pieces each; with the two bunnies that
    // is at most 7 members for a capacity of 10. A chest made with base 11 and n 6 gets a level
    // from 11 to 16.
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {holeGroup, "Hole", neutralFaction, groupPassive, overland, anchor(&RegionGrid::hole), noFlag, noHome, 10, {},
         {}},
        {obelisk3GroupA, "Obelisk3", beastFaction, groupDen, 64, atZero, noFlag, noHome, 10,
         {member(bunny1Type, 1, 0, peacefulFaction).times(2), offer(bat1Type, 600, 5).times(2), offer(bat2Type, 600, 5),
          whileBelowDraw(0, 6, pickedMember(randomCommonLoot, 1)),
          whileBelowDraw(0, 6, pickedOffer(randomMiscLoot, 1500, 1))},
         {}},
        {obelisk3GroupB, "Obelisk3", beastFaction, groupDen, 65, atZero, noFlag, noHome, 10,
         {member(bat1Type, 1), whileBelowDraw(0, 2, pickedMember(randomCommonLoot, 1)),
          whileBelowDraw(0, 2, pickedOffer(randomMiscLoot, 3500, 1))},
         {}},
        {obelisk3GroupC, "Obelisk3", neutralFaction, groupDen, 67, atZero, noFlag, noHome, 10,
         {member(book9Type, 1, 2), member(chest7Type, 6)}, {}},
        // Between the treasure and the way out, asleep until it is touched.
        {obelisk3GroupD, "Obelisk3", hostileFaction, groupDen, 68, atZero, holeTreasureFlag, noHome, 19,
         {member(demon1Type, 25), offer(demon2Type, 300, plusBonus(25)), offer(demon1Type, 300, plusBonus(25))}, {}},
        {obelisk3GroupE, "Obelisk3", hostileFaction, groupDen, 69, atZero, holeTreasureFlag, noHome, 10,
         {onCoin({member(demon1Type, 25), offer(demon2Type, 300, plusBonus(25)), offer(demon1Type, 300, plusBonus(25))},
                 {member(ghost2Type, 25), offer(ghost3Type, 300, plusBonus(25)),
                  offer(ghost2Type, 300, plusBonus(25))})},
         {}},
        // The six chests take six of the eight tag-1 cells round the obelisk.
        {obelisk3GroupF, "Obelisk3", neutralFaction, groupPassive, 70, atZero, noFlag, noHome, 10,
         {memberOfDrawnLevel(510, 11, 6, 1), memberOfDrawnLevel(511, 22, 4, 1), memberOfDrawnLevel(510, 21, 3, 1),
          memberOfDrawnLevel(512, 19, 6, 1), memberOfDrawnLevel(510, 17, 6, 1), memberOfDrawnLevel(511, 15, 6, 1),
          member(obelisk3Type, 1, 2)},
         {}},
    });
}
