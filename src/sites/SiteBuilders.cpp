#include "sites/SiteBuilders.h"

#include "game/Game.h"
#include "sites/PopulationSteps.h"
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
    if (!::generateWorld(grid, world, gen, ctx)) return false;
    if (acceptOverlandWorld(grid, world, ctx)) return true;
    recordWorldFailure(world, ctx);
    return false;
}

unsigned SiteBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

void SiteBuilders::populate(Game& game, int startStep, Random& rng, bool loading)
{
    runPopulationStep(game, startStep, rng, loading);
}
