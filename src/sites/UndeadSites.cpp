#include "sites/UndeadSites.h"

#include "core/Tuning.h"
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
    return {offer(138, 500, plusBonus(23)).times(2), offer(139, 500, plusBonus(26)).times(2),
            offer(141, 500, plusBonus(27)).times(2), offer(140, 500, plusBonus(29)).times(2)};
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
        {278, "Undead", undeadFaction, groupArmy, overland, graveyard, noFlag, 36, tuneSiteLevels(),
         {member(138, 5)}, {offer(138, 400, 5).times(3)}},
        {graveyardGroup, "Graveyard", undeadFaction, groupStronghold, overland, graveyard, noFlag, noHome, 4,
         {member(138, 10), member(139, 15), member(138, 10)}, {offer(138, 500, 10).times(3), offer(139, 500, 15)}},
        // The first crypt's two sarcophagi never get company.
        {42, "Undead Dungeon", undeadFaction, groupPassive, 28, atZero, noFlag, noHome, 10,
         {member(494, 10), member(495, 10)}, {}},
        {43, "Undead Dungeon", undeadFaction, groupStronghold, 29, atZero, noFlag, noHome, 10,
         {member(494, 20), member(495, 20), member(139, 20)},
         {offer(138, 500, 13).times(2), offer(139, 500, 20).times(2)}},
        {37, "Undead Dungeon", undeadFaction, groupStronghold, 23, atZero, noFlag, noHome, 10,
         {member(494, 20), member(495, 20)},
         {offer(138, 500, plusBonus(19)).times(2), offer(139, 500, plusBonus(23)).times(2),
          offer(141, 500, plusBonus(26)).times(2)}},
        {38, "Undead Dungeon", undeadFaction, groupStronghold, 24, atZero, noFlag, noHome, 10,
         {member(494, 23), member(495, 23), member(141, 27).times(2)}, undeadDeepOffers()},
        // The necromancer waits in his hall with the cult key.
        {39, "Undead Dungeon", undeadFaction, groupStronghold, 25, atZero, noFlag, noHome, 10,
         {member(494, 23), member(495, 23), member(141, 27).times(2), member(468, 17),
          member(102, plusBonus(51), undeadNecromancerSpot)},
         undeadDeepOffers()},
    });
}
