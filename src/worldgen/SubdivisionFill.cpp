#include "worldgen/SubdivisionFill.h"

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

// The refinement over any cell store: get(x, y) and set(x, y, kind).
template <class Get, class Set> void refine(unsigned w, unsigned h, Random& gen, unsigned step, Get get, Set set)
{
    // A step of 0 (maps narrower than four cells) would never advance.
    for (unsigned s = step; s >= 1; s /= 2) {
        const unsigned coarse = 2 * s;
        for (unsigned y = 0; y < h; y += s)
            for (unsigned x = 0; x < w; x += s) {
                unsigned sx = gen.coinFlip() ? x : x + s;
                unsigned sy = gen.coinFlip() ? y : y + s;
                sx = sx / coarse * coarse % w;
                sy = sy / coarse * coarse % h;
                set(x, y, get(sx, sy));
            }
    }
}

}  // namespace

void subdivisionStep(Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    // Scratch maps, where the world's blobs grow many times over, are refined
    // in a flat copy: they remap nothing, so only the final cells matter.
    if (auto* scratch = dynamic_cast<map::ReallySimpleMap*>(&map)) {
        std::vector<unsigned> cells(std::size_t(w) * h);
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y) cells[std::size_t(y) * w + x] = scratch->get(int(x), int(y), 0);
        refine(
            w, h, gen, step, [&](unsigned x, unsigned y) { return cells[std::size_t(y) * w + x]; },
            [&](unsigned x, unsigned y, unsigned v) { cells[std::size_t(y) * w + x] = v; });
        for (unsigned x = 0; x < w; ++x)
            for (unsigned y = 0; y < h; ++y) scratch->set(int(x), int(y), 0, cells[std::size_t(y) * w + x]);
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
