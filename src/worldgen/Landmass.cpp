#include "worldgen/Landmass.h"

#include <vector>

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

namespace {

constexpr int enoughLand = 80000;

}  // namespace

bool connectLandmass(RegionGrid&, Mapbase& map, Random& gen)
{
    return withCells(map, [&](auto cells) {
        const int w = int(cells.width()), h = int(cells.height());
        // Walkability by kind, read once instead of per neighbour.
        std::vector<char> walkable(256, 0);
        for (unsigned k = 0; k < walkable.size(); ++k) walkable[k] = isTileWalkable(k, false) ? 1 : 0;
        auto isWalkable = [&](int x, int y) {
            const unsigned k = cells.get(x, y);
            return k < walkable.size() ? walkable[k] != 0 : isTileWalkable(k, false);
        };

        int count = 0;
        std::vector<Coord> stack;
        stack.reserve(std::size_t(w) * std::size_t(h));
        for (int attempt = 0; attempt < 10; ++attempt) {
            count = 0;
            fillSecond(map, 0);
            stack.clear();
            stack.push_back(randomCellOfTile(map, gen, plainKind));
            static const Coord around[4] = {Coord(0, -1, 0), Coord(-1, 0, 0), Coord(1, 0, 0), Coord(0, 1, 0)};
            while (!stack.empty()) {
                const Coord c = stack.back();
                stack.pop_back();
                for (const Coord& d : around) {
                    const int nx = c.x + d.x, ny = c.y + d.y;
                    if (isWalkable(nx, ny) && cells.getSecond(nx, ny) != 1) stack.emplace_back(nx, ny, 0);
                }
                cells.setSecond(c.x, c.y, 1);
                ++count;
            }
            if (count > enoughLand) break;
        }
        if (count < enoughLand) return false;

        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (cells.getSecond(x, y) != 1 && isWalkable(x, y)) cells.set(x, y, waterKind);
        return true;
    });
}

Coord findPlainSquare(const Mapbase& map, Coord p)
{
    for (int a = 0; a < 15; ++a)
        for (int b = 0; b < 15; ++b) {
            const Coord corner = p.add(7 + a, b, 0);
            if (isRectAll(map, corner, Coord(15, 15, 0), plainKind)) return corner;
        }
    return noPosition();
}
