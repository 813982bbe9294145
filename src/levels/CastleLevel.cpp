/*
 * Carves a castle out of solid rock: an inner floor, rooms along its edge drawn through a mirrored
 * view, a passage to the way out, and an optional centrepiece. Doors are collected while the rooms
 * are drawn and opened afterwards. Cleanup to one connected region comes before the way and the
 * tags are placed. The column spots come last, because they are found by reading the finished
 * floor.
 */
#include "levels/CastleLevel.h"

#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// One room of the ring centred at (x, y): walls, then the doors it asks for
// go onto the list, which is carved only once every room is drawn, so a
// later room cannot close an earlier door.
void drawRingRoom(Mapbase& quarters, Random& gen, int x, int y, int floorKind, std::vector<Coord>& doors)
{
    const int r = 2 + int(gen.randInt(2));
    fillRect(quarters, x - r, y - r, x + r, y + r, floorKind);
    drawRectOutline(quarters, x - r, y - r, x + r, y + r, rockKind);
    if (gen.randInt(3) != 0) {
        // r is at least 2, so the range drawn from is at least 2 and the door misses the corners.
        // The cell beyond is opened too, as a neighbour's wall may stand there.
        const Coord side(x + r, y - r + 1 + int(gen.randInt(unsigned(2 * r - 2))), 0);
        doors.push_back(side);
        doors.push_back(Coord(side.x + 1, side.y, 0));
    }
    if (gen.randInt(3) != 0) doors.push_back(Coord(x - r + 1 + int(gen.randInt(unsigned(2 * r - 2))), y + r, 0));
}

}  // namespace

void buildCastleLevel(SimpleMap* level, Random* rng, int floorKind, int exitLevel, int centrepieceKind, int centreKind)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    map::Mirror quarters(&map, true, true);
    const int s = int(map.width()), h = s / 2;

    fillRect(map, 4, 4, s - 5, s - 5, floorKind);
    std::vector<Coord> doors;
    for (int x = 5; x < h - 3; x += 3 + int(gen.randInt(5))) drawRingRoom(quarters, gen, x, 4, floorKind, doors);
    for (int y = 5; y < h - 3; y += 3 + int(gen.randInt(5))) drawRingRoom(quarters, gen, 4, y, floorKind, doors);
    for (Coord d : doors) quarters.set(d.x, d.y, 0, unsigned(floorKind));

    // Drawn over the rooms, so none can block the way out; at width 31 it covers rows 15 to 29 and
    // the way lies at (15, 27).
    fillRect(map, h - 2, h, h + 2, s - 2, floorKind);
    keepMainRegion(map, floorKind, false);
    putWay(map, Coord(h, s - 4, 0), downStairKind, exitLevel);

    const int row = h - 5;
    map.addTag(2, Coord(h + 1, row, 0));
    map.addTag(3, Coord(h + 2, row, 0));
    map.addTag(4, Coord(h + 3, row, 0));
    map.addTag(5, Coord(h - 1, row, 0));
    map.addTag(6, Coord(h - 2, row, 0));
    map.addTag(7, Coord(h - 3, row, 0));

    if (centrepieceKind != 0) {
        const Coord c(h, h, 0);
        if (centreKind != 0)
            map.setBoth(c.x, c.y, 0, unsigned(centreKind), 0);
        else
            map.setBoth(c.x, c.y, 0, unsigned(centrepieceKind), 4);
        map.addTag(8, Coord(c.x - 1, c.y + 1, 0));
        // The pieces number the 3 x 3 block row by row; the middle (4) is
        // the centre's.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                // Offset (-1, -1) gives piece 0, (1, 0) gives 5 and (1, 1) gives 8.
                map.setBoth(c.x + dx, c.y + dy, 0, unsigned(centrepieceKind), unsigned((dy + 1) * 3 + dx + 1));
            }
    }
    tagColumnSpots(map, floorKind, 3);
}

void tagColumnSpots(SimpleMap& map, int floorKind, int columnStep)
{
    // A step of 0 would never leave the first column.
    if (columnStep < 1) return;
    const int h = int(map.width()) / 2;
    const unsigned floor = unsigned(floorKind);
    auto isFloor = [&](int x, int y) { return map.get(x, y, 0) == floor; };
    int tagged = 0;
    for (int x = 0; x < h && tagged < columnSpotLimit; x += columnStep)
        for (int y = 0; y < h; ++y) {
            // Finds the column's topmost two floor cells in a row; only that place is tried,
            // tagged or not.
            if (!isFloor(x, y) || !isFloor(x, y + 1)) continue;
            if (isFloor(x - 1, y) && isFloor(x + 1, y) && isFloor(x - 1, y + 1) && isFloor(x + 1, y + 1)) {
                map.addTag(1, Coord(x, y, 0));
                // The mirrored cell is not tested, so the map must be symmetrical: at width 31, x
                // 6 pairs with 24.
                map.addTag(1, Coord(2 * h - x, y, 0));
                ++tagged;
            }
            break;
        }
}
