/*
 * Turns region routes into road cells in three stages that share the RegionGrid. addRoadEdges
 * gathers the links and marks the junctions, drawRoads settles the region centres and lays a
 * corridor per link, and drawRoadJunctions fills the gaps left around the centres. The order
 * matters: how far a corridor stops short of a centre depends on the region's kind, and the arms
 * need the final centres.
 */
#include "worldgen/Roads.h"

#include <algorithm>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "worldgen/RegionLayout.h"

namespace {

// b is expected to be a direct neighbour, so that b - a is a unit step and reach counts cells. The
// centre of a has to be set already.
Coord roadPoint(const RegionGrid& grid, Coord a, Coord b, int reach)
{
    Coord p = a * grid.regionSize;
    p += grid.regionCentre(a.x, a.y);
    Coord d = b;
    d -= a;
    p += d * reach;
    return p;
}

void writeRoad(Mapbase& brush, Coord c) { brush.set(c.x, c.y, 0, roadKind); }

}  // namespace

Coord roadExitPoint(const RegionGrid& grid, Coord a, Coord b)
{
    const int k = grid.regionKind(a);
    int reach = 0;
    if (k == region::junction) reach = 8;
    else if (k == region::riverRoad) reach = 3;
    else if (k >= 9) reach = 5;
    return roadPoint(grid, a, b, reach);
}

Coord roadEntryPoint(const RegionGrid& grid, Coord a, Coord b)
{
    const int k = grid.regionKind(a);
    int reach = 0;
    if (k == region::junction) reach = 8;
    else if (k == region::riverRoad) reach = 3;
    return roadPoint(grid, a, b, reach);
}

void addRoadEdges(RegionGrid& grid, const std::vector<Coord>& route)
{
    for (std::size_t i = 1; i < route.size(); ++i) {
        Coord a = route[i - 1], b = route[i];
        if (b < a) std::swap(a, b);
        if (a == b) {
            // Edges added before the repeat stay in the grid, and the junction pass below is
            // skipped.
            grid.failed = true;
            return;
        }
        grid.edges.insert({a, b});
        grid.edges.insert({b, a});
    }
    for (int x = 0; x < RegionGrid::gridSize; ++x)
        for (int y = 0; y < RegionGrid::gridSize; ++y) {
            const Coord r(x, y, 0);
            int ends = 0;
            // Each link is stored in both directions and so adds 2 to both its regions: two
            // neighbours give 4, three give 6 and make a junction. The new kind replaces the old
            // one, even that of a town or a river road.
            for (const auto& e : grid.edges) ends += (e.first == r) + (e.second == r);
            if (ends > 4) grid.setRegionKind(r, region::junction);
        }
}

void drawRoads(RegionGrid& grid, Mapbase& brush, Random& gen)
{
    for (const auto& [a, b] : grid.edges) {
        // Handles each link once, from its lower end, and keeps centres that are already set. A
        // region that is never the lower end gets its centre from anchorToCell in the last loop.
        if (!(a < b) || grid.regionCentre(a.x, a.y).x != -1) continue;
        Coord c = grid.regionCentre(a.x, a.y);
        c.x = 16 + int(gen.randInt(32));
        c.y = 16 + int(gen.randInt(32));
        grid.setRegionCentre(a.x, a.y, c);
    }

    // A road over the sea bends toward the regions it links.
    for (const auto& [a, b] : grid.edges) {
        if (grid.regionKind(b) != region::seaRoad) continue;
        const Coord p1 = roadExitPoint(grid, a, b), p2 = roadExitPoint(grid, b, a);
        int d[4];
        // All four values are drawn although at most two are used, so the number of draws does not
        // depend on the positions.
        for (int& v : d) v = 10 + int(gen.randInt(10));
        int sx = 0, sy = 0;
        if (p1.x > p2.x) sx += d[0];
        if (p1.x < p2.x) sx -= d[1];
        if (p1.y > p2.y) sy += d[2];
        if (p1.y < p2.y) sy -= d[3];
        Coord c = grid.regionCentre(b.x, b.y);
        // With p1 east of p2, c.x at 45 and a pull of 14, the sum 59 is cut to 54. Keeping to 10
        // to 54 holds the bend away from the region's border.
        c.x = std::clamp(c.x + sx, 10, 54);
        c.y = std::clamp(c.y + sy, 10, 54);
        grid.setRegionCentre(b.x, b.y, c);
    }

    for (const auto& [a, b] : grid.edges) {
        if (!(a < b)) continue;
        const Coord p1 = roadExitPoint(grid, a, b), p2 = roadEntryPoint(grid, b, a);
        // Gives b its centre when it still has none; p2 was taken before.
        Coord drawn = b;
        grid.anchorToCell(gen, drawn);
        // The corridors come after all the pulling, because a centre moved later would no longer
        // meet its road.
        drawShuffledCorridor(brush, gen, p1, p2, roadKind);
        writeRoad(brush, p1);
        writeRoad(brush, p2);
    }
}

