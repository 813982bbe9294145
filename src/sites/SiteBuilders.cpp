#include "sites/SiteBuilders.h"

#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "sites/Cultists.h"
#include "sites/SiteBuild.h"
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
    if (!::generateWorld(grid, world, gen, ctx)) return false;
    if (acceptOverlandWorld(grid, world, ctx)) return true;
    // Why, kept with the world for the tools that count the attempts.
    std::string reason = worldFailureName(ctx.failure);
    if (ctx.missingSlot >= 0) reason += " " + std::to_string(ctx.missingSlot);
    if (world.faults().empty()) world.fail(WorldFault{"overland", 0, -1, reason});
    return false;
}

unsigned SiteBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

void SiteBuilders::placeObeliskQuestSites(Game&, Random&) { notBuiltYet("placeObeliskQuestSites"); }
void SiteBuilders::placeOrcs(Game&, Random&) { notBuiltYet("placeOrcs"); }
void SiteBuilders::placeMageTowerAndMercenaries(Game&, Random&) { notBuiltYet("placeMageTowerAndMercenaries"); }
void SiteBuilders::placeCultists(Game& game, Random& rng) { ::placeCultists(game, rng); }
void SiteBuilders::placeUndead(Game&, Random&) { notBuiltYet("placeUndead"); }
void SiteBuilders::createCavesAndLairs(Game&, Random&) { notBuiltYet("createCavesAndLairs"); }
void SiteBuilders::createNamedPlaces(Game&, Random&) { notBuiltYet("createNamedPlaces"); }
void SiteBuilders::createAntColonies(Game& game, Random& rng)
{
    // The group at each hole and the three groups of its levels; the
    // garrisons place and fill them.
    SiteBuild site(game, rng);
    for (int colony = 0; colony < 3; ++colony) {
        const int hole = 217 + 6 * colony, firstLevel = 98 + 5 * colony;
        site.addGroups({
            {hole, "Ant colony", antFaction, groupPassive, overland, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 1, "Ants Dungeon 1", antFaction, groupPassive, firstLevel, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 2, "Ants Dungeon 1", antFaction, groupPassive, firstLevel + 1, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 3, "Ants Dungeon 1", antFaction, groupPassive, firstLevel + 2, offMap, noFlag, noHome, 10, {}, {}},
        });
    }
}

void SiteBuilders::createRandomEncounter(Game& game, Random& rng)
{
    // A goblin that roams near the hero; its wealth counts its encounters.
    SiteBuild site(game, rng);
    site.addGroup({281, "Random Encounter", neutralFaction, groupRoaming, overland, offMap, noFlag, noHome, 10,
                   {member(87, 1, 0, goblinFaction)}, {}, {.scatter = 3, .spawnRadius = 12.0f, .wealth = 130 - 70}});
}

void SiteBuilders::createBeastBands(Game&, Random&, bool) { notBuiltYet("createBeastBands"); }
void SiteBuilders::createTentacleBands(Game&, Random&, bool) { notBuiltYet("createTentacleBands"); }
void SiteBuilders::createIngredientSpots(Game&, Random&, bool) { notBuiltYet("createIngredientSpots"); }
void SiteBuilders::createGoblinBands(Game&, Random&, bool) { notBuiltYet("createGoblinBands"); }
