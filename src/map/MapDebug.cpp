/*
 * Shows level 0 of a map as coloured pixels or as text, and writes piece numbers into the second
 * values of object cells. drawMapToImage and printMap only read the map, the image taking its
 * colours from tileDebugColour. The two numbering functions change it, but only in cells of the
 * kind they are given.
 */
#include "map/MapDebug.h"

#include <iostream>

#include "map/Mapbase.h"
#include "map/TileKindIds.h"

DebugColour tileDebugColour(int kind)
{
    switch (kind) {
    case waterKind: return {0, 0, 150};
    case plainFloorKind: return {0, 150, 0};
    case rockKind: return {50, 50, 50};
    case plainKind: return {0, 120, 0};
    case mountainKind: return {30, 30, 30};
    case desertKind: return {0, 120, 120};
    case houseKind: return {150, 150, 150};
    case roadKind: return {70, 70, 70};
    // Every kind without a case of its own shows as dark red.
    default: return {150, 0, 0};
    }
}

DebugImage drawMapToImage(const Mapbase& map)
{
    DebugImage image;
    image.width = map.width() + 20;
    image.height = map.height() + 20;
    // The whole buffer starts black from the zero defaults of DebugColour, so the frame needs no
    // painting. On a map 30 wide the image is 50 wide, and cell (0, 0) lands at index 10 * 50 + 10
    // = 510.
    image.pixels.assign(std::size_t(image.width) * image.height, DebugColour{});
    for (unsigned y = 0; y < map.height(); ++y)
        for (unsigned x = 0; x < map.width(); ++x)
            image.pixels[std::size_t(y + 10) * image.width + x + 10] = tileDebugColour(int(map.get(int(x), int(y), 0)));
    return image;
}

void printMap(const Mapbase* map) { printMap(map, std::cout); }

void printMap(const Mapbase* map, std::ostream& out)
{
    if (!map) return;
    out << "\ndraw \n\n";
    for (unsigned y = 0; y < map->height(); ++y) {
        for (unsigned x = 0; x < map->width(); ++x) out << map->get(int(x), int(y), 0);
        out << '\n';
    }
}

void numberCellsInRows(Mapbase& map, Coord pieces, int kind)
{
    if (pieces.x < 1) return;  // no pieces per row to number by
    // Numbers count from the map's corner, and y is not wrapped: with pieces.x = 3, cell (4, 1)
    // gets 4 % 3 + 3 * 1 = 4.
    for (unsigned y = 0; y < map.height(); ++y)
        for (unsigned x = 0; x < map.width(); ++x)
            if (map.get(int(x), int(y), 0) == unsigned(kind))
                map.setSecond(int(x), int(y), 0, unsigned(int(x) % pieces.x + pieces.x * int(y)));
}

void numberCells2x2(Mapbase& map, int kind)
{
    for (unsigned y = 0; y < map.height(); y += 2)
        for (unsigned x = 0; x < map.width(); x += 2) {
            const int cx = int(x), cy = int(y);
            const Coord cells[4] = {{cx, cy}, {cx + 1, cy}, {cx, cy + 1}, {cx + 1, cy + 1}};
            // The index in cells is the piece number, so the order of that list matters: across
            // first, then down.
            for (unsigned i = 0; i < 4; ++i)
                if (map.get(cells[i].x, cells[i].y, 0) == unsigned(kind)) map.setSecond(cells[i].x, cells[i].y, 0, i);
        }
}
