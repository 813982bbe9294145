/*
 * Walks the map row by row in random strides and turns single cells into plants, rocks or rarer
 * objects, by a table for each kind of ground. A cell has to pass the coin flips and then a look
 * at its neighbours before its object is drawn. The map is changed during the walk, so objects
 * already placed count as neighbours of later cells.
 */
#include "worldgen/Vegetation.h"

#include <vector>

#include "core/Random.h"
#include "core/Tuning.h"
#include "game/RegionGrid.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"

namespace {

struct Ground {
    unsigned kind;
    int extraThinning;  // coin flips past the first, each ending the cell
    std::vector<int> allowed;
    // Objects for the draws randInt(40), (60), (150), (250), (1500), (1500)
    // and the plant when none hits; 0 places nothing.
    int objects[7];
};

// A neighbour outside the allowed list blocks a cell. Plain land may therefore grow forest beside
// forest, but nothing beside a house or grave, while desert and ice objects need bare ground
// around them.
const Ground grounds[] = {
    {plainKind,
     0,
     {plainKind, forestKind, forest2Kind, mountainKind},
     {forest2Kind, mountainKind, plainHouseKind, plainHouseRuinKind, graveKind, brokenFairyRingKind, forestKind}},
    {desertKind, 2, {desertKind}, {0, desertMountainKind, 0, 0, 0, 0, desertForestKind}},
    {iceKind, 3, {iceKind}, {0, iceMountainKind, 0, 0, 0, 0, iceForestKind}},
};
const unsigned objectDraws[6] = {40, 60, 150, 250, 1500, 1500};

}  // namespace

int vegetationStrideBound(float d, unsigned width)
{
    // With d twice the width v is 0 and the bound 1; farther out it drops below 1, given a
    // positive tuning value.
    const double v = (2.0 - d / float(width)) * tuneWorldMapA();
    return int(v + 1.0);
}

void scatterVegetation(RegionGrid& grid, Mapbase& map, Random& gen)
{
    const int w = int(map.width()), h = int(map.height());
    // The stride outlives the row, and ground without a table entry leaves it as it was.
    int stride = 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += stride) {
            const Coord c(x, y, 0);
            const unsigned k = map.get(x, y, 0);
            if (k == waterKind) {
                stride = 4 + int(gen.randInt(5));
                if (gen.randInt(50) == 0 && is3x3All(map, c, int(waterKind))) map.set(x, y, 0, waterMountainKind);
                continue;
            }
            const Ground* g = nullptr;
            for (const Ground& candidate : grounds)
                if (candidate.kind == k) g = &candidate;
            if (!g) continue;

            const float d = c.distance(grid.kathires) + c.distance(grid.relem);
            // A bound below 1 (far from both towns) means every cell, without a draw.
            const int n = vegetationStrideBound(d, map.width());
            stride = n < 1 ? 1 : int(gen.randInt(unsigned(n))) + 1;

            // One flip lets half of the plain cells through; the extra ones leave 1 in 8 for
            // desert and 1 in 16 for ice.
            if (gen.coinFlip()) continue;
            bool thinned = false;
            for (int i = 0; i < g->extraThinning && !thinned; ++i) thinned = gen.coinFlip();
            if (thinned) continue;
            if (hasNeighbourNotIn(map, c, g->allowed)) continue;

            int object = g->objects[6];
            for (int i = 0; i < 6; ++i)
                if (gen.randInt(objectDraws[i]) == 0) {
                    // The first hit ends the draws, even when its object is 0: such a cell stays
                    // bare and does not fall back to the plant.
                    object = g->objects[i];
                    break;
                }
            if (object != 0) map.set(x, y, 0, unsigned(object));
        }
}
