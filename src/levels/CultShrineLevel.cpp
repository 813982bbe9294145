#include "levels/CultShrineLevel.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

void drawStepLine(Mapbase& map, int x, int y, int dx, int dy, int count, int kind)
{
    for (int i = 0; i < count; ++i) {
        map.set(x, y, 0, unsigned(kind));
        y += dy;
        map.set(x, y, 0, unsigned(kind));
        x += dx;
    }
}

void buildCultShrineLevel(SimpleMap* level, Random* rng, int, int upLevel, int)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror halves(&map, true, false);
    const Coord centre = map.centre();
    const int cx = centre.x, cy = centre.y, h = int(map.height());
    const int floor = plainFloorKind;

    // The diamond's half width s; its lower corner sits at row t.
    const int s = 5 + drawBelow(gen, h / 4);
    const int t = cy + s - 4;

    // Two diamond outlines, the second two rows above the first.
    drawStepLine(halves, cx, t, -1, -1, s, floor);
    drawStepLine(halves, cx, t - 2, -1, -1, s, floor);
    drawStepLine(halves, cx - s, t - s, 1, -1, s + 1, floor);
    drawStepLine(halves, cx - s, t - s - 2, 1, -1, s + 1, floor);

    // The legs down to the entry, joined by a bar under the lower corner.
    fillRect(halves, cx - 6, t, cx - 3, h - 3, floor);
    fillRect(halves, cx - 5, t - 1, cx, t + 1, floor);
    fillRect(halves, cx - 3, h - 4, cx, h - 2, floor);

    // The shrine: a 7 x 7 block holding a 5 x 5 room, crossed by the corridor
    // between the diamond's side corners.
    fillRect(halves, cx - 3, t - s - 5, cx, t - s + 1, rockKind);
    fillRect(halves, cx - 2, t - s - 4, cx, t - s, floor);
    fillRect(halves, cx - s, t - s - 2, cx, t - s - 2, floor);

    // A small diamond leaves room for a straight way through the middle.
    if (s <= 6) fillRect(halves, cx - 1, t - 12, cx, t + 4, floor);

    map.addTag(2, Coord(cx, t - s - 3, 0));
    map.addTag(3, Coord(cx - 1, t - s - 2, 0));
    map.addTag(3, Coord(cx + 1, t - s - 2, 0));
    putWay(map, Coord(cx, h - 2, 0), upStairKind, upLevel);
    drawMapBorder(map, rockKind);
}
