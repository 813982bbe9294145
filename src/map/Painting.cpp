/*
 * Paints kinds into a map's cells and answers questions about what the cells hold. No state is
 * kept between calls: the results live in the map and, for the random cells, in the generator
 * passed in. Simple shapes are loops over set(), and larger ones are built from them; some area
 * operations go through withCells() instead. Most tests compare through holds(), so they share its
 * treatment of cells outside the map. The order of writes and draws is part of the result, because
 * a world is rebuilt from its seed by repeating the calls.
 */
#include "map/Painting.h"

#include <algorithm>
#include <typeinfo>

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/MapViews.h"
#include "map/Mapbase.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"

// The bound 156 in isLevelTarget() is written out by hand; this ties it to levelCount, which must
// therefore be 157, and stops the build when one changes without the other.
static_assert(isLevelTarget(MetaMap2::levelCount - 1) && !isLevelTarget(MetaMap2::levelCount),
              "ways lead to the levels the world holds");

namespace {

// The kind is cast just as the painters cast it before writing, so a negative kind still matches
// itself. A read outside the map answers 0, so a search for kind 0 also finds cells beyond the
// edge.
bool holds(const Mapbase& map, int x, int y, int z, int kind) { return map.get(x, y, z) == unsigned(kind); }

}  // namespace

void fillRect(Mapbase& map, int x1, int y1, int x2, int y2, int kind)
{
    const unsigned value = unsigned(kind);
    withCells(map, [=](auto cells) {
        cells.forInside(x1, y1, x2, y2, [cells, value](int x, int y) { cells.setInside(x, y, value); });
    });
}

// Both corners are painted on level 0 whatever their z, and corners given in reverse order paint
// nothing.
void fillRectUnchecked(Mapbase& map, Coord a, Coord b, int kind)
{
    for (CellSpan x = a.x; x <= b.x; ++x)
        for (CellSpan y = a.y; y <= b.y; ++y) map.set(int(x), int(y), 0, unsigned(kind));
}

// The two loops are independent: with x1 above x2 no rows are drawn, yet the columns at x1 and x2
// still are.
void drawRectOutline(Mapbase& map, int x1, int y1, int x2, int y2, int kind)
{
    for (CellSpan x = x1; x <= x2; ++x) {
        map.set(int(x), y1, 0, unsigned(kind));
        map.set(int(x), y2, 0, unsigned(kind));
    }
    for (CellSpan y = y1; y <= y2; ++y) {
        map.set(x1, int(y), 0, unsigned(kind));
        map.set(x2, int(y), 0, unsigned(kind));
    }
}

void fillRectWithOutline(Mapbase& map, Coord a, Coord b, int fillKind, int outlineKind)
{
    fillRect(map, a.x, a.y, b.x, b.y, fillKind);
    // The outline must come second, as the fill has just covered the ring as well.
    drawRectOutline(map, a.x, a.y, b.x, b.y, outlineKind);
}

void fill3x3(Mapbase& map, Coord c, int kind) { fillRect(map, c.x - 1, c.y - 1, c.x + 1, c.y + 1, kind); }

void fillSquareClamped(Mapbase& map, int x, int y, int size, int kind)
{
    // For width 10 and size 3, x = 7 ends exactly at the edge and stays, while x = 8 moves to 10 -
    // 3 - 1 = 6 and covers columns 6 to 8.
    if (map.width() < unsigned(x + size)) x = int(map.width()) - size - 1;
    if (map.height() < unsigned(y + size)) y = int(map.height()) - size - 1;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) map.set(x + j, y + i, 0, unsigned(kind));
}

// Both runs include the corner (c.x - w, c.y). With c = (10, 10), w = 3 and h = 2, row 10 is
// painted from x = 7 to 10 and column 7 from y = 8 to 10.
void drawLShape(Mapbase& map, Coord c, int w, int h, int kind)
{
    fillRect(map, c.x - w, c.y, c.x, c.y, kind);
    fillRect(map, c.x - w, c.y - h, c.x - w, c.y, kind);
}

