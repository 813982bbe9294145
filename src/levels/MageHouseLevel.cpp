/*
 * Carves the house through a mirror view, so one drawn part appears in its reflections too, then
 * adds ways, tags and furniture directly on the map, where each is written once. Rock is filled in
 * first and the rooms are cut out of it.
 */
#include "levels/MageHouseLevel.h"

#include "map/MapViews.h"
#include "map/Painting.h"
#include "levels/LevelBuilder.h"

void buildMageHouseLevel(SimpleMap* map, Random*, int upLevel, int downLevel)
{
    const int floor = obelisk1FloorKind;
    map::Mirror mirror(map, true, true);
    map->fill(unsigned(rockKind));
    const int w = int(mirror.width()), h = int(mirror.height());

    fillRect(mirror, 4, 4, w, h, floor);
    drawRectOutline(mirror, 7, 7, w, 13, rockKind);
    // These two cells open a doorway in row 13, so they must follow the outline that puts rock
    // there.
    mirror.set(13, 13, 0, unsigned(floor));
    mirror.set(14, 13, 0, unsigned(floor));
    fillRect(mirror, 1, h - 2, 4, h, floor);
    mirror.set(3, w - 3, 0, unsigned(floor));

    const Coord c = map->centre();
    putWay(*map, Coord(c.x, c.y - 2, 0), magicMirrorKind, downLevel);
    // On a height of 33 the way out is on row 28, with three floor cells below it on row 29.
    const int outY = int(map->height()) - 5;
    putWay(*map, Coord(w, outY, 0), mageHouseWayOutKind, upLevel);
    fillRect(*map, w - 1, outY + 1, w + 1, outY + 1, floor);

    map->addTag(2, Coord(5, 28, 0));
    map->addTag(3, Coord(11, 8, 0));
    auto furniture = [&](int x, int y, unsigned variant) {
        map->setBoth(x, y, 0, unsigned(obelisk1DecoKind), variant);
    };
    // The row skips x 11, the cell that carries tag 3.
    for (int x : {8, 9, 10, 12, 13, 14, 15}) furniture(x, 8, 2);
    furniture(8, 20, 1);
    furniture(24, 20, 1);
    furniture(17, 8, 0);
    for (Coord p : {Coord(24, 8, 0), Coord(31, 14, 0), Coord(1, 14, 0)}) map->addTag(10, p);
    for (int x : {15, 13, 11, 9, 8, 17, 19, 21, 23, 24}) map->addTag(1, Coord(x, 24, 0));
}
