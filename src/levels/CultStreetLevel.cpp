/*
 * Opens a street and a file of houses in solid rock through a left-right mirror, so what is drawn
 * once appears on both sides. The houses count on the rock fill for their outer walls. Pillars
 * come after the floor they stand in, and the ways go last, on the middle column.
 */
#include "levels/CultStreetLevel.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

void drawCultHouse(Mapbase& map, Random& rng, int x, int y)
{
    for (int cx = x + 1; cx <= x + 8; ++cx)
        for (int cy = y + 1; cy <= y + 4; ++cy) map.set(cx, cy, 0, plainFloorKind);
    // The half-walls take the room's first and last rows, which leaves a gap at y + 2 and y + 3
    // between its two parts.
    map.set(x + 5, y + 1, 0, rockKind);
    map.set(x + 5, y + 4, 0, rockKind);
    if (rng.coinFlip()) {
        map.set(x + 2, y, 0, plainFloorKind);
        map.set(x + 3, y, 0, plainFloorKind);
    }
    if (rng.coinFlip()) {
        map.set(x + 2, y + 5, 0, plainFloorKind);
        map.set(x + 3, y + 5, 0, plainFloorKind);
    }
    if (rng.coinFlip()) {
        map.set(x, y + 2, 0, plainFloorKind);
        map.set(x, y + 3, 0, plainFloorKind);
    }
}

void placeStreetPillars(Mapbase& map, Random& rng)
{
    const int step = 2 + int(rng.randInt(3));
    const int column = int(map.width()) - 1;
    for (int y = 3; y < int(map.height()) - 5; y += step) map.set(column, y, 0, rockKind);
}

void buildCultStreetLevel(SimpleMap* level, Random* rng, int variant, int upLevel, int downLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror halves(&map, true, false);
    const int w = int(map.width()), h = int(map.height()), c = w / 2;

    fillRect(halves, c - 3, 2, c, h - 5, plainFloorKind);
    // The houses' left walls at c - 9 (half the time), c - 10 or c - 12:
    // even the narrowest reaches the street.
    for (int y = 2; y < h - 5; y += 6) {
        // With r = 3 the room ends at c - 4, right beside the street's edge at c - 3. With r = 0
        // the half-walls stand at c - 4, so they never land in the street.
        int r = int(gen.randInt(4));
        if (r == 2) r = 0;
        drawCultHouse(halves, gen, c - 9 - r, y);
    }
    placeStreetPillars(halves, gen);

    Coord upper(w / 2, 3, 0), lower(w / 2, h - 5, 0);
    const Coord up = variant == 0 ? upper : lower, down = variant == 0 ? lower : upper;
    putWay(map, down, downStairKind, downLevel);
    putWay(map, up, upStairKind, upLevel);
}
