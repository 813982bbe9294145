/*
 * Searches a map for walkable cells and portals, fills its second values with random words, and
 * offers random cells to a movement rule. The three portal searches share findPortalIn and differ
 * only in their range of kinds. The two placing functions draw cells but leave the decision and
 * the move itself to the CellOffer.
 */
#include "map/MapScans.h"

#include "core/Random.h"
#include "map/Painting.h"
#include "map/TileTypes.h"

namespace {

bool walkableAt(const Mapbase& map, int x, int y) { return isTileWalkable(map.get(x, y, 0), false); }

Coord findPortalIn(const Mapbase& map, int targetLevel, unsigned lowest, unsigned highest)
{
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            unsigned kind = map.get(x, y, 0);
            // Both ends of the range count. With matches at (2, 9) and (5, 0) the first is
            // returned, since x is the outer loop.
            if (kind >= lowest && kind <= highest && map.getSecond(x, y, 0) == unsigned(targetLevel))
                return Coord(x, y, 0);
        }
    return Coord(-1, -1, 0);
}

}  // namespace

Coord findWalkableSpot(const Mapbase& map, Random& generator)
{
    return randomCellWhere(map, generator, [&](int x, int y) { return walkableAt(map, x, y); });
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
    // The shifts bring high bits down into the low ones, which a multiply alone cannot do; the
    // products wrap at 32 bits. Changing any constant here gives every existing world other
    // variants.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

void fillSecondRandom(Mapbase& map, unsigned worldSeed, int level)
{
    // The seed and the loop order together fix the result: swapping x and y would put the same
    // words in other cells.
    Random local(cosmeticSeed(worldSeed, level));
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) map.setSecond(x, y, 0, local.word());
}

// This range is wider than the two below together: a way of kind 120 or 159 is found only here.
Coord findPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 99, 159); }
Coord findUpperPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 146, 158); }
Coord findLowerPortalTo(const Mapbase& map, int targetLevel) { return findPortalIn(map, targetLevel, 129, 145); }

void moveThingToRandomCell(const Mapbase& map, Random& generator, const CellOffer& offer)
{
    // The tries are bounded because the offer may never accept. The thing is then not moved, and
    // the caller is not told.
    for (int i = 0; i < 500; ++i) {
        int x = int(generator.randInt(map.width()));
        int y = int(generator.randInt(map.height()));
        if (offer.tryMoveTo(Coord(x, y, 0))) return;
    }
}

void moveThingToCellNear(const Mapbase&, Random& generator, const CellOffer& offer, Coord centre, int r)
{
    for (int i = 0; i < 700; ++i) {
        // The offsets are lopsided: with r = 3 the draw is 0 to 5, giving -3 to 2. Nothing here
        // tests the map's bounds, so the offer must judge cells outside it.
        int dx = int(generator.randInt(unsigned(2 * r))) - r;
        int dy = int(generator.randInt(unsigned(2 * r))) - r;
        if (offer.tryMoveTo(Coord(centre.x + dx, centre.y + dy, centre.z))) return;
    }
}
