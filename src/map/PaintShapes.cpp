/*
 * Paints irregular shapes cell by cell and builds, reshapes and paints step paths. All chance
 * comes from the Random passed in, so the number and order of draws are part of each result: one
 * draw more, less or earlier changes whatever is drawn after it, and a loaded save relies on the
 * world coming out the same from its seed. The shapes mostly leave it to the map to ignore cells
 * outside it, while the path painters ask isInside first. Those painters also move the cursor of
 * the path they are given.
 */
#include "map/PaintShapes.h"

#include <cstdlib>

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/PathSearch.h"
#include "map/TileKindIds.h"

namespace {

int signOf(int v) { return (v > 0) - (v < 0); }

// rand(n) with n computed signed and passed unsigned, as the shapes specify:
// a negative bound becomes a huge one (callers never pass one).
int randSigned(Random& gen, int n) { return int(gen.randInt(unsigned(n))); }

// Adds a drawn offset in unsigned arithmetic so that a huge draw wraps
// instead of overflowing; the cell then lies outside and is dropped.
int offsetBy(int base, int delta) { return int(unsigned(base) + unsigned(delta)); }

// The wobbly walk shared by the thin and thick lines; calls onStep after
// each move. Ends on reaching b's column and row: the walk never changes
// its level, so a b on another level would otherwise never be reached.
template <class F> void wobblyWalk(Random& gen, Coord a, Coord b, F onStep)
{
    Coord p = a;
    while (p.x != b.x || p.y != b.y) {
        int ex = b.x - p.x, ey = b.y - p.y;
        // Once one axis has arrived, the other runs straight on without a draw, as signOf gives 0
        // for the finished one. Each step closes one cell of distance, so (0, 0) to (3, 2) takes
        // five steps. The callback gets b but not a, and nothing at all if they share column and
        // row.
        if (ex == 0 || ey == 0) {
            p.x += signOf(ex);
            p.y += signOf(ey);
        } else if (gen.coinFlip()) {
            p.x += signOf(ex);
        } else {
            p.y += signOf(ey);
        }
        onStep(p);
    }
}

// A blob edge's change for draw k in row i of rows.
int blobChange(unsigned k, int i, int rows)
{
    if (k == 1) return -1;
    if (k == 2) return 1;
    // Draws 0 and 3 both end here, so three of the four draws widen the upper half and three of
    // the four narrow the lower. With 9 rows, rows 0 to 3 count as upper.
    return i < rows / 2 ? 1 : -1;
}

}  // namespace

void roughRectOutline(Mapbase& map, Random& gen, int x1, int y1, int x2, int y2, int kind)
{
    // Both loops stop before their far end: (x2, y2) is not painted, while (x1, y1) gets a flip
    // from each loop.
    for (CellSpan x = x1; x < x2; ++x) {
        if (gen.coinFlip()) map.set(int(x), y1, 0, unsigned(kind));
        if (gen.coinFlip()) map.set(int(x), y2, 0, unsigned(kind));
    }
    for (CellSpan y = y1; y < y2; ++y) {
        if (gen.coinFlip()) map.set(x1, int(y), 0, unsigned(kind));
        if (gen.coinFlip()) map.set(x2, int(y), 0, unsigned(kind));
    }
}

void drawRoom(Mapbase& map, Random& gen, Coord pos, Coord size, int floorKind, int wallKind, bool top, bool right,
              bool bottom, bool left)
{
    const int x = pos.x, y = pos.y, w = size.x, h = size.y;
    // The order matters: the walls go over the rim of the floor, and the doors below are then cut
    // into the walls.
    fillRect(map, x, y, x + w, y + h, floorKind);
    drawRectOutline(map, x, y, x + w, y + h, wallKind);
    const unsigned floor = unsigned(floorKind);
    // Stays off the corners: with x 10 and w 6 the draw is 0 to 3 and the door falls on columns 11
    // to 14, between the walls at 10 and 16.
    if (top) map.set(offsetBy(x + 1, randSigned(gen, w - 2)), y, 0, floor);
    if (bottom) map.set(offsetBy(x + 1, randSigned(gen, w - 2)), y + h, 0, floor);
    if (right) map.set(x + w, offsetBy(y + 1, randSigned(gen, h - 2)), 0, floor);
    if (left) map.set(x, offsetBy(y + 1, randSigned(gen, h - 2)), 0, floor);
}

