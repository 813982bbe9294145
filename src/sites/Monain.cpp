#include "sites/Monain.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/LevelBuilder.h"
#include "levels/MineLevel.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int monainMineLevel = 42;

unsigned monainOddSide(int distance, int low, int high)
{
    const int side = std::clamp(std::abs(distance), low, high);
    return unsigned(side % 2 == 0 ? side + 1 : side);
}

GroupStep monainTreasures(int count)
{
    return draw([count](SiteBuild& site, Group& g) {
        for (int i = 0; i < count; ++i) g.addMember(randomTreasureLoot(site.rng()), 1, 0, ownFaction);
    });
}

GroupStep monainMiscOffer()
{
    return draw([](SiteBuild& site, Group& g) { g.addOffer(randomMiscLoot(site.rng()), 800, 5, 0, ownFaction); });
}

// The beasts' bats, bought by the goblins too.
GroupStep monainGoblinOffers()
{
    return draw([](SiteBuild& site, Group& g) {
        g.addOffer(bat1Type, 500, 6, 0, beastFaction);
        for (int type : {goblin1Type, goblin2Type, goblin3Type}) g.addOffer(type, 300, 6, 0, ownFaction);
        g.addOffer(randomMiscLoot(site.rng()), 800, 5, 0, ownFaction);
    });
}

} // namespace

MonainMine monainMineOf(Coord town, Coord mouth)
{
    MonainMine mine;
    mine.width = monainOddSide(town.x - mouth.x, 31, 101);
    mine.height = monainOddSide(town.y - mouth.y, 31, 111);
    const unsigned cells = mine.width * mine.height;
    mine.wealth = std::min(17u * cells, 90000u);
    mine.capacity = std::clamp(int(mine.width + mine.height) / 2, 10, 25);
    mine.treasures = 3 * std::max(2, int(cells / 1300));
    return mine;
}

void createMonain(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "Monain");
    const MonainMine mine = monainMineOf(site.grid().monain, site.grid().monainMine);
    site.buildLevels({
        // level, size, remaps, builder call, way check
        // Ramps for the ways up and down on all nine levels. The town's
        // route is 38 and 39, the mouth's 40 and 41.
        {38, 32, {{upStairKind, rampUpKind}, {downStairKind, rampDownKind}},
         call(buildTunnelCave, caveFloorKind, 0, 39), linksTo(0, 39)},
        {40, 32, sameRemaps, call(buildTunnelCave, caveFloorKind, 0, 41), linksTo(0, 41)},
        {39, 32, sameRemaps, call(buildTunnelCave, caveFloorKind, 38, monainMineLevel), linksTo(38, monainMineLevel)},
        {41, 32, sameRemaps, call(buildTunnelCave, caveFloorKind, 40, monainMineLevel), linksTo(40, monainMineLevel)},
        // Both routes come up in the mine; tall mines often lose a way, and
        // the check refuses such a world.
        {monainMineLevel, {mine.width, mine.height}, sameRemaps, call(buildMineLevel, caveFloorKind, 39, 41, 43),
         linksTo(39, 41, 43)},
        {43, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, monainMineLevel, 44), linksTo(monainMineLevel, 44)},
        {44, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, 43, 45), linksTo(43, 45)},
        {45, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, 44, 46), linksTo(44, 46)},
        {46, 41, sameRemaps, call(buildTunnelCave, caveFloorKind, 45, noLevel), linksTo(45)},
    });
    // A den of the mine on its level. Its offers are steps of the member
    // list, so that the loot draws fall in the order the den adds them.
    auto den = [](int id, int faction, int level, GroupList members, int capacity = 10, GroupExtras extras = {}) {
        return GroupRow{id, "mine11", faction, groupDen, level, atZero, noFlag, noHome, capacity, std::move(members), {},
                        extras};
    };
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // The town's own member and offer come before the town lists.
        {monainGroup, "Monain", councilFaction, groupStronghold, overland, anchor(&RegionGrid::monain, 3, 3), noFlag,
         noHome, 10,
         {member(miner2Type, 12)}, {offer(miner2Type, 400, 12), townOffers(), refugeeOffers()}},
        den(54, beastFaction, 38,
            {member(bat1Type, 5), offer(bat1Type, 800, 5), monainMiscOffer(), monainTreasures(4)}),
        den(55, beastFaction, 39,
            {member(bat1Type, 6), offer(bat1Type, 500, 6), monainMiscOffer(), monainTreasures(5)}),
        // The mine itself: its wealth and its treasure grow with its size.
        den(58, goblinFaction, monainMineLevel,
            {offer(bat1Type, 500, 6, 0, beastFaction), offer(goblin1Type, 200, 6), offer(goblin2Type, 200, 6),
             offer(goblin3Type, 200, 6),
             monainMiscOffer().times(3), monainTreasures(mine.treasures)},
            mine.capacity, {.wealth = mine.wealth}),
        {monainMineGroup, "Mine", neutralFaction, groupPassive, overland, anchor(&RegionGrid::monainMine), noFlag,
         noHome, 10, {},
         {}},
        den(56, goblinFaction, 40, {monainGoblinOffers(), monainTreasures(3)}),
        den(57, goblinFaction, 41, {monainGoblinOffers(), monainTreasures(3)}),
        den(59, goblinFaction, 43, {member(bat1Type, 6), monainGoblinOffers(), monainTreasures(3)}),
        den(60, goblinFaction, 44, {monainGoblinOffers(), monainTreasures(3)}),
        den(61, goblinFaction, 45, {monainGoblinOffers(), monainTreasures(3)}),
        // The dead end at the bottom holds the iron ore.
        den(62, goblinFaction, 46, {monainGoblinOffers(), monainTreasures(3), member(ironOreType, 1)}),
    });
}
