#include "worldgen/SubdivisionFill.h"

#include "core/Random.h"
#include "map/GenerateCheck.h"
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

void subdivisionStep(Mapbase& map, Random& gen, unsigned step)
{
    const unsigned w = map.width(), h = map.height();
    // A step of 0 (maps narrower than four cells) would never advance.
    for (unsigned s = step; s >= 1; s /= 2) {
        const unsigned coarse = 2 * s;
        for (unsigned y = 0; y < h; y += s)
            for (unsigned x = 0; x < w; x += s) {
                unsigned sx = gen.coinFlip() ? x : x + s;
                unsigned sy = gen.coinFlip() ? y : y + s;
                sx = sx / coarse * coarse % w;
                sy = sy / coarse * coarse % h;
                map.set(int(x), int(y), 0, map.get(int(sx), int(sy), 0));
            }
    }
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