void drawRoundRoom(Mapbase& map, Random& gen, int cx, int cy, int r, int rimKind, int fillKind)
{
    const Coord origin(0, 0, 0);
    for (int dx = -r; dx < r; ++dx)
        for (int dy = -r; dy < r; ++dy) {
            float d = origin.distance(Coord(dx, dy, 0));
            // Drawn before any test, so the number of draws depends on r alone.
            unsigned k = gen.randInt(3);
            unsigned t = unsigned(r - int(k) - 2);  // small rooms: negative counts as huge
            // With r 6 the limit is 4, 3 or 2: cells up to distance 2 are always fill, those
            // beyond 4 always rim, and those between vary. The rim kind reaches into the corners
            // of the square. A kind of 0 leaves its cells untouched.
            if (d > float(t)) {
                if (rimKind != 0) map.set(cx + dx, cy + dy, 0, unsigned(rimKind));
            } else if (fillKind != 0) {
                map.set(cx + dx, cy + dy, 0, unsigned(fillKind));
            }
        }
}

void fillRoughDisc(Mapbase& map, Random& gen, Coord c, int r, int jitter, int kind)
{
    const int R = r + jitter;
    for (int x = c.x - R; x <= c.x + R; ++x)
        for (int y = c.y - R; y <= c.y + R; ++y) {
            float d = Coord(x, y, 0).distance(c);
            int k = randSigned(gen, 2 * jitter);
            // With r 5 and jitter 2 the draw is 0 to 3 and the bound 3 to 6. Each cell draws its
            // own, which is what frays the edge.
            unsigned bound = unsigned(r - jitter) + unsigned(k);
            if (d <= float(bound)) map.set(x, y, 0, unsigned(kind));
        }
}

Coord ringPoint(Random& gen, Coord c, int rMin, int rMax)
{
    // Draws points in the square around c and keeps the first that lies in the ring, both radii
    // included. For rMax 10 the offsets run from -10 to 9. A ring too thin to be hit ends in
    // noPosition, so callers must expect that.
    for (int i = 0; i < 500; ++i) {
        int x = offsetBy(c.x, randSigned(gen, 2 * rMax) - rMax);
        int y = offsetBy(c.y, randSigned(gen, 2 * rMax) - rMax);
        Coord p(x, y, c.z);
        float d = p.distance(c);
        if (d <= float(unsigned(rMax)) && d >= float(unsigned(rMin))) return p;
    }
    return noPosition();
}

Coord ringPointApart(Random& gen, Coord c, int rMin, int rMax, int minSep, int maxSep, const std::vector<Coord>& others)
{
    // Each try can itself use up ringPoint's 500 attempts, so distances that can't be met cost up
    // to 250,000 pairs of draws before this gives up.
    for (int i = 0; i < 500; ++i) {
        Coord p = ringPoint(gen, c, rMin, rMax);
        bool apart = true;
        for (const Coord& q : others) {
            float d = p.distance(q);
            // The point must be neither too near nor too far from each of the others; both limits
            // themselves are allowed.
            if (d > float(unsigned(maxSep)) || d < float(unsigned(minSep))) {
                apart = false;
                break;
            }
        }
        if (apart) return p;
    }
    return noPosition();
}

void scatterPoints(Mapbase& map, Random& gen, Coord c, int d, int jitter, int kind)
{
    const int q = d / 10;
    const int R = d + 2 * q;
    Coord f1 = ringPoint(gen, c, d, R);
    map.set(f1.x, f1.y, 0, plainKind);
    // For d 40, q is 4: both points lie 40 to 48 from c and 80 to 84 from each other, so on
    // roughly opposite sides of it.
    Coord f2 = ringPointApart(gen, c, d, R, 20 * q, 21 * q, std::vector<Coord>{f1});
    map.set(f2.x, f2.y, 0, plainKind);
    for (unsigned x = 0; x < map.width(); ++x)
        for (unsigned y = 0; y < map.height(); ++y) {
            Coord cell(int(x), int(y), 0);
            // Limiting the sum of the distances to two points gives an oval around both. For d 40
            // the limit is 160, moved by up to jitter for each cell.
            float s = f1.distance(cell) + f2.distance(cell);
            int t = 4 * d + randSigned(gen, 2 * jitter) - jitter;
            if (s <= float(t)) map.set(int(x), int(y), 0, unsigned(kind));
        }
}

