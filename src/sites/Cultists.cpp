/*
 * Builds eleven linked levels and adds the groups that live on them, together with a village and
 * three armies on the overland. placeCultists runs the two halves, levels first. One world flag
 * decides whether level 6 gets a way down to level 134, so it has to be set before the levels are
 * built. Small helpers fill in the columns that the armies share and those that the halls share.
 */
#include "sites/Cultists.h"

#include "core/Tuning.h"
#include "entity/QuestFlagIndex.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "levels/CentredCaves.h"
#include "levels/CultEntranceLevel.h"
#include "levels/CultHubLevel.h"
#include "levels/CultShrineLevel.h"
#include "levels/CultStreetLevel.h"
#include "levels/LavaBridgeMaze.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

// The level of the wolves' caves that the cult's first cave leads down to
// when the two are connected.
constexpr int cultistsWolvesLevel = 134;

// The cult's army: two cultists and recruits from cultists, the enslaved, a
// tent and, on a coin of its own, two enslaved cows.
GroupList cultistsArmyList()
{
    // A count of 0 for the enslaved adds none as members and leaves only their offers. onDraw is a
    // step that runs when a group is filled, so each army decides on its cows for itself and gets
    // both or neither.
    return {cultists(plusBonus(5), 2, withOffers), enslaved(5, 0, withOffers), offer(tent3Type, 300, 5),
            onDraw(2, 1, {offer(enslavedCow1Type, 300, 4), offer(enslavedCow3Type, 300, 4)})};
}

GroupRow cultistsArmy(int id, int capacity)
{
    // The 11 is in the home column and so is a group id, not level 11. The offers column is empty
    // because the member list already carries the offers.
    return {id,
            "Cultists",
            cultistFaction,
            groupArmy,
            overland,
            anchor(&RegionGrid::cultists),
            noFlag,
            11,
            capacity,
            cultistsArmyList(),
            {},
            {.spawnRadius = 9.0f, .despawnRadius = 15.0f}};
}

GroupRow cultistsHall(int id, const char* name, int level, int capacity, GroupList members)
{
    // members was taken by value, so moving it hands the list over without a second copy. Offers
    // come in with it through withOffers, which leaves the last column empty.
    return {id, name, cultistFaction, groupStronghold, level, atZero, noFlag, noHome, capacity, std::move(members), {}};
}

} // namespace

void placeCultists(Game& game, Random& rng)
{
    // Group rows name levels 1 to 11 and tags on them, such as tag 2 of level 11 for
    // bloodtreeType, so the maps must be there first.
    buildCultistLevels(game, rng);
    addCultistGroups(game, rng);
}

// Level 6 has two forms. With the flag set, its builder gets 134 as the way down and the check
// asks for two portals, to 4 and 134; otherwise it gets noLevel and the check asks for one. Both
// conditionals have to agree, or the check would not match the map.
void buildCultistLevels(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cultists");
    // Read once; the start sequence decided it before the sites ran.
    const bool wolves = game.world()->flag(flagWolfcultConnection);
    const Remaps hallsStyle{
        {upStairKind, cultHallsWayUpKind}, {downStairKind, cultHallsWayDownKind}, {plainFloorKind, cultHallFloorKind}};
    // Sets the same three keys as hallsStyle, so nothing of the halls' look remains from level 6
    // on. sameRemaps passes it on to 9 and 5, so the rows must stay grouped by style: 7 and 8 are
    // built before 6.
    const Remaps caveStyle{
        {plainFloorKind, caveFloorKind}, {downStairKind, rampDownKind}, {upStairKind, cultCaveWayUpKind}};

    // Every level is checked against its links, the caves too: a cave whose
    // stair placer found no room would strand the hero.
    site.buildLevels({
        // level, size, remaps, builder call, way check
        {1, 51, hallsStyle, call(buildCultEntranceLevel, 0, 2, 3), portals(3).to(0, 2, 3)},
        {2, 32, sameRemaps, call(buildCultStreetLevel, 0, 1, 4), portals(2).to(1, 4)},
        {3, 32, sameRemaps, call(buildCultStreetLevel, 0, 1, 4), portals(2).to(1, 4)},
        {4, 51, sameRemaps, call(buildCultHubLevel, 2, 3, 5, 6, 7, 9, 8), portals(7).to(2, 3, 5)},
        {7, 32, sameRemaps, call(buildCultStreetLevel, 0, 4, noLevel), portals(1).to(4)},
        {8, 32, sameRemaps, call(buildCultStreetLevel, 0, 4, noLevel), portals(1).to(4)},
        {6, 32, caveStyle, call(buildBlobCave, caveFloorKind, 4, wolves ? cultistsWolvesLevel : noLevel),
         wolves ? portals(2).to(4, cultistsWolvesLevel) : portals(1).to(4)},
        {9, 32, sameRemaps, call(buildTunnelCave, caveFloorKind, 4, noLevel), portals(1).to(4)},
        {5, 40, sameRemaps, call(buildLavaBridgeMaze, caveFloorKind, 4, 10), portals(2).to(4, 10)},
        {10, 32, {{upStairKind, rampUpKind}}, call(buildRoundCave, caveFloorKind, 5, 11), portals(2).to(5, 11)},
        // A fresh map: the shrine's way up keeps the generic kind.
        {11, 40, Remaps::fresh({{plainFloorKind, caveFloorKind}}), call(buildCultShrineLevel, 1, 10, 0),
         portals(1).to(10)},
    });
}

