#pragma once
// Every level builder by name, with its usual map size and its usual call,
// for the world dump, the tests and the benchmarks (the site setups call
// the builders directly).
#include <functional>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "map/SimpleMap.h"

struct BuilderEntry {
    const char* name = "";
    unsigned width = 0;   // the usual map size
    unsigned height = 0;
    // Runs the builder with the arguments of its usual call on a map the
    // caller has sized (the usual size or another). Answers the builder's
    // result, true for a builder without one. A function because each entry
    // binds its builder's own arguments: a table of data, not a seam.
    std::function<bool(SimpleMap& map, Random& rng)> build;
    // The levels the usual call's ways lead to: a good level holds exactly
    // one way to each (hasExactWays) and no other portal cell.
    std::vector<int> ways;
};

const std::vector<BuilderEntry>& levelBuilders();
// Null for a name no builder has.
const BuilderEntry* findLevelBuilder(std::string_view name);

