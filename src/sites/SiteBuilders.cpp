#include "sites/SiteBuilders.h"

#include "game/Game.h"
#include "game/GroupTable.h"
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

SiteBuilders& siteBuilders()
{
    static SiteBuilders builders;
    return builders;
}

bool SiteBuilders::generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen)
{
    OverlandContext ctx;
    ctx.worldSeed = game.worldSeed();
    return ::generateWorld(grid, world, gen, ctx);
}

bool SiteBuilders::checkWorldSites(const RegionGrid& grid) { return ::checkWorldSites(grid); }

unsigned SiteBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

void SiteBuilders::placeObeliskQuestSites(Game&, Random&) { notBuiltYet("placeObeliskQuestSites"); }
void SiteBuilders::placeOrcs(Game&, Random&) { notBuiltYet("placeOrcs"); }
void SiteBuilders::placeMageTowerAndMercenaries(Game&, Random&) { notBuiltYet("placeMageTowerAndMercenaries"); }
void SiteBuilders::placeCultists(Game&, Random&) { notBuiltYet("placeCultists"); }
void SiteBuilders::placeUndead(Game&, Random&) { notBuiltYet("placeUndead"); }
void SiteBuilders::createCavesAndLairs(Game&, Random&) { notBuiltYet("createCavesAndLairs"); }
void SiteBuilders::createNamedPlaces(Game&, Random&) { notBuiltYet("createNamedPlaces"); }
void SiteBuilders::createAntColonies(Game& game, Random&)
{
    // The group at each hole and the three groups of its levels; the
    // garrisons place and fill them.
    for (int colony = 0; colony < 3; ++colony) {
        for (int i = 0; i < 4; ++i) {
            Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
            g.id = 217 + 6 * colony + i;
            g.name = i == 0 ? "Ant colony" : "Ants Dungeon 1";
            g.faction = 11;
            g.position = Coord(-1, -1, 0);
            if (i > 0) g.levelId = 98 + 5 * colony + i - 1;
            game.addGroup(g);
        }
    }
}

void SiteBuilders::createRandomEncounter(Game& game, Random&)
{
    Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
    g.id = 281;
    g.name = "Random Encounter";
    g.position = Coord(-1, -1, 0);
    g.kind = groupRoaming;
    g.scatter = 3;
    g.spawnRadius = 12.0f;
    g.wealth = 130 - 70;
    g.addMember(87, 1, 0, 8);
    game.addGroup(g);
}

void SiteBuilders::createBeastBands(Game&, Random&, bool) { notBuiltYet("createBeastBands"); }
void SiteBuilders::createTentacleBands(Game&, Random&, bool) { notBuiltYet("createTentacleBands"); }
void SiteBuilders::createIngredientSpots(Game&, Random&, bool) { notBuiltYet("createIngredientSpots"); }
void SiteBuilders::createGoblinBands(Game&, Random&, bool) { notBuiltYet("createGoblinBands"); }
