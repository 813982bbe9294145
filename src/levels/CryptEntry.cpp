#include "levels/CryptEntry.h"

#include <utility>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// A spawn spot on a cell of the line with chance 1 in 5, whatever it holds.
void sprinkleSpots(SimpleMap& map, Random& gen, Coord from, Coord step, int count)
{
    for (int i = 0; i < count; ++i)
        if (gen.randInt(5) == 2) map.addTag(1, Coord(from.x + i * step.x, from.y + i * step.y, 0));
}

}  // namespace

void buildCryptEntryLevel(SimpleMap* level, Random* rng, int upLevel, int firstDownLevel, int secondDownLevel,
                          int floorKind)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror quarters(&map, true, true);
    const int s = int(map.width()), h = int(quarters.width());

    const int y1 = 2 + int(gen.randInt(2));
    const int x1 = 2 + int(gen.randInt(2));
    fillRect(quarters, x1, y1, h, h, floorKind);

    // Each rectangle reaches through the mirror to its mirrored corner. A
    // (wide) and B (tall) cross; redrawing B's frame last leaves four
    // chambers: B's upper and lower halves, and A's ends either side of B.
    const int ax = 6 + int(gen.randInt(2));
    const int ay = 10 + int(gen.randInt(2));
    fillRect(quarters, ax, ay, h, h, rockKind);
    const int bx = 13 + int(gen.randInt(2));
    const int by = 7 + int(gen.randInt(2));
    fillRect(quarters, bx, by, h, h, rockKind);
    fillRect(quarters, bx + 1, by + 1, h, h, floorKind);
    fillRect(quarters, ax + 1, ay + 1, h, h, floorKind);
    fillRect(quarters, bx, by, h, h, rockKind);
    fillRect(quarters, bx + 1, by + 1, h, h, floorKind);
    fillRect(quarters, bx, h, h, h, rockKind);

    const Coord openings[4] = {Coord(h, by, 0), Coord(h, s - 1 - by, 0), Coord(ax, h, 0), Coord(s - 1 - ax, h, 0)};
    const Coord inward[4] = {Coord(0, 4, 0), Coord(0, -4, 0), Coord(4, 0, 0), Coord(-4, 0, 0)};
    const int shut = int(gen.randInt(4));
    Coord targets[3];
    int opened = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == shut) continue;
        map.set(openings[i].x, openings[i].y, 0, unsigned(floorKind));
        targets[opened++] = Coord(openings[i].x + inward[i].x, openings[i].y + inward[i].y, 0);
    }
    // The shut chamber has no other way in, so it goes with the rest.
    keepMainRegion(map, floorKind, false);
    for (int i = 0; i < 4; ++i) {
        if (i == shut) continue;
        const Coord o = openings[i];
        placeHiddenRock(map, o, rubbleThreshold(gen), floorKind);
    }

    const int lineLength = s - 7 - 5 + 1;
    sprinkleSpots(map, gen, Coord(5, by - 3, 0), Coord(1, 0, 0), lineLength);
    sprinkleSpots(map, gen, Coord(5, s - by + 2, 0), Coord(1, 0, 0), lineLength);
    sprinkleSpots(map, gen, Coord(ax - 3, 5, 0), Coord(0, 1, 0), lineLength);
    sprinkleSpots(map, gen, Coord(s - ax + 2, 5, 0), Coord(0, 1, 0), lineLength);

    fillRect(map, h - 1, 1, h + 1, 3, floorKind);
    putWay(map, Coord(h, 2, 0), upStairKind, upLevel);

    for (int i = 1; i <= 2; ++i) std::swap(targets[i], targets[gen.randInt(unsigned(i + 1))]);
    putWay(map, targets[0], downStairKind, firstDownLevel);
    putWay(map, targets[1], downStairKind, secondDownLevel);
    map.addTag(1, targets[2]);
}
