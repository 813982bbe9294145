/*
 * Finds an overland cell for a band by drawing cells until one lies far enough from the places
 * taken, and turns a position into a distance step.
 */
#include "sites/BandScatter.h"

#include "core/Random.h"
#include "core/StringUtil.h"
#include "game/Game.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"

Coord scatterBand(const Game& game, Random& rng, bool loading, const BandScatter& search)
{
    Random local(rng.word());
    if (loading) return Coord(0, 0, 0);
    const SimpleMap& overland = *game.worldMap()->levelMap(0);
    const std::vector<Coord>& used = game.regionGrid()->usedPositions;
    Coord cell = noPosition();
    for (int i = 0; i < search.tries; ++i) {
        cell = randomCellOfTile(overland, local, search.kind);
        if (!farFromAll(cell, used, search.radius)) continue;
        if (search.earlier) {
            if (!farFromAll(cell, *search.earlier, search.radius)) continue;
            // Only an accepted cell is recorded, so the next call given the same vector keeps
            // clear of it.
            search.earlier->push_back(cell);
        }
        return cell;
    }
    return cell;
}

// A sum of 120 gives 2.4, cut to 2, so step 3; a sum from 0 to below 50 gives step 1.
int bandDistanceStep(float sum) { return int(double(sum) / 50.0) + 1; }

int bandDistanceStep(Coord p, const RegionGrid& grid)
{
    return bandDistanceStep(p.distance(grid.startGlade) + p.distance(grid.relem));
}