int drawBlob(Mapbase& map, Random& gen, Coord c, Coord size, bool symmetric, int kind)
{
    const int w = size.x, h = size.y;
    // For h 10 this is 5 to 9. The loop below includes the last value, so one row more is painted,
    // and the returned number is the offset of the bottom row from c.y.
    const int rows = h / 2 + randSigned(gen, h / 2);
    int left = w / 2 + randSigned(gen, w / 2);
    int right = symmetric ? left : 1 + randSigned(gen, 3);
    for (int i = 0; i <= rows; ++i) {
        fillRect(map, c.x - left, c.y + i, c.x + right, c.y + i, kind);
        left += blobChange(gen.randInt(4), i, rows);
        if (!symmetric)
            right += blobChange(gen.randInt(4), i, rows);
        else
            right = left;
        // Keeps each following row at least three columns wide, so the blob can't pinch off or
        // turn inside out.
        if (left < 1) left = 1;
        if (right < 1) right = 1;
    }
    return rows;
}

void drawWobblyLine(Mapbase& map, Random& gen, Coord a, Coord b, int kind)
{
    wobblyWalk(gen, a, b, [&](Coord p) { map.set(p.x, p.y, 0, unsigned(kind)); });
    // The walk reports no step for a, and none at all when a and b coincide, so both ends are
    // painted here.
    map.set(b.x, b.y, 0, unsigned(kind));
    map.set(a.x, a.y, 0, unsigned(kind));
}

void drawThickWobblyLine(Mapbase& map, Random& gen, Coord a, Coord b, int lineKind, int edgeKind)
{
    std::vector<Coord> line;
    wobblyWalk(gen, a, b, [&](Coord p) {
        fill3x3(map, p, edgeKind);
        line.push_back(p);
    });
    // The line waits until all edge squares are down, since each square would cover the line cells
    // painted just before it.
    for (const Coord& p : line) map.set(p.x, p.y, 0, unsigned(lineKind));
    map.set(b.x, b.y, 0, unsigned(lineKind));
    map.set(a.x, a.y, 0, unsigned(lineKind));
}

void drawShuffledCorridor(Mapbase& map, Random& gen, Coord a, Coord b, int kind)
{
    const int ex = b.x - a.x, ey = b.y - a.y;
    std::vector<Coord> steps;
    steps.reserve(std::size_t(std::abs(CellSpan(ex)) + std::abs(CellSpan(ey))));
    // One unit step for each cell of distance: (0, 0) to (3, -2) gives three steps right and two
    // of -1 in y. Any order of them arrives at b, so shuffling changes the route but not its
    // length.
    for (int i = 0; i < std::abs(ex); ++i) steps.emplace_back(signOf(ex), 0, 0);
    for (int i = 0; i < std::abs(ey); ++i) steps.emplace_back(0, signOf(ey), 0);
    gen.shuffle(steps);
    Coord p = a;
    for (const Coord& s : steps) {
        // Painted before moving, so a is covered and b keeps its kind.
        map.set(p.x, p.y, 0, unsigned(kind));
        p += s;
    }
}

Path makeStepPath(Random& gen, Coord from, Coord to)
{
    Path path;
    Coord p = from;
    // The limit of 500 steps cuts off a longer way short of its target. The path holds the target
    // but not the start, and is empty when the two are equal.
    for (int i = 0; i < 500; ++i) {
        if (p == to) break;
        Coord e(to.x - p.x, to.y - p.y, to.z - p.z);
        e.clamp(1);
        // Drops one axis by a flip, so a step never changes x and y together.
        if (e.x != 0 && e.y != 0) {
            if (gen.coinFlip())
                e.x = 0;
            else
                e.y = 0;
        }
        p += e;
        appendPathStep(path, p);
    }
    return path;
}

void paintPath(Mapbase& map, Path& p, int kind) { paintPathOffset(map, p, kind, Coord(0, 0, 0)); }

void paintPathOffset(Mapbase& map, Path& p, int kind, Coord offset)
{
    // Begins wherever the path's cursor stands, not necessarily at its first step.
    do {
        Coord c = p.current();
        c += offset;
        if (map.isInside(c.x, c.y, 0)) map.set(c.x, c.y, 0, unsigned(kind));
    } while (p.advance());
}

