#include "levels/FanTunnelCave.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"

namespace {

// Floor on the second ring from the edge survives a coin flip, so the cave
// does not end in straight walls.
void roughen(Mapbase& map, Random& gen, int x, int y, int floorKind)
{
    if (map.get(x, y, 0) == unsigned(floorKind) && gen.coinFlip()) map.set(x, y, 0, rockKind);
}

}  // namespace

void buildFanTunnelCave(Mapbase* level, Random* rng, int floorKind, int upLevel, int downLevel, int secondDownLevel)
{
    Mapbase& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    const int w = int(map.width()), h = int(map.height());
    const Coord c = map.centre();

    // A step of 0 draws a second tunnel from the same edge cell.
    for (int i = 1; i < w - 1; i += int(gen.randInt(7)))
        drawWobblyLine(map, gen, Coord(i, 0, 0), Coord(c.x + i, c.y + i, 0), floorKind);
    for (int i = 1; i < h - 1; i += int(gen.randInt(7)))
        drawWobblyLine(map, gen, Coord(0, i, 0), Coord(c.x + i, c.y + i, 0), floorKind);

    for (int x = 0; x < w; ++x) {
        roughen(map, gen, x, 1, floorKind);
        roughen(map, gen, x, h - 2, floorKind);
    }
    for (int y = 0; y < h; ++y) {
        roughen(map, gen, 1, y, floorKind);
        roughen(map, gen, w - 2, y, floorKind);
    }
    drawMapBorder(map, rockKind);
    keepMainRegion(map, floorKind, false);

    // After the region step, so the corners of the two ways stay joined.
    drawWobblyLine(map, gen, Coord(1, 1, 0), Coord(w - 2, h - 2, 0), floorKind);
    fillRect(map, 1, 1, 3, 3, floorKind);
    fillRect(map, w - 4, h - 4, w - 2, h - 2, floorKind);
    removeLonelyCells(map);

    const Coord up(2, 2, 0), down(w - 3, h - 3, 0);
    putWay(map, Coord(up.x, up.y, 0), upStairKind, upLevel);
    putWay(map, Coord(down.x, down.y, 0), downStairKind, downLevel);

    // Out of tries the level lacks this way; the site's way count catches it.
    if (!isLevelTarget(secondDownLevel)) return;
    for (int i = 0; i < fanTunnelSecondWayTries; ++i) {
        const Coord p = randomCellOfTile(map, gen, floorKind);
        if (p == noPosition()) return;
        if (p.distance(up) < 5.0f || p.distance(down) < 5.0f) continue;
        fill3x3(map, p, floorKind);
        map.setBoth(p.x, p.y, 0, downStairKind, unsigned(secondDownLevel));
        return;
    }
}
