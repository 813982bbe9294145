#include "levels/CultHubLevel.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

void buildCultHubLevel(SimpleMap* level, Random* rng, int upLeftLevel, int upRightLevel, int downCentreLevel,
                       int downOuterLeftLevel, int downInnerLeftLevel, int downOuterRightLevel,
                       int downInnerRightLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror quarters(&map, true, true);
    // Measured from the width: the hall is square.
    const int w = int(map.width()), c = w / 2;

    // The tiers' half widths, each wider than the one above.
    const int a = 10 + int(gen.randInt(7));
    const int b = a + 3 + int(gen.randInt(4));
    int d = b + 3 + int(gen.randInt(4));
    if (d > c - 2) d = c - 2;

    // Floor, then the water two cells in from the outer edges.
    for (int p = 0; p < 2; ++p) {
        const int kind = p == 0 ? plainFloorKind : waterKind;
        fillRect(quarters, c - a + 2 * p, 2 + 2 * p, c, 8, kind);
        fillRect(quarters, c - b + 2 * p, 8 + 2 * p, c, 15, kind);
        fillRect(quarters, c - d + 2 * p, 15 + 2 * p, c, c, kind);
    }
    // The aisle, 11 wide, stops short of the middle: a band of water of 3 or
    // 5 rows stays across it.
    const int e = 2 + int(gen.randInt(2));
    fillRect(quarters, c - 5, 2, c, c - e, plainFloorKind);

    // The landing in front of the lower ways.
    fillRect(map, c - 8, w - 5, c + 8, w - 2, plainFloorKind);

    putWay(map, Coord(c - 2, 18, 0), upStairKind, upLeftLevel);
    putWay(map, Coord(c + 2, 18, 0), upStairKind, upRightLevel);
    putWay(map, Coord(c - 6, w - 3, 0), downStairKind, downOuterLeftLevel);
    putWay(map, Coord(c + 6, w - 3, 0), downStairKind, downOuterRightLevel);
    putWay(map, Coord(c - 2, w - 8, 0), downStairKind, downInnerLeftLevel);
    putWay(map, Coord(c + 2, w - 8, 0), downStairKind, downInnerRightLevel);
    map.addTag(2, Coord(c, w - 15, 0));
    putWay(map, Coord(c, w - 17, 0), downStairKind, downCentreLevel);
}
