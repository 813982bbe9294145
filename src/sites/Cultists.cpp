#include "sites/Cultists.h"

#include "core/Tuning.h"
#include "entity/QuestFlagIndex.h"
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
    return {cultists(plusBonus(5), 2, withOffers), enslaved(5, 0, withOffers), offer(502, 300, 5),
            onDraw(2, 1, {offer(118, 300, 4), offer(120, 300, 4)})};
}

GroupRow cultistsArmy(int id, int capacity)
{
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
    return {id, name, cultistFaction, groupStronghold, level, atZero, noFlag, noHome, capacity, std::move(members), {}};
}

} // namespace

void placeCultists(Game& game, Random& rng)
{
    buildCultistLevels(game, rng);
    addCultistGroups(game, rng);
}

void buildCultistLevels(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cultists");
    // Read once; the start sequence decided it before the sites ran.
    const bool wolves = game.world()->flag(flagWolfcultConnection);
    const Remaps hallsStyle{
        {upStairKind, cultHallsWayUpKind}, {downStairKind, cultHallsWayDownKind}, {plainFloorKind, cultHallFloorKind}};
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

void addCultistGroups(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cultists");
    const int sitePart = tuneSiteLevels();
    site.addGroups({
        cultistsArmy(272, sitePart),
        cultistsArmy(273, sitePart),
        cultistsArmy(274, sitePart / 2),
        {cultVillageGroup, "Cult Village", cultistFaction, groupStronghold, overland, anchor(&RegionGrid::cultists), noFlag, noHome,
         3, {member(110, 10), enslaved(9, 0, withOffers)}, {}},
        cultistsHall(12, "Cult halls", 1, memberCount,
                     {member(496, 10, 1), member(497, 10, 1), member(498, 10, 1), member(499, 10, 1).times(2),
                      member(496, 10, 1), member(497, 10, 1), member(498, 10, 1), member(499, 10, 1).times(2),
                      member(490, 20).times(2), member(242, 20).times(4), cultists(plusBonus(23), 5, withOffers),
                      enslaved(15, 5, withOffers)}),
        cultistsHall(13, "Cult halls", 2, memberCount,
                     {member(508, 20).times(2), cultists(plusBonus(23), 4, withOffers), enslaved(15, 4, withOffers)}),
        cultistsHall(14, "Cult halls", 3, memberCount,
                     {member(508, 20).times(2), cultists(plusBonus(23), 4, withOffers), enslaved(15, 4, withOffers)}),
        cultistsHall(15, "Cult halls", 4, memberCount,
                     {cultists(plusBonus(23), 6, withOffers), enslaved(15, 6, withOffers),
                      member(227, 1, 2, neutralFaction)}),
        cultistsHall(18, "Cult halls", 7, memberCount, {member(508, 20).times(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(19, "Cult halls", 8, memberCount, {member(508, 20).times(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(17, "Cultcave", 6, memberCount,
                     {member(116, 30), member(106, 2).times(7), bones(4), cultists(plusBonus(26), 6, withOffers)}),
        cultistsHall(20, "Cultcave", 9, memberCount,
                     {member(106, 2).times(7), bones(4), cultists(plusBonus(23), 6, withOffers)}),
        cultistsHall(16, "Cult halls", 5, 10, {member(242, 40).times(6)}),
        cultistsHall(21, "Cult halls", 10, memberCount,
                     {bones(3), member(122, plusBonus(30)), member(123, plusBonus(30)), member(116, plusBonus(40))}),
        cultistsHall(22, "Cult halls", 11, memberCount,
                     {member(105, 30, 2), member(116, plusBonus(52), 3), member(117, plusBonus(52), 4), bones(4),
                      cultists(plusBonus(23), 6, withOffers)}),
    });
}
