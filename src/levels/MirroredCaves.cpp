/*
 * Builds two symmetric levels by drawing through a mirror view that repeats each stroke in the
 * other quarters. The cave is drawn and tested in a loop: an attempt whose middle column has no
 * floor after the region step is thrown away and the map refilled. The ring maze needs no retry,
 * since it starts as solid floor and adds rock.
 */
#include "levels/MirroredCaves.h"

#include "map/MapViews.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "levels/LevelBuilder.h"

void buildMirroredCaveLevel(Mapbase* map, Random* rng, int upLevel, int downLevel)
{
    const int floor = obelisk5FloorKind;
    const int x = int(map->width()) / 2, height = int(map->height());
    for (int attempt = 0; attempt < 550; ++attempt) {
        map->fill(unsigned(rockKind));
        map::Mirror mirror(map, true, true);
        const int w = int(mirror.width()), h = int(mirror.height());
        const int chambers = int(rng->randInt(18)) + 10;
        Coord p;
        for (int i = 0; i < chambers; ++i) {
            // Centres start at 2 and end at w - 3, so the 3 by 3 chamber stays off the mirror
            // view's first and last column; rows work the same way.
            p.x = drawBelow(*rng, w - 4) + 2;
            p.y = drawBelow(*rng, h - 4) + 2;
            fillRect(mirror, p.x - 1, p.y - 1, p.x + 1, p.y + 1, floor);
        }
        // The last chamber's corridors cross the middle lines and join the quarters.
        fillRect(mirror, p.x, p.y, w, p.y, floor);
        fillRect(mirror, p.x, p.y, p.x, h, floor);
        drawMapBorder(*map, rockKind);
        keepMainRegion(*map, floor, false);

        int top = 0;
        while (top < height && map->get(x, top, 0) != unsigned(floor)) ++top;
        // Nothing has been placed yet at this point, so the next attempt can start over from plain
        // rock.
        if (top == height) continue;
        fillRect(*map, x - 1, top - 1, x + 1, top + 1, floor);
        putWay(*map, Coord(x, top, 0), obelisk5StairsUpKind, upLevel);
        // The square just painted round the way up guarantees floor in this column, so the upward
        // scan ends on a cell.
        int bottom = height - 1;
        while (bottom >= 0 && map->get(x, bottom, 0) != unsigned(floor)) --bottom;
        fillRect(*map, x - 1, bottom - 1, x + 1, bottom + 1, floor);
        putWay(*map, Coord(x, bottom, 0), obelisk5StairsDownKind, downLevel);
        return;
    }
    markLevelFailed(*map);
}

void buildRingMazeLevel(SimpleMap* map, Random* rng, int upLevel)
{
    const int floor = obelisk5FloorKind;
    map->fill(unsigned(floor));
    map::Mirror mirror(map, true, true);
    const Coord c = map->centre();
    const int w = int(map->width()), h = int(map->height());
    for (int i = 0; i < c.x - 4; i += 4) {
        drawRectOutline(*map, i, i, w - i - 1, h - i - 1, rockKind);
        if (i > 0) {
            // An opening is 2 to 4 cells long, and both sides of a corner share the draw. With i =
            // 4 and r = 1, rows 6 to 8 of column 4 open, and columns 6 to 8 of row 4. The
            // outermost ring gets no opening.
            int r = int(rng->randInt(3));
            fillRect(mirror, i, i + 2, i, i + r + 3, floor);
            fillRect(mirror, i + 2, i, i + r + 3, i, floor);
        }
    }
    drawMapBorder(*map, rockKind);
    putWay(*map, Coord(c.x, 2, 0), obelisk5StairsUpKind, upLevel);
    map->addTag(2, Coord(int(mirror.width()), int(mirror.height()), 0));
    map->addTag(3, Coord(c.x, c.y + 3, 0));
}
