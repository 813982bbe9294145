/*
 * Reshapes the kinds on level 0 of a map in place. keepMainRegion uses floodFill both to collect
 * each connected area and to erase it to rock, then paints the chosen one back from its list;
 * keepMainRegionSpanning adds the edge test. The lonely-cell passes share one column-by-column
 * walk that reads and writes the same cells, so each cell sees its left and upper neighbours after
 * the pass and its right and lower ones before it. Changing the scan order changes the result.
 */
#include "map/RegionCleanup.h"

#include <algorithm>

#include "map/CellAccess.h"
#include "map/Mapbase.h"
#include "map/Painting.h"

void floodFill(Mapbase& map, int x, int y, int kind, int mark, std::vector<Coord>& out)
{
    const unsigned k = unsigned(kind);
    static constexpr int nx[4] = {-1, 1, 0, 0};
    static constexpr int ny[4] = {0, 0, -1, 1};
    std::vector<Coord> stack{Coord(x, y, 0)};
    while (!stack.empty()) {
        Coord c = stack.back();
        stack.pop_back();
        out.push_back(c);
        map.set(c.x, c.y, 0, unsigned(mark));
        // A cell the write did not change (outside the map, a mark equal to
        // kind, a remap back to kind) must not spread, or the fill never ends.
        if (map.get(c.x, c.y, 0) == k) continue;
        // Marked cells no longer match kind, so they are not pushed again. The stack takes the
        // last push first: the fill tries y + 1 before the other directions.
        for (int i = 0; i < 4; ++i)
            if (map.get(c.x + nx[i], c.y + ny[i], 0) == k) stack.emplace_back(c.x + nx[i], c.y + ny[i], 0);
    }
}

void keepMainRegion(Mapbase& map, int kind, bool keepOtherKinds)
{
    // Counted before the fills erase anything. The quarter rounds down: of 10 cells an area listed
    // with 2 entries wins, and with fewer than 4 cells the first area found does.
    const std::size_t total = std::size_t(countTile(map, kind));
    std::vector<Coord> best;
    std::vector<Coord> region;
    // A lambda, so that one return leaves both loops. Areas not yet scanned then still hold kind,
    // and the rock pass below removes them.
    [&] {
        for (unsigned x = 0; x < map.width(); ++x)
            for (unsigned y = 0; y < map.height(); ++y) {
                if (map.get(int(x), int(y), 0) != unsigned(kind)) continue;
                region.clear();
                floodFill(map, int(x), int(y), kind, rockKind, region);
                // The first area reaching a quarter wins, not the largest.
                if (region.size() >= total / 4) {
                    best.swap(region);
                    return;
                }
                if (region.size() > best.size()) best.swap(region);
            }
    }();
    if (!keepOtherKinds)
        fillRect(map, 0, 0, int(map.width()) - 1, int(map.height()) - 1, rockKind);
    else
        replaceTile(map, kind, rockKind);
    // The winner's own fill turned it to rock too, so it must be painted back after the rock pass.
    // Repeated entries only write the same kind again.
    for (const Coord& c : best) map.set(c.x, c.y, 0, unsigned(kind));
}

bool keepMainRegionSpanning(Mapbase& map, Random&, int kind)
{
    keepMainRegion(map, kind, false);
    // The map stays reduced to the one area even when the answer is false.
    return touchesAllEdges(map, kind);
}

bool touchesAllEdges(const Mapbase& map, int kind)
{
    const unsigned k = unsigned(kind);
    const int w = int(map.width()), h = int(map.height());
    auto rowHas = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (map.get(x, y, 0) == k) return true;
        return false;
    };
    auto columnHas = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (map.get(x, y, 0) == k) return true;
        return false;
    };
    // A corner cell counts for two edges, and connection is not tested: cells at (0, 0) and (w -
    // 1, h - 1) alone are enough.
    return rowHas(0) && rowHas(h - 1) && columnHas(0) && columnHas(w - 1);
}

namespace {

// visit(x, y, get) for every cell, columns outer, where get reads the cells
// around (x, y): checked at the map's border, directly within it.
template <class Cells, class Visit> void eachCellWithNeighbours(const Cells& cells, Visit visit)
{
    const int w = int(cells.width()), h = int(cells.height());
    auto checked = [&cells](int x, int y) { return cells.get(x, y); };
    auto inside = [&cells](int x, int y) { return cells.getInside(x, y); };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Only cells with all four neighbours on the map may use the unchecked read; at x = 0
            // the left neighbour would be column -1.
            if (x > 0 && x < w - 1 && y > 0 && y < h - 1) visit(x, y, inside);
            else visit(x, y, checked);
        }
}

}  // namespace

void removeLonelyCells(Mapbase& map)
{
    withCells(map, [](auto cells) {
        eachCellWithNeighbours(cells, [&cells](int x, int y, auto get) {
            const unsigned k = get(x, y);
            if (get(x - 1, y) == k || get(x + 1, y) == k || get(x, y + 1) == k || get(x, y - 1) == k) return;
            // The cell above may itself have just changed, so a kind can run down a column: with
            // lonely cells A, B, C, B becomes A and then C does too.
            cells.set(x, y, get(x, y - 1));
        });
    });
}

namespace {

template <class Skip> void removeLonelyCellsWhere(Mapbase& map, Skip skip)
{
    withCells(map, [&skip](auto cells) {
        eachCellWithNeighbours(cells, [&cells, &skip](int x, int y, auto get) {
            const unsigned k = get(x, y);
            if (skip(int(k))) return;
            const int same = (get(x - 1, y) == k) + (get(x + 1, y) == k) + (get(x, y + 1) == k) + (get(x, y - 1) == k);
            // Line ends fail this test, so a free line one cell wide can vanish in one pass: each
            // removal leaves the next cell with a single match. Where that match is the cell
            // above, the write changes nothing and the cell stays.
            if (same < 2) cells.set(x, y, get(x, y - 1));
        });
    });
}

}  // namespace

void removeLonelyCellsOf(Mapbase& map, Random&, int skipKind)
{
    removeLonelyCellsWhere(map, [skipKind](int k) { return k == skipKind; });
}

void removeLonelyCellsExcept(Mapbase& map, const std::vector<int>& skipKinds)
{
    removeLonelyCellsWhere(
        map, [&skipKinds](int k) { return std::find(skipKinds.begin(), skipKinds.end(), k) != skipKinds.end(); });
}

void surroundTile(Mapbase& map, int a, int b)
{
    const unsigned ka = unsigned(a);
    for (unsigned ux = 0; ux < map.width(); ++ux)
        for (unsigned uy = 0; uy < map.height(); ++uy) {
            const int x = int(ux), y = int(uy);
            if (map.get(x, y, 0) != ka) continue;
            // Diagonals count as well. While b differs from a, the writes make no new cells of a
            // for the scan to outline.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (map.get(x + dx, y + dy, 0) != ka) map.set(x + dx, y + dy, 0, unsigned(b));
        }
}
