#include "sites/CavesAndLairs.h"

#include "entity/LootPickers.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/Cave.h"
#include "sites/Crypt.h"
#include "sites/IceLair.h"
#include "sites/Lair.h"
#include "sites/SabertoothLair.h"
#include "sites/WolfCaves.h"

void createCavesAndLairs(Game& game, Random& rng)
{
    createCrypt(game, rng);
    createSabertoothLair(game, rng);
    createWolfCaves(game, rng);
    createCave(game, rng);
    createLair(game, rng);
    createIceLair(game, rng);
}

Remaps caveStyle() { return Remaps::cleared({{downStairKind, rampDownKind}, {upStairKind, rampUpKind}}); }

LevelCall chosenCave(unsigned choice, int upLevel, int downLevel)
{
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
