#include "levels/CultEntranceLevel.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

void buildCultEntranceLevel(SimpleMap* level, Random* rng, int upLevel, int downLeftLevel, int downRightLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror halves(&map, true, false);
    const int c = int(map.width()) / 2;
    const int floor = plainFloorKind;

    // The entrance chamber round the way up, its outer corners cut at random.
    fillRect(halves, c - 4, 2, c, 6, floor);
    if (gen.coinFlip()) halves.set(c - 4, 2, 0, rockKind);

    // The passage down, 3 or 5 wide, in two pieces of their own widths.
    int r = 1 + int(gen.randInt(2));
    fillRect(halves, c - r, 2, c, 10, floor);
    r = 1 + int(gen.randInt(2));
    fillRect(halves, c - r, 10, c, 14, floor);

    fillRect(halves, c - 4, 8, c, 11, floor);
    if (gen.coinFlip()) halves.set(c - 4, 8, 0, rockKind);

    fillRect(halves, c - 4, 13, c, 17, floor);
    for (int dx : {-3, -4, 3, 4}) map.addTag(1, Coord(c + dx, 13, 0));

    // The hall, 31 wide.
    fillRect(halves, c - 15, 17, c, 20, floor);
    for (int dx : {-6, -7, -8, 6, 7, 8}) map.addTag(1, Coord(c + dx, 17, 0));

    // A ring corridor from row top down to the hall; both flips are drawn.
    int top = 14;
    if (gen.coinFlip()) top = 11;
    if (gen.coinFlip()) top = 9;
    drawRectOutline(halves, c - 9, top, c, 19, floor);

    putWay(map, Coord(c - 14, 19, 0), downStairKind, downLeftLevel);
    putWay(map, Coord(c + 14, 19, 0), downStairKind, downRightLevel);
    putWay(map, Coord(c, 4, 0), upStairKind, upLevel);
}
