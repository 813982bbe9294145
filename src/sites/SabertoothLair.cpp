/*
 * Builds level 127 as one cave, then adds two beast groups, one at the overland anchor and one
 * inside the cave. The cave builder and the lair group's coin flips share the generator, so their
 * order is part of what a seed gives.
 */
#include "sites/SabertoothLair.h"

#include "entity/TypeIds.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

// The lair's group has 12 fixed members and up to 7 more, one for each coin that comes up true; a
// false coin adds nothing but still uses its flip. With all 7 it holds 19, one below its capacity
// of 20.
void createSabertoothLair(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "sabertooths' lair");
    site.buildLevel({127, 71, caveStyle(), call(buildBlobChainCave, caveFloorKind, 0, noLevel), portals(1).to(0)});

    // Sabertooths 63 and the old one 67; the remains of their prey.
    site.addGroups({
        {sabertoothsGroup, "Sabertooths", beastFaction, groupStronghold, overland, anchor(&RegionGrid::sabertooths),
         noFlag, noHome,
         6,
         {member(sabertooth1Type, 5), member(boneType, 1), member(boneType, 1), member(skullType, 1),
          member(skullType, 1), member(boneType, 1),
          member(bottleType, 1), member(leatherArmorType, 1), member(crudeSpearType, 1)},
         {offer(sabertooth1Type, 500, 5)}},
        {sabertoothLairGroup, "Sabertooths", beastFaction, groupStronghold, 127, atZero, noFlag, noHome, 20,
         {member(sabertooth1Type, 8), member(sabertooth3Type, 25), member(skullType, 1).times(6),
          member(boneType, 1).times(4), onCoin({member(crudeSwordType, 1)}),
          onCoin({member(pitchforkType, 1)}), onCoin({member(scytheType, 1)}), onCoin({member(kiteShieldType, 1)}),
          onCoin({member(ironHelmType, 1)}),
          onCoin({member(cuirassType, 1)}), onCoin({member(amazonbowType, 1)})},
         {offer(sabertooth1Type, 500, 8)}},
    });
}
