/*
 * Writes level links, corridor blockers and edge growth into a map by drawing random positions and
 * rejecting those that break a placement rule. Stairs go through putWay, which clears a patch and
 * stores kind and target, while portals write just their own cell. The caller's Random supplies
 * the draws, so adding, dropping or reordering one changes what a given seed produces from there
 * on. Nothing is rolled back when a later step fails.
 */
#include "map/Stairs.h"

#include <vector>

#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

namespace {

// Both upper bounds use the width, the y bound too: worlds depend on it.
bool passesPlacement(const Mapbase& map, Coord c, int margin)
{
    // Casting before subtracting lets a width below 3 give a negative limit instead of wrapping
    // round. With width 50 and margin 3, x and y may each run from 3 to 47; width 5 gives a limit
    // of 2, so nothing passes.
    int limit = int(map.width()) - 3;
    return c.x >= margin && c.y >= margin && c.x <= limit && c.y <= limit;
}

void putWay(Mapbase& map, Coord c, int floorKind, int kind, int target)
{
    // The patch goes first because it covers the centre too; painted afterwards it would turn the
    // way back into floor.
    fillRect(map, c.x - 1, c.y - 1, c.x + 1, c.y + 1, floorKind);
    map.set(c.x, c.y, 0, unsigned(kind));
    map.setSecond(c.x, c.y, 0, unsigned(target));
}

bool isLinkOrNone(int target) { return target == -1 || isLevelTarget(target); }

}  // namespace

float mapDiagonal(const Mapbase& map)
{
    return Coord(0, 0, 0).distance(Coord(int(map.width()), int(map.height()), 0));
}

bool isMainDiagonalAll(const Mapbase& map, Coord c, int kind)
{
    const unsigned k = unsigned(kind);
    return map.get(c.x - 1, c.y - 1, c.z) == k && map.get(c.x, c.y, c.z) == k && map.get(c.x + 1, c.y + 1, c.z) == k;
}

bool placeStairs(Mapbase& map, Random& gen, int floorKind, int upTarget, int downTarget)
{
    if (!isLinkOrNone(upTarget) || !isLinkOrNone(downTarget)) return false;
    // Without an up stair this stays at the corner, and the down stair must still keep its
    // distance from there.
    Coord up(0, 0, 0);
    if (upTarget != -1) {
        bool placed = false;
        for (int i = 0; i < 100 && !placed; ++i) {
            Coord c = randomCellOfTile(map, gen, floorKind);
            if (!passesPlacement(map, c, 3)) continue;
            putWay(map, c, floorKind, upStairKind, upTarget);
            up = c;
            placed = true;
        }
        if (!placed) return false;
    }
    // A diagonal of 100 asks for a distance of 20; one of 15 gives 3, which is raised to 4.
    float minDist = mapDiagonal(map) / 5.0f;
    if (minDist <= 4.0f) minDist = 4.0f;
    if (downTarget != -1) {
        for (int i = 0; i < 100; ++i) {
            Coord c = randomCellOfTile(map, gen, floorKind);
            if (!passesPlacement(map, c, 3) || c.distance(up) < minDist) continue;
            putWay(map, c, floorKind, downStairKind, downTarget);
            return true;
        }
        return false;
    }
    return true;
}

bool placeStairsFromSamples(Mapbase& map, Random& gen, int floorKind, int firstTarget, int secondTarget,
                            int thirdTarget)
{
    if (!isLinkOrNone(firstTarget) || !isLinkOrNone(secondTarget) || !isLinkOrNone(thirdTarget)) return false;
    const unsigned floor = unsigned(floorKind);
    std::vector<Coord> samples;
    // The lambda lets one return leave both loops. The coin is flipped before the cell is read, so
    // a visited cell costs a draw whatever its kind. The pass ends at the 21st sample.
    [&] {
        for (unsigned y = 3; y < map.height(); ++y)
            for (unsigned x = 0; x < map.width(); ++x) {
                if (gen.coinFlip()) continue;
                if (map.get(int(x), int(y), 0) == floor) samples.emplace_back(int(x), int(y), 0);
                if (samples.size() > 20) return;
            }
    }();
    // Scans back from the bottom right until the list holds 41: 20 more after a full first pass,
    // up to 36 more after one that found 5. On a small map a cell can enter twice, which raises
    // its odds of being drawn.
    [&] {
        for (int y = int(map.height()) - 1; y >= 1; --y)
            for (int x = int(map.width()) - 1; x >= 1; --x) {
                if (gen.coinFlip()) continue;
                if (map.get(x, y, 0) == floor) samples.emplace_back(x, y, 0);
                if (samples.size() > 40) return;
            }
    }();
    if (samples.size() < 3) return false;
    const unsigned n = unsigned(samples.size());

    Coord first = samples[gen.randInt(n)];
    // A first stair to no level is not written (the draw stays).
    if (firstTarget != -1) putWay(map, first, floorKind, upStairKind, firstTarget);

    float minDist = mapDiagonal(map) / 7.0f;
    if (minDist <= 3.0f) minDist = 3.0f;
    // Stays at the corner when there is no second stair, so the third is then measured from there
    // too.
    Coord second(0, 0, 0);
    if (secondTarget != -1) {
        bool placed = false;
        for (int i = 0; i < 100 && !placed; ++i) {
            Coord c = samples[gen.randInt(n)];
            if (c.distance(first) < minDist) continue;
            putWay(map, c, floorKind, downStairKind, secondTarget);
            second = c;
            placed = true;
        }
        if (!placed) return false;
    }
    if (thirdTarget != -1) {
        for (int i = 0; i < 100; ++i) {
            Coord c = samples[gen.randInt(n)];
            if (c.distance(first) < minDist || c.distance(second) < minDist) continue;
            putWay(map, c, floorKind, upStairKind, thirdTarget);
            return true;
        }
        return false;
    }
    return true;
}

