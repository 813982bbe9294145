/*
 * Gives the game its world generation and population steps behind one interface. Generating a
 * world runs the overland generator and then an acceptance check on the result. Most population
 * steps hand straight over to a free function of the same name, while the ant colonies and the
 * random encounter are put together here as rows for a SiteBuild. The class adds no fields of its
 * own: the game and the generator come from the caller.
 */
#include "sites/SiteBuilders.h"

#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "sites/BeastBands.h"
#include "sites/CavesAndLairs.h"
#include "sites/Cultists.h"
#include "sites/GoblinBands.h"
#include "sites/IngredientSpots.h"
#include "sites/MageTower.h"
#include "sites/NamedPlaces.h"
#include "sites/ObeliskQuest.h"
#include "sites/OrcSites.h"
#include "sites/SiteBuild.h"
#include "sites/TentacleBands.h"
#include "sites/UndeadSites.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"


SiteBuilders& siteBuilders()
{
    static SiteBuilders builders;
    return builders;
}

bool SiteBuilders::generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen)
{
    OverlandContext ctx;
    ctx.worldSeed = game.worldSeed();
    // A false from the generator goes back without a record; only a world that was generated and
    // then refused by the check reaches recordWorldFailure, with the context that all three calls
    // share.
    if (!::generateWorld(grid, world, gen, ctx)) return false;
    if (acceptOverlandWorld(grid, world, ctx)) return true;
    recordWorldFailure(world, ctx);
    return false;
}

// The leading :: is needed: without it the name finds this member first and the call recurses
// without end, as it would in the forwarding steps below.
unsigned SiteBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

void SiteBuilders::placeObeliskQuestSites(Game& game, Random& rng) { ::placeObeliskQuestSites(game, rng); }
void SiteBuilders::placeOrcs(Game& game, Random& rng) { ::placeOrcs(game, rng); }
void SiteBuilders::placeMageTowerAndMercenaries(Game& game, Random& rng)
{
    ::placeMageTowerAndMercenaries(game, rng);
}
void SiteBuilders::placeCultists(Game& game, Random& rng) { ::placeCultists(game, rng); }
void SiteBuilders::placeUndead(Game& game, Random& rng) { ::placeUndead(game, rng); }
void SiteBuilders::createCavesAndLairs(Game& game, Random& rng) { ::createCavesAndLairs(game, rng); }
void SiteBuilders::createNamedPlaces(Game& game, Random& rng) { ::createNamedPlaces(game, rng); }
void SiteBuilders::createAntColonies(Game& game, Random& rng)
{
    // The group at each hole and the three groups of its levels; the
    // garrisons place and fill them.
    SiteBuild site(game, rng);
    // Ids advance by 6 and levels by 5: colony 1 gets the hole group 223, then groups 224 to 226
    // on levels 103 to 105. A colony uses four ids and three levels, so two of each are skipped
    // before the next.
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
    // The group is neutral but its goblin belongs to the goblin faction; the wealth starts at 60.
    site.addGroup({randomEncounterGroup, "Random Encounter", neutralFaction, groupRoaming, overland, offMap, noFlag,
                   noHome, 10,
                   {member(goblin1Type, 1, 0, goblinFaction)}, {},
                   {.scatter = 3, .spawnRadius = 12.0f, .wealth = 130 - 70}});
}

void SiteBuilders::createBeastBands(Game& game, Random& rng, bool loading) { ::createBeastBands(game, rng, loading); }
void SiteBuilders::createTentacleBands(Game& game, Random& rng, bool loading)
{
    ::createTentacleBands(game, rng, loading);
}
void SiteBuilders::createIngredientSpots(Game& game, Random& rng, bool loading)
{
    ::createIngredientSpots(game, rng, loading);
}
void SiteBuilders::createGoblinBands(Game& game, Random& rng, bool loading) { ::createGoblinBands(game, rng, loading); }
