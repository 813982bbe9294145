/*
 * Paints overlapping rooms, then cuts rings and a cross through them so that the pieces have a
 * chance to connect, and trims the result to its main region. Ways, blockers and the spawn tag
 * follow in that order, each working on the cells the previous step left. Rooms go through either
 * the map or its mirror, while the cross uses the mirror in both cases.
 */
#include "levels/RoomMaze.h"

#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

bool buildRoomMazeLevel(SimpleMap* level, Random* rng, int floorKind, int wallKind, int upLevel, int downLevel,
                        bool mirroredRooms)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    const int w = int(map.width()), h = int(map.height());
    map::Mirror quarters(&map, true, true);
    // The casts give both branches one type, so this binds to an existing object and copies
    // nothing. With the mirror, the random cell below is drawn from its smaller area.
    Mapbase& rooms = mirroredRooms ? static_cast<Mapbase&>(quarters) : static_cast<Mapbase&>(map);

    for (int i = 0; i < roomMazeRooms; ++i) {
        // The draws run left, bottom, right, top, height, width, but the call takes them in
        // another order. Moving these lines would change the level a seed gives.
        const bool left = gen.coinFlip();
        const bool bottom = gen.coinFlip();
        const bool right = gen.coinFlip();
        const bool top = gen.coinFlip();
        const int rh = 5 + int(gen.randInt(5));
        const int rw = 5 + int(gen.randInt(5));
        const Coord p = randomCell(rooms, gen);
        drawRoom(rooms, gen, p, Coord(rw, rh, 0), floorKind, wallKind, top, right, bottom, left);
    }

    // The ring count is drawn afresh at every test.
    for (int k = 0; k < int(gen.randInt(3)) + 1; ++k) {
        const int m = 2 + int(gen.randInt(10));
        drawRectOutline(map, m, m, w - m - 1, h - m - 1, floorKind);
    }

    // The cross always goes through the mirror: two rows and two columns.
    const int y = int(gen.randInt(unsigned(h / 2)));
    fillRect(quarters, 0, y, w / 2, y, floorKind);
    const int x = int(gen.randInt(unsigned(w / 2)));
    fillRect(quarters, x, 0, x, h / 2, floorKind);

    drawMapBorder(map, wallKind);
    keepMainRegion(map, floorKind, false);
    // A missing way is left to the site's way count.
    placeStairs(map, gen, floorKind, upLevel, downLevel);
    drawMapBorder(map, wallKind);
    placeCorridorBlockers(map, gen, floorKind, 4);

    // Collected after the ways and blockers, so cells they have taken do not count as floor.
    std::vector<int> middle;
    for (int cy = 0; cy < h; ++cy)
        if (map.get(w / 2, cy, 0) == unsigned(floorKind)) middle.push_back(cy);
    if (middle.size() < 2) {
        map.setFailed();
        return false;
    }
    map.addTag(2, Coord(w / 2, middle[1], 0));
    return true;
}
