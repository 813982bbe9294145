#include "ui/GameBuilders.h"

#include "game/Game.h"
#include "game/Locations.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// The builders still to come: each does nothing, and says so once per run.
void notBuiltYet(const char* builder)
{
    static std::set<std::string> told;
    if (told.insert(builder).second) std::printf("not built yet: %s\n", builder);
}

} // namespace

GameBuilders& gameBuilders()
{
    static GameBuilders builders;
    return builders;
}

bool GameBuilders::generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen)
{
    OverlandContext ctx;
    ctx.worldSeed = game.worldSeed();
    return ::generateWorld(grid, world, gen, ctx);
}

bool GameBuilders::checkWorldSites(const RegionGrid& grid) { return ::checkWorldSites(grid); }

unsigned GameBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

void GameBuilders::placeObeliskQuestSites(Game&, Random&) { notBuiltYet("placeObeliskQuestSites"); }
void GameBuilders::placeOrcs(Game&, Random&) { notBuiltYet("placeOrcs"); }
void GameBuilders::placeMageTowerAndMercenaries(Game&, Random&) { notBuiltYet("placeMageTowerAndMercenaries"); }
void GameBuilders::placeCultists(Game&, Random&) { notBuiltYet("placeCultists"); }
void GameBuilders::placeUndead(Game&, Random&) { notBuiltYet("placeUndead"); }
void GameBuilders::createCavesAndLairs(Game&, Random&) { notBuiltYet("createCavesAndLairs"); }
void GameBuilders::createNamedPlaces(Game&, Random&) { notBuiltYet("createNamedPlaces"); }
void GameBuilders::createAntColonies(Game&, Random&) { notBuiltYet("createAntColonies"); }
void GameBuilders::buildGarrisons(Game&, Random&) { notBuiltYet("buildGarrisons"); }
void GameBuilders::createRandomEncounter(Game&, Random&) { notBuiltYet("createRandomEncounter"); }
void GameBuilders::createBeastBands(Game&, Random&, bool) { notBuiltYet("createBeastBands"); }
void GameBuilders::createTentacleBands(Game&, Random&, bool) { notBuiltYet("createTentacleBands"); }
void GameBuilders::createIngredientSpots(Game&, Random&, bool) { notBuiltYet("createIngredientSpots"); }
void GameBuilders::createGoblinBands(Game&, Random&, bool) { notBuiltYet("createGoblinBands"); }
void GameBuilders::resetGroups(Game&) { notBuiltYet("resetGroups"); }
void GameBuilders::spawnGroupsNear(Game&, Coord) { notBuiltYet("spawnGroupsNear"); }

unsigned GameBuilders::allianceStrength(const Game&) const
{
    notBuiltYet("allianceStrength");
    return 0;
}

unsigned GameBuilders::discoveredLocations(const Game& game) const
{
    return unsigned(countDiscoveredLocations(game));
}

// The group table answers this once it exists; until then every slot is
// empty, so the locations list, the map labels and the count stay empty.
bool GameBuilders::findPlace(const Game&, int, Coord&, std::string&) const
{
    notBuiltYet("findPlace (the group table)");
    return false;
}
