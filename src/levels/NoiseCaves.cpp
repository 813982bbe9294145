/*
 * Composes caves from small random patterns and then cleans them up. The ring cave and the mosaic
 * both draw on a scratch grid, copy the result to the level, trim it to its main region and leave
 * the ways to the stair placer. The cross cave paints straight onto the level and sets its own two
 * ways, relying on the star's symmetry in place of a region step.
 */
#include "levels/NoiseCaves.h"

#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// The chamber's door opens on a light search: secret walls take 150.
constexpr int chamberDoorTime = 50;

}  // namespace

void buildRingNoiseCave(Mapbase* level, Random* rng, int floorKind, int upLevel, int downLevel)
{
    Mapbase& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    const int w = int(map.width()), h = int(map.height());
    map::ReallySimpleMap scratch;
    scratch.resize(unsigned(w), unsigned(h));
    // A 60 by 60 level aims for 1200 floor cells.
    const int target = w * h / 3;

    for (int sweep = 0; sweep < ringNoiseSweeps; ++sweep) {
        // Each pass only adds floor; the sweep's region step is what trims.
        for (int pass = 0; pass < 4; ++pass) {
            // Cleared each time so that the region step judges this pass's rings alone; floor from
            // earlier passes is safe on the level, because rock is skipped in the copy.
            scratch.fill(rockKind);
            for (int i = 1; i < w / 2; ++i) roughRectOutline(scratch, gen, i, i, w - i - 1, h - i - 1, floorKind);
            keepMainRegion(scratch, floorKind, false);
            copyMapExcept(scratch, map, rockKind, Coord(0, 0, 0));
        }
        keepMainRegion(map, floorKind, false);
        // Counted after trimming, so floor that was cut away does not help to reach the target.
        // When the sweeps run out first, the cave goes on with what it has.
        if (countTile(map, floorKind) > target) break;
    }
    removeLonelyCells(map);
    placeStairs(map, gen, floorKind, upLevel, downLevel);
}

void buildTileMosaicCave(SimpleMap* level, Random* rng, int floorKind, int upLevel, int downLevel, bool withChamber)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    if (withChamber && refuseSmallMap(map, mosaicChamberMinSide, mosaicChamberMinSide)) return;
    map.fill(rockKind);
    const int w = int(map.width()), h = int(map.height());
    map::ReallySimpleMap tile;
    tile.resize(mosaicTileSize, mosaicTileSize);
    tile.fill(rockKind);
    // Starting with the solid rock tile keeps the list from being empty even if every draw below
    // is rejected, so the later pick has something to choose from.
    std::vector<map::ReallySimpleMap> tiles{tile};

    // Floor is listed twice to weight the draw towards it.
    const std::vector<int> kinds{floorKind, floorKind, rockKind};
    for (int i = 0; i < mosaicTileDraws; ++i) {
        fillRandomFromList(tile, gen, kinds);
        if (keepMainRegionSpanning(tile, gen, floorKind)) tiles.push_back(tile);
    }

    // Stopping at w - 1 skips a tile that would cover just the last column, which the border takes
    // anyway: at width 21 the tiles start at 0, 5, 10 and 15.
    for (int x = 0; x < w - 1; x += mosaicTileSize)
        for (int y = 0; y < h - 1; y += mosaicTileSize)
            copyMap(tiles[gen.randInt(unsigned(tiles.size()))], map, Coord(x, y, 0));

    Coord door = noPosition();
    if (withChamber) {
        const Coord p = randomCellWithMargin(map, gen, 7);
        // Three nested squares: a 7 by 7 floor, a 5 by 5 block of rock on it and the 3 by 3 room
        // inside. What remains is a one-cell wall with a one-cell floor ring round it.
        fillRect(map, p.x - 3, p.y - 3, p.x + 3, p.y + 3, floorKind);
        fillRect(map, p.x - 2, p.y - 2, p.x + 2, p.y + 2, rockKind);
        fillRect(map, p.x - 1, p.y - 1, p.x + 1, p.y + 1, floorKind);
        map.addTag(1, p);
        map.addTag(1, Coord(p.x + 1, p.y, 0));
        map.addTag(2, Coord(p.x - 1, p.y, 0));
        map.addTag(1, Coord(p.x, p.y + 1, 0));
        map.addTag(1, Coord(p.x + 1, p.y + 1, 0));
        map.addTag(1, Coord(p.x - 1, p.y + 1, 0));
        // Open while the region step runs, so a chamber whose ring joins
        // the cave is kept.
        door = Coord(p.x - 1, p.y - 2, 0);
        map.set(door.x, door.y, 0, unsigned(floorKind));
    }

    drawMapBorder(map, rockKind);
    keepMainRegion(map, floorKind, false);
    removeLonelyCells(map);
    placeStairs(map, gen, floorKind, upLevel, downLevel);

    if (withChamber) {
        // The door is closed last; sealed any earlier, the room would be a separate region when
        // the cave is trimmed.
        placeHiddenRock(map, door, chamberDoorTime, floorKind);
    }
}

bool buildCrossCave(Mapbase* level, Random* rng, int floorKind, int upLevel, int downLevel)
{
    Mapbase& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    const int w = int(map.width()), h = int(map.height());
    const Coord c = map.centre();
    const int r = 2 + int(gen.randInt(3));
    fillRect(map, c.x - r, c.y - r, c.x + r, c.y + r, floorKind);

    std::vector<int> arm;
    // One half-width from 1 to 16 per step, counted from the edge inwards and shared by the four
    // arms. With c.y = 20 and r = 3 there are 17 steps, rows 0 to 16, and the central square
    // begins at row 17.
    for (int i = 0; i < c.y - r; ++i) arm.push_back(1 + int(gen.randInt(16)));
    for (int i = 0; i < int(arm.size()); ++i) {
        fillRect(map, c.x - arm[i], i, c.x + arm[i], i, floorKind);
        fillRect(map, c.x - arm[i], h - i - 1, c.x + arm[i], h - i - 1, floorKind);
        fillRect(map, i, c.y - arm[i], i, c.y + arm[i], floorKind);
        fillRect(map, w - i - 1, c.y - arm[i], w - i - 1, c.y + arm[i], floorKind);
    }

    // Starting at 3 keeps the square painted round the way off the two outermost rows and columns.
    for (int x = 3; x < w; ++x)
        for (int y = 3; y < h; ++y) {
            if (map.get(x, y, 0) != unsigned(floorKind)) continue;
            map::Mirror quarters(&map, true, true);
            fill3x3(quarters, Coord(x, y, 0), floorKind);
            putWay(map, Coord(x, y, 0), upStairKind, upLevel);
            // The point opposite through the centre: on a 40 by 40 map a way up at (3, 18) puts
            // the way down at (36, 21). The mirrored square has already laid floor there.
            putWay(map, Coord(w - x - 1, h - y - 1, 0), downStairKind, downLevel);
            return true;
        }
    return false;
}
