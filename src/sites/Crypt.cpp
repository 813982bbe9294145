#include "sites/Crypt.h"

#include "levels/CryptEntry.h"
#include "levels/CryptLower.h"
#include "levels/LevelBuilder.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

void createCrypt(Game& game, Random& rng)
{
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
        {74, "Crypt", neutralFaction, groupPassive, overland, anchor(&RegionGrid::crypt), noFlag, noHome, 10,
         {onDraw(3, 2, {member(445, 1)}), onDraw(3, 2, {member(446, 1)}), onDraw(3, 2, {member(349, 1)}),
          onDraw(3, 2, {member(330, 1)})},
         {}},
        {75, "Crypt", beastFaction, groupPassive, 113, atZero, noFlag, noHome, 10,
         {member(494, 8, 1).times(6), member(63, 8).times(6), member(521, 1), member(521, 1), member(519, 1),
          member(521, 1), member(521, 1), member(519, 1), member(445, 1), member(446, 1), member(445, 1),
          member(446, 1), member(446, 1), member(445, 1), member(332, 1), member(445, 1)},
         {}},
        {79, "Crypt", undeadFaction, groupPassive, 117, atZero, noFlag, noHome, 10,
         {member(141, 20).times(5), member(392, 1), member(445, 1).times(3), member(441, 1).times(2), member(465, 1),
          member(378, 1), member(444, 1), member(443, 1), member(451, 1), member(444, 1).times(2), member(418, 1),
          member(437, 1).times(6), member(494, 18, 1).times(6)},
         {}},
        {76, "Crypt", undeadFaction, groupPassive, 114, atZero, noFlag, noHome, 10,
         {member(191, 12), member(192, 15), member(191, 12), member(191, 18), member(192, 14), member(191, 12),
          member(521, 1), member(444, 1), member(444, 1), member(521, 1), member(521, 1), member(519, 1),
          member(519, 1)},
         {}},
        {77, "Crypt", undeadFaction, groupPassive, 115, atZero, noFlag, noHome, 10,
         {member(191, 10), member(192, 10), member(191, 10), member(191, 18), member(192, 11), member(191, 10),
          member(192, 16), member(191, 16), member(521, 1).times(3), member(441, 1), onCoin({member(457, 1)}),
          member(441, 1), member(445, 1), member(445, 1), member(446, 1), member(521, 1), member(521, 1),
          member(519, 1), member(519, 1)},
         {}},
        // The fire demon waits on the chamber's spot.
        {78, "Crypt", undeadFaction, groupPassive, 116, atZero, noFlag, noHome, 10,
         {member(219, 100, 2), member(521, 1), member(472, 1), member(443, 1), member(441, 1).times(3),
          member(521, 1).times(4), member(519, 1).times(2)},
         {}},
    });
}
