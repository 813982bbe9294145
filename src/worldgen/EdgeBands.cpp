/*
 * Grows a band of one kind inward from the top or bottom edge of the map, column by column, with a
 * ragged inner rim. A start column is picked near that edge, then paintEdgeBand runs from it once
 * each way, and both runs begin with the same maximum depth. Kinds change at once, while the rim
 * cells are only queued in variants for the caller to apply later.
 */
#include "worldgen/EdgeBands.h"

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/CellAccess.h"
#include "map/Mapbase.h"
#include "map/Stairs.h"
#include "map/TileKindIds.h"
#include "worldgen/OverlandContext.h"

void paintEdgeBand(Mapbase& map, Random& gen, Coord start, int kind, int dx, int dy, int maxDepth,
                   std::vector<VariantCell>& variants)
{
    // Each band reads a few hundred thousand cells: the level map's own
    // reads, without a virtual call each.
    withCells(map, [&](auto cells) {
        const int h = int(cells.height());
        const unsigned k = unsigned(kind);
        int margin = 5;
        auto rowY = [&](int j) { return dy >= 0 ? j : h - j; };
        // The band's own kind must pass: the neighbour column on the start side may just have been
        // painted, and the second run begins on the column the first one painted.
        auto passable = [&](int x, int y) {
            const unsigned v = cells.get(x, y);
            return v == plainKind || v == waterKind || v == k;
        };
        for (int i = 0; i < 550; ++i) {
            const int x = start.x + dx * i;
            int j = 0;
            for (; j < h / 2; ++j) {
                const int y = rowY(j);
                if (cells.get(x, y) == noneKind) continue;
                if (j > maxDepth || !passable(x, y) || !passable(x + 1, y) || !passable(x - 1, y)) break;
            }
            int depth = j;
            // With an obstacle at j = 20 and a margin of 5, rows 0 to 14 can be painted; with one
            // at j = 4 nothing is subtracted, leaving rows 0 to 3.
            if (depth > margin) depth -= margin;

            if (margin > 3 && gen.coinFlip()) --margin;
            if (margin <= 7 && gen.coinFlip()) ++margin;

            if (depth > maxDepth) depth = maxDepth;
            for (int r = 0; r < depth; ++r) {
                const int y = rowY(r);
                if (cells.get(x, y) != plainKind) continue;
                cells.set(x, y, k);
                if (r == depth - 1) {
                    variants.push_back({Coord(x, y, 0), 0});
                    variants.push_back({Coord(x, y + 1, 0), 0});
                    variants.push_back({Coord(x, y - 1, 0), 0});
                }
            }

            // Once maxDepth is down to 4 it stays there and this draw is no longer made.
            if (maxDepth > 4) {
                const unsigned r = gen.randInt(4);
                if (r <= 1) --maxDepth;
                else if (r == 2) ++maxDepth;
            }
        }
    });
}

bool addIceFields(RegionGrid& grid, Mapbase& map, Random& gen, std::vector<VariantCell>& variants)
{
    const Coord start = randomPlainNearEdge(map, gen, -1, grid.iceStart);
    if (start.x == -1) return false;
    paintEdgeBand(map, gen, start, iceKind, 1, -1, 150, variants);
    paintEdgeBand(map, gen, start, iceKind, -1, -1, 150, variants);
    return true;
}

bool addDesert(RegionGrid& grid, Mapbase& map, Random& gen, std::vector<VariantCell>& variants)
{
    const Coord start = randomPlainNearEdge(map, gen, 1, grid.desertStart);
    if (start.x == -1) return false;
    paintEdgeBand(map, gen, start, desertKind, 1, 1, 100, variants);
    paintEdgeBand(map, gen, start, desertKind, -1, 1, 100, variants);
    return true;
}
