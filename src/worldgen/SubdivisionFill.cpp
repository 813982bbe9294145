#include "worldgen/SubdivisionFill.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/Random.h"
#include "map/GenerateCheck.h"
#include "map/MapViews.h"
#include "map/Mapbase.h"

namespace {

// The kinds of a scratch map, column by column as the map keeps them: cell
// (x, y) at x * height + y. A refinement only copies cells, so a fill, whose
// cells hold 0 or one of its two seeds' kinds, keeps them as bytes, indices
// into those three (a quarter of the memory to run through); a step, which
// refines whatever the map holds, keeps the kinds themselves.
template <class Cell> struct ScratchKinds {
    unsigned w = 0, h = 0;
    std::vector<Cell> cells;
    std::uint32_t kinds[3] = {0, 0, 0};  // of the byte cells

    std::uint32_t kindOf(Cell c) const
    {
        if constexpr (sizeof(Cell) == 1) return kinds[c];
        else return c;
    }
    std::uint32_t at(unsigned x, unsigned y) const { return kindOf(cells[std::size_t(x) * h + y]); }
    void set(unsigned x, unsigned y, Cell c)
    {
        if (x < w && y < h) cells[std::size_t(x) * h + y] = c;
    }
    void read(const map::ReallySimpleMap& map)
    {
        static_assert(sizeof(Cell) == sizeof(std::uint32_t), "the map's kinds are read whole");
        for (unsigned x = 0; x < w; ++x) {
            const map::ReallySimpleMap::Cell* column = map.column(x);
            for (unsigned y = 0; y < h; ++y) cells[std::size_t(x) * h + y] = column[y].first;
        }
    }
    void write(map::ReallySimpleMap& map) const
    {
        for (unsigned x = 0; x < w; ++x) {
            map::ReallySimpleMap::Cell* column = map.column(x);
            const Cell* from = cells.data() + std::size_t(x) * h;
            for (unsigned y = 0; y < h; ++y) column[y].first = kindOf(from[y]);
        }
    }
};
using MapKinds = ScratchKinds<std::uint32_t>;
using FillKinds = ScratchKinds<std::uint8_t>;

// Scratch maps, where the world's blobs grow many times over, are refined in
// a copy of their kinds and written back once: they remap nothing and keep
// no record, so only the last kind of a cell shows. A derived one may watch
// its writes, and goes the general way.
map::ReallySimpleMap* plainScratch(Mapbase& map)
{
    return typeid(map) == typeid(map::ReallySimpleMap) ? static_cast<map::ReallySimpleMap*>(&map) : nullptr;
}

template <class Cell> void refineKinds(ScratchKinds<Cell>& kinds, Random& gen, unsigned step);

// A fill's cells all 0 but for its seeds.
FillKinds seededKinds(unsigned w, unsigned h, int centreKind, int edgeKind)
{
    constexpr std::uint8_t edge = 1, centre = 2;
    FillKinds kinds{w, h, std::vector<std::uint8_t>(std::size_t(w) * h, 0), {0, unsigned(edgeKind), unsigned(centreKind)}};
    kinds.set(0, 0, edge);
    kinds.set(w / 2, 0, edge);
    kinds.set(0, h / 2, edge);
    kinds.set(w / 2, h / 2, centre);
    return kinds;
}

}  // namespace

void subdivisionFill(Mapbase& map, Random& gen, int centreKind, int edgeKind)
{
    const unsigned w = map.width(), h = map.height();
    if (map::ReallySimpleMap* scratch = plainScratch(map)) {
        // Every kind comes from the seeds or the 0 they are set in.
        FillKinds kinds = seededKinds(w, h, centreKind, edgeKind);
        refineKinds(kinds, gen, w / 4);
        kinds.write(*scratch);
        return;
    }
    map.fill(0);
    map.set(0, 0, 0, unsigned(edgeKind));
    map.set(int(w / 2), 0, 0, unsigned(edgeKind));
    map.set(0, int(h / 2), 0, unsigned(edgeKind));
    map.set(int(w / 2), int(h / 2), 0, unsigned(centreKind));
    subdivisionStep(map, gen, w / 4);
}

