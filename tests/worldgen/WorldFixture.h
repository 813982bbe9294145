#pragma once
// Whole worlds are slow to build under the sanitizers, so each seed the
// tests look at is built once per process and shared.
#include <map>
#include <memory>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "worldgen/WorldBuild.h"

struct BuiltWorld {
    MetaMap2 world;
    RegionGrid grid;
    Random gen;
    WorldBuildResult result;
};

inline const BuiltWorld& builtWorld(unsigned seed)
{
    static std::map<unsigned, std::unique_ptr<BuiltWorld>> cache;
    auto& slot = cache[seed];
    if (!slot) {
        prepareWorldGenerator();
        slot = std::make_unique<BuiltWorld>();
        slot->result = buildWorld(seed, slot->world, slot->grid, slot->gen);
    }
    return *slot;
}

// The words gen consumed since before (at most a million looked for).
inline unsigned wordsBetween(Random before, const Random& after)
{
    for (unsigned n = 0; n < 1000000; ++n) {
        if (before == after) return n;
        before.word();
    }
    return ~0u;
}

inline Random seededRandom(unsigned s)
{
    Random r;
    r.seed(s);
    return r;
}
