#include "worldgen/Landmass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

namespace {

constexpr int enoughLand = 80000;

// The flood from a random plain cell over walkable land, the way it has
// always run: a cell is marked when it is taken from the stack, so one that
// several neighbours push before that is taken (and counted) each time. The
// marks are bytes of its own and the stack holds packed cells, rather than
// the map's second values and whole coordinates: the flood crosses most of
// the overland, and in a fresh process every page it touches is a fault.
template <class Cell> struct Flood {
    int w, h;
    std::vector<unsigned char> walkable, reached;  // by x * h + y
    std::vector<Cell> stack;

    static constexpr int shift = int(4 * sizeof(Cell));
    static Cell pack(int x, int y) { return Cell(Cell(x) << shift | Cell(y)); }
    std::size_t at(int x, int y) const { return std::size_t(x) * std::size_t(h) + std::size_t(y); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void push(int x, int y)
    {
        if (inside(x, y) && walkable[at(x, y)] && !reached[at(x, y)]) stack.push_back(pack(x, y));
    }
    // The cells counted, from start.
    int run(Coord start)
    {
        static const Coord around[4] = {Coord(0, -1, 0), Coord(-1, 0, 0), Coord(1, 0, 0), Coord(0, 1, 0)};
        std::fill(reached.begin(), reached.end(), 0);
        stack.clear();
        int count = 0;
        // A start off the map is counted and marks nothing.
        if (!inside(start.x, start.y)) {
            ++count;
            for (const Coord& d : around) push(start.x + d.x, start.y + d.y);
        } else {
            stack.push_back(pack(start.x, start.y));
        }
        const Cell low = Cell(Cell(1) << shift) - 1;
        while (!stack.empty()) {
            const Cell c = stack.back();
            stack.pop_back();
            const int x = int(c >> shift), y = int(c & low);
            for (const Coord& d : around) push(x + d.x, y + d.y);
            reached[at(x, y)] = 1;
            ++count;
        }
        return count;
    }
};

template <class Cell, class Cells> bool connectLandmassWith(Cells cells, Mapbase& map, Random& gen)
{
    Flood<Cell> flood{int(cells.width()), int(cells.height()), {}, {}, {}};
    const int w = flood.w, h = flood.h;
    flood.walkable.resize(std::size_t(w) * std::size_t(h));
    flood.reached.resize(flood.walkable.size());
    // Walkability by kind, read once instead of per neighbour.
    std::vector<char> walkableKind(256, 0);
    for (unsigned k = 0; k < walkableKind.size(); ++k) walkableKind[k] = isTileWalkable(k, false) ? 1 : 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const unsigned k = cells.get(x, y);
            flood.walkable[flood.at(x, y)] = k < walkableKind.size() ? walkableKind[k] != 0 : isTileWalkable(k, false);
        }
    flood.stack.reserve(flood.walkable.size());

    int count = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        count = flood.run(randomCellOfTile(map, gen, plainKind));
        if (count > enoughLand) break;
    }
    // The second values as the flood leaves them: 1 on the cells it reached.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) cells.setSecond(x, y, flood.reached[flood.at(x, y)]);
    if (count < enoughLand) return false;

    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (!flood.reached[flood.at(x, y)] && flood.walkable[flood.at(x, y)]) cells.set(x, y, waterKind);
    return true;
}

}  // namespace

bool connectLandmass(RegionGrid&, Mapbase& map, Random& gen)
{
    return withCells(map, [&](auto cells) {
        // Cells packed in 32 bits where both halves fit.
        if (cells.width() <= 0xffffu && cells.height() <= 0xffffu)
            return connectLandmassWith<std::uint32_t>(cells, map, gen);
        return connectLandmassWith<std::uint64_t>(cells, map, gen);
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