namespace {

// The coarse-grid column (or row) that cell c, an odd multiple of s, copies
// from: the one before, or the one after, wrapped at n. Chosen by a mask, not
// a branch: the coin is as unpredictable as a branch can be.
unsigned coarseNeighbour(unsigned c, unsigned s, unsigned n, bool before)
{
    unsigned after = c + s;
    if (after >= n) after %= n;  // the last cell of a row or column only
    const unsigned pickBefore = 0u - unsigned(before);
    return ((c - s) & pickBefore) | (after & ~pickBefore);
}

// The refinement over any cell store: get(x, y) and set(x, y, kind). Each
// cell of the s-grid takes the kind of a cell of the grid twice as coarse,
// chosen by two coin flips, the first for x: rounding x or x + s down to a
// multiple of 2s (then wrapping) leaves an even multiple of s where it is and
// sends an odd one to the coarse neighbour before or after it, so no
// division is needed. Both flips are drawn for every cell, a row's at once,
// and every cell of the grid is written, a cell of the coarse grid with its
// own kind: a map may watch its writes.
template <class Get, class Set> void refine(unsigned w, unsigned h, Random& gen, unsigned step, Get get, Set set)
{
    std::vector<std::uint32_t> coins;
    // A step of 0 (maps narrower than four cells) would never advance.
    for (unsigned s = step; s >= 1; s /= 2) {
        const unsigned cellsInRow = (w + s - 1) / s;
        coins.resize(2 * std::size_t(cellsInRow));
        bool oddY = false;
        for (unsigned y = 0; y < h; y += s, oddY = !oddY) {
            gen.words(coins.data(), 2 * cellsInRow);
            const std::uint32_t* coin = coins.data();
            bool oddX = false;
            for (unsigned x = 0; x < w; x += s, oddX = !oddX, coin += 2) {
                const bool keepX = (coin[0] & 1u) != 0;
                const bool keepY = (coin[1] & 1u) != 0;
                const unsigned sx = oddX ? coarseNeighbour(x, s, w, keepX) : x;
                const unsigned sy = oddY ? coarseNeighbour(y, s, h, keepY) : y;
                set(x, y, get(sx, sy));
            }
        }
    }
}

}  // namespace

namespace {

// Offset a where bit (0 or 1) is set, else b: by a mask, as the coins are
// as unpredictable as a branch can be.
inline std::ptrdiff_t pick(unsigned bit, std::ptrdiff_t a, std::ptrdiff_t b)
{
    return b ^ ((a ^ b) & -std::ptrdiff_t(bit));
}

// A level's coins, a row of the grid at a time from the top, each row from
// a whole element on: bit 2i of a row is the x coin of its cell i, bit 2i + 1
// its y coin.
struct LevelCoins {
    unsigned rows = 0, cellsInRow = 0, rowElements = 0;
    std::vector<std::uint64_t> bits;

