#include "worldgen/SubdivisionFill.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/Random.h"
#include "map/GenerateCheck.h"
#include "map/MapViews.h"
#include "map/Mapbase.h"

void subdivisionFill(Mapbase& map, Random& gen, int centreKind, int edgeKind)
{
    const int w = int(map.width()), h = int(map.height());
    map.fill(0);
    map.set(0, 0, 0, unsigned(edgeKind));
    map.set(w / 2, 0, 0, unsigned(edgeKind));
    map.set(0, h / 2, 0, unsigned(edgeKind));
    map.set(w / 2, h / 2, 0, unsigned(centreKind));
    subdivisionStep(map, gen, unsigned(w) / 4);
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
// division is needed. Both flips are drawn for every cell, a row's at once.
// A cell on the coarse grid keeps its kind: unless every write is to be
// seen, it is not written again.
template <bool writeAll, class Get, class Set>
void refine(unsigned w, unsigned h, Random& gen, unsigned step, Get get, Set set)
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
            if (!writeAll && !oddY) {
                // A row of the coarser grid: its odd cells copy from the row.
                for (unsigned x = s, i = 2; x < w; x += 2 * s, i += 4)
                    set(x, y, get(coarseNeighbour(x, s, w, (coin[i] & 1u) != 0), y));
                continue;
            }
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

void subdivisionStep(Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    // Scratch maps, where the world's blobs grow many times over, are refined
    // in place through their columns: they remap nothing (a derived one may
    // watch its writes, and goes the general way).
    if (typeid(map) == typeid(map::ReallySimpleMap)) {
        auto& scratch = static_cast<map::ReallySimpleMap&>(map);
        std::vector<map::ReallySimpleMap::Cell*> columns(w);
        for (unsigned x = 0; x < w; ++x) columns[x] = scratch.column(x);
        refine<false>(
            w, h, gen, step, [&](unsigned x, unsigned y) { return columns[x][y].first; },
            [&](unsigned x, unsigned y, unsigned v) { columns[x][y].first = v; });
        return;
    }
    refine<true>(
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
