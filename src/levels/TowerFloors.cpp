/*
 * Builds three kinds of tower floor, drawing through views of the map so that one set of strokes
 * yields a symmetric or inset plan. The stairs are placed last, because they are found by casting
 * rays at the finished floor. The top floor gets a stair down and no stair up; the other two share
 * one helper that places both.
 */
#include "levels/TowerFloors.h"

#include <utility>
#include <vector>

#include "map/MapViews.h"
#include "map/Painting.h"
#include "levels/LevelBuilder.h"

namespace {

// The stairs stand one cell inside the room, on the middle column: found by
// rays from the bottom and the top edge. Side 0 puts the stairs down at the
// bottom.
void placeTowerStairs(Mapbase& map, int side, int levelAbove, int levelBelow, int floorKind)
{
    const int x = int(map.width()) / 2;
    Coord bottom = findTileAlongRay(map, Coord(x, int(map.height()) - 1, 0), Coord(0, -1, 0), floorKind);
    Coord top = findTileAlongRay(map, Coord(x, 0, 0), Coord(0, 1, 0), floorKind);
    // If either ray finds no floor, neither stair is placed. For a room in rows 10 to 20 the
    // stairs stand at rows 19 and 11.
    if (bottom == noPosition() || top == noPosition()) return;
    bottom.y -= 1;
    top.y += 1;
    Coord down = bottom, up = top;
    if (side != 0) std::swap(down, up);
    putWay(map, down, towerStairsDownKind, levelBelow);
    putWay(map, up, towerStairsUpKind, levelAbove);
}

void drawBrackets(Mapbase& mirror, Random& rng, int floorKind)
{
    const Coord c = mirror.centre();
    // The mirror halves its width; the bracket row is the inner map's centre.
    const Coord at(int(mirror.width()), c.y, 0);
    int k = 5;
    for (int i = 0; i < 3; ++i) {
        // Brackets move outward by 1 to 5 columns, the first starting 6 to 10 from the middle. A
        // bracket is four columns wide, so a step under 4 overlaps the previous one and the outer
        // bracket overwrites it.
        k += int(rng.randInt(5)) + 1;
        int s = int(rng.randInt(4)) + 1;
        drawWallArc(mirror, Coord(at.x - k, at.y, 0), s, floorKind);
    }
}

}  // namespace

void drawWallArc(Mapbase& map, Coord at, int s, int kind)
{
    const int x = at.x, y = at.y;
    fillRect(map, x, y - s, x, y + s, rockKind);
    fillRect(map, x + 1, y - 2 * s, x + 1, y + 2 * s, rockKind);
    // The two pieces leave a gap of 2s - 3 cells round row y, which keeps what was there: with s =
    // 3 rows y - 1 to y + 1, with s = 1 none.
    fillRect(map, x + 2, y - 3 * s, x + 2, y - s + 1, rockKind);
    fillRect(map, x + 2, y + s - 1, x + 2, y + 3 * s, rockKind);
    fillRect(map, x + 3, y - 3 * s - 2, x + 3, y + 3 * s + 2, kind);
}

void buildTowerTopFloor(Mapbase* map, Random* rng, int floorKind, int levelBelow)
{
    map->fill(unsigned(floorKind));
    map::Mirror sides(map, true, false);
    drawBrackets(sides, *rng, floorKind);
    // Swapping x and y turns the left and right mirror into a top and bottom one, so the same
    // routine draws the second pair with its own draws.
    map::MapDecorator_SwapXY swapped(map);
    map::Mirror ends(&swapped, true, false);
    drawBrackets(ends, *rng, floorKind);
    const int w = int(map->width()), h = int(map->height());
    drawRectOutline(*map, 0, 0, w - 1, h - 1, rockKind);
    // Drawn after the brackets, so this ring stays open all the way round and the ray below meets
    // floor at row h - 2.
    drawRectOutline(*map, 1, 1, w - 2, h - 2, floorKind);
    Coord down = findTileAlongRay(*map, Coord(w / 2, h - 1, 0), Coord(0, -1, 0), floorKind);
    if (down != noPosition()) putWay(*map, down, towerStairsDownKind, levelBelow);
}

