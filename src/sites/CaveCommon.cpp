/*
 * Supplies building blocks for caves: a set of remaps, a generator call picked by number, and
 * group steps that add a random number of loot members or offers.
 */
#include "sites/CaveCommon.h"

#include "entity/LootPickers.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"

Remaps caveStyle() { return Remaps::cleared({{downStairKind, rampDownKind}, {upStairKind, rampUpKind}}); }

LevelCall chosenCave(unsigned choice, int upLevel, int downLevel)
{
    // Every choice from 2 up falls to the blob cave.
    switch (choice) {
    case 0: return call(buildDiamondCave, caveFloorKind, upLevel, downLevel);
    case 1: return call(buildTunnelCave, caveFloorKind, upLevel, downLevel);
    default: return call(buildBlobCave, caveFloorKind, upLevel, downLevel);
    }
}

namespace {

GroupStep cavesLootLoop(void (*add)(Group& group, Random& rng))
{
    return draw([add](SiteBuild& site, Group& group) {
        // Loop draws of 4, 2 and 2 add two items: 0 is below 4 and 1 below 2, but 2 is not below
        // 2.
        for (unsigned added = 0; added < site.rng().randInt(6); ++added) add(group, site.rng());
    });
}

} // namespace

GroupStep commonLootLoop()
{
    return cavesLootLoop([](Group& group, Random& rng) { group.addMember(randomCommonLoot(rng), 1, 0, ownFaction); });
}

GroupStep miscOfferLoop()
{
    return cavesLootLoop([](Group& group, Random& rng) { group.addOffer(randomMiscLoot(rng), 500, 1, 0, ownFaction); });
}
