#pragma once
// A level drawn as a picture: one square of pixels per cell in the tile
// table's overview colour, with marks drawn over it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Coord.h"

class SimpleMap;

struct WorldImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom

    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

WorldImage levelImage(const SimpleMap& level, int scale);
// The outline of a cell rectangle (size in cells) in the given colour.
void markRect(WorldImage& image, int scale, Coord pos, Coord size, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// A cross of arm length arm pixels centred on the cell.
void markCross(WorldImage& image, int scale, Coord cell, int arm, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// False (with a line on standard error) when the file cannot be written.
bool writeWorldPng(const std::string& path, const WorldImage& image);
