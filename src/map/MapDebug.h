#pragma once
// Debug output of the painting toolkit: a map as an image of one pixel per
// cell, as text, and numbering of multi-cell object pieces. Nothing here
// draws random numbers. The map code stays headless, so the image is a
// plain pixel buffer; a tool that wants a file writes it itself.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/Coord.h"

class Mapbase;

struct DebugColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};
constexpr bool operator==(DebugColour a, DebugColour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

DebugColour tileDebugColour(int kind);

// Row-major pixels with a 10-pixel black frame around the map.
struct DebugImage {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<DebugColour> pixels;
    DebugColour at(unsigned x, unsigned y) const { return pixels[std::size_t(y) * width + x]; }
};
DebugImage drawMapToImage(const Mapbase& map);

// "\ndraw \n\n", then one line per row of kinds without separators. A null
// map prints nothing.
void printMap(const Mapbase* map);
void printMap(const Mapbase* map, std::ostream& out);

// Cells holding kind get the piece number (x mod pieces.x) + pieces.x * y.
void numberCellsInRows(Mapbase& map, Coord pieces, int kind);
// Every 2 x 2 block from even (x, y) numbers its cells of kind 0, 1, 2, 3.
void numberCells2x2(Mapbase& map, int kind);