void buildTowerMiddleFloor(Mapbase* map, Random*, int side, int levelAbove, int levelBelow, int floorKind)
{
    map->fill(unsigned(rockKind));
    const Coord c = map->centre();
    fillRect(*map, c.x - 5, c.y - 5, c.x + 5, c.y + 5, floorKind);
    placeTowerStairs(*map, side, levelAbove, levelBelow, floorKind);
}

void buildTowerLowerFloor(Mapbase* map, Random* rng, int side, int levelAbove, int levelBelow)
{
    // The inner window needs a cell.
    if (refuseSmallMap(*map, 3, 3)) return;
    const int floor = mercFloorKind;
    // The view leaves out the outermost ring, which therefore stays rock whatever is drawn below.
    map::MapDecorator_Smaller view(map, Coord(1, 1, 0), Coord(int(map->width()) - 2, int(map->height()) - 2, 0));
    map->fill(unsigned(rockKind));
    const int vw = int(view.width()), vh = int(view.height());
    const Coord c(vw / 2, vh / 2, 0);

    const int r = int(rng->word() % 3) + 2;
    fillRect(view, c.x - r, c.y - r, c.x + r, c.y + r, floor);

    // The space above the room, split into four steps with the remainder dropped: vh = 40 and r =
    // 3 give t = 17 and steps of 4 before the shifting. The side arms use these lengths too, so
    // the height governs all four arms.
    const int t = vh / 2 - r;
    std::vector<int> L(4, t / 4);
    rng->shiftRandomParts(L);
    // Half of a width goes to either side of the middle, so 2 and 3 both paint three cells. The
    // flag moves the wide range, 2 to 16, from the third step to the outermost.
    auto drawWidths = [&](bool sideOrder) {
        int w0 = int(rng->word() % 5) + 2;
        int w1 = int(rng->word() & 7) + 2;
        int w2 = int(rng->word() % (sideOrder ? 5 : 15)) + 2;
        int w3 = int(rng->word() % (sideOrder ? 15 : 5)) + 2;
        return std::vector<int>{w0, w1, w2, w3};
    };
    std::vector<int> W = drawWidths(false);

    // Steps share their joining row, so the arm has no breaks.
    int y = vh / 2 - r;
    for (int i = 0; i < 4; ++i) {
        fillRect(view, c.x - W[i] / 2, y - L[i], c.x + W[i] / 2, y, floor);
        y -= L[i];
    }
    y = vh / 2 + r;
    for (int i = 0; i < 4; ++i) {
        fillRect(view, c.x - W[i] / 2, y, c.x + W[i] / 2, y + L[i], floor);
        y += L[i];
    }
    // Two times in three the side arms keep the widths of the upright ones.
    if (rng->word() % 3 == 0) W = drawWidths(true);
    int x = vw / 2 - r;
    for (int i = 0; i < 4; ++i) {
        fillRect(view, x - L[i], c.y - W[i] / 2, x, c.y + W[i] / 2, floor);
        x -= L[i];
    }
    x = vw / 2 + r;
    for (int i = 0; i < 4; ++i) {
        fillRect(view, x, c.y - W[i] / 2, x + L[i], c.y + W[i] / 2, floor);
        x += L[i];
    }
    // One time in three, two nested outlines form a ring passage two cells wide, 5 to 9 cells in
    // from the view's edge.
    if (rng->word() % 3 == 0) {
        int m = int(rng->word() % 5) + 5;
        drawRectOutline(view, m, m, vw - m - 1, vh - m - 1, floor);
        drawRectOutline(view, m + 1, m + 1, vw - m - 2, vh - m - 2, floor);
    }
    placeTowerStairs(view, side, levelAbove, levelBelow, floor);
}
