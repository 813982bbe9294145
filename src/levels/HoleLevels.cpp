#include "levels/HoleLevels.h"

#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

// Bounds that real draws never reach: three of four coins come up with
// chance 5/16 a round, and a stride of 0 repeats a line with chance 1/5 or less.
constexpr int edgeRounds = 1000;

// Tunnels from one edge: every randInt(step) cells along it, a wobbly line
// from a start up to reach cells in from the edge toward the target.
template <class StartNear, class StartFar>
void drawEdgeTunnels(SimpleMap& map, Random& rng, int extent, bool nearEdge, bool farEdge, int step, Coord target,
                     int floorKind, StartNear nearStart, StartFar farStart)
{
    const int cap = 100 * (extent + 1);
    int along = 0;
    for (int n = 0; along < extent && n < cap; ++n) {
        if (nearEdge) drawWobblyLine(map, rng, nearStart(along), target, floorKind);
        if (farEdge) drawWobblyLine(map, rng, farStart(along), target, floorKind);
        along += int(rng.randInt(unsigned(step)));
    }
}

}  // namespace

void buildStarCaveLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel)
{
    map->fill(unsigned(rockKind));
    const int w = int(map->width()), h = int(map->height());
    const int step = int(rng->randInt(6)) + 5;
    bool top = true, bottom = true, left = true, right = true;
    for (int round = 0; round < edgeRounds; ++round) {
        top = rng->coinFlip();
        bottom = rng->coinFlip();
        left = rng->coinFlip();
        right = rng->coinFlip();
        if (int(top) + int(bottom) + int(left) + int(right) >= 3) break;
        if (round == edgeRounds - 1) top = bottom = left = right = true;
    }
    Coord target = map->centre();
    const int reach = int(rng->randInt(10)) + 5;
    auto draw = [&] { return int(rng->randInt(unsigned(reach))); };
    drawEdgeTunnels(
        *map, *rng, w, top, bottom, step, target, floorKind, [&](int x) { return Coord(x, draw(), 0); },
        [&](int x) { return Coord(x, h - draw() - 1, 0); });
    target = Coord(target.x + 1, target.y + 1, 0);
    drawEdgeTunnels(
        *map, *rng, h, left, right, step, target, floorKind, [&](int y) { return Coord(draw(), y, 0); },
        [&](int y) { return Coord(w - draw() - 1, y, 0); });
    drawMapBorder(*map, rockKind);
    removeLonelyCells(*map);
    placeStairs(*map, *rng, floorKind, upLevel, downLevel);
    placeCorridorBlockers(*map, *rng, floorKind, 0);
}

void buildSealedRoomsLevel(SimpleMap* map, Random*, int eastFloorKind, int westFloorKind, int upLevel, int downLevel)
{
    map->fill(unsigned(rockKind));
    const Coord c = map->centre();
    fillRect(*map, c.x + 1, c.y - 4, c.x + 8, c.y + 4, eastFloorKind);
    fillRect(*map, c.x - 8, c.y - 4, c.x - 1, c.y + 4, westFloorKind);
    const int rock[][2] = {{1, -4}, {8, -2}, {-4, 0}, {-4, -2}, {-4, 2}, {-3, -2}, {-3, 2}, {-2, -1}, {-2, 1}};
    for (const auto& d : rock) map->set(c.x + d[0], c.y + d[1], 0, unsigned(rockKind));
    map->addTag(2, Coord(c.x + 4, c.y, 0));
    putWay(*map, Coord(c.x + 7, c.y, 0), upStairKind, upLevel);
    putWay(*map, Coord(c.x - 7, c.y, 0), downStairKind, downLevel);
    placeHiddenRock(*map, c, storyWallThreshold, westFloorKind);
}

void buildMirroredArmsLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel)
{
    // The inner window needs a cell.
    if (refuseSmallMap(*map, 3, 3)) return;
    map->fill(unsigned(rockKind));
    map::MapDecorator_Smaller window(map, Coord(1, 1, 0), Coord(int(map->width()) - 2, int(map->height()) - 2, 0));
    map::Mirror mirror(&window, true, true);
    const int w = int(mirror.width()), h = int(mirror.height());

    const int a = int(rng->randInt(2)) + 5;
    fillRect(mirror, w - a, h - a, w, h, floorKind);
    Coord p(w - a, h - a + 1, 0);
    const int arms = int(rng->randInt(5)) + 5;
    for (int i = 0; i < arms; ++i) {
        int s = int(rng->randInt(6)) - 1;
        int wl = int(rng->randInt(4)) + i * s;
        int hl = int(rng->randInt(5)) + (s + 2) * i;
        drawLShape(mirror, p, wl, hl, floorKind);
        p.y += int(rng->randInt(5));
    }
    keepMainRegion(*map, floorKind, false);
    // The square is drawn in window cells at map coordinates: it floors
    // q .. q + (2, 2) and its mirror images, and the way sits in its middle.
    Coord q = findFirstTile(*map, floorKind);
    fillRect(mirror, q.x - 1, q.y - 1, q.x + 1, q.y + 1, floorKind);
    putWay(*map, Coord(q.x + 1, q.y + 1, 0), upStairKind, upLevel);

    const Coord c = map->centre();
    map->addTag(2, c);
    const int spots[][2] = {{-2, -3}, {-1, -3}, {1, -3}, {2, -3}, {-2, 3}, {-1, 3}, {1, 3}, {2, 3}};
    for (const auto& d : spots) map->addTag(1, Coord(c.x + d[0], c.y + d[1], 0));
}