void drawLCorridor(Mapbase& map, int x1, int y1, int x2, int y2, int kind)
{
    int sx = x2 < x1 ? -1 : 1;
    int sy = y2 < y1 ? -1 : 1;
    CellSpan nx = x2 < x1 ? CellSpan(x1) - x2 : CellSpan(x2) - x1;
    CellSpan ny = y2 < y1 ? CellSpan(y1) - y2 : CellSpan(y2) - y1;
    // nx and ny count steps, so the inclusive loops paint both ends. From (5, 2) to (3, 4) this
    // gives x = 5, 4, 3 on row 2, then y = 2, 3, 4 on column 3; equal ends paint one cell.
    for (CellSpan i = 0; i <= nx; ++i) map.set(int(x1 + i * sx), y1, 0, unsigned(kind));
    for (CellSpan i = 0; i <= ny; ++i) map.set(x2, int(y1 + i * sy), 0, unsigned(kind));
}

void drawMapBorder(Mapbase& map, int kind)
{
    for (unsigned x = 0; x < map.width(); ++x) {
        map.set(int(x), 0, 0, unsigned(kind));
        map.set(int(x), int(map.height()) - 1, 0, unsigned(kind));
    }
    for (unsigned y = 0; y < map.height(); ++y) {
        map.set(0, int(y), 0, unsigned(kind));
        map.set(int(map.width()) - 1, int(y), 0, unsigned(kind));
    }
}

void stampCastle(Mapbase& map, Coord c, int target)
{
    // The gate is a portal: one that leads to no level would strand the hero.
    if (!isLevelTarget(target)) return;
    // The five plain cells are numbered 0 to 4 in their second value, row by row with the gate
    // passed over; the gate's second value is the target level.
    map.setBoth(c.x, c.y, c.z, fairyCastleKind, 0);
    map.setBoth(c.x + 1, c.y, c.z, fairyCastleKind, 1);
    map.setBoth(c.x + 2, c.y, c.z, fairyCastleKind, 2);
    map.setBoth(c.x, c.y + 1, c.z, fairyCastleKind, 3);
    map.setBoth(c.x + 1, c.y + 1, c.z, fairyCastleGateKind, unsigned(target));
    map.setBoth(c.x + 2, c.y + 1, c.z, fairyCastleKind, 4);
}

void replaceTile(Mapbase& map, int from, int to)
{
    const unsigned was = unsigned(from), now = unsigned(to);
    withCells(map, [was, now](auto cells) {
        for (unsigned x = 0; x < cells.width(); ++x)
            for (unsigned y = 0; y < cells.height(); ++y)
                if (cells.getInside(int(x), int(y)) == was) cells.setInside(int(x), int(y), now);
    });
}

void fillSecond(Mapbase& map, int value)
{
    for (unsigned x = 0; x < map.width(); ++x)
        for (unsigned y = 0; y < map.height(); ++y) map.setSecond(int(x), int(y), 0, unsigned(value));
}

// Cells are read and written one at a time, so src and dst should not be the same map: with offset
// (1, 0, 0) column 0 would be repeated across it.
void copyMap(const Mapbase& src, Mapbase& dst, Coord offset)
{
    for (unsigned x = 0; x < src.width(); ++x)
        for (unsigned y = 0; y < src.height(); ++y)
            dst.set(int(x) + offset.x, int(y) + offset.y, offset.z, src.get(int(x), int(y), 0));
}

