#include "sites/UndeadSites.h"

#include "core/Tuning.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/LevelBuilder.h"
#include "levels/UndeadDungeon.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

// With the stairs flag a dungeon level has its way up at the bottom of the
// middle column; the dungeon's second level turns round, so the way down
// of each level lies above the way up of the next.
constexpr bool undeadUpAtTop = false;
constexpr bool undeadUpAtBottom = true;
// The necromancer's cell in his hall.
constexpr int undeadNecromancerSpot = 2;

// What the deeper dungeon recruits, twice each, stronger with the
// difficulty; the hall below offers the same as the level above it.
GroupList undeadDeepOffers()
{
    return {offer(skeleton1Type, 500, plusBonus(23)).times(2), offer(skeleton2Type, 500, plusBonus(26)).times(2),
            offer(mummy1Type, 500, plusBonus(27)).times(2), offer(skeleton3Type, 500, plusBonus(29)).times(2)};
}

} // namespace

void placeUndead(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "undead");
    // Every way up and down is a crypt stair.
    const Remaps cryptStairs{{upStairKind, cryptStairsUpKind}, {downStairKind, cryptStairsDownKind}};
    site.buildLevels({
        // level, size, remaps, builder call, way check
        {23, 43, cryptStairs, call(buildUndeadDungeonLevel, undeadUpAtTop, 0, 24, cryptFloorKind),
         portals(2).to(0, 24)},
        {24, 43, sameRemaps, call(buildUndeadDungeonLevel, undeadUpAtBottom, 23, 25, cryptFloorKind),
         portals(2).to(23, 25)},
        {25, 43, sameRemaps, call(buildUndeadHallLevel, 24, cryptFloorKind), portals(1).to(24)},
        // The two crypts: a way up and nothing further.
        {28, 33, sameRemaps, call(buildUndeadDungeonLevel, undeadUpAtTop, 0, noLevel, cryptFloorKind),
         portals(1).to(0)},
        {29, 33, sameRemaps, call(buildUndeadDungeonLevel, undeadUpAtTop, 0, noLevel, cryptFloorKind),
         portals(1).to(0)},
    });

    const Place graveyard = anchor(&RegionGrid::graveyard);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // The army gathers at the graveyard, its home (36).
        {undeadArmyGroup, "Undead", undeadFaction, groupArmy, overland, graveyard, noFlag, graveyardGroup,
         tuneSiteLevels(),
         {member(skeleton1Type, 5)}, {offer(skeleton1Type, 400, 5).times(3)}},
        {graveyardGroup, "Graveyard", undeadFaction, groupStronghold, overland, graveyard, noFlag, noHome, 4,
         {member(skeleton1Type, 10), member(skeleton2Type, 15), member(skeleton1Type, 10)},
         {offer(skeleton1Type, 500, 10).times(3), offer(skeleton2Type, 500, 15)}},
        // The first crypt's two sarcophagi never get company.
        {undeadDungeonGroupD, "Undead Dungeon", undeadFaction, groupPassive, 28, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 10), member(sarcophag2Type, 10)}, {}},
        {undeadDungeonGroupE, "Undead Dungeon", undeadFaction, groupStronghold, 29, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 20), member(sarcophag2Type, 20), member(skeleton2Type, 20)},
         {offer(skeleton1Type, 500, 13).times(2), offer(skeleton2Type, 500, 20).times(2)}},
        {undeadDungeonGroupA, "Undead Dungeon", undeadFaction, groupStronghold, 23, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 20), member(sarcophag2Type, 20)},
         {offer(skeleton1Type, 500, plusBonus(19)).times(2), offer(skeleton2Type, 500, plusBonus(23)).times(2),
          offer(mummy1Type, 500, plusBonus(26)).times(2)}},
        {undeadDungeonGroupB, "Undead Dungeon", undeadFaction, groupStronghold, 24, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 23), member(sarcophag2Type, 23), member(mummy1Type, 27).times(2)}, undeadDeepOffers()},
        // The necromancer waits in his hall with the cult key.
        {undeadDungeonGroupC, "Undead Dungeon", undeadFaction, groupStronghold, 25, atZero, noFlag, noHome, 10,
         {member(sarcophag1Type, 23), member(sarcophag2Type, 23), member(mummy1Type, 27).times(2),
          member(cultKeyType, 17),
          member(necromancerType, plusBonus(51), undeadNecromancerSpot)},
         undeadDeepOffers()},
    });
}
