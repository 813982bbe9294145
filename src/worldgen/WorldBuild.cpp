/*
 * Runs seeded attempts at a world until one passes, timing and recording each. An attempt resets
 * world, grid, generator and context before generating, so nothing carries over from a failed one
 * but the seed chain.
 */
#include "worldgen/WorldBuild.h"

#include <chrono>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"
#include "map/GenerateCheck.h"
#include "worldgen/Overland.h"
#include "worldgen/SubdivisionFill.h"

unsigned nextWorldSeed(unsigned seed)
{
    // An odd multiplier walks every 32-bit seed once before repeating.
    return seed * 2654435761u + 12345u;
}

void prepareWorldGenerator() { initTileRules(); }

WorldFailure buildWorldAttempt(unsigned seed, MetaMap2& world, RegionGrid& grid, Random& gen, OverlandContext& ctx)
{
    world = MetaMap2();
    grid = RegionGrid();
    gen.seed(seed);
    ctx = OverlandContext();
    ctx.worldSeed = seed;
    // Acceptance may still set a failure in ctx, so the result is read from there. A failed
    // generation that gave no reason gets a general one, or it would return none and pass for a
    // success.
    if (generateWorld(grid, world, gen, ctx)) acceptOverlandWorld(grid, world, ctx);
    else if (ctx.failure == WorldFailure::none) ctx.fail(WorldFailure::worldFailed);
    return ctx.failure;
}

WorldBuildResult buildWorld(unsigned seed, MetaMap2& world, RegionGrid& grid, Random& gen, int maxAttempts)
{
    WorldBuildResult result;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        WorldAttempt a;
        a.seed = seed;
        a.failure = buildWorldAttempt(seed, world, grid, gen, result.last);
        a.missingSlot = result.last.missingSlot;
        a.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.attempts.push_back(a);
        if (a.failure == WorldFailure::none) {
            result.accepted = true;
            result.seed = seed;
            return result;
        }
        seed = nextWorldSeed(seed);
    }
    // Reached with accepted false and seed 0; a maxAttempts of 0 or less leaves world, grid and
    // gen untouched.
    return result;
}