void copyMapExcept(const Mapbase& src, Mapbase& dst, int skip, Coord offset)
{
    // The world generator copies scratch blobs onto the overland a few
    // hundred times a world: their columns are read directly, and a level
    // map is written through its own set. The same writes in the same order.
    if (typeid(src) == typeid(map::ReallySimpleMap) && offset.z == 0) {
        const auto& from = static_cast<const map::ReallySimpleMap&>(src);
        const unsigned skipped = unsigned(skip);
        const CellSpan left = offset.x, top = offset.y;
        withCells(dst, [&from, skipped, left, top](auto to) {
            CellSpan x1 = left, y1 = top, x2 = left + from.width() - 1, y2 = top + from.height() - 1;
            // Clipping moves the bounds but not left and top, which keep naming the source's
            // origin. With offset.x = -2 and x1 raised to 0, the first column read is 0 - (-2) =
            // 2.
            to.clipWrites(x1, y1, x2, y2);
            for (CellSpan x = x1; x <= x2; ++x) {
                const map::ReallySimpleMap::Cell* column = from.column(unsigned(x - left));
                for (CellSpan y = y1; y <= y2; ++y) {
                    const unsigned v = column[y - top].first;
                    if (v != skipped) to.setInside(int(x), int(y), v);
                }
            }
        });
        return;
    }
    for (unsigned x = 0; x < src.width(); ++x)
        for (unsigned y = 0; y < src.height(); ++y) {
            unsigned v = src.get(int(x), int(y), 0);
            if (v != unsigned(skip)) dst.set(int(x) + offset.x, int(y) + offset.y, offset.z, v);
        }
}

void replaceTileInRect(Mapbase& map, Coord a, Coord b, int from, int to)
{
    for (int x = a.x; x < b.x; ++x)
        for (int y = a.y; y < b.y; ++y)
            if (holds(map, x, y, 0, from)) map.set(x, y, 0, unsigned(to));
}

void copyMapScaledExcept(const Mapbase& src, Mapbase& dst, int skip, Coord offset, int scale)
{
    // This also keeps the divisions below from dividing by zero.
    if (scale < 1) return;
    for (unsigned x = 0; x < dst.width(); ++x)
        for (unsigned y = 0; y < dst.height(); ++y) {
            // With scale 3, dst columns 0 to 2 read src column 0 and 3 to 5 read column 1. Past
            // the end of src the read gives 0, which is written unless skip is 0.
            unsigned v = src.get(int(x) / scale, int(y) / scale, 0);
            if (v != unsigned(skip)) dst.set(int(x) + offset.x, int(y) + offset.y, offset.z, v);
        }
}

int countTile(const Mapbase& map, int kind)
{
    int n = 0;
    for (unsigned y = 0; y < map.height(); ++y)
        for (unsigned x = 0; x < map.width(); ++x)
            if (holds(map, int(x), int(y), 0, kind)) ++n;
    return n;
}

int countPortalCells(const Mapbase& map)
{
    int n = 0;
    for (unsigned y = 0; y < map.height(); ++y)
        for (unsigned x = 0; x < map.width(); ++x)
            if (isWayKind(map.get(int(x), int(y), 0))) ++n;
    return n;
}

// In the corner (0, 0) five of the nine cells lie outside and count as kind 0.
int countNeighboursOfTile(const Mapbase& map, Coord c, int kind)
{
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (holds(map, c.x + dx, c.y + dy, c.z, kind)) ++n;
    return n;
}

// Columns are searched from the left, so the smallest x wins before the smallest y: of (2, 9) and
// (5, 0) the answer is (2, 9).
Coord findFirstTile(const Mapbase& map, int kind)
{
    for (unsigned x = 0; x < map.width(); ++x)
        for (unsigned y = 0; y < map.height(); ++y)
            if (holds(map, int(x), int(y), 0, kind)) return Coord(int(x), int(y), 0);
    return noPosition();
}

Coord findTileAlongRay(const Mapbase& map, Coord start, Coord step, int kind)
{
    Coord p = start;
    // The start is the first try, and height bounds sideways rays too: on a 100 x 20 map a ray
    // with step (1, 0, 0) tests 20 cells.
    for (unsigned i = 0; i < map.height(); ++i) {
        if (holds(map, p.x, p.y, p.z, kind)) return p;
        p += step;
    }
    return noPosition();
}

