/*
 * Carves rooms around map->centre() in solid rock and then sets the ways up and down; two more
 * builders lay plain floor over the whole map and draw nothing at random. Each one fills the map
 * first, so whatever it held is lost. Only the single round cave searches for its stair cells and
 * can fail; the others put their ways at fixed offsets or on the room centres.
 */
#include "levels/CentredCaves.h"

#include <utility>

#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

bool buildRoundCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    const Coord c = map->centre();
    for (int attempt = 0; attempt < 35; ++attempt) {
        // Every attempt starts again from solid rock, so nothing of a refused cave leaks into the
        // next; after the last refusal that cave stays in the map.
        map->fill(unsigned(rockKind));
        drawRoundRoom(*map, *rng, c.x, c.y, 9, 0, floorKind);
        drawMapBorder(*map, rockKind);
        keepMainRegion(*map, floorKind, false);
        removeLonelyCells(*map);
        if (placeStairs(*map, *rng, floorKind, upLevel, downLevel)) return true;
    }
    return false;
}

void buildRoundHallCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    const Coord c = map->centre();
    map->fill(unsigned(rockKind));
    int r = int(rng->randInt(4)) + 6;
    drawRoundRoom(*map, *rng, c.x, c.y, r, 0, floorKind);
    // The hall takes in both ways, the centre and the cell five rows below it, so they stay joined
    // whatever outline the round room gets.
    fillRect(*map, c.x - 2, c.y - 3, c.x + 3, c.y + 6, floorKind);
    putWay(*map, c, upStairKind, upLevel);
    putWay(*map, Coord(c.x, c.y + 5, 0), downStairKind, downLevel);
}

void buildTwinCave(Mapbase* map, Random* rng, int floorKind, int swapSides, int upLevel, int downLevel)
{
    const Coord c = map->centre();
    map->fill(unsigned(rockKind));
    auto room = [&](int side) {
        int y = c.y - int(rng->randInt(2));
        y += int(rng->randInt(2));
        int x = c.x + side * (6 + int(rng->randInt(2)));
        int r = 6 + int(rng->randInt(5));
        drawRoundRoom(*map, *rng, x, y, r, 0, floorKind);
        return Coord(x, y, 0);
    };
    // Both calls draw from rng, so swapping them changes the level that a seed gives.
    Coord left = room(-1);
    Coord right = room(1);
    int a = int(rng->randInt(2)) + 1;
    int b = int(rng->randInt(3)) + 3;
    int e = int(rng->randInt(2)) + 6;
    int f = int(rng->randInt(2)) + 2;
    // A room centre lies 6 or 7 columns out and at most one row off. The passage reaches 6 columns
    // and covers at least rows c.y - 1 to c.y + 1, so it meets or touches both centres.
    fillRect(*map, c.x - 6, c.y - a, c.x + 6, c.y + a, floorKind);
    {
        // Separate statements fix the order of the draws, which the arguments of a single call
        // would not.
        int bottom = c.y + int(rng->randInt(2)) + b;
        int rightX = c.x - (int(rng->randInt(2)) + f);
        int top = c.y - (int(rng->randInt(2)) + b);
        int leftX = c.x - (int(rng->randInt(2)) + e);
        fillRect(*map, leftX, top, rightX, bottom, floorKind);
    }
    {
        int bottom = c.y + int(rng->randInt(2)) + b;
        int rightX = c.x + int(rng->randInt(2)) + e;
        int top = c.y - (int(rng->randInt(2)) + b);
        int leftX = c.x + int(rng->randInt(2)) + f;
        fillRect(*map, leftX, top, rightX, bottom, floorKind);
    }
    Coord up = left, down = right;
    if (swapSides != 0) std::swap(up, down);
    keepMainRegion(*map, floorKind, false);
    putWay(*map, up, upStairKind, upLevel);
    putWay(*map, down, downStairKind, downLevel);
}

void buildOpenTestLevel(Mapbase* map, Random* rng, int upLevel, int downLevel)
{
    buildOpenTestLevel2(map, rng, upLevel, noLevel, downLevel);
}

void buildOpenTestLevel2(Mapbase* map, Random*, int firstUpLevel, int secondUpLevel, int downLevel)
{
    map->fill(unsigned(plainFloorKind));
    const int w = int(map->width()), h = int(map->height());
    // The three ways fall on separate cells inside the map from a width of 11 and a height of 9
    // up.
    putWay(*map, Coord(w / 2, 3, 0), downStairKind, downLevel);
    putWay(*map, Coord(w / 2, h - 5, 0), upStairKind, firstUpLevel);
    putWay(*map, Coord(w / 2 + 5, h - 5, 0), upStairKind, secondUpLevel);
}
