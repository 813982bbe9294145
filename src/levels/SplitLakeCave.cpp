/*
 * Paints a lake level in layers, where later layers overwrite earlier ones: water, two random
 * blobs, the channel, the bridge, then tags and the way up. Both entry points share one painter
 * and differ in the bridge columns they ask to have tagged.
 */
#include "levels/SplitLakeCave.h"

#include <initializer_list>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// The islands, the channel, the bridge, the west island's spots and the way
// up; the bridge's own tags are the caller's.
void buildSplitLake(SimpleMap& map, Random& gen, int floorKind, int upLevel, std::initializer_list<int> bridgeTagX)
{
    map.fill(waterKind);
    // The halved extents of a view mirrored both ways.
    const map::Mirror halves(&map, true, true);
    const int cx = int(halves.width()), cy = int(halves.height());
    const int h = int(map.height());

    drawBlob(map, gen, Coord(cx + 5, cy - 3, 0), Coord(7, 7, 0), false, floorKind);
    drawBlob(map, gen, Coord(cx - 5, cy - 3, 0), Coord(10, 10, 0), false, floorKind);
    // The channel must follow the blobs, which may spill over the middle, and come before the
    // bridge, which it would otherwise cut.
    fillRect(map, cx - 1, 0, cx + 1, h, waterKind);
    fillRect(map, cx - 5, cy, cx + 5, cy, floorKind);

    // Tag numbers follow the order of the list, not the column.
    int tag = 2;
    for (int dx : bridgeTagX) map.addTag(tag++, Coord(cx + dx, cy, 0));
    map.addTag(1, Coord(cx - 7, cy - 1, 0));
    map.addTag(1, Coord(cx - 6, cy + 1, 0));
    map.addTag(1, Coord(cx - 6, cy - 2, 0));

    // Diagonally next to the bridge's east end at cx + 5. The floor is laid first, as it would
    // overwrite the stair.
    const Coord u(cx + 6, cy + 1, 0);
    fill3x3(map, u, floorKind);
    putWay(map, Coord(u.x, u.y, 0), upStairKind, upLevel);
}

}  // namespace

void buildSplitLakeCave(SimpleMap* level, Random* rng, int floorKind, int upLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    buildSplitLake(map, gen, floorKind, upLevel, {0, -1, -2});
}

void buildSplitLakeCave2(SimpleMap* level, Random* rng, int floorKind, int upLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    buildSplitLake(map, gen, floorKind, upLevel, {-1, -2});
}
