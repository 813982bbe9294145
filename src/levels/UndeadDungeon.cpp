/*
 * Builds two symmetric levels by painting a quarter or a half through a mirror. Both lay floor
 * rectangles with rock pillars in them, turn pillars that ended up free-standing into candle
 * stands, and place the ways last. That order matters, since a pillar's surroundings are known
 * only once the halls and passages are drawn, and the floor laid round a way may cover a stand.
 */
#include "levels/UndeadDungeon.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

void placeWay(SimpleMap& map, Coord cell, int kind, int level, int floorKind)
{
    // A level that is no target, or a ray that found nothing, leaves the map unchanged. Otherwise
    // the floor goes first, as it would overwrite the stair.
    if (!isLevelTarget(level) || cell == noPosition()) return;
    fill3x3(map, cell, floorKind);
    map.setBoth(cell.x, cell.y, 0, unsigned(kind), unsigned(level));
}

}  // namespace

void fillRectWithPillarRow(Mapbase& map, int x1, int y1, int x2, int y2, int kind)
{
    fillRect(map, x1, y1, x2, y2, kind);
    // A square counts as tall. The rectangle (3, 19) to (20, 22) is wide and gets pillars on row
    // 20 at columns 3, 7, 11, 15 and 19; the first stands on the rectangle's edge.
    if (x2 - x1 > y2 - y1) {
        for (int x = x1; x < x2; x += 4) map.set(x, y1 + 1, 0, rockKind);
    } else {
        for (int y = y1 + 2; y < y2; y += 4) map.set(x1 + 1, y, 0, rockKind);
    }
}

void replaceSurroundedCells(Mapbase& map, int a, int b, int c)
{
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (y % 3 == 0 || map.get(x, y, 0) != unsigned(a)) continue;
            bool surrounded = true;
            for (int dx = -1; dx <= 1 && surrounded; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx != 0 || dy != 0) && map.get(x + dx, y + dy, 0) != unsigned(b)) {
                        surrounded = false;
                        break;
                    }
            // Changing cells during the pass does not affect later tests while a and b differ: a
            // changed cell has b all round it, so no neighbour of it is a candidate.
            if (surrounded) map.set(x, y, 0, unsigned(c));
        }
}

void buildUndeadDungeonLevel(SimpleMap* level, Random* rng, bool stairsFlag, int upLevel, int downLevel, int floorKind)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror quarters(&map, true, true);
    map::MapDecorator_SwapXY transposed(&map);
    // Both halves come from the width, so the map has to be square.
    const int s = int(map.width()), h = s / 2;

    const int hall = 3 + int(gen.randInt(3));
    const bool centreHall = gen.coinFlip();
    if (centreHall) fillRect(quarters, h - hall, h - hall, h, h, floorKind);
    int k = int(gen.randInt(3));
    // Folding 1 into 2 makes k = 0 one case in three: it adds upright arms to the level ones. With
    // k = 2 the level arms need the centre hall, and without it the band below is the main shape.
    if (k == 1) k = 2;
    const int t = 3 + int(gen.randInt(3));
    if (centreHall || k == 0) {
        if (k == 0) fillRectWithPillarRow(quarters, h - 3, t, h, h - 2, floorKind);
        fillRectWithPillarRow(quarters, t, h - 3, h - 2, h, floorKind);
        if (k == 2) fillRect(quarters, h - 3, h - 3, h, h, floorKind);
    }
    // The band is on every level, so the middle column always has floor
    // near its top and bottom for the ways.
    fillRectWithPillarRow(quarters, t, t, t + 5, h, floorKind);
    // Mirrored both ways, these two strips close into a square ring six cells thick.
    fillRectWithPillarRow(quarters, t, t, h, t + 5, floorKind);

    if (gen.coinFlip()) {
        if (gen.coinFlip())
            fillRect(map, h, 2, h, s - 3, floorKind);
        else
            fillRect(transposed, h, 2, h, s - 3, floorKind);
        if (gen.coinFlip()) drawRectOutline(map, h - 10, h - 10, h + 10, h + 10, floorKind);
        if (gen.coinFlip()) drawRectOutline(map, h - 15, h - 15, h + 15, h + 15, floorKind);
    }

    // Both rays run before any way is placed, so the floor laid for one cannot shift the other.
    const Coord top = findTileAlongRay(map, Coord(h, 0, 0), Coord(0, 1, 0), floorKind);
    const Coord bottom = findTileAlongRay(map, Coord(h, s - 1, 0), Coord(0, -1, 0), floorKind);
    replaceSurroundedCells(map, rockKind, floorKind, candleStandKind);
    placeWay(map, stairsFlag ? top : bottom, downStairKind, downLevel, floorKind);
    placeWay(map, stairsFlag ? bottom : top, upStairKind, upLevel, floorKind);
}

void buildUndeadHallLevel(SimpleMap* level, Random* rng, int upLevel, int floorKind)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror sides(&map, true, false);
    const int h = int(map.width()) / 2;

    int a = 3;
    int b = 3 + int(gen.randInt(2));
    const int steps = 3 + int(gen.randInt(2));
    // Rectangles grow wider and start lower, making a stepped outline: growths of 2 and 3 from a =
    // 3, b = 3 give half-widths 3, 5, 7 from rows 3, 6, 9. A later one paints over pillars of the
    // earlier ones.
    for (int i = 0; i < steps; ++i) {
        fillRectWithPillarRow(sides, h - a, b, h, h, floorKind);
        a += 1 + int(gen.randInt(4));
        b += 1 + int(gen.randInt(4));
    }
    const int j = int(gen.randInt(3));
    fillRect(map, 3 + j, h + 1, 2 * h - 3 - j, h + 1, floorKind);
    fillRect(map, h, h, h, 2 * h - 2, floorKind);
    map.set(h - 1, 2 * h - 3, 0, unsigned(floorKind));
    map.set(h + 1, 2 * h - 3, 0, unsigned(floorKind));

    // Each round a two-cell-wide U under the centre, smaller than the last.
    int ua = h - 3, ub = h - 2;
    for (int i = 0; i < 4; ++i) {
        fillRect(sides, h - ua, h, h - ua, h + ub, floorKind);
        fillRect(sides, h - ua, h + ub, h, h + ub, floorKind);
        fillRect(sides, h - ua - 1, h - 1, h - ua - 1, h + ub - 1, floorKind);
        fillRect(sides, h - ua - 1, h + ub - 1, h - 1, h + ub - 1, floorKind);
        // Shrinking by 2 makes the next U touch this one; 3 or 4 leaves one or two cells of rock
        // between them.
        ua -= 2 + int(gen.randInt(3));
        ub -= 2 + int(gen.randInt(3));
    }
    replaceSurroundedCells(map, rockKind, floorKind, candleStandKind);
    map.addTag(2, Coord(h, 10, 0));
    placeWay(map, Coord(h, 2 * h - 3, 0), upStairKind, upLevel, floorKind);
}
