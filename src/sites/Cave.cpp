/*
 * Builds three linked cave levels below an overland entrance and fills them with groups. One draw
 * picks the generator that levels 119 and 121 share; another picks a row of a fixed table that
 * sets the faction, beasts and treasure of the two deeper levels. Levels are built before the
 * groups that name them.
 */
#include "sites/Cave.h"

#include "entity/TypeIds.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/CaveCommon.h"

#include <array>

const CaveMonsters& caveMonsters(unsigned choice)
{
    // Static storage keeps the returned reference valid after the call. Two rows name the same
    // type for both beasts, so a group that lists beastA and beastB gets that type twice.
    static const std::array<CaveMonsters, caveMonsterChoices> monsters = {{
        {cyclopType, cyclopType, orcFaction, fulguriteType, true},
        {pirat1Type, pirat2Type, pirateFaction, diademType, true},
        {snake1Type, snake2Type, beastFaction, crownType, false},
        {goblin1Type, goblin2Type, goblinFaction, slithercormType, true},
        {wolf1Type, wolf1Type, beastFaction, enslavedTongueType, false},
    }};
    // A choice of 5 or more takes row 0 instead of reading past the array.
    return monsters[choice < caveMonsterChoices ? choice : 0];
}

namespace {

// Three traps and two chests, and on a coin a second chest like the first.
GroupStep caveTrapsAndChests(const CaveMonsters& m)
{
    // The snake and wolf rows have this field false and get an empty step, so no trap or chest is
    // added for them.
    if (!m.trapsAndChests) return {};
    return draw([](SiteBuild& site, Group& group) {
        for (int i = 0; i < 3; ++i) group.addMember(trap1Type, 7, 0, ownFaction);
        group.addMember(chest9Type, 1, 0, ownFaction);
        group.addMember(chest3Type, 1, 0, ownFaction);
        if (site.rng().coinFlip()) group.addMember(chest9Type, 1, 0, ownFaction);
    });
}

} // namespace

void createCave(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "cave");
    const unsigned cave = rng.randInt(caveGeneratorCount);
    site.buildLevels({
        {119, 59, caveStyle(), chosenCave(cave, 0, 120), portals(2).to(0, 120)},
        // Corridors of cave floor cut into water.
        {120, 59, sameRemaps, call(buildCorridorCave, caveFloorKind, waterKind, 119, 121), portals(2).to(119, 121)},
        {121, 29, sameRemaps, chosenCave(cave, 120, noLevel), portals(1).to(120)},
    });

    // Bats 71 and 72 by the entrance.
    site.addGroups({
        {caveGroup, "Cave", neutralFaction, groupPassive, overland, anchor(&RegionGrid::cave), noFlag, noHome, 10,
         {onDraw(3, 2, {member(skullType, 1)}), onDraw(3, 2, {member(debris3Type, 1)})}, {}},
        {caveDenGroupA, "Cave", beastFaction, groupDen, 119, atZero, noFlag, noHome, 13,
         {member(bat1Type, 7), member(skullType, 1).times(3), commonLootLoop()},
         {offer(bat2Type, 500, 7), offer(bat1Type, 500, 7), miscOfferLoop()}},
    });
    // Drawn after the entrance and bat groups, whose loot loops draw from the generator too;
    // moving this line would change which row a given seed yields.
    const CaveMonsters& m = caveMonsters(rng.randInt(caveMonsterChoices));
    site.addGroups({
        {caveDenGroupB, "Cave", m.faction, groupDen, 120, atZero, noFlag, noHome, 13,
         {member(m.beastA, 7), member(skullType, 1).times(3), caveTrapsAndChests(m), commonLootLoop()},
         {offer(m.beastA, 500, 7), offer(m.beastB, 500, 7), miscOfferLoop()}},
        {caveDenGroupC, "Cave", m.faction, groupDen, 121, atZero, noFlag, noHome, 8,
         {member(m.beastA, 7), member(m.beastB, 7), member(m.treasure, 1), caveTrapsAndChests(m)},
         {offer(m.beastA, 500, 7), offer(m.beastB, 500, 7)}},
    });
}