// A size of 0 or less in either direction leaves nothing to test and answers true.
bool isRectAll(const Mapbase& map, Coord pos, Coord size, int kind)
{
    for (CellSpan x = pos.x; x < CellSpan(pos.x) + size.x; ++x)
        for (CellSpan y = pos.y; y < CellSpan(pos.y) + size.y; ++y)
            if (!holds(map, int(x), int(y), pos.z, kind)) return false;
    return true;
}

bool is3x3All(const Mapbase& map, Coord c, int kind)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (!holds(map, c.x + dx, c.y + dy, c.z, kind)) return false;
    return true;
}

// The cell c is tested too. At the map's edge the outside cells read as 0, so the answer there is
// true unless kinds lists 0.
bool hasNeighbourNotIn(const Mapbase& map, Coord c, const std::vector<int>& kinds)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            int k = int(map.get(c.x + dx, c.y + dy, c.z));
            if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) return true;
        }
    return false;
}

// True as well when c itself holds kind, since the count includes the centre.
bool hasNeighbourOf(const Mapbase& map, Coord c, int kind) { return countNeighboursOfTile(map, c, kind) > 0; }

// Passing c as except leaves the centre out, which makes this a test of the eight neighbours
// alone.
bool hasNeighbourOfExcept(const Mapbase& map, Coord c, int kind, Coord except)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Coord n = c.add(dx, dy, 0);
            if (n != except && holds(map, n.x, n.y, n.z, kind)) return true;
        }
    return false;
}

bool hasNeighbourInDirections(const Mapbase& map, Coord c, int kind, const std::vector<int>& codes)
{
    return hasNeighbourInDirections(map, c, kind, codes, false);
}

bool hasNeighbourInDirections(const Mapbase& map, Coord c, int kind, const std::vector<int>& codes, bool deep)
{
    for (int code : codes) {
        // The code indexes directionSteps, so one outside 0..9 is passed over rather than looked
        // up.
        if (code < 0 || code > 9) continue;
        Coord n = c;
        n += directionSteps[code];
        if (holds(map, n.x, n.y, n.z, kind)) return true;
        // Passing false ends the search after the second step. For codes a and b the order is a, a
        // then a, a then b, b, b then a, b then b.
        if (deep && hasNeighbourInDirections(map, n, kind, codes, false)) return true;
    }
    return false;
}

Coord nearestBorderAnchor(int w, int h, Coord p)
{
    // Halves below 1 would never advance; such grids are not used.
    int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    Coord best = noPosition();
    float bestDist = 500000.0f;
    // For w = h = 10 both coordinates take 0, 5 and 10, which leaves eight anchors without the
    // centre. An odd w = 11 steps by 5 and so ends at 10, not 11.
    for (int x = 0; x <= w; x += hw)
        for (int y = 0; y <= h; y += hh) {
            if (x == w / 2 && y == h / 2) continue;
            Coord c(x, y, 0);
            float d = c.distance(p);
            if (d <= bestDist) {
                bestDist = d;
                best = c;
            }
        }
    return best;
}

Coord randomCell(const Mapbase& map, Random& gen)
{
    // The draws are separate statements because the language does not fix the order in which
    // constructor arguments are evaluated, and x must be drawn first.
    int x = int(gen.randInt(map.width()));
    int y = int(gen.randInt(map.height()));
    return Coord(x, y, 0);
}

// Both extents must exceed twice the margin, as the range is passed on as unsigned. Width 20 with
// margin 3 draws from 14 values, giving x = 3 to 16.
Coord randomCellWithMargin(const Mapbase& map, Random& gen, int margin)
{
    int x = margin + int(gen.randInt(unsigned(int(map.width()) - 2 * margin)));
    int y = margin + int(gen.randInt(unsigned(int(map.height()) - 2 * margin)));
    return Coord(x, y, 0);
}

// The number of draws depends on which cells hold kind, so a change in what was painted before
// also shifts the later draws from gen.
Coord randomCellOfTile(const Mapbase& map, Random& gen, int kind)
{
    return randomCellWhere(map, gen, [&](int x, int y) { return holds(map, x, y, 0, kind); });
}
