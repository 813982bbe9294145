/*
 * Builds the wolves' caves from the top down and then places the wolf groups on the overland and
 * on levels 131 to 133. One generator choice is drawn at the start and used for every cave. A
 * world flag, read between the second and third cave, decides whether level 133 is a dead end or
 * leads to a fourth cave, which gets no group here.
 */
#include "sites/WolfCaves.h"

#include "entity/QuestFlagIndex.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "levels/LevelBuilder.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

namespace {

// The cultists' level the deepest cave leads to.
constexpr int wolfCaveCultLevel = 6;

// The world must exist by now. The answer shapes the levels as they are built, so it has to be
// settled before createWolfCaves runs.
bool wolvesMeetTheCult(const Game& game) { return game.world()->flag(flagWolfcultConnection); }

} // namespace

void createWolfCaves(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "wolves' caves");
    // Drawn once and passed to each chosenCave call; a draw per level would mix cave styles within
    // the site.
    const unsigned cave = rng.randInt(caveGeneratorCount);
    site.buildLevels({
        {131, 41, caveStyle(), chosenCave(cave, 0, 132), portals(2).to(0, 132)},
        {132, 41, sameRemaps, chosenCave(cave, 131, 133), portals(2).to(131, 133)},
    });
    // Only where the wolves and the cult are connected does the third cave
    // lead deeper.
    const bool deeper = wolvesMeetTheCult(game);
    // The builder argument and the way check must switch together: with the connection they are
    // 134 and two portals, without it noLevel and one portal back to 132.
    site.buildLevel({133, 41, sameRemaps, chosenCave(cave, 132, deeper ? 134 : noLevel),
                     deeper ? portals(2).to(132, 134) : portals(1).to(132)});
    // The condition must be the same one that gave level 133 its way down, or that way would lead
    // to a level not built here.
    if (deeper)
        // Both of its ways look alike: steps up.
        site.buildLevel({134, 41, {{downStairKind, rampUpKind}, {upStairKind, rampUpKind}},
                         chosenCave(cave, 133, wolfCaveCultLevel), portals(2).to(133, wolfCaveCultLevel)});

    // Wolves 61 and the great wolf 65 among the bones.
    site.addGroups({
        {wolfsGroup, "Wolfs", beastFaction, groupStronghold, overland, anchor(&RegionGrid::wolfs), noFlag, noHome, 5,
         {member(wolf1Type, 5)}, {offer(wolf1Type, 1000, 5)}},
        {wolfCaveGroupA, "Wolfs", beastFaction, groupStronghold, 131, atZero, noFlag, noHome, 13,
         {member(wolf1Type, 7), member(skullType, 1).times(3), member(boneType, 1).times(3),
          onCoin({member(crudeSwordType, 1)}),
          onCoin({member(scoutCapType, 1)})},
         {offer(wolf1Type, 700, 7)}},
        {wolfCaveGroupB, "Wolfs", beastFaction, groupStronghold, 132, atZero, noFlag, noHome, 16,
         {member(wolf1Type, 8), member(skullType, 1).times(3), member(boneType, 1).times(2),
          onCoin({member(bowType, 1)}),
          onCoin({member(metalShieldType, 1)}), onCoin({member(leatherArmorType, 1)})},
         {offer(wolf1Type, 700, 8)}},
        {wolfCaveGroupC, "Wolfs", beastFaction, groupStronghold, 133, atZero, noFlag, noHome, 20,
         {member(wolf1Type, 9), member(recipeSeeingType, 1), member(wolf3Type, 30), member(skullType, 1).times(3),
          member(boneType, 1).times(2),
          member(skullType, 1), onCoin({member(lanceType, 1)}), onCoin({member(darkCoat1Type, 1)}),
          onCoin({member(mercenaryHelmetType, 1)}),
          onCoin({member(scytheType, 1)}), onCoin({member(battlemaceType, 1)})},
         {offer(wolf1Type, 700, 9)}},
    });
}