bool placePortal(Mapbase& map, Random& gen, int floorKind, int portalKind, int target)
{
    if (!isLevelTarget(target)) return false;
    for (int i = 0; i < 100; ++i) {
        Coord c = randomCellOfTile(map, gen, floorKind);
        // No patch is painted here, so the floor on the diagonal must exist already.
        if (!isMainDiagonalAll(map, c, floorKind) || !passesPlacement(map, c, 2)) continue;
        map.set(c.x, c.y, 0, unsigned(portalKind));
        map.setSecond(c.x, c.y, 0, unsigned(target));
        return true;
    }
    return false;
}

void placeCorridorBlockers(SimpleMap& level, Random& gen, int floorKind, unsigned count)
{
    if (count == 0) count = (level.width() + level.height()) / 2;
    for (unsigned i = 0; i < count; ++i) {
        Coord c = randomCellOfTile(level, gen, floorKind);
        if (c == noPosition()) continue;
        bool across = level.get(c.x - 1, c.y, 0) == rockKind && level.get(c.x + 1, c.y, 0) == rockKind;
        if (!across) across = level.get(c.x, c.y + 1, 0) == rockKind && level.get(c.x, c.y - 1, 0) == rockKind;
        if (!across) continue;
        int time = 50 + int(gen.randInt(50));
        level.placeObject(PlacedObject(c.x, c.y, c.z, time, rockKind, floorKind));
    }
}

Coord randomPlainNearEdge(const Mapbase& map, Random& gen, int side, Coord& edge)
{
    for (int i = 0; i < 100; ++i) {
        int x = int(gen.randInt(map.width()));
        int d = 20 + int(gen.randInt(75));
        int y;
        // On a map 200 rows high, side -1 with d = 20 gives y = 179 and edge row 199, the last
        // one. Since edge is set on each try, after a failure it holds the last rejected try's
        // point.
        if (side == -1) {
            y = int(map.height()) - d - 1;
            edge = Coord(x, y + 20, 0);
        } else {
            y = d;
            edge = Coord(x, y - 20, 0);
        }
        if (map.get(x, y, 0) == plainKind) return Coord(x, y, 0);
    }
    return noPosition();
}

namespace {
// One column from the chosen edge; the cells painted.
unsigned paintEdgeColumn(Mapbase& map, int x, int side, int length, int kind)
{
    unsigned painted = 0;
    int h = int(map.height());
    for (int i = 0; i < length && i < h; ++i) {
        int y = side == -1 ? h - 1 - i : i;
        // Other kinds are passed over without ending the column, and they do not count as painted.
        if (map.get(x, y, 0) != plainKind) continue;
        map.set(x, y, 0, unsigned(kind));
        ++painted;
    }
    return painted;
}
} // namespace

unsigned growEdgeColumns(Mapbase& map, Random& gen, int x, int side, int base, int kind)
{
    if (x < 0 || unsigned(x) >= map.width()) return 0;
    int start = base + 25 + int(gen.randInt(50));
    unsigned total = paintEdgeColumn(map, x, side, start, kind);
    // Left, then right, each shrinking from the starting length.
    for (int dir : {-1, 1}) {
        // Both sides start again from the full length: with start 40 and draws of 3 and then 5,
        // the next columns are 37 and 32 long.
        int length = start;
        for (int cx = x + dir; cx >= 0 && unsigned(cx) < map.width() && length > 0; cx += dir) {
            length -= int(gen.randInt(6));
            unsigned n = paintEdgeColumn(map, cx, side, length, kind);
            if (n == 0) break;
            total += n;
        }
    }
    return total;
}