void drawRoadJunctions(RegionGrid& grid, Mapbase& brush)
{
    for (int x = 0; x < RegionGrid::gridSize; ++x)
        for (int y = 0; y < RegionGrid::gridSize; ++y) {
            const Coord here(x, y, 0);
            bool west = false, east = false, north = false, south = false;
            for (const auto& [a, b] : grid.edges) {
                // Both directions of a link are stored, so looking at the first end alone finds
                // all the neighbours.
                if (a != here) continue;
                if (b.x < a.x) west = true;
                if (b.x > a.x) east = true;
                if (b.y < a.y) north = true;
                if (b.y > a.y) south = true;
            }
            const int n = west + east + north + south;
            const int k = grid.regionKind(here);
            Coord c = here * grid.regionSize;
            c += grid.regionCentre(x, y);
            // For junctions and river roads r must equal the reach used by roadExitPoint and
            // roadEntryPoint, or the arms would miss the corridor ends. On a river road they give
            // the straight road cells beside the water by which drawRiver knows a crossing.
            int r = 5;
            if (k == region::junction) r = 8;
            else if (k == region::riverRoad) r = 3;

            auto arm = [&](int x1, int y1, int x2, int y2) { drawLCorridor(brush, x1, y1, x2, y2, roadKind); };
            auto horizontal = [&] { arm(c.x - r, c.y, c.x + r, c.y); };
            auto vertical = [&] { arm(c.x, c.y - r, c.x, c.y + r); };
            if (n == 2) {
                // Corridors already meet in the centre of a sea road region, where the reach is 0.
                // Regions with a single road get no arms at all.
                if (k == region::seaRoad || k >= 9) continue;
                if (north && west) {
                    arm(c.x - r, c.y, c.x, c.y);
                    arm(c.x, c.y - r, c.x, c.y);
                } else if (north && east) {
                    arm(c.x, c.y, c.x + r, c.y);
                    arm(c.x, c.y - r, c.x, c.y);
                } else if (south && west) {
                    arm(c.x - r, c.y, c.x, c.y);
                    arm(c.x, c.y, c.x, c.y + r);
                } else if (south && east) {
                    arm(c.x, c.y, c.x + r, c.y);
                    arm(c.x, c.y, c.x, c.y + r);
                } else if (west && east) {
                    horizontal();
                } else {
                    // Two sides that are neither a corner nor west and east can only be north and
                    // south.
                    vertical();
                }
            } else if (n == 3) {
                if (north && !south) {
                    horizontal();
                    arm(c.x, c.y - r, c.x, c.y);
                } else if (north && south && !west) {
                    vertical();
                    arm(c.x, c.y, c.x + r, c.y);
                } else if (north && south && !east) {
                    vertical();
                    arm(c.x - r, c.y, c.x, c.y);
                } else {
                    // Only a missing north side is left here, so the third arm goes south.
                    horizontal();
                    arm(c.x, c.y, c.x, c.y + r);
                }
            } else if (n == 4) {
                horizontal();
                vertical();
            }
        }
}
