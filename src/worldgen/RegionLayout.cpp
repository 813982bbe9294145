/*
 * Plans the overland on the region grid alone: regions get a kind number and roads become lists of
 * regions. The functions share the RegionGrid and build on one another: layoutRegions sets the
 * towns, massifs and river row, planRoadRoutes reads them to lay its routes, and growRegions
 * spreads land from whatever is used by then. placeRegionCentre looks at the kinds around one
 * region to choose a centre inside it. Draws come from one shared Random, so adding, dropping or
 * reordering a draw changes what follows.
 */
#include "worldgen/RegionLayout.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Random.h"
#include "game/RegionGrid.h"

namespace {

// Equal values give -1, so the caller has to stop on equality itself, as the loop in walkAxis
// does.
int stepToward(int from, int to) { return to > from ? 1 : -1; }

// Appends the unit steps from c toward target along x (or y), moving c.
void walkAxis(std::vector<Coord>& route, Coord& c, Coord target, bool alongX)
{
    // v refers into c, so stepping v moves c and push_back stores a copy of the new position. The
    // start is not appended: going from x 0 to 2 adds 1 and 2, and equal values add nothing.
    int& v = alongX ? c.x : c.y;
    const int goal = alongX ? target.x : target.y;
    while (v != goal) {
        v += stepToward(v, goal);
        route.push_back(c);
    }
}

// A town region beside a massif, on the side dy (north -1, south 1); west
// of it too only when the massif stands far enough east.
Coord townBesideMassif(Random& gen, Coord m, int dy)
{
    std::vector<Coord> near;
    // Massifs stand in columns 3 to 5, so west is offered for column 5 only and gives column 4.
    // That stays clear of columns 0 to 2, where the later towns go.
    if (m.x > 4) near = {m.add(-1, 0, 0), m.add(-1, dy, 0), m.add(0, dy, 0)};
    near.push_back(m.add(1, dy, 0));
    near.push_back(m.add(1, 0, 0));
    gen.shuffle(near);
    return near.front();
}

bool blocksDetour(int kind) { return kind == region::massifA || kind == region::massifB || kind == region::river; }

// For three bands, upward, downward and eastward: a used region lets the
// land grow into an empty neighbour unless a draw of 2 ends the pass.
// Answers false when the pass ends here.
bool growInto(RegionGrid& grid, Random& gen, Coord from, Coord to)
{
    if (grid.regionKind(from) == region::sea) return true;
    // The draw comes before the neighbour is tested, so it is used up even when the neighbour is
    // taken. An empty source above uses no draw.
    if (gen.randInt(3) == 2) return false;
    if (grid.regionKind(to) != region::sea) return false;
    grid.setRegionKind(to, region::land);
    return true;
}

}  // namespace

void layoutRegions(RegionGrid& grid, Mapbase&, Random& gen)
{
    grid.massifA = Coord(3 + int(gen.randInt(3)), 2, 0);
    grid.setRegionKind(grid.massifA, region::massifA);
    grid.massifB = Coord(3 + int(gen.randInt(3)), 4, 0);
    grid.setRegionKind(grid.massifB, region::massifB);

    // The row reaches as far as the farther massif, so both massifs border it: with columns 3 and
    // 5 it covers 0 to 5.
    const int riverEnd = std::max(grid.massifA.x, grid.massifB.x);
    grid.riverRow = Coord(riverEnd, 3, 0);
    for (int x = 0; x <= riverEnd; ++x) grid.setRegionKind(Coord(x, 3, 0), region::river);

    grid.arrames = townBesideMassif(gen, grid.massifA, -1);
    grid.setRegionKind(grid.arrames, region::arrames);
    grid.monain = townBesideMassif(gen, grid.massifB, 1);
    grid.setRegionKind(grid.monain, region::monain);

    // Kathires and Relem on opposite sides of the river row, unless Relem's
    // row is drawn again.
    grid.kathires = Coord(0, 0, 0);
    grid.relem = Coord(0, 0, 0);
    if (gen.coinFlip()) {
        grid.kathires.y = 2;
        grid.relem.y = 4;
    } else {
        grid.kathires.y = 4;
        grid.relem.y = 2;
    }
    grid.setRegionKind(grid.kathires, region::kathires);
    // Relem ends up in column 1 or 2, short of the first massif column 3, so it cannot overwrite a
    // massif.
    grid.relem.x = grid.kathires.x + 1;
    if (gen.coinFlip()) {
        grid.relem.x = 2;
        grid.relem.y = gen.coinFlip() ? 2 : 4;
    }
    grid.setRegionKind(grid.relem, region::relem);

    // Rows 1 and 5 are still free in columns 1 and 2, because Arrames and Monain lie in column 4
    // or farther east.
    grid.aureyn = Coord(0, gen.coinFlip() ? 1 : 5, 0);
    grid.aureyn.x = 1 + int(gen.randInt(2));
    grid.setRegionKind(grid.aureyn, region::aureyn);
}