    // Room for the level of step s; its rows are drawn with drawRow.
    void start(unsigned w, unsigned h, unsigned s)
    {
        rows = (h + s - 1) / s;
        cellsInRow = (w + s - 1) / s;
        rowElements = (2 * cellsInRow + 63) / 64;
        bits.resize(std::size_t(rows) * rowElements);
    }
    void drawRow(Random& gen, unsigned r) { gen.coins(row(r), 2 * cellsInRow); }
    void draw(Random& gen, unsigned w, unsigned h, unsigned s)
    {
        start(w, h, s);
        for (unsigned r = 0; r < rows; ++r) drawRow(gen, r);
    }
    const std::uint64_t* row(unsigned r) const { return bits.data() + std::size_t(r) * rowElements; }
    std::uint64_t* row(unsigned r) { return bits.data() + std::size_t(r) * rowElements; }
    unsigned coin(unsigned r, unsigned i) const { return unsigned(row(r)[i >> 6] >> (i & 63u)) & 1u; }
};

// The words a level of step s draws.
std::size_t wordsOfLevel(unsigned w, unsigned h, unsigned s)
{
    return std::size_t((h + s - 1) / s) * 2 * ((w + s - 1) / s);
}

// The odd column's (or row's) neighbour after it: c + s, wrapped at n.
inline unsigned after(unsigned c, unsigned s, unsigned n)
{
    unsigned a = c + s;
    if (a >= n) a %= n;
    return a;
}

// The same refinement on the kinds of a scratch map, one level of step s
// from its coins; it skips the writes of the coarse grid's cells (they would
// keep their kinds). The cells of a row go in pairs, an even multiple of s
// and the odd one after it, with their four coins at once; a cell's sources
// are offsets from it.
template <class Cell> void refineLevel(ScratchKinds<Cell>& kinds, unsigned s, const LevelCoins& coins)
{
    const unsigned w = kinds.w, h = kinds.h;
    Cell* const cells = kinds.cells.data();
    const unsigned cellsInRow = coins.cellsInRow;
    const unsigned pairs = cellsInRow / 2;
    const std::ptrdiff_t column = std::ptrdiff_t(s) * h;  // from one cell of the row to the next
    // From a pair's even cell to the odd cell's neighbour after it: the
    // next pair's even cell, save where the last pair wraps.
    const std::ptrdiff_t nextPair = 2 * column;
    const std::ptrdiff_t lastNext =
        pairs == 0 ? 0 : (std::ptrdiff_t(after((2 * pairs - 1) * s, s, w)) - std::ptrdiff_t(2 * (pairs - 1) * s)) * h;
    bool oddY = false;
    unsigned r = 0;
    for (unsigned y = 0; y < h; y += s, oddY = !oddY, ++r) {
        const std::uint64_t* coin = coins.row(r);
        auto coinsOfPair = [coin](unsigned j) { return unsigned(coin[j >> 4] >> (4 * (j & 15u))); };
        Cell* even = cells + y;  // the pair's even cell
        if (!oddY) {
            // A row of the coarser grid: its odd cells copy from the row.
            for (unsigned j = 0; j < pairs; ++j, even += 2 * column) {
                const std::ptrdiff_t next = j + 1 < pairs ? nextPair : lastNext;
                even[column] = even[pick((coinsOfPair(j) >> 2) & 1u, 0, next)];
            }
            continue;
        }
        // The rows before and after, as offsets from this one.
        const std::ptrdiff_t before = -std::ptrdiff_t(s), later = std::ptrdiff_t(after(y, s, h)) - std::ptrdiff_t(y);
        for (unsigned j = 0; j < pairs; ++j, even += 2 * column) {
            const std::ptrdiff_t next = j + 1 < pairs ? nextPair : lastNext;
            const unsigned c = coinsOfPair(j);
            even[0] = even[pick((c >> 1) & 1u, before, later)];
            even[column] = even[pick((c >> 2) & 1u, 0, next) + pick((c >> 3) & 1u, before, later)];
        }
        if (cellsInRow % 2 != 0) even[0] = even[pick((coinsOfPair(pairs) >> 1) & 1u, before, later)];
    }
}

template <class Cell> void refineKinds(ScratchKinds<Cell>& kinds, Random& gen, unsigned step)
{
    LevelCoins coins;
    for (unsigned s = step; s >= 1; s /= 2) {
        coins.draw(gen, kinds.w, kinds.h, s);
        refineLevel(kinds, s, coins);
    }
}

// Whether holds(x, y) for the cells of row y of the map's ring whose x is
// a multiple of s: all of them in the top and bottom rows, else the ends.
template <class Holds> bool rowOfRingHolds(unsigned w, unsigned h, unsigned s, unsigned y, Holds holds)
{
    if (y == 0 || y == h - 1) {
        for (unsigned x = 0; x < w; x += s)
            if (!holds(x, y)) return false;
        return true;
    }
    return holds(0, y) && ((w - 1) % s != 0 || holds(w - 1, y));
}

// Whether the kind that a level of step s gives each cell of row r of its
// grid on the map's ring, once the row's coins are drawn, is edge; cells the
// level does not write pass. The cell (x, y), x and y multiples of s, is
// written unless both are even multiples, from the coarse cell its two
// coins choose.
bool rowKeepsRing(const FillKinds& kinds, unsigned s, const LevelCoins& coins, unsigned r, unsigned edge)
{
    const unsigned w = kinds.w, h = kinds.h;
    const bool oddY = r % 2 != 0;
    auto holds = [&](unsigned x, unsigned y) {
        const unsigned i = x / s;
        const bool oddX = i % 2 != 0;
        if (!oddX && !oddY) return true;
        const unsigned sx = !oddX ? x : coins.coin(r, 2 * i) ? x - s : after(x, s, w);
        const unsigned sy = !oddY ? y : coins.coin(r, 2 * i + 1) ? y - s : after(y, s, h);
        return kinds.at(sx, sy) == edge;
    };
    return rowOfRingHolds(w, h, s, r * s, holds);
}

// With a step that is a power of two and sides that are multiples of twice
// the step, each level copies from cells of the grid twice as coarse, which
// no finer level writes, and writes each cell at most once: a ring cell
// keeps the kind it is first given, and the ring is known level by level.
bool ringKnownByLevel(unsigned w, unsigned h)
{
    const unsigned step = w / 4;
    return step >= 1 && (step & (step - 1)) == 0 && w % (2 * step) == 0 && h % (2 * step) == 0;
}

// subdivisionFill of such a scratch map, and whether its ring came out edge.
// The ring is checked on the cells no level writes, then on each row of a
// level as its coins are drawn; the first miss ends the fill (unless
// finish), the words of the rows and levels left passed over, and the map is
// left as it was.
bool ringedScratchFill(map::ReallySimpleMap& scratch, Random& gen, int centreKind, int edgeKind, bool finish)
{
    const unsigned w = scratch.width(), h = scratch.height(), step = w / 4, edge = unsigned(edgeKind);
    FillKinds kinds = seededKinds(w, h, centreKind, edgeKind);
    bool ringed = true;
    for (unsigned y = 0; y < h && ringed; y += 2 * step)
        ringed = rowOfRingHolds(w, h, 2 * step, y, [&](unsigned cx, unsigned cy) { return kinds.at(cx, cy) == edge; });
    auto passOver = [&](unsigned from) {
        for (unsigned s = from; s >= 1; s /= 2) gen.skip(unsigned(wordsOfLevel(w, h, s)));
        return false;
    };
    if (!ringed && !finish) return passOver(step);
    LevelCoins coins;
    for (unsigned s = step; s >= 1; s /= 2) {
        coins.start(w, h, s);
        for (unsigned r = 0; r < coins.rows; ++r) {
            coins.drawRow(gen, r);
            if (ringed) ringed = rowKeepsRing(kinds, s, coins, r, edge);
            if (!ringed && !finish) {
                gen.skip((coins.rows - r - 1) * 2 * coins.cellsInRow);
                return passOver(s / 2);
            }
        }
        refineLevel(kinds, s, coins);
    }
    kinds.write(scratch);
    return ringed;
}

}  // namespace

void subdivisionStep(Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    if (map::ReallySimpleMap* scratch = plainScratch(map)) {
        MapKinds kinds{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
        kinds.read(*scratch);
        refineKinds(kinds, gen, step);
        kinds.write(*scratch);
        return;
    }
    refine(
        w, h, gen, step, [&](unsigned x, unsigned y) { return map.get(int(x), int(y), 0); },
        [&](unsigned x, unsigned y, unsigned v) { map.set(int(x), int(y), 0, v); });
}

namespace {

class Subdivision final : public RegionFill {
public:
    void fill(Mapbase& map, Random& gen, int centreKind, int edgeKind) const override
    {
        subdivisionFill(map, gen, centreKind, edgeKind);
    }
    bool fillRinged(Mapbase& map, Random& gen, int centreKind, int edgeKind, bool finish) const override
    {
        map::ReallySimpleMap* scratch = plainScratch(map);
        if (scratch && ringKnownByLevel(scratch->width(), scratch->height()))
            return ringedScratchFill(*scratch, gen, centreKind, edgeKind, finish);
        return RegionFill::fillRinged(map, gen, centreKind, edgeKind, finish);
    }
};

} // namespace

const RegionFill& subdivisionFiller()
{
    static const Subdivision fill;
    return fill;
}
