/*
 * Carves the hall through a four-way mirror, then sets pillars, exit and border, and tags the
 * spawn spots last. Half the width serves as the middle of both axes, so the code counts on a
 * square map.
 */
#include "levels/PillaredHall.h"

#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"
#include "levels/CastleLevel.h"

void buildPillaredHallLevel(SimpleMap* level, Random* rng, int floorKind, int exitLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror quarters(&map, true, true);
    const int s = int(map.width()), h = s / 2;

    // All widenings are drawn before the first lowering.
    const int steps = 5 + int(gen.randInt(3));
    std::vector<int> widen, lower;
    for (int i = 0; i < steps; ++i) widen.push_back(1 + int(gen.randInt(3)));
    for (int i = 0; i < steps; ++i) lower.push_back(1 + int(gen.randInt(3)));
    // Each rectangle reaches a columns out from the middle and starts at row b. Draws of 3 and 2
    // turn the first pair, 2 and 1, into 5 and 3. At most seven are painted, so a stays within 20
    // and b within 19.
    int a = 2, b = 1;
    for (int i = 0; i < steps; ++i) {
        fillRect(quarters, h - a, b, h, h, floorKind);
        a += widen[std::size_t(i)];
        b += lower[std::size_t(i)];
    }

    // At least five columns out, so the middle column and its exit stay clear.
    const int k = 5 + int(gen.randInt(3));
    for (int y = 0; y < s; y += 4) {
        map.set(h - k, y, 0, rockKind);
        map.set(h + k, y, 0, rockKind);
    }
    putWay(map, Coord(h, s - 5, 0), downStairKind, exitLevel);
    drawMapBorder(map, rockKind);

    // Tags 2, 3 and 4 mirror 5, 6 and 7 about the middle column. They stay within three columns of
    // it, clear of the pillars.
    map.addTag(2, Coord(h + 1, h - 5, 0));
    map.addTag(3, Coord(h + 2, h - 5, 0));
    map.addTag(4, Coord(h + 3, h - 4, 0));
    map.addTag(5, Coord(h - 1, h - 5, 0));
    map.addTag(6, Coord(h - 2, h - 5, 0));
    map.addTag(7, Coord(h - 3, h - 4, 0));
    tagColumnSpots(map, floorKind, 2);
}
