#include "sites/SabertoothLair.h"

#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

void createSabertoothLair(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "sabertooths' lair");
    site.buildLevel({127, 71, caveStyle(), call(buildBlobChainCave, caveFloorKind, 0, noLevel), portals(1).to(0)});

    // Sabertooths 63 and the old one 67; the remains of their prey.
    site.addGroups({
        {88, "Sabertooths", beastFaction, groupStronghold, overland, anchor(&RegionGrid::sabertooths), noFlag, noHome,
         6,
         {member(63, 5), member(446, 1), member(446, 1), member(445, 1), member(445, 1), member(446, 1),
          member(331, 1), member(362, 1), member(317, 1)},
         {offer(63, 500, 5)}},
        {89, "Sabertooths", beastFaction, groupStronghold, 127, atZero, noFlag, noHome, 20,
         {member(63, 8), member(67, 25), member(445, 1).times(6), member(446, 1).times(4), onCoin({member(295, 1)}),
          onCoin({member(332, 1)}), onCoin({member(333, 1)}), onCoin({member(339, 1)}), onCoin({member(356, 1)}),
          onCoin({member(370, 1)}), onCoin({member(326, 1)})},
         {offer(63, 500, 8)}},
    });
}
