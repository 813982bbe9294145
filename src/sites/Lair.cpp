/*
 * Draws one cave generator, builds levels 123 to 126 below the overland as a chain, then adds the
 * overland group and one group for each level. The groups name their levels by number, so the two
 * tables must be kept in step.
 */
#include "sites/Lair.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/LakeCaveLevel.h"
#include "levels/LevelBuilder.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

void createLair(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "lair");
    // Drawn once, before the levels are built, and used for 123, 124 and 125, so these three caves
    // share a generator.
    const unsigned cave = rng.randInt(caveGeneratorCount);
    // The lake cave on 126 has a fixed builder and ends the chain, with one portal back to 125.
    site.buildLevels({
        {123, 39, caveStyle(), chosenCave(cave, 0, 124), portals(2).to(0, 124)},
        {124, 39, sameRemaps, chosenCave(cave, 123, 125), portals(2).to(123, 125)},
        {125, 39, sameRemaps, chosenCave(cave, 124, 126), portals(2).to(124, 126)},
        {126, 39, sameRemaps, call(buildLakeCaveLevel, caveFloorKind, 125), portals(1).to(125)},
    });

    // The dens on 123 and 124 differ only in level and capacity, 8 against 4.
    site.addGroups({
        {lairGroup, "Lair", neutralFaction, groupPassive, overland, anchor(&RegionGrid::lair), noFlag, noHome, 10,
         {onDraw(3, 2, {member(debris3Type, 1)})}, {}},
        {lairCaveGroupA, "Cave", tentacleFaction, groupDen, 123, atZero, noFlag, noHome, 8,
         {member(tentaclemonster1Type, 7)},
         {offer(tentaclemonster1Type, 500, 15)}},
        {lairCaveGroupB, "Cave", tentacleFaction, groupDen, 124, atZero, noFlag, noHome, 4,
         {member(tentaclemonster1Type, 7)},
         {offer(tentaclemonster1Type, 500, 15)}},
        {lairCaveGroupC, "Cave", beastFaction, groupDen, 125, atZero, noFlag, noHome, 13,
         {commonLootLoop(), member(bat1Type, 7), member(bat3Type, 27), member(skullType, 1).times(3)},
         {miscOfferLoop(), offer(bat2Type, 500, 7), offer(bat1Type, 500, 7), offer(amazonSpearType, 500, 7)}},
        // Chocolates 294 on the lake cave's tag 1, the four mermaids on its
        // tags 2 to 5.
        {lairCaveGroupD, "Cave", councilFaction, groupDen, 126, atZero, noFlag, noHome, 18,
         {member(chocolateType, 1, 1).times(3), member(mermaid1Type, 1, 2), member(mermaid2Type, 1, 3),
          member(mermaid3Type, 1, 4), member(mermaid4Type, 1, 5)},
         {}},
    });
}