// A hall's group id is its level plus 11, so level 5 has group 16 and level 11 has group 22. The
// hall rows follow the build order of the levels, not their numbers.
void addCultistGroups(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cultists");
    // The first two armies take this as their capacity and the third takes half in whole numbers,
    // so 7 would give 3.
    const int sitePart = tuneSiteLevels();
    site.addGroups({
        cultistsArmy(cultistArmyGroupA, sitePart),
        cultistsArmy(cultistArmyGroupB, sitePart),
        cultistsArmy(cultistArmyGroupC, sitePart / 2),
        {cultVillageGroup, "Cult Village", cultistFaction, groupStronghold, overland, anchor(&RegionGrid::cultists),
         noFlag, noHome,
         3, {member(enslaved1Type, 10), enslaved(9, 0, withOffers)}, {}},
        cultistsHall(12, "Cult halls", 1, memberCount,
                     {member(weaponrack1Type, 10, 1), member(weaponrack2Type, 10, 1), member(weaponrack3Type, 10, 1),
                      member(weaponrack4Type, 10, 1).times(2),
                      member(weaponrack1Type, 10, 1), member(weaponrack2Type, 10, 1), member(weaponrack3Type, 10, 1),
                      member(weaponrack4Type, 10, 1).times(2),
                      member(chest1Type, 20).times(2), member(trap1Type, 20).times(4),
                      cultists(plusBonus(23), 5, withOffers),
                      enslaved(15, 5, withOffers)}),
        cultistsHall(13, "Cult halls", 2, memberCount,
                     {member(chest4Type, 20).times(2), cultists(plusBonus(23), 4, withOffers),
                      enslaved(15, 4, withOffers)}),
        cultistsHall(14, "Cult halls", 3, memberCount,
                     {member(chest4Type, 20).times(2), cultists(plusBonus(23), 4, withOffers),
                      enslaved(15, 4, withOffers)}),
        cultistsHall(15, "Cult halls", 4, memberCount,
                     {cultists(plusBonus(23), 6, withOffers), enslaved(15, 6, withOffers),
                      member(book5Type, 1, 2, neutralFaction)}),
        cultistsHall(18, "Cult halls", 7, memberCount,
                     {member(chest4Type, 20).times(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(19, "Cult halls", 8, memberCount,
                     {member(chest4Type, 20).times(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(17, "Cultcave", 6, memberCount,
                     {member(cultpriest1Type, 30), member(bloodbushType, 2).times(7), bones(4),
                      cultists(plusBonus(26), 6, withOffers)}),
        cultistsHall(20, "Cultcave", 9, memberCount,
                     {member(bloodbushType, 2).times(7), bones(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(16, "Cult halls", 5, 10, {member(trap1Type, 40).times(6)}),
        cultistsHall(21, "Cult halls", 10, memberCount,
                     {bones(3), member(enslaved7Type, plusBonus(30)), member(enslaved8Type, plusBonus(30)),
                      member(cultpriest1Type, plusBonus(40))}),
        cultistsHall(22, "Cult halls", 11, memberCount,
                     {member(bloodtreeType, 30, 2), member(cultpriest1Type, plusBonus(52), 3),
                      member(cultpriest2Type, plusBonus(52), 4), bones(4),
                      cultists(plusBonus(23), 6, withOffers)}),
    });
}
