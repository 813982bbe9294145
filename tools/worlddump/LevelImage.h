#pragma once
// Pictures of maps for the world dump: every cell a square in its tile kind's
// overview colour. Level pictures also mark the ways (a yellow frame), the
// hidden features (a red centre) and the tagged spots (a magenta dot).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Coord.h"

class Mapbase;
class SimpleMap;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGB, rows top to bottom

    void resize(int w, int h);
    void fillRect(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

// Cells in overview colours, scale pixels a side.
RgbImage renderMap(const Mapbase& map, int scale);
// With the marks of ways, hidden features and tags.
RgbImage renderLevel(const SimpleMap& level, int scale);
// The outline of a cell rectangle (size in cells).
void markRect(RgbImage& image, int scale, Coord pos, Coord size, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// A cross of arm length arm pixels centred on the cell.
void markCross(RgbImage& image, int scale, Coord cell, int arm, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// A level cell as text: # rock, . floor, ~ water, T tree, % other, < way
// up, > way down, * other way.
char levelCellChar(const SimpleMap& level, int x, int y);
// False (with a message on standard error) when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);
