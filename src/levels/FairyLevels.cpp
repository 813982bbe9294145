/*
 * Builds a grass island in water with a castle of six cells at its centre, and the castle's
 * interior, drawn in one quarter and mirrored into four. The island is cleaned up before the
 * castle and the trees go on, and its two ways are placed last, over whatever stands there. The
 * interior is a fixed plan without random draws.
 */
#include "levels/FairyLevels.h"

#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "levels/LevelBuilder.h"

void scatterTrees(Mapbase& map, Random& rng)
{
    const unsigned grass = unsigned(plainKind);
    int stride = 5;
    for (int y = 0; y < int(map.height()); ++y)
        for (int x = 0; x < int(map.width()); x += stride) {
            if (map.get(x, y, 0) != grass) continue;
            // The new stride already applies to this step and carries over into the next row. It
            // is at least 2, so trees in a row never touch.
            stride = int(rng.randInt(4)) + 2;
            // The coin is drawn only when all four neighbours are grass. Grass on the map's edge
            // makes these reads go one cell outside.
            if (map.get(x - 1, y, 0) == grass && map.get(x + 1, y, 0) == grass && map.get(x, y - 1, 0) == grass &&
                map.get(x, y + 1, 0) == grass && !rng.coinFlip())
                map.set(x, y, 0, unsigned(forestKind));
        }
}

void buildFairyIslandLevel(Mapbase* map, Random* rng, int, int castleLevel, int ringLevel)
{
    const Coord c = map->centre();
    map->fill(unsigned(waterKind));
    fillRoughDisc(*map, *rng, c, 10, 3, plainKind);
    fillRectUnchecked(*map, Coord(c.x - 2, c.y - 2, 0), Coord(c.x + 2, c.y + 2, 0), plainKind);
    keepMainRegion(*map, plainKind, false);
    // The region step leaves rock where it drops stray grass, which would otherwise stand in the
    // sea.
    replaceTile(*map, rockKind, waterKind);
    unsigned piece = 0;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k) {
            // The upper row gets pieces 0, 1 and 2; the lower row gets 3, then 4 both at the
            // centre, which the gate replaces, and to its right.
            map->setBoth(c.x - 1 + k, c.y - 1 + r, 0, unsigned(fairyCastleKind), piece);
            // The centre is the gate, drawn last; the pieces skip it.
            if (!(r == 1 && k == 1)) ++piece;
        }
    // The castle cells are no longer grass, so no tree is planted on them or directly beside them.
    scatterTrees(*map, *rng);
    putWay(*map, Coord(c.x, c.y + 5, 0), fairyRingKind, ringLevel);
    putWay(*map, c, fairyCastleGateKind, castleLevel);
}

void buildFairyCastleLevel(SimpleMap* map, Random*, int, int wayOutLevel)
{
    map->fill(unsigned(rockKind));
    map::Mirror mirror(map, true, true);
    const int W = int(mirror.width()), H = int(mirror.height());
    auto deco = [](Mapbase& m, int x, int y, unsigned variant) { m.setBoth(x, y, 0, unsigned(fairyDecoKind), variant); };
    const int floor = fairyFloorKind;

    fillRect(mirror, W - 4, H - 4, W, H, floor);
    deco(mirror, W - 4, H - 4, 0);
    fillRect(mirror, W - 4, 2, W, 7, floor);
    deco(mirror, W - 4, 2, 1);
    deco(mirror, W - 4, 7, 1);
    fillRect(mirror, W - 1, 7, W, H, floor);
    fillRect(mirror, 2, H - 4, 7, H, floor);
    fillRect(mirror, 7, H - 1, W, H, floor);
    deco(mirror, 2, H - 4, 2);
    deco(mirror, 7, H - 4, 2);
    // Both passages run over the centre, so its decoration has to follow them.
    deco(mirror, W, H, 6);

    // Unmirrored: cupboards on the hall's walls and the carpet halves.
    deco(*map, 12, 12, 4);
    // These columns pair up as 12 + 20 and 2 + 30, both 32, so they fit a middle column W of 16.
    // With H also 16 they replace decorations set through the mirror, and so must come later.
    deco(*map, 20, 12, 4);
    deco(*map, 30, 12, 5);
    deco(*map, 2, 12, 5);
    map->setBoth(9, H, 0, unsigned(fairyCarpetKind), 0);
    map->setBoth(10, H, 0, unsigned(fairyCarpetKind), 1);
    // The mirror would put half 1 in column 22 and half 0 in column 23, the wrong way round, so
    // this carpet is set directly.
    map->setBoth(22, H, 0, unsigned(fairyCarpetKind), 0);
    map->setBoth(23, H, 0, unsigned(fairyCarpetKind), 1);

    putWay(*map, Coord(W, int(map->height()) - 4, 0), fairyCastleWayOutKind, wayOutLevel);
    map->addTag(2, Coord(int(map->width()) / 2, 4, 0));
}
