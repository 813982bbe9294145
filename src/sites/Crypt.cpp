/*
 * Builds the five levels of a site and then its six groups. The main way runs from the overland
 * through 113, 114 and 115 to 116, with 117 a side branch off 113. The group contents are written
 * out in full; only the onDraw and onCoin steps leave something to chance. The levels come first,
 * because group rows name them and put some members on tagged cells, such as the six sarcophagi on
 * tag 1 of level 113.
 */
#include "sites/Crypt.h"

#include "entity/TypeIds.h"
#include "levels/CryptEntry.h"
#include "levels/CryptLower.h"
#include "levels/LevelBuilder.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

// To renumber a level, change it everywhere it appears: in its own row, in the builder call and
// the portals() of each neighbour, and in the row of its group. Level 115, for instance, is the
// way down of 114, the way up of 116 and the place of cryptGroupC. Levels 116 and 117 have noLevel
// as their way down, which leaves one way each, so their check is portals(1).
void createCrypt(Game& game, Random& rng)
{
    // The first row sets the crypt stairs and the other four take them over through sameRemaps, so
    // 113 has to stay first. Levels 115 and 116 share a builder and differ in floor, in rock
    // against lava, and in the last argument.
    SiteBuild site(game, rng, "crypt");
    // One style for all five levels: steps up and a stairway down over the
    // crypt floor. Level 117 is a dead end beside the descent to the demon.
    site.buildLevels({
        {113, 43, {{upStairKind, cryptStairsUpKind}, {downStairKind, cryptStairsDownKind}},
         call(buildCryptEntryLevel, 0, 117, 114, cryptFloorKind), portals(3).to(0, 117, 114)},
        {117, 43, sameRemaps, call(buildCryptRoomsLevel, 113, noLevel, cryptFloorKind), portals(1).to(113)},
        {114, 43, sameRemaps, call(buildCryptRoomsLevel, 113, 115, cryptFloorKind), portals(2).to(113, 115)},
        {115, 45, sameRemaps, call(buildCryptDeepLevel, 114, 116, cryptFloorKind, rockKind, false),
         portals(2).to(114, 116)},
        {116, 45, sameRemaps, call(buildCryptDeepLevel, 115, noLevel, darkCryptFloorKind, lavaKind, true),
         portals(1).to(115)},
    });

    // Debris 521 and 519, skulls 445 and bones 446 lie about every level.
    site.addGroups({
        {cryptGroup, "Crypt", neutralFaction, groupPassive, overland, anchor(&RegionGrid::crypt), noFlag, noHome, 10,
         {onDraw(3, 2, {member(skullType, 1)}), onDraw(3, 2, {member(boneType, 1)}),
          onDraw(3, 2, {member(cap1Type, 1)}),
          onDraw(3, 2, {member(stickType, 1)})},
         {}},
        {cryptGroupA, "Crypt", beastFaction, groupPassive, 113, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 8, 1).times(6), member(sabertooth1Type, 8).times(6), member(debris5Type, 1),
          member(debris5Type, 1), member(debris3Type, 1),
          member(debris5Type, 1), member(debris5Type, 1), member(debris3Type, 1), member(skullType, 1),
          member(boneType, 1), member(skullType, 1),
          member(boneType, 1), member(boneType, 1), member(skullType, 1), member(pitchforkType, 1),
          member(skullType, 1)},
         {}},
        {cryptGroupE, "Crypt", undeadFaction, groupPassive, 117, atZero, noFlag, noHome, 10,
         {member(mummy1Type, 20).times(5), member(partOfAScroll1Type, 1), member(skullType, 1).times(3),
          member(carnelianType, 1).times(2), member(mageCap2Type, 1),
          member(goldenRobeType, 1), member(amberType, 1), member(fulguriteType, 1), member(recipeFocusType, 1),
          member(amberType, 1).times(2), member(potionOfRechargeType, 1),
          member(quartzType, 1).times(6), member(sarcophag1Type, 18, 1).times(6)},
         {}},
        {cryptGroupB, "Crypt", undeadFaction, groupPassive, 114, atZero, noFlag, noHome, 10,
         {member(fireElemental1Type, 12), member(fireElemental2Type, 15), member(fireElemental1Type, 12),
          member(fireElemental1Type, 18), member(fireElemental2Type, 14), member(fireElemental1Type, 12),
          member(debris5Type, 1), member(amberType, 1), member(amberType, 1), member(debris5Type, 1),
          member(debris5Type, 1), member(debris3Type, 1),
          member(debris3Type, 1)},
         {}},
        {cryptGroupC, "Crypt", undeadFaction, groupPassive, 115, atZero, noFlag, noHome, 10,
         {member(fireElemental1Type, 10), member(fireElemental2Type, 10), member(fireElemental1Type, 10),
          member(fireElemental1Type, 18), member(fireElemental2Type, 11), member(fireElemental1Type, 10),
          member(fireElemental2Type, 16), member(fireElemental1Type, 16), member(debris5Type, 1).times(3),
          member(carnelianType, 1), onCoin({member(recipeRechargeType, 1)}),
          member(carnelianType, 1), member(skullType, 1), member(skullType, 1), member(boneType, 1),
          member(debris5Type, 1), member(debris5Type, 1),
          member(debris3Type, 1), member(debris3Type, 1)},
         {}},
        // The fire demon waits on the chamber's spot.
        {cryptGroupD, "Crypt", undeadFaction, groupPassive, 116, atZero, noFlag, noHome, 10,
         {member(firedemonType, 100, 2), member(debris5Type, 1), member(shadowBowType, 1), member(fulguriteType, 1),
          member(carnelianType, 1).times(3),
          member(debris5Type, 1).times(4), member(debris3Type, 1).times(2)},
         {}},
    });
}
