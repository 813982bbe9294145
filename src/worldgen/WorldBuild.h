#pragma once
// Building a world until one is accepted: every attempt starts from a fresh
// world and region grid with the session's generator seeded anew, and a
// failed attempt goes on with the next seed. The number of attempts is
// bounded, so a seed whose worlds keep failing ends with a clear failure
// instead of looping.
#include <vector>

#include "worldgen/OverlandContext.h"

class MetaMap2;
class Random;
struct RegionGrid;

constexpr int maxWorldAttempts = 20;

struct WorldAttempt {
    unsigned seed = 0;
    WorldFailure failure = WorldFailure::none;
    int missingSlot = -1;
    double seconds = 0;
};

struct WorldBuildResult {
    bool accepted = false;
    unsigned seed = 0;  // the seed of the accepted world
    std::vector<WorldAttempt> attempts;
    OverlandContext last;  // the last attempt's run
};

// The seed of the attempt after a failed one (the same for every run, so a
// tool or test gets the same world for a starting seed).
unsigned nextWorldSeed(unsigned seed);
// The tile rules the generator needs, for programs without the game's
// start-up (tools, tests, benchmarks): no picture is loaded, and a later
// initTileTypes (the game's start) still takes the pictures in.
void prepareWorldGenerator();
// One attempt: world and grid replaced by fresh ones, gen seeded with seed,
// the overland generated and checked as the start sequence does.
WorldFailure buildWorldAttempt(unsigned seed, MetaMap2& world, RegionGrid& grid, Random& gen, OverlandContext& ctx);
// Attempts from seed on, at most maxAttempts; world, grid and gen hold the
// last attempt.
WorldBuildResult buildWorld(unsigned seed, MetaMap2& world, RegionGrid& grid, Random& gen,
                            int maxAttempts = maxWorldAttempts);
