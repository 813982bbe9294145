#include "map/MapScans.h"

#include "core/Random.h"
#include "map/TileTypes.h"

namespace {

// Two draws, x first (the painting toolkit's random cell).
Coord drawCell(const Mapbase& map, Random& generator)
{
    int x = int(generator.randInt(map.width()));
    int y = int(generator.randInt(map.height()));
    return Coord(x, y, 0);
}

bool walkableAt(const Mapbase& map, int x, int y) { return isTileWalkable(map.get(x, y, 0), false); }

Coord findPortalIn(const Mapbase& map, int targetLevel, unsigned lowest, unsigned highest)
{
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            unsigned kind = map.get(x, y, 0);
            if (kind >= lowest && kind <= highest && map.getSecond(x, y, 0) == unsigned(targetLevel))
                return Coord(x, y, 0);
        }
    return Coord(-1, -1, 0);
}

}  // namespace

Coord findWalkableSpot(const Mapbase& map, Random& generator)
{
    for (int i = 0; i < 50; ++i) {
        Coord c = drawCell(map, generator);
        if (walkableAt(map, c.x, c.y)) return c;
    }
    const Coord start = drawCell(map, generator);
    int dx = 1, dy = 1;
    if (generator.coinFlip()) dx = -dx;
    if (generator.coinFlip()) dy = -dy;
    const int w = int(map.width());
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 1 || pass == 3) dx = -dx;
        if (pass == 2) dy = -dy;
        int cx = start.x, cy = start.y;
        for (;;) {
            if (walkableAt(map, cx, cy)) return Coord(cx, cy, 0);
            cx += dx;
            if (map.isInside(cx, cy, 0)) continue;
            // Next row, entered from the edge the pass starts its rows at.
            cy += dy;
            cx -= w * dx;
            if (!map.isInside(cx, cy, 0)) break;
        }
    }
    return Coord(-1, -1, 0);
}

void fillSecondRandom(Mapbase& map, Random*)
{
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) map.setSecond(x, y, 0, Random::globalWord());
}

unsigned cosmeticSeed(unsigned worldSeed, int level)
{
    // A well-mixed hash, so neighbouring seeds and levels get unrelated fills.
    std::uint32_t h = worldSeed * 0x9e3779b1u ^ (std::uint32_t(level) + 1u) * 0x85ebca77u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

void fillSecondRandom(Mapbase& map, unsigned worldSeed, int level)
{
    Random local;
    local.seed(cosmeticSeed(worldSeed, level));
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) map.setSecond(x, y, 0, local.word());
}

Coord findPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 99, 159); }
Coord findUpperPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 146, 158); }
Coord findLowerPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 129, 145); }

void moveThingToRandomCell(const Mapbase& map, Random& generator, const CellOffer& tryMoveTo)
{
    for (int i = 0; i < 500; ++i) {
        int x = int(generator.randInt(map.width()));
        int y = int(generator.randInt(map.height()));
        if (tryMoveTo(Coord(x, y, 0))) return;
    }
}

void moveThingToCellNear(const Mapbase&, Random& generator, const CellOffer& tryMoveTo, Coord centre, int r)
{
    for (int i = 0; i < 700; ++i) {
        int dx = int(generator.randInt(unsigned(2 * r))) - r;
        int dy = int(generator.randInt(unsigned(2 * r))) - r;
        if (tryMoveTo(Coord(centre.x + dx, centre.y + dy, centre.z))) return;
    }
}
