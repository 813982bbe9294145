/*
 * Draws the water over a map that already carries the roads, since a crossing is recognised by the
 * road cells left on both sides of the band. drawRivers first settles a centre for each region of
 * the river row, then joins these points from west to east through drawRiver. The massifs' centres
 * are read without a check, so they must be set beforehand. Bridge variants and the step count
 * collect in the shared OverlandContext.
 */
#include "worldgen/Rivers.h"

#include <cstdlib>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/Mapbase.h"
#include "map/TileKindIds.h"
#include "worldgen/OverlandContext.h"

namespace {

unsigned at(const Mapbase& map, Coord c, int dx, int dy) { return map.get(c.x + dx, c.y + dy, 0); }
void put(Mapbase& map, Coord c, int dx, int dy, unsigned kind) { map.set(c.x + dx, c.y + dy, 0, kind); }

int sign(int v) { return (v > 0) - (v < 0); }

Coord cellOf(const RegionGrid& grid, Coord r)
{
    Coord c = r * grid.regionSize;
    c += grid.regionCentre(r.x, r.y);
    return c;
}

}  // namespace

void drawRiver(Mapbase& map, Random& gen, Coord from, Coord to, int kind, OverlandContext& ctx)
{
    std::vector<VariantCell>& variants = ctx.variantCells;
    const int dx = to.x - from.x, dy = to.y - from.y;
    std::vector<Coord> steps;
    // One unit step per cell of distance, so any shuffled order still ends exactly at to. A
    // distance of 3 east and 2 north gives five steps; equal ends give none and draw nothing.
    steps.reserve(std::size_t(std::abs(dx) + std::abs(dy)));
    for (int i = 0; i < std::abs(dx); ++i) steps.emplace_back(sign(dx), 0, 0);
    for (int i = 0; i < std::abs(dy); ++i) steps.emplace_back(0, sign(dy), 0);
    gen.shuffle(steps);
    ctx.riverSteps += int(steps.size());

    std::vector<Coord> crossings, bends;
    Coord cur = from;
    int sinceBend = 0;
    for (const Coord& step : steps) {
        ++sinceBend;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) put(map, cur, ox, oy, unsigned(kind));
        // A spot is noted at the 31st step since the last one at the latest, or by chance from the
        // 11th on. randInt stands first in the second test, so its draw is made even while the
        // count is too low.
        if (sinceBend > 30) {
            bends.push_back(cur);
            sinceBend = 0;
        } else if (gen.randInt(20) == 3 && sinceBend > 10) {
            bends.push_back(cur);
            sinceBend = 0;
        }
        // Matches a band running east to west over a road running north to south: the water has
        // covered the road's middle, and road remains two cells away on either side.
        if (at(map, cur, 0, 1) == waterKind && at(map, cur, 0, -1) == waterKind && at(map, cur, 0, 2) == roadKind &&
            at(map, cur, 0, -2) == roadKind)
            crossings.push_back(cur);
        cur += step;
    }

    // Bridges wait until the walk is over, because the 3 x 3 block of the next step would cover
    // them with water again.
    for (const Coord& p : crossings) {
        put(map, p, 0, 0, stoneBridgeKind);
        put(map, p, 0, 1, stoneBridgeKind);
        put(map, p, 0, -1, stoneBridgeKind);
        variants.push_back({p.add(0, 1, 0), 2});
        variants.push_back({p, 1});
        variants.push_back({p.add(0, -1, 0), 0});
    }

    for (const Coord& p : bends) {
        // The centre may have become a bridge in the loop above; such a spot is left alone.
        if (at(map, p, 0, 0) != waterKind) continue;
        if (at(map, p, 1, 0) == waterKind && at(map, p, -1, 0) == waterKind && at(map, p, 2, 0) == plainKind &&
            at(map, p, -2, 0) == plainKind) {
            const unsigned k = gen.randInt(20) == 5 ? bridgeKind : fordKind;
            put(map, p, 0, 0, k);
            put(map, p, 1, 0, k);
            put(map, p, -1, 0, k);
        } else if (at(map, p, 0, 1) == waterKind && at(map, p, 0, -1) == waterKind && at(map, p, 0, 2) == plainKind &&
                   at(map, p, 0, -2) == plainKind) {
            put(map, p, 0, 0, fordKind);
            put(map, p, 0, 1, fordKind);
            put(map, p, 0, -1, fordKind);
        }
    }
}

void drawRivers(RegionGrid& grid, Mapbase& map, Random& gen, OverlandContext& ctx)
{
    const int s = grid.regionSize;
    const Coord s1 = grid.massifA.add(0, 1, 0);
    Coord c = grid.regionCentre(s1.x, s1.y);
    // This replaces any centre the region already had, with x from 8 to 23 and y from 16 to 47.
    c.x = 8 + int(gen.randInt(16));
    c.y = 16 + int(gen.randInt(32));
    grid.setRegionCentre(s1.x, s1.y, c);
    drawRiver(map, gen, cellOf(grid, grid.massifA), cellOf(grid, s1), int(waterKind), ctx);

    const Coord s2 = grid.massifB.add(0, -1, 0);
    // If both massifs share a column, s2 is s1 and its centre is already set, so both tributaries
    // end in the same cell.
    if (grid.regionCentre(s2.x, s2.y).x == -1) randomRegionCentre(grid, gen, s2.x, s2.y);
    drawRiver(map, gen, cellOf(grid, grid.massifB), cellOf(grid, s2), int(waterKind), ctx);

    // A river row region under or over a town runs the river close to it.
    const int riverEnd = grid.riverRow.x;
    for (int x = 0; x <= riverEnd; ++x) {
        if (grid.regionCentre(x, 3).x != -1) continue;
        randomRegionCentre(grid, gen, x, 3);
        Coord rc = grid.regionCentre(x, 3);
        // Kinds above 8 are towns. One to the north gives y 2 to 6, one to the south 58 to 62, and
        // north wins when both are there.
        if (grid.regionKind(Coord(x, 2, 0)) > 8) rc.y = 2 + int(gen.randInt(5));
        else if (grid.regionKind(Coord(x, 4, 0)) > 8) rc.y = 62 - int(gen.randInt(5));
        grid.setRegionCentre(x, 3, rc);
    }

    Coord prev(0, 3 * s + 32, 0);
    for (int x = 0; x <= riverEnd; ++x) {
        Coord cur(s * x, 3 * s, 0);
        cur += grid.regionCentre(x, 3);
        if (grid.regionKind(Coord(x, 3, 0)) == 5) {
            // A straight piece under the road, so the crossing gets a bridge.
            cur.x -= 5;
            drawRiver(map, gen, prev, cur, int(waterKind), ctx);
            // Equal rows leave only eastward steps, which shuffling cannot bend. The ten steps
            // pass the region's centre halfway, where the road arms run straight.
            drawRiver(map, gen, cur, cur.add(10, 0, 0), int(waterKind), ctx);
            prev = cur.add(10, 0, 0);
        } else {
            drawRiver(map, gen, prev, cur, int(waterKind), ctx);
            prev = cur;
        }
    }
}
