/*
 * Grows blobs by running a fill again and again until the border of a rectangle comes out in one
 * kind. generateUntilValid drives the loop: it asks fillRinged when the rectangle is the whole
 * map, and otherwise calls fill and then isRectBorderAll. stampBlobsWhere uses that loop to grow
 * each blob in a reused scratch map before copying it onto plain ground.
 */
#include "map/GenerateCheck.h"

#include <cstdio>

#include "map/Painting.h"
#include "map/SimpleMap.h"

bool RegionFill::fillRinged(Mapbase& map, Random& gen, int centreKind, int edgeKind, bool) const
{
    fill(map, gen, centreKind, edgeKind);
    return isRectBorderAll(map, Coord(0, 0, 0), Coord(int(map.width()), int(map.height()), 0), edgeKind);
}

bool generateUntilValid(const RegionFill& fill, Mapbase& map, Random& gen, Coord pos, Coord size, int centreKind,
                        int edgeKind)
{
    constexpr int attempts = 1000;
    // The ring of the whole map may be known before the fill is done.
    const bool wholeMap = pos == Coord(0, 0, 0) && size.x == int(map.width()) && size.y == int(map.height());
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (wholeMap) {
            // Only the last attempt asks for a finished fill, so that even after 1000 failures the
            // map holds complete cells and not a fill that stopped early.
            if (fill.fillRinged(map, gen, centreKind, edgeKind, attempt + 1 == attempts)) return true;
            continue;
        }
        fill.fill(map, gen, centreKind, edgeKind);
        if (isRectBorderAll(map, pos, size, edgeKind)) return true;
    }
    std::fputs("inv \n", stdout);
    return false;
}

bool isRectBorderAll(const Mapbase& map, Coord pos, Coord size, int kind)
{
    const unsigned k = unsigned(kind);
    const int z = pos.z;
    const long long x1 = pos.x, y1 = pos.y;
    // The ends are inclusive: start 0 and size 5 end at 4. The sums are made in 64 bits so that
    // they cannot overflow an int. A size of 0 in both axes leaves all four loops empty, and the
    // answer is true.
    const long long x2 = x1 + size.x - 1, y2 = y1 + size.y - 1;
    for (long long x = x1; x <= x2; ++x)
        if (map.get(int(x), int(y1), z) != k) return false;
    for (long long x = x1; x <= x2; ++x)
        if (map.get(int(x), int(y2), z) != k) return false;
    for (long long y = y1; y <= y2; ++y)
        if (map.get(int(x1), int(y), z) != k) return false;
    for (long long y = y1; y <= y2; ++y)
        if (map.get(int(x2), int(y), z) != k) return false;
    return true;
}

void stampBlobsWhere(const RegionFill& fill, Mapbase& map, Random& gen, int groundKind, int blobKind, unsigned count,
                     int r)
{
    if (r < 1) return;  // no scratch map to grow a blob in
    SimpleMap scratch;
    scratch.resize(unsigned(2 * r), unsigned(2 * r));
    for (unsigned i = 0; i < count; ++i) {
        Coord p = randomCell(map, gen);
        // The tested square reaches one cell past the stamp on every side. With r = 3 and p = (10,
        // 10) it covers 6 to 13, the stamp 7 to 12. A spot that fails still uses up one of the
        // count.
        if (!isRectAll(map, Coord(p.x - r - 1, p.y - r - 1, -1), Coord(2 * r + 2, 2 * r + 2, 2), groundKind)) continue;
        scratch.fill(1);
        generateUntilValid(fill, scratch, gen, Coord(0, 0, 0), Coord(int(scratch.width()), int(scratch.height()), 0),
                           blobKind, 1);
        // Kind 1 is the edge kind of the scratch blob, so leaving it out of the copy keeps the
        // ground around the blob.
        copyMapExcept(scratch, map, 1, Coord(p.x - r, p.y - r, 0));
    }
}
