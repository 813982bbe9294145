/*
 * Paints land first and mountains over it, growing each island on a small scratch map and copying
 * all but its water to the world map, so that overlapping blobs cut no holes in each other.
 * paintTerrain goes over the regions, then the two massifs, whose centres it also moves in the
 * grid; paintMassif reads the region kinds to choose the sides that get a further blob. The
 * painting draws from the one generator passed in, so a draw added, dropped or moved changes what
 * is painted after it.
 */
#include "worldgen/Terrain.h"

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/GenerateCheck.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "worldgen/RegionLayout.h"
#include "worldgen/SubdivisionFill.h"

namespace {

// An island of kind on water filling the scratch map, whatever it held
// before (every try starts from a cleared map). When no island comes out of
// the retries the last blob is used as it is.
void makeBlob(map::ReallySimpleMap& scratch, Random& gen, int kind)
{
    generateUntilValid(subdivisionFiller(), scratch, gen, Coord(0, 0, 0),
                       Coord(int(scratch.width()), int(scratch.height()), 0), kind, waterKind);
}

Coord blobOffset(Random& gen, Coord q)
{
    // Moves q left and up by 20 to 59 cells. Each draw has its own statement, which fixes x before
    // y; as arguments of one call their order would be open.
    const int dx = 20 + int(gen.randInt(40));
    const int dy = 20 + int(gen.randInt(40));
    return q.sub(dx, dy, 0);
}

}  // namespace

Coord clampPatchPosition(const Mapbase& map, Random& gen, Coord p, int n)
{
    const int w = int(map.width()), h = int(map.height());
    int m = 5 + int(gen.randInt(15));
    if (p.x < m) p.x = m;
    m = 5 + int(gen.randInt(15));
    if (p.y < m) p.y = m;
    // The far limits come after the near ones and win where the map is too small for both: w =
    // 140, n = 128 and m = 10 give x = 2.
    m = 5 + int(gen.randInt(15));
    if (p.x > w - n - m) p.x = w - n - m;
    m = 5 + int(gen.randInt(15));
    if (p.y > h - n - m) p.y = h - n - m;
    return p;
}

bool isColumnAll(const Mapbase& map, int x, int kind)
{
    for (int y = 0; y < int(map.height()); ++y)
        if (int(map.get(x, y, 0)) != kind) return false;
    return true;
}

bool isRowAll(const Mapbase& map, int y, int kind)
{
    for (int x = 0; x < int(map.width()); ++x)
        if (int(map.get(x, y, 0)) != kind) return false;
    return true;
}

void paintTerrain(RegionGrid& grid, Mapbase& map, Random& gen)
{
    const int s = grid.regionSize;
    map::ReallySimpleMap a, shared;
    a.resize(128);
    shared.resize(128);
    // Water is what the copies leave out, so shared has to be water wherever neither island lands;
    // the merged outline is then stamped again for each painted region.
    shared.fill(waterKind);
    for (int i = 0; i < 2; ++i) {
        makeBlob(a, gen, plainKind);
        copyMapExcept(a, shared, waterKind, Coord(0, 0, 0));
    }

    for (int x = 0; x < grid.regionsX; ++x)
        for (int y = 0; y < grid.regionsY; ++y) {
            const int k = grid.regionKind(Coord(x, y, 0));
            if (k == region::sea) {
                // Sea regions become land now and then, next to land.
                if (gen.randInt(3) != 2) continue;
                if (grid.regionKind(Coord(x - 1, y, 0)) == region::sea &&
                    grid.regionKind(Coord(x, y - 1, 0)) == region::sea)
                    continue;
            }
            Coord p(s * x, s * y, 0);
            p += grid.regionCentre(x, y);
            p = clampPatchPosition(map, gen, p, 128);
            fillRect(map, p.x - 3, p.y - 3, p.x + 9, p.y + 9, plainKind);
            roughRectOutline(map, gen, p.x - 4, p.y - 4, p.x + 10, p.y + 10, plainKind);

            // The corner that centres a 128-cell patch on cell (32, 32) of the region. With s = 64
            // and x = 2, q.x is 96, and blobOffset makes it 37 to 76 before the clamp.
            const Coord q(s * x + 32 - 64, s * y + 32 - 64, 0);
            Coord q1 = clampPatchPosition(map, gen, blobOffset(gen, q), 128);
            copyMapExcept(shared, map, waterKind, q1);

            int extra = 2;
            if (k > 8) extra = 4;
            else if (k == region::seaRoad || k == region::junction) extra = 3;
            for (int i = 0; i < extra; ++i) {
                makeBlob(a, gen, plainKind);
                Coord qi = clampPatchPosition(map, gen, blobOffset(gen, q), 128);
                copyMapExcept(a, map, waterKind, qi);
            }
        }

    // Mountains wait until the region loop is done, because a later copy overwrites: the plain
    // blobs of a neighbouring region reach far enough to cover them.
    a.resize(64);
    makeBlob(a, gen, mountainKind);
    copyMapExcept(a, map, waterKind, grid.massifA * s);
    makeBlob(a, gen, mountainKind);
    copyMapExcept(a, map, waterKind, grid.massifB * s);

    a.resize(32);
    for (Coord m : {grid.massifA, grid.massifB}) {
        Coord centre(0, 0, 0);
        centre.x = 22 + int(gen.randInt(20));
        centre.y = 22 + int(gen.randInt(20));
        grid.setRegionCentre(m.x, m.y, centre);
        Coord c = m * s;
        c += centre;
        fillRect(map, c.x - 4, c.y - 4, c.x + 4, c.y + 4, mountainKind);
        // Half of the blob's 32 cells, which puts its middle on the new centre.
        c -= 16;
        for (int i = 0; i < 2; ++i) {
            makeBlob(a, gen, mountainKind);
            copyMapExcept(a, map, waterKind, c);
        }
    }
}

void paintMassif(RegionGrid& grid, Mapbase& map, Random& gen, Coord m)
{
    map::ReallySimpleMap a;
    a.resize(32);
    const int last = 31;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (grid.regionKind(m.add(dx, dy, 0)) <= region::land) continue;
            Coord p = m * grid.regionSize;
            // The offsets are 0, 16 or 32, so in a region of 64 cells dx = 1 puts the blob on
            // columns 32 to 63.
            p += Coord(16 * (dx + 1), 16 * (dy + 1), 0);
            makeBlob(a, gen, mountainKind);
            // Push the blob against the town's side of the patch.
            if (dx > 0)
                for (int c = last; c > 0 && isColumnAll(a, c, waterKind); --c) ++p.x;
            else if (dx < 0)
                for (int c = 0; c < last && isColumnAll(a, c, waterKind); ++c) --p.x;
            // Each all-water row on the facing side moves the blob one cell: with rows 29 to 31
            // empty and dy = 1, p.y grows by 3 and row 28 lands where row 31 would have been. An
            // empty blob moves 31 cells at the most.
            if (dy > 0)
                for (int r = last; r > 0 && isRowAll(a, r, waterKind); --r) ++p.y;
            else if (dy < 0)
                for (int r = 0; r < last && isRowAll(a, r, waterKind); ++r) --p.y;
            copyMapExcept(a, map, waterKind, p);
        }
}
