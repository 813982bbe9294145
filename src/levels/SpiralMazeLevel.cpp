/*
 * Redraws a whole level, up to 50 times, until both way cells are still floor after tidying. An
 * attempt wipes the map to rock, lays the fixed spiral, walks random shortcuts from the entrance,
 * joins the walk's end to the centre and flips scattered cells. The ways go in after the tidying,
 * because that step can take their cells away.
 */
#include "levels/SpiralMazeLevel.h"

#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

const Coord wayUpCell(18, 37, 0);
const Coord wayDownCell(19, 17, 0);

enum Direction { up = 0, left = 1, right = 2 };

// The walk's segment ends keep out of the central zone (columns 14 to 25,
// rows 12 to 23).
bool inCentralZone(int x, int y) { return y > 11 && y <= 23 && x > 13 && x <= 25; }

void drawSpiral(SimpleMap& map, int floor)
{
    fillSquareClamped(map, 18, 16, 3, floor);
    // Ring k's right column runs on to row 22 + 2k, the bottom row of ring k + 1, and so links the
    // rings into one spiral. The bottom row stops two columns short of the right one, or the ring
    // would close on itself.
    for (int k = 0; k <= 6; ++k) {
        const int lo = 16 - 2 * k, top = 14 - 2 * k;
        drawLCorridor(map, lo, top, 22 + 2 * k, top, floor);
        drawLCorridor(map, lo, 20 + 2 * k, 20 + 2 * k, 20 + 2 * k, floor);
        drawLCorridor(map, lo, top, lo, 20 + 2 * k, floor);
        drawLCorridor(map, 22 + 2 * k, top, 22 + 2 * k, 22 + 2 * k, floor);
    }
    drawLCorridor(map, 20, 19, 20, 20, floor);
    drawLCorridor(map, 34, 34, 18, 34, floor);
    drawLCorridor(map, 18, 34, 18, 35, floor);
    fillSquareClamped(map, 17, 36, 3, floor);
}

// 26 segments from the entrance; answers where the walker ended.
Coord walk(SimpleMap& map, Random& rng, int floor)
{
    int X = 18, Y = 34;
    int last = left;
    for (int segment = 0; segment < 26; ++segment) {
        // Lengths are 2, 4 or 6 and the limits are even, so the walker keeps to even columns and
        // rows, as the rings do.
        const int L = 2 + 2 * int(rng.randInt(3));
        int d = int(rng.randInt(3));
        // Never straight back along a left or right move; a bounded redraw.
        for (int redraw = 0; last + d == 3 && redraw < 1000; ++redraw) d = int(rng.randInt(3));
        if (last + d == 3) d = up;
        const int oX = X, oY = Y;
        if (d == up) {
            // A step that would end in the central zone is dropped and last stays as it was. From
            // row 6 a length of 6 stops at row 2; from row 2 the walker bounces down instead.
            if (!inCentralZone(oX, oY - L)) {
                if (oY == 2)
                    Y = oY + L;
                else
                    Y = oY - L > 1 ? oY - L : 2;
                last = up;
            }
        } else if (d == left) {
            // A left draw goes east here, with no zone or edge test: two segments from (18, 34)
            // reach column 30 and row 28 at the furthest.
            if (segment < 2) {
                X = oX + L;
                last = left;
            } else if (!inCentralZone(oX - L, oY)) {
                if (oX == 4)
                    X = oX + L;
                else
                    X = oX - L < 4 ? 4 : oX - L;
                last = left;
            }
        } else {
            if (!inCentralZone(oX + L, oY)) {
                if (oX == 34)
                    X = oX - L;
                else
                    X = oX + L > 34 ? 34 : oX + L;
                last = right;
            }
        }
        drawLCorridor(map, oX, oY, X, Y, floor);
    }
    return Coord(X, Y, 0);
}

}  // namespace

bool buildSpiralMazeLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    const unsigned floor = unsigned(floorKind);
    for (int attempt = 0; attempt < 50; ++attempt) {
        map->fill(unsigned(rockKind));
        drawSpiral(*map, floorKind);
        Coord end = walk(*map, *rng, floorKind);
        const int r = int(rng->randInt(2));
        // T lies on the side away from the walk's end: an end at column 10 gives (22, 14) or (24,
        // 12), corners of the two innermost rings.
        const int s = end.x <= 18 ? 1 : -1;
        const Coord T = r == 0 ? Coord(19 + 3 * s, 14, 0) : Coord(19 + 5 * s, 12, 0);
        drawLCorridor(*map, 20, 20, T.x, T.y, floorKind);
        drawLCorridor(*map, end.x, end.y, T.x, T.y, floorKind);
        for (int i = 0; i < 51; ++i) {
            int x = int(rng->randInt(map->width()));
            int y = int(rng->randInt(map->height()));
            // Picks outside this window are spent without effect, so the entrance corridor on row
            // 34 is not cut.
            if (x < 4 || x > 34 || y < 2 || y > 32) continue;
            unsigned k = map->get(x, y, 0);
            if (k == floor)
                map->set(x, y, 0, unsigned(rockKind));
            else if (k == unsigned(rockKind))
                map->set(x, y, 0, floor);
        }
        keepMainRegion(*map, floorKind, false);
        if (map->get(wayUpCell.x, wayUpCell.y, 0) != floor || map->get(wayDownCell.x, wayDownCell.y, 0) != floor)
            continue;
        putWay(*map, wayUpCell, upStairKind, upLevel);
        putWay(*map, wayDownCell, downStairKind, downLevel);
        placeCorridorBlockers(*map, *rng, floorKind, 0);
        return true;
    }
    map->setFailed();
    return false;
}
