/*
 * Offers five cave builders with one shape of flow: fill with rock or wall, carve a random number
 * of pieces, clean up, then place the ways. Where each piece is joined to the one before, as in
 * the tunnel, blob and diamond caves, no region step is needed. The corridor cave draws unrelated
 * pieces, and the blob chain cuts into its own with rock and water, so these two keep the main
 * region before the ways go in.
 */
#include "levels/RandomCaves.h"

#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

// Far beyond any real run of the tunnel loop (it ends with chance 1/15 per
// tunnel after the 21st); only there so the loop has a bound.
constexpr int tunnelCap = 5000;

void paintSteps(Mapbase& map, Random& rng, Coord from, Coord to, int kind)
{
    Path path = makeStepPath(rng, from, to);
    // An empty path would paint its default cell (0, 0).
    if (path.size() > 0) paintPath(map, path, kind);
}

}  // namespace

void buildTunnelCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    // The draws below take a remainder by w - 6 and h - 6. A side of 6 would divide by zero, and a
    // smaller one would wrap round, as the sizes are unsigned.
    if (refuseSmallMap(*map, 7, 7)) return;
    map->fill(unsigned(rockKind));
    const unsigned w = map->width(), h = map->height();
    auto point = [&] {
        // Separate statements fix the order of the two draws; as arguments of one call they could
        // be evaluated in either order.
        int x = int(rng->word() % (w - 6) + 3);
        int y = int(rng->word() % (h - 6) + 3);
        return Coord(x, y, 0);
    };
    Coord current = point();
    for (int n = 0; n < tunnelCap; ++n) {
        // The first 21 tunnels draw nothing for this test, because the count is checked first.
        // Swapping the two conditions would shift every later draw.
        if (n > 20 && rng->word() % 15 == 0) break;
        Coord next = point();
        paintSteps(*map, *rng, current, next, floorKind);
        // Each tunnel starts where the last one ended, which keeps the cave in one piece.
        current = next;
    }
    drawMapBorder(*map, rockKind);
    removeLonelyCells(*map);
    placeStairs(*map, *rng, floorKind, upLevel, downLevel);
}

bool buildBlobCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    map->fill(unsigned(rockKind));
    const int w = int(map->width()), h = int(map->height());
    const int chambers = int(rng->randInt(6)) + 7;
    const Coord size(4, 6, 0);
    Coord exit;
    for (int i = 0; i < chambers; ++i) {
        int x = drawBelow(*rng, w - 10) + 5;
        int y = drawBelow(*rng, h - 14) + 7;
        // The first chamber has no predecessor, and exit does not hold a chamber's end yet.
        if (i > 0) drawWobblyLine(*map, *rng, exit, Coord(x, y, 0), floorKind);
        bool symmetric = rng->coinFlip();
        // The blob reports how many rows it took, and the next line starts that far below its top.
        int rows = drawBlob(*map, *rng, Coord(x, y, 0), size, symmetric, floorKind);
        exit = Coord(x, y + rows, 0);
    }
    removeLonelyCells(*map);
    return placeStairs(*map, *rng, floorKind, upLevel, downLevel);
}

// The half-width grows by one per row in the upper half, up to its limit, and shrinks in the lower
// half, but not below 1. Height 6 with half-width 3 gives rows of 3, 5, 7, 7, 5 and 3 cells.
void drawDiamond(Mapbase& map, Coord top, int halfWidth, int height, int kind)
{
    int r = 0;
    for (int i = 0; i < height; ++i) {
        if (i < height / 2 && r < halfWidth) ++r;
        if (i > height / 2 && r > 1) --r;
        fillRect(map, top.x - r, top.y + i, top.x + r, top.y + i, kind);
    }
}

void buildDiamondCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    // The tallest chamber (9 rows) needs a positive row range.
    if (refuseSmallMap(*map, 13, 13)) return;
    map->fill(unsigned(rockKind));
    const int w = int(map->width());
    const unsigned h = map->height();
    const int chambers = int(rng->randInt(8)) + 5;
    Coord exit;
    for (int i = 0; i < chambers; ++i) {
        // The masks give 0 to 3, so half-widths run from 3 to 6 and heights from 6 to 9.
        int halfWidth = int(rng->word() & 3) + 3;
        int height = int(rng->word() & 3) + 6;
        int x = drawRange(*rng, halfWidth + 2, w - 2 * halfWidth - 4);
        // The last row of the chamber stays at h - 3 or above: with h = 13 and height 9 the only
        // start is row 2, ending at row 10.
        int y = int(rng->word() % (h - unsigned(height) - 3) + 2);
        if (i > 0) paintSteps(*map, *rng, Coord(x, y, 0), exit, floorKind);
        drawDiamond(*map, Coord(x, y, 0), halfWidth, height, floorKind);
        exit = Coord(x, y + height - 1, 0);
    }
    removeLonelyCells(*map);
    placeStairs(*map, *rng, floorKind, upLevel, downLevel);
}

void buildBlobChainCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    if (refuseSmallMap(*map, 5, 5)) return;
    map->fill(unsigned(rockKind));
    map::MapDecorator_Smaller view(map, Coord(1, 1, 0), Coord(int(map->width()) - 2, int(map->height()) - 2, 0));
    const int w = int(view.width()), h = int(view.height());
    int budget = 80;

    auto lakeSize = [&] {
        int sx = int(rng->randInt(6)) + 7;
        int sy = int(rng->randInt(6)) + 7;
        return Coord(sx, sy, 0);
    };
    Coord size = lakeSize();
    // The first lake counts as the previous chamber, so the first line runs to its starting cell.
    Coord previous = randomCell(view, *rng);
    drawBlob(view, *rng, previous, size, false, waterKind);

    do {
        int px = drawBelow(*rng, w - 4) + 2;
        int py = drawBelow(*rng, h - 4) + 2;
        Coord position(px, py, 0);
        int s = int(rng->randInt(10)) + 2;
        // Capping the size keeps the budget from going negative. The loop stops with 5 or less
        // left, which stays unspent.
        if (s > budget) s = budget;
        budget -= s;
        int chamberHeight = position.y / 7;
        if (chamberHeight <= 2) chamberHeight = 3;
        if (chamberHeight <= 7) chamberHeight = 6;
        // s is at most 11, so the width is the height or one more.
        int chamberWidth = s / 6 + chamberHeight;
        drawBlob(view, *rng, position, Coord(chamberWidth, chamberHeight, 0), false, floorKind);
        drawWobblyLine(view, *rng, position, previous, floorKind);
        previous = position;
    } while (budget > 5);

    drawMapBorder(view, rockKind);
    roughRectOutline(view, *rng, 1, 1, w - 2, h - 2, rockKind);
    size = lakeSize();
    // This lake is painted over chambers and may cut them apart. Laying floor round the water
    // before the region step lets the ways round it count as connections.
    drawBlob(view, *rng, Coord(w / 2, h / 2, 0), size, false, waterKind);
    surroundTile(view, waterKind, floorKind);
    keepMainRegion(view, floorKind, true);
    placeStairs(view, *rng, floorKind, upLevel, downLevel);
}

void buildCorridorCave(Mapbase* map, Random* rng, int floorKind, int wallKind, int upLevel, int downLevel)
{
    // The corridors keep 8 cells from every edge.
    if (refuseSmallMap(*map, 17, 17)) return;
    map->fill(unsigned(wallKind));
    map::MapDecorator_SubMap view(map, Coord(8, 8, 0), Coord(8, 8, 0));
    const int corridors = int(rng->randInt(10)) + 20;
    for (int i = 0; i < corridors; ++i) {
        // Both ends are new each time, so a corridor may touch no other; the region step later
        // drops what stays apart.
        Coord a = randomCell(view, *rng);
        Coord b = randomCell(view, *rng);
        drawShuffledCorridor(view, *rng, a, b, floorKind);
    }
    keepMainRegion(*map, floorKind, false);
    removeLonelyCells(*map);
    // The cleanup steps are not told the wall kind, so any rock they leave is turned into wall
    // here.
    if (wallKind != rockKind) replaceTile(*map, rockKind, wallKind);
    placeStairs(*map, *rng, floorKind, upLevel, downLevel);
}
