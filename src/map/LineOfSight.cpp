#include "map/LineOfSight.h"

#include "map/Mapbase.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <cstdlib>

namespace {
// Rounds to the nearest integer, an exact half toward zero (toward the viewer).
int roundHalfTowardZero(int num, int den)
{
    // num / den with den > 0, exact in integers.
    int sign = num < 0 ? -1 : 1;
    int a = std::abs(num);
    int q = a / den, r = a % den;
    if (2 * r > den) ++q;
    return sign * q;
}

struct RayTable {
    Coord cells[17][17][8];
    RayTable()
    {
        for (int dx = -8; dx <= 8; ++dx)
            for (int dy = -8; dy <= 8; ++dy) {
                Coord* ray = cells[dx + 8][dy + 8];
                for (int i = 0; i < 8; ++i) ray[i] = Coord();
                int n = std::max(std::abs(dx), std::abs(dy));
                for (int i = 0; i < n; ++i) {
                    int t = n - 1 - i;
                    ray[i] = Coord(8 + roundHalfTowardZero(dx * t, n), 8 + roundHalfTowardZero(dy * t, n), 0);
                }
            }
    }
};

const RayTable& losRayTable()
{
    static const RayTable table;
    return table;
}
} // namespace

Coord losRayCell(int dx, int dy, int i)
{
    if (dx < -8 || dx > 8 || dy < -8 || dy > 8 || i < 0 || i > 7) return Coord();
    return losRayTable().cells[dx + 8][dy + 8][i];
}

bool hasLineOfSight(const Mapbase& map, Coord from, Coord to, bool includeTarget)
{
    if (from.z != to.z) return false;
    int ix = to.x - from.x + 8, iy = to.y - from.y + 8;
    if (ix < 0 || ix > 16 || iy < 0 || iy > 16) return false;
    const Coord* ray = losRayTable().cells[ix][iy];
    for (int i = 0; i < 8; ++i) {
        Coord c = ray[i];
        if (c.isZero() || (c.x == 8 && c.y == 8)) continue;
        Coord p(c.x - 8 + from.x, c.y - 8 + from.y, from.z);
        if (!includeTarget && p == to) continue;
        unsigned kind = map.get(p.x, p.y, p.z);
        // Past the edge of the overland map and of the two sea levels lies
        // open water (lava on level 116), which never blocks.
        if (!map.isInside(p.x, p.y, p.z)) {
            if (p.z == 116)
                kind = lavaKind;
            else if (p.z == 0 || p.z == 36)
                kind = waterKind;
        }
        if (!isTileSeeThrough(kind)) return false;
    }
    return true;
}
