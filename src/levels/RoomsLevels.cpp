/*
 * Scatters rectangular rooms with straight corridors and repeats the whole drawing until the ways
 * fit, up to a fixed number of attempts. Both level builders share one carver, which works on any
 * map it is given: the plain builder hands it the level, the mirrored one a mirror over an inset
 * window. The carver leaves the border and the region step to its caller.
 */
#include "levels/RoomsLevels.h"

#include <cstdio>

#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

constexpr int roomAttempts = 15;

// Each axis moves by -2 to 2, the difference of two draws from 0 to 2. No shift is the likeliest
// result, 3 chances in 9, against 1 in 9 for either extreme.
Coord corridorStart(Random& rng, Coord p)
{
    Coord q = p;
    q.x -= int(rng.randInt(3));
    q.y -= int(rng.randInt(3));
    q.x += int(rng.randInt(3));
    q.y += int(rng.randInt(3));
    return q;
}

}  // namespace

void carveRandomRooms(Mapbase* map, Random* rng, int floorKind, int roomCount)
{
    map->fill(unsigned(rockKind));
    const Coord c = map->centre();
    fillRect(*map, c.x - 3, c.y - 3, c.x + 3, c.y + 3, floorKind);
    // At most one of the two becomes 1, and it holds for every room of this call. A room then
    // spans up to 11 cells along that axis instead of 9.
    int ex = 0, ey = 0;
    if (rng->coinFlip())
        ex = int(rng->randInt(2));
    else
        ey = int(rng->randInt(2));
    for (int i = 0; i < roomCount; ++i) {
        // Any cell can be a centre, so rooms and corridors may run up to or past the edge; the
        // caller's border closes it again.
        Coord p = randomCell(*map, *rng);
        int x1 = p.x - int(rng->randInt(unsigned(ex + 5)));
        int y1 = p.y - int(rng->randInt(unsigned(ey + 5)));
        int x2 = p.x + int(rng->randInt(unsigned(ex + 5)));
        int y2 = p.y + int(rng->randInt(unsigned(ey + 5)));
        fillRect(*map, x1, y1, x2, y2, floorKind);
        Coord q = corridorStart(*rng, p);
        const int reach = int(rng->randInt(10)) + 8;
        // Each call draws anew from 3 to reach + 2, so the corridors of one room share a limit of
        // 10 to 19 but not a length.
        auto length = [&] { return int(rng->randInt(unsigned(reach))) + 3; };
        if (rng->coinFlip()) {
            int L = length();
            fillRect(*map, q.x, q.y - L, q.x, q.y, floorKind);
        }
        // Half the time the next corridor keeps the old starting cell, so corridors may leave from
        // one spot or from several round the centre.
        if (rng->coinFlip()) q = corridorStart(*rng, p);
        if (rng->coinFlip()) {
            int L = length();
            fillRect(*map, q.x, q.y, q.x, q.y + L, floorKind);
        }
        if (rng->coinFlip()) q = corridorStart(*rng, p);
        if (rng->coinFlip()) {
            int L = length();
            fillRect(*map, q.x - L, q.y, q.x, q.y, floorKind);
        }
        if (rng->coinFlip()) q = corridorStart(*rng, p);
        if (rng->coinFlip()) {
            int L = length();
            fillRect(*map, q.x, q.y, q.x + L, q.y, floorKind);
        }
    }
}

bool buildRoomsLevel(SimpleMap* map, Random* rng, int floorKind, int roomCount, int upLevel, int downLevel)
{
    bool placed = false;
    for (int attempt = 0; attempt < roomAttempts && !placed; ++attempt) {
        map->fill(unsigned(rockKind));
        carveRandomRooms(map, rng, floorKind, roomCount);
        drawMapBorder(*map, rockKind);
        keepMainRegion(*map, floorKind, false);
        // The ways are the test of an attempt. When they do not fit, the next round starts again
        // from rock, while the generator moves on and gives another layout.
        placed = placeStairs(*map, *rng, floorKind, upLevel, downLevel);
    }
    if (!placed) {
        // A developer's warning, never shown in the game.
        for (int i = 0; i < 5; ++i) std::fputs("rooms 5 prob \n", stderr);
        return false;
    }
    placeCorridorBlockers(*map, *rng, floorKind, 0);
    return true;
}

void buildMirroredRoomsLevel(SimpleMap* map, Random* rng, int floorKind, int roomCount, int upLevel, int downLevel,
                             bool mirrorX, bool mirrorY)
{
    // The inner window needs a cell.
    if (refuseSmallMap(*map, 3, 3)) return;
    map::MapDecorator_Smaller window(map, Coord(1, 1, 0), Coord(0, 0, 0));
    bool done = false;
    for (int attempt = 0; attempt < roomAttempts && !done; ++attempt) {
        map->fill(unsigned(rockKind));
        map::Mirror mirror(&window, mirrorX, mirrorY);
        // The carver takes its centre and random cells from the mirror, so it draws in the
        // mirror's own area and the repeats follow by themselves.
        carveRandomRooms(&mirror, rng, floorKind, roomCount);
        drawMapBorder(window, rockKind);
        keepMainRegion(window, floorKind, false);
        if (!placeStairs(window, *rng, floorKind, upLevel, downLevel)) continue;
        // Walks down the window's middle column from the top. The check after it catches a column
        // without floor, where the result lies outside the window.
        Coord s = findTileAlongRay(window, Coord(int(window.width()) / 2, 0, 0), Coord(0, 1, 0), floorKind);
        if (!window.isInside(s.x, s.y, 0)) continue;
        // The window starts one cell in, so its position is moved by one to fit the map the tag
        // belongs to. Both retry exits lie above, so a rejected attempt adds no tag.
        map->addTag(2, Coord(s.x + 1, s.y + 1, 0));
        // The square is floor whatever it covers: a way up next to the spot
        // is painted over, and the site's way check then refuses the world.
        fillRect(window, s.x - 1, s.y - 1, s.x + 1, s.y + 1, floorKind);
        done = true;
    }
    // A failed level still goes through the blocker step below, unlike in the plain builder, which
    // returns first.
    if (!done) markLevelFailed(*map);
    placeCorridorBlockers(*map, *rng, floorKind, 0);
}
