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
// (x, y) at x * height + y.
struct ScratchKinds {
    unsigned w = 0, h = 0;
    std::vector<std::uint32_t> cells;

    void set(unsigned x, unsigned y, unsigned kind)
    {
        if (x < w && y < h) cells[std::size_t(x) * h + y] = kind;
    }
    void read(const map::ReallySimpleMap& map)
    {
        for (unsigned x = 0; x < w; ++x) {
            const map::ReallySimpleMap::Cell* column = map.column(x);
            for (unsigned y = 0; y < h; ++y) cells[std::size_t(x) * h + y] = column[y].first;
        }
    }
    void write(map::ReallySimpleMap& map) const
    {
        for (unsigned x = 0; x < w; ++x) {
            map::ReallySimpleMap::Cell* column = map.column(x);
            for (unsigned y = 0; y < h; ++y) column[y].first = cells[std::size_t(x) * h + y];
        }
    }
};

// Scratch maps, where the world's blobs grow many times over, are refined in
// a copy of their kinds and written back once: they remap nothing and keep
// no record, so only the last kind of a cell shows. A derived one may watch
// its writes, and goes the general way.
map::ReallySimpleMap* plainScratch(Mapbase& map)
{
    return typeid(map) == typeid(map::ReallySimpleMap) ? static_cast<map::ReallySimpleMap*>(&map) : nullptr;
}

void refineKinds(ScratchKinds& kinds, Random& gen, unsigned step);

}  // namespace

void subdivisionFill(Mapbase& map, Random& gen, int centreKind, int edgeKind)
{
    const unsigned w = map.width(), h = map.height();
    if (map::ReallySimpleMap* scratch = plainScratch(map)) {
        // Every kind comes from the seeds below or the 0 they are set in.
        ScratchKinds kinds{w, h, std::vector<std::uint32_t>(std::size_t(w) * h, 0)};
        kinds.set(0, 0, unsigned(edgeKind));
        kinds.set(w / 2, 0, unsigned(edgeKind));
        kinds.set(0, h / 2, unsigned(edgeKind));
        kinds.set(w / 2, h / 2, unsigned(centreKind));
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

// The same refinement on the kinds of a scratch map, which skips the writes
// of the coarse grid's cells (they would keep their kinds). The cells of a
// row go in pairs, an even multiple of s and the odd one after it, with
// their four coins at once; a cell's sources are offsets from it.
void refineKinds(ScratchKinds& kinds, Random& gen, unsigned step)
{
    const unsigned w = kinds.w, h = kinds.h;
    std::uint32_t* const cells = kinds.cells.data();
    std::vector<std::uint64_t> coins;
    for (unsigned s = step; s >= 1; s /= 2) {
        const unsigned cellsInRow = (w + s - 1) / s;
        const unsigned pairs = cellsInRow / 2;
        const std::ptrdiff_t column = std::ptrdiff_t(s) * h;  // from one cell of the row to the next
        // The odd column's (or row's) neighbour after it: c + s, wrapped at n.
        auto after = [s](unsigned c, unsigned n) {
            unsigned a = c + s;
            if (a >= n) a %= n;
            return a;
        };
        // From a pair's even cell to the odd cell's neighbour after it: the
        // next pair's even cell, save where the last pair wraps.
        const std::ptrdiff_t nextPair = 2 * column;
        const std::ptrdiff_t lastNext =
            pairs == 0 ? 0 : (std::ptrdiff_t(after((2 * pairs - 1) * s, w)) - std::ptrdiff_t(2 * (pairs - 1) * s)) * h;
        coins.resize((2 * std::size_t(cellsInRow) + 63) / 64);
        const std::uint64_t* coin = coins.data();
        auto coinsOfPair = [coin](unsigned j) { return unsigned(coin[j >> 4] >> (4 * (j & 15u))); };
        bool oddY = false;
        for (unsigned y = 0; y < h; y += s, oddY = !oddY) {
            gen.coins(coins.data(), 2 * cellsInRow);
            std::uint32_t* even = cells + y;  // the pair's even cell
            if (!oddY) {
                // A row of the coarser grid: its odd cells copy from the row.
                for (unsigned j = 0; j < pairs; ++j, even += 2 * column) {
                    const std::ptrdiff_t next = j + 1 < pairs ? nextPair : lastNext;
                    even[column] = even[pick((coinsOfPair(j) >> 2) & 1u, 0, next)];
                }
                continue;
            }
            // The rows before and after, as offsets from this one.
            const std::ptrdiff_t before = -std::ptrdiff_t(s), later = std::ptrdiff_t(after(y, h)) - std::ptrdiff_t(y);
            for (unsigned j = 0; j < pairs; ++j, even += 2 * column) {
                const std::ptrdiff_t next = j + 1 < pairs ? nextPair : lastNext;
                const unsigned c = coinsOfPair(j);
                even[0] = even[pick((c >> 1) & 1u, before, later)];
                even[column] = even[pick((c >> 2) & 1u, 0, next) + pick((c >> 3) & 1u, before, later)];
            }
            if (cellsInRow % 2 != 0) even[0] = even[pick((coinsOfPair(pairs) >> 1) & 1u, before, later)];
        }
    }
}

}  // namespace

void subdivisionStep(Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    if (map::ReallySimpleMap* scratch = plainScratch(map)) {
        ScratchKinds kinds{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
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
};

} // namespace

const RegionFill& subdivisionFiller()
{
    static const Subdivision fill;
    return fill;
}
