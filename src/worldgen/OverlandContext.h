#pragma once
// What one run of the overland generator keeps besides the map and the
// region grid: the cells whose image variant is fixed after the cosmetic
// fill, the world seed that fill is seeded from, and why the run failed.
#include <vector>

#include "core/Coord.h"

struct VariantCell {
    Coord position;
    int variant = 0;
};

// Why a world attempt was thrown away, in the order the checks run.
enum class WorldFailure {
    none,
    detourBlocked,   // the detour road is blocked on all three sides
    routeRepeat,     // a road route holds one region twice in a row
    landmass,        // no connected walkable area large enough
    noGlade,         // no all-plain square east of Aureyn
    gladeOverlap,    // a site was stamped under the start glade
    noValley,        // the first massif holds no hidden valley
    worldFailed,     // the world's failed flag
    startCell,       // the hero's start cell is not plain land
    missingSite,     // a site slot or anchor without a position
};
const char* worldFailureName(WorldFailure f);

struct OverlandContext {
    unsigned worldSeed = 0;
    std::vector<VariantCell> variantCells;
    int riverSteps = 0;  // steps walked by all rivers of the run
    WorldFailure failure = WorldFailure::none;
    int missingSlot = -1;  // the site slot that found no place

    // Keeps the first reason of a run.
    void fail(WorldFailure f)
    {
        if (failure == WorldFailure::none) failure = f;
    }
};
