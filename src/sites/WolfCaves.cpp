#include "sites/WolfCaves.h"

#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "levels/LevelBuilder.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

namespace {

// The cultists' level the deepest cave leads to.
constexpr int wolfCaveCultLevel = 6;

bool wolvesMeetTheCult(const Game& game) { return game.world()->flag(flagWolfcultConnection); }

} // namespace

void createWolfCaves(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "wolves' caves");
    const unsigned cave = rng.randInt(caveGeneratorCount);
    site.buildLevels({
        {131, 41, caveStyle(), chosenCave(cave, 0, 132), portals(2).to(0, 132)},
        {132, 41, sameRemaps, chosenCave(cave, 131, 133), portals(2).to(131, 133)},
    });
    // Only where the wolves and the cult are connected does the third cave
    // lead deeper.
    const bool deeper = wolvesMeetTheCult(game);
    site.buildLevel({133, 41, sameRemaps, chosenCave(cave, 132, deeper ? 134 : noLevel),
                     deeper ? portals(2).to(132, 134) : portals(1).to(132)});
    if (deeper)
        // Both of its ways look alike: steps up.
        site.buildLevel({134, 41, {{downStairKind, rampUpKind}, {upStairKind, rampUpKind}},
                         chosenCave(cave, 133, wolfCaveCultLevel), portals(2).to(133, wolfCaveCultLevel)});

    // Wolves 61 and the great wolf 65 among the bones.
    site.addGroups({
        {92, "Wolfs", beastFaction, groupStronghold, overland, anchor(&RegionGrid::wolfs), noFlag, noHome, 5,
         {member(61, 5)}, {offer(61, 1000, 5)}},
        {93, "Wolfs", beastFaction, groupStronghold, 131, atZero, noFlag, noHome, 13,
         {member(61, 7), member(445, 1).times(3), member(446, 1).times(3), onCoin({member(295, 1)}),
          onCoin({member(353, 1)})},
         {offer(61, 700, 7)}},
        {94, "Wolfs", beastFaction, groupStronghold, 132, atZero, noFlag, noHome, 16,
         {member(61, 8), member(445, 1).times(3), member(446, 1).times(2), onCoin({member(324, 1)}),
          onCoin({member(337, 1)}), onCoin({member(362, 1)})},
         {offer(61, 700, 8)}},
        {95, "Wolfs", beastFaction, groupStronghold, 133, atZero, noFlag, noHome, 20,
         {member(61, 9), member(453, 1), member(65, 30), member(445, 1).times(3), member(446, 1).times(2),
          member(445, 1), onCoin({member(320, 1)}), onCoin({member(371, 1)}), onCoin({member(359, 1)}),
          onCoin({member(333, 1)}), onCoin({member(305, 1)})},
         {offer(61, 700, 9)}},
    });
}
