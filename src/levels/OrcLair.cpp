/*
 * Lays out the lair from the middle column outwards: pool, causeway, tunnels, then the furnishings
 * and the way up. Two mirror views share the map, one for both axes and one for left and right.
 * Later strokes overwrite earlier ones, so the causeway must follow the water, and the altar and
 * idol heads must follow the tunnels.
 */
#include "levels/OrcLair.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// Kind 44's images: four idol heads, then the altar.
constexpr unsigned altarImage = 4;
constexpr int altarRow = 16;

}  // namespace

void buildOrcLairLevel(SimpleMap* level, Random* rng, int upLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    if (refuseSmallMap(map, orcLairMinSide, orcLairMinSide)) return;
    map.fill(rockKind);
    map::Mirror both(&map, true, true);
    map::Mirror sides(&map, true, false);
    const int w = int(map.width()), h = int(map.height());
    const int cx = int(both.width()), cy = int(both.height());

    fillRect(map, cx - 11, cy - 17, cx + 11, cy - 1, caveFloorKind);
    fillRect(map, cx - 10, cy - 16, cx + 10, cy - 2, waterKind);

    const int k = 7 + int(gen.randInt(4));
    // The top edge drops one row for every two columns: with k = 8 the columns from the middle
    // outwards start 8, 8, 7, 7 and 6 rows above cy.
    for (int i = 0; i <= 4; ++i) fillRect(both, cx - i, cy - k + i / 2, cx - i, cy, caveFloorKind);
    // k is at least 7, so this row is causeway for every draw.
    map.addTag(2, Coord(cx, cy - 6, 0));

    // Every tunnel starts on the causeway, so all of them join it.
    const Coord start(cx, cy + 3, 0);
    const int tunnels = 6 + int(gen.randInt(5));
    Coord end = start;
    for (int i = 0; i < tunnels; ++i) {
        const int ex = 1 + int(gen.randInt(unsigned(w - 3)));
        const int ey = h - 4 - int(gen.randInt(3));
        end = Coord(ex, ey, 0);
        drawWobblyLine(map, gen, start, end, caveFloorKind);
    }

    map.setBoth(cx, altarRow, 0, orcDecorationKind, altarImage);
    for (int row : {cy - 3, cy, cy + 3}) {
        sides.set(cx - 3, row, 0, orcDecorationKind);
        // One draw per pair: the mirror gives both heads the same image, from 0 to 3.
        sides.setSecond(cx - 3, row, 0, gen.randInt(4));
    }

    // At least six tunnels are drawn, so this is the end of the last one and the way up is
    // connected to the causeway.
    fill3x3(map, end, caveFloorKind);
    putWay(map, Coord(end.x, end.y, 0), upStairKind, upLevel);
}
