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
// marks and the walkable cells are bits of its own and the stack holds
// packed cells, rather than the map's second values and whole coordinates:
// the flood crosses most of the overland, and in a fresh process every page
// it touches is a fault.
template <class Cell> struct Flood {
    int w, h;
    std::vector<std::uint64_t> walkable, reached;  // bit x * h + y
    std::vector<Cell> stack;

    static constexpr int shift = int(4 * sizeof(Cell));
    static Cell pack(int x, int y) { return Cell(Cell(x) << shift | Cell(y)); }
    std::size_t at(int x, int y) const { return std::size_t(x) * std::size_t(h) + std::size_t(y); }
    static bool bit(const std::vector<std::uint64_t>& bits, std::size_t i)
    {
        return (bits[i / 64] >> (i % 64) & 1u) != 0;
    }
    bool isWalkable(int x, int y) const { return bit(walkable, at(x, y)); }
    bool isReached(int x, int y) const { return bit(reached, at(x, y)); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void push(int x, int y)
    {
        if (!inside(x, y)) return;
        const std::size_t i = at(x, y);
        if (bit(walkable, i) && !bit(reached, i)) stack.push_back(pack(x, y));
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
            const std::size_t i = at(x, y);
            reached[i / 64] |= std::uint64_t(1) << (i % 64);
            ++count;
        }
        return count;
    }
    // The walkable cells joined to start, a walkable cell inside, marked as
    // run marks them (it marks no other cell from such a start), and
    // counted once each: run counts at least as many. Filled a run of a
    // column at a time.
    int component(Coord start)
    {
        std::fill(reached.begin(), reached.end(), 0);
        stack.clear();
        auto open = [this](int x, int y) {
            const std::size_t i = at(x, y);
            return bit(walkable, i) && !bit(reached, i);
        };
        int count = 0;
        stack.push_back(pack(start.x, start.y));
        const Cell low = Cell(Cell(1) << shift) - 1;
        while (!stack.empty()) {
            const Cell c = stack.back();
            stack.pop_back();
            const int x = int(c >> shift), y = int(c & low);
            if (!open(x, y)) continue;
            int top = y, bottom = y;
            while (top > 0 && open(x, top - 1)) --top;
            while (bottom < h - 1 && open(x, bottom + 1)) ++bottom;
            for (int r = top; r <= bottom; ++r) {
                const std::size_t i = at(x, r);
                reached[i / 64] |= std::uint64_t(1) << (i % 64);
            }
            count += bottom - top + 1;
            // A seed for each run beside this one, in the columns either side.
            for (int nx : {x - 1, x + 1}) {
                if (nx < 0 || nx >= w) continue;
                bool inRun = false;
                for (int r = top; r <= bottom; ++r) {
                    const bool o = open(nx, r);
                    if (o && !inRun) stack.push_back(pack(nx, r));
                    inRun = o;
                }
            }
        }
        return count;
    }
    // What run(start) answers where that is more than enough, and where
    // that is not, the count run makes; the marks are run's either way.
    int countAgainst(Coord start, int enough)
    {
        if (inside(start.x, start.y) && isWalkable(start.x, start.y)) {
            const int cells = component(start);
            if (cells > enough) return cells;
        }
        return run(start);
    }
};

template <class Cell, class Cells> bool connectLandmassWith(Cells cells, Mapbase& map, Random& gen)
{
    Flood<Cell> flood{int(cells.width()), int(cells.height()), {}, {}, {}};
    const int w = flood.w, h = flood.h;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    flood.walkable.resize((count + 63) / 64);
    flood.reached.resize(flood.walkable.size());
    // Walkability by kind, read once instead of per neighbour.
    std::vector<char> walkableKind(256, 0);
    for (unsigned k = 0; k < walkableKind.size(); ++k) walkableKind[k] = isTileWalkable(k, false) ? 1 : 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const unsigned k = cells.get(x, y);
            const bool walkable = k < walkableKind.size() ? walkableKind[k] != 0 : isTileWalkable(k, false);
            const std::size_t i = flood.at(x, y);
            flood.walkable[i / 64] |= std::uint64_t(walkable) << (i % 64);
        }
    flood.stack.reserve(count);

    int reached = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Only whether the count passes enoughLand is asked of it.
        reached = flood.countAgainst(randomCellOfTile(map, gen, plainKind), enoughLand);
        if (reached > enoughLand) break;
    }
    // The second values as the flood leaves them: 1 on the cells it reached.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) cells.setSecond(x, y, flood.isReached(x, y) ? 1 : 0);
    if (reached < enoughLand) return false;

    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (!flood.isReached(x, y) && flood.isWalkable(x, y)) cells.set(x, y, waterKind);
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