void paintPathRandom(Mapbase& map, Random& gen, Path& p, const std::vector<int>& kinds)
{
    if (kinds.empty()) return;
    do {
        Coord c = p.current();
        // Cells outside use no draw. A kind listed twice comes up twice as often.
        if (map.isInside(c.x, c.y, 0)) map.set(c.x, c.y, 0, unsigned(kinds[gen.randInt(unsigned(kinds.size()))]));
    } while (p.advance());
}

Coord paintPathUntil(Mapbase& map, Path& p, int kind, int stopKind)
{
    do {
        Coord c = p.current();
        // In a do-while, continue goes to the condition, so the path still advances past a cell
        // outside the map.
        if (!map.isInside(c.x, c.y, 0)) continue;
        // The stop cell keeps its kind, and the cursor is left on it.
        if (map.get(c.x, c.y, 0) == unsigned(stopKind)) return c;
        map.set(c.x, c.y, 0, unsigned(kind));
    } while (p.advance());
    return noPosition();
}

Path pathUntilTile(const Mapbase& map, const Path& p, int kind)
{
    Path out;
    for (unsigned i = p.cursor; i < p.size(); ++i) {
        Coord c = p.at(i);
        if (map.get(c.x, c.y, 0) == unsigned(kind)) return out;
        appendPathStep(out, c);
    }
    // Without a hit the whole path is returned, including any steps before the cursor.
    return p;
}

Path jaggedPath(Random& gen, Coord from, Coord to, int n, int jitter)
{
    if (n < 1) n = 1;  // a waypoint count below 1 would divide by zero
    // Whole-number division leaves a remainder to the last piece: 0 to 10 with n 4 steps by 2,
    // giving waypoints at 2, 4 and 6 before jitter and a last piece of 4.
    Coord step((to.x - from.x) / n, (to.y - from.y) / n, (to.z - from.z) / n);
    std::vector<Coord> points{from};
    for (int i = 1; i < n; ++i) {
        Coord q = from;
        q += step * i;
        // Jitter 2 shifts by -2 to 1. Only the waypoints move, so the path still runs exactly from
        // one end to the other.
        q.x += randSigned(gen, 2 * jitter) - jitter;
        q.y += randSigned(gen, 2 * jitter) - jitter;
        points.push_back(q);
    }
    points.push_back(to);
    Path out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Each piece leaves out its own start, so the joints between pieces aren't doubled.
        Path piece = makeStepPath(gen, points[i], points[i + 1]);
        appendPathSteps(out, piece);
    }
    out.rewind();
    return out;
}

Path cornerPath(Random& gen, Path& p)
{
    Path out;
    if (p.size() == 0) return out;
    Coord before(0, 0, 0);
    bool first = true;
    do {
        Coord last = p.current();
        // Fills in one of the two cells beside a diagonal: (3, 3) to (4, 4) gains (3, 4) or (4,
        // 3). The first step has no predecessor, and before is only a placeholder then.
        if (!first && before.isDiagonalStep(last)) {
            if (gen.coinFlip())
                appendPathStep(out, Coord(before.x, last.y, last.z));
            else
                appendPathStep(out, Coord(last.x, before.y, last.z));
        }
        appendPathStep(out, last);
        before = last;
        first = false;
    } while (p.advance());
    return out;
}

Path sideStepPath(const Path& p, Coord offset)
{
    Path out;
    if (p.size() == 0) return out;
    // Stays 5 for a path of one step, which has no move to judge by; the given offset then
    // applies.
    int code = 5;
    if (p.size() >= 2) {
        Coord move = p.at(1);
        move -= p.at(0);
        code = move.toDirection();
    }
    Coord aside = offset;
    if (code == 2)
        aside = Coord(1, 0, 0);
    else if (code == 8)
        aside = Coord(-1, 0, 0);
    else if (code == 4)
        aside = Coord(0, 1, 0);
    // Only the first step of p is shifted, so the result is a single step.
    Coord c = p.at(0);
    c += aside;
    appendPathStep(out, c);
    return out;
}

void fillRandomFromList(Mapbase& map, Random& gen, const std::vector<int>& kinds)
{
    if (kinds.empty()) return;
    const unsigned n = unsigned(kinds.size());
    // One draw per cell, column by column; swapping the loops would give another map from the same
    // generator state.
    for (unsigned x = 0; x < map.width(); ++x)
        for (unsigned y = 0; y < map.height(); ++y) map.set(int(x), int(y), 0, unsigned(kinds[gen.randInt(n)]));
}
