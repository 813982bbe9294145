/*
 * Carves a maze of I-shaped corridors and rings out of a solid map, closes the edge, keeps the
 * main region and then places the ways. The plain level draws its figures straight onto the map;
 * the deep one draws them through a mirror over a window one cell in, and can paint a fixed centre
 * over the finished maze. Both use the same figure and ring helpers.
 */
#include "levels/CryptLower.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// Two bars a wide, b apart, joined by an upright through the middle.
void drawIFigure(Mapbase& map, int x, int y, int a, int b, int kind)
{
    fillRect(map, x, y, x + a, y, kind);
    fillRect(map, x, y + b, x + a, y + b, kind);
    // a and b are offsets to the last cell: a = 3 and b = 4 from (2, 2) fill columns 2 to 5 in
    // rows 2 and 6, and a / 2 rounds down, so the upright stands in column 3.
    fillRect(map, x + a / 2, y, x + a / 2, y + b, kind);
}

// Three concentric ring corridors, each 3 to 5 cells inside the last.
void drawRingCorridors(Mapbase& map, Random& gen, int floorKind)
{
    const int s = int(map.width());
    int m = 3 + int(gen.randInt(3));
    drawRectOutline(map, m, m, s - m - 1, s - m - 1, floorKind);
    for (int i = 0; i < 2; ++i) {
        // m carries over from ring to ring. It reaches 5 + 5 + 5 = 15 at most, and from a side of
        // 31 up the far corner s - m - 1 still does not fall short of the near one.
        m += 3 + int(gen.randInt(3));
        drawRectOutline(map, m, m, s - m - 1, s - m - 1, floorKind);
    }
}

}  // namespace

void buildCryptRoomsLevel(SimpleMap* level, Random* rng, int upLevel, int downLevel, int floorKind)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    if (refuseSmallMap(map, cryptLowerMinSide, cryptLowerMinSide)) return;
    map.fill(rockKind);
    const int s = int(map.width());
    const int figures = 40 + int(gen.randInt(40));
    for (int i = 0; i < figures; ++i) {
        // A figure too near the far edges is skipped, its draws spent.
        const int x = int(gen.randInt(unsigned(s - 6)));
        const int y = int(gen.randInt(unsigned(s - 6)));
        const int a = 3 + int(gen.randInt(8));
        const int b = 3 + int(gen.randInt(9));
        if (x + a < s - 6 && y + b < s - 6) drawIFigure(map, x, y, a, b, floorKind);
    }
    drawRingCorridors(map, gen, floorKind);
    // Figures can start in row or column 0, so the edge is closed first; corridors joined only
    // along it then count as separate in the region step.
    drawMapBorder(map, rockKind);
    keepMainRegion(map, floorKind, false);
    placeStairs(map, gen, floorKind, upLevel, downLevel);
}

void buildCryptDeepLevel(SimpleMap* level, Random* rng, int upLevel, int downLevel, int floorKind, int solidKind,
                         bool lavaCentre)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    if (refuseSmallMap(map, cryptLowerMinSide, cryptLowerMinSide)) return;
    map.fill(unsigned(solidKind));
    map::MapDecorator_Smaller inner(&map, Coord(1, 1, 0), Coord(0, 0, 0));
    map::Mirror quarters(&inner, true, true);
    // Nothing is drawn through this view; only its width and height serve, as limits for the
    // figures.
    const map::MapDecorator_SubMap allowed(&inner, Coord(3, 3, 0), Coord(3, 3, 0));
    const int s = int(map.width()), c = s / 2;

    // Window coordinates: the window starts one cell in.
    const int figures = 10 + int(gen.randInt(10));
    for (int i = 0; i < figures; ++i) {
        const int x = int(gen.randInt(quarters.width()));
        const int y = int(gen.randInt(quarters.height()));
        const int a = 3 + int(gen.randInt(6));
        const int b = 3 + int(gen.randInt(7));
        if (x + a < int(allowed.width()) && y + b < int(allowed.height())) drawIFigure(quarters, x, y, a, b, floorKind);
    }
    // Drawn straight onto the map, since an outline from m to s - m - 1 is symmetric without the
    // mirror.
    drawRingCorridors(map, gen, floorKind);
    drawMapBorder(map, solidKind);
    removeLonelyCells(map);
    keepMainRegion(map, floorKind, false);
    // Fill and border used solidKind, so rock found here stems from the clean-up steps and is
    // turned back into the level's own solid kind.
    replaceTile(map, rockKind, solidKind);

    if (!lavaCentre) {
        placeStairs(map, gen, floorKind, upLevel, downLevel);
        return;
    }
    // Level rectangles through the mirror of the window (one cell in).
    auto paint = [&](int x1, int y1, int x2, int y2, int kind) { fillRect(quarters, x1 - 1, y1 - 1, x2 - 1, y2 - 1, kind); };
    // The order of these fills matters, as each cuts into the ones before. With c = 25 the solid
    // block covers 18 to 32, the island 21 to 29, and the corridor runs through both in rows 24 to
    // 26.
    paint(c - 7, c - 7, c + 7, c + 7, solidKind);
    paint(c - 4, c - 4, c + 4, c + 4, floorKind);
    paint(c - 20, c - 1, c + 20, c + 1, floorKind);
    // Closes the corridor again between the block's edge and the island; the next fill leaves its
    // middle row as the bridge.
    paint(c - 7, c - 2, c - 5, c + 2, solidKind);
    paint(c - 7, c, c - 5, c, lavaBridgeKind);
    // The platform's first column, c - 21, is c - 22 in the window, so this centre needs c to be
    // at least 22.
    paint(c - 21, c - 2, c - 19, c + 2, floorKind);
    putWay(map, Coord(c - 20, c - 1, 0), upStairKind, upLevel);
    map.addTag(2, Coord(c - 1, c - 1, 0));
}