void planRoadRoutes(RegionGrid& grid, Mapbase&, Random&)
{
    const Coord k = grid.kathires, r = grid.relem;

    grid.mainRoute.clear();
    // With Kathires at (0, 2) and Relem at (1, 4) the route becomes (0, 2), (1, 2), (1, 3), (1,
    // 4).
    Coord c = k;
    grid.mainRoute.push_back(c);
    walkAxis(grid.mainRoute, c, r, true);
    walkAxis(grid.mainRoute, c, r, false);

    // The detour keeps the mountains and the river row on one side, turning
    // toward the river row whenever it can.
    grid.detourRoute.clear();
    const int turn = k.y <= grid.riverRow.y ? 2 : -2;
    // The walk starts east of Kathires, which is not put in the list itself; prev only serves to
    // give the heading.
    Coord prev = k, cur = k.add(1, 0, 0);
    for (int step = 0; step < 55; ++step) {
        grid.detourRoute.push_back(cur);
        // When Relem shares Kathires' row the walk passes through it and goes on round the
        // mountains, until it is back in column 0.
        if (cur == r && cur.y != k.y) break;
        if (cur.x == 0) {
            const int dy = cur.y > 3 ? -1 : 1;
            grid.detourRoute.push_back(cur.add(0, dy, 0));
            grid.detourRoute.push_back(cur.add(0, 2 * dy, 0));
            break;
        }
        Coord d = cur;
        d -= prev;
        // Tried in this order: toward the river row, straight on, away from it; turning back is
        // not offered. Heading east at (2, 2) with a massif at (3, 2), the river at (2, 3) and the
        // massif are refused, so the walk goes to (2, 1).
        Coord candidates[3] = {d, d, d};
        candidates[0].rotateDirection(turn);
        candidates[2].rotateDirection(-turn);
        bool moved = false;
        for (Coord cand : candidates) {
            Coord next = cur;
            next += cand;
            if (blocksDetour(grid.regionKind(next))) continue;
            prev = cur;
            cur = next;
            moved = true;
            break;
        }
        if (!moved) {
            // Leaves before the Aureyn route is built and before any region kind is changed, so
            // the plan is incomplete once failed is set.
            grid.failed = true;
            return;
        }
    }

    const Coord au = grid.aureyn;
    grid.aureynRoute.clear();
    bool joined = false;
    // Aureyn's road follows the detour up to the first region directly north or south of the town,
    // then turns in.
    for (const Coord& e : grid.detourRoute) {
        grid.aureynRoute.push_back(e);
        if (e.add(0, -1, 0) == au || e.add(0, 1, 0) == au) {
            grid.aureynRoute.push_back(au);
            joined = true;
            break;
        }
    }
    if (!joined) {
        grid.aureynRoute.clear();
        // Otherwise the road starts from whichever of the two towns is nearer in rows, Relem on a
        // tie, and walks the rows before the columns.
        Coord s = std::abs(r.y - au.y) > std::abs(k.y - au.y) ? k : r;
        grid.aureynRoute.push_back(s);
        walkAxis(grid.aureynRoute, s, au, false);
        walkAxis(grid.aureynRoute, s, au, true);
    }

    // Kinds change only after the detour is walked, because blocksDetour stops at river but not at
    // riverRoad. Towns and other kinds on a route keep theirs.
    for (const std::vector<Coord>* route : {&grid.mainRoute, &grid.aureynRoute, &grid.detourRoute})
        for (const Coord& e : *route) {
            const int kind = grid.regionKind(e);
            if (kind == region::river) grid.setRegionKind(e, region::riverRoad);
            else if (kind == region::sea) grid.setRegionKind(e, region::seaRoad);
        }
}

void growRegions(RegionGrid& grid, Random& gen)
{
    // Each pass writes behind its own scan, so land it has just grown is not a source again in
    // that pass. Later passes do grow from it.
    for (int x = 1; x <= 6; ++x) {
        for (int y = 1; y <= 7; ++y)
            if (!growInto(grid, gen, Coord(x, y, 0), Coord(x, y - 1, 0))) break;
        for (int y = 7; y >= 1; --y)
            if (!growInto(grid, gen, Coord(x, y, 0), Coord(x, y + 1, 0))) break;
    }
    for (int y = 1; y <= 6; ++y)
        for (int x = 7; x >= 4; --x)
            if (!growInto(grid, gen, Coord(x, y, 0), Coord(x + 1, y, 0))) break;
}

Coord placeRegionCentre(RegionGrid& grid, Random& gen, Coord town)
{
    Coord mountains(0, 0, 0), river(0, 0, 0);
    for (int code = 1; code <= 9; ++code) {
        if (code == 5) continue;
        Coord s;
        s.setDirection(code);
        Coord n = town;
        n += s;
        const int kind = grid.regionKind(n);
        if (kind == region::massifA || kind == region::massifB) mountains += s;
        else if (kind == region::river || kind == region::riverRoad) river += s;
    }
    // Steps toward massifs are summed, so massifs on opposite sides cancel out. The river counts
    // only when that sum is zero.
    if (!mountains.isZero()) river = Coord(0, 0, 0);
    Coord push = mountains;
    push += river;

    if (grid.regionCentre(town.x, town.y).x == -1) randomRegionCentre(grid, gen, town.x, town.y);
    Coord c = grid.regionCentre(town.x, town.y);
    if (push.isZero()) return c;

    const int ownKind = grid.regionKind(town);
    int margin = 10;
    if (town == grid.arrames || town == grid.monain || ownKind == region::massifA || ownKind == region::massifB)
        margin = 2;
    // Only the sign of the push matters, and an axis without push keeps its value. With a region
    // size of 64, a push south puts y at 62 for margin 2 and at 54 for margin 10.
    if (push.x < 0) c.x = margin;
    else if (push.x > 0) c.x = grid.regionSize - margin;
    if (push.y < 0) c.y = margin;
    else if (push.y > 0) c.y = grid.regionSize - margin;
    grid.setRegionCentre(town.x, town.y, c);
    return c;
}
