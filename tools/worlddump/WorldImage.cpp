/*
 * Draws a level into a packed RGB buffer, adds outlines and crosses, and encodes the result with
 * libpng. The path is levelImage first, then the marks, then writeWorldPng; marks drawn at another
 * scale would miss their cells. Colouring and marks both go through setPixel, which drops points
 * outside the picture, so the mark functions do no clipping of their own.
 */
#include "WorldImage.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "map/SimpleMap.h"
#include "map/TileKinds.h"

void WorldImage::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

WorldImage levelImage(const SimpleMap& level, int scale)
{
    WorldImage image;
    // The scale is used as given and must be at least 1; 0 yields an empty picture.
    image.width = int(level.width()) * scale;
    image.height = int(level.height()) * scale;
    image.rgb.assign(std::size_t(image.width) * std::size_t(image.height) * 3, 0);
    for (int x = 0; x < int(level.width()); ++x)
        for (int y = 0; y < int(level.height()); ++y) {
            const TileKindRow* row = tileKindRow(level.get(x, y, 0));
            // Kinds without a row stand out in magenta.
            const std::uint8_t r = row ? row->red : 255, g = row ? row->green : 0, b = row ? row->blue : 255;
            for (int i = 0; i < scale; ++i)
                for (int j = 0; j < scale; ++j) image.setPixel(x * scale + i, y * scale + j, r, g, b);
        }
    return image;
}

void markRect(WorldImage& image, int scale, Coord pos, Coord size, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // One pixel outside the cells: at scale 4, position 2 and size 1 fill pixels 8 to 11, with the
    // lines on 7 and 12.
    const int x1 = pos.x * scale - 1, y1 = pos.y * scale - 1;
    const int x2 = (pos.x + size.x) * scale, y2 = (pos.y + size.y) * scale;
    for (int x = x1; x <= x2; ++x) {
        image.setPixel(x, y1, r, g, b);
        image.setPixel(x, y2, r, g, b);
    }
    for (int y = y1; y <= y2; ++y) {
        image.setPixel(x1, y, r, g, b);
        image.setPixel(x2, y, r, g, b);
    }
}

void markCross(WorldImage& image, int scale, Coord cell, int arm, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const int cx = cell.x * scale + scale / 2, cy = cell.y * scale + scale / 2;
    // Both arms include the centre, so arm 3 spans 7 pixels each way.
    for (int d = -arm; d <= arm; ++d) {
        image.setPixel(cx + d, cy, r, g, b);
        image.setPixel(cx, cy + d, r, g, b);
    }
}

bool writeWorldPng(const std::string& path, const WorldImage& image)
{
    // Closes the file on the early returns below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        std::fprintf(stderr, "worlddump: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Stays null when the write struct failed, so one test covers both allocations.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The rows point into the image's own buffer, which must stay unchanged until the write ends.
    // The cast is there because libpng's row type is not const.
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(&image.rgb[std::size_t(y) * std::size_t(image.width) * 3]);
    // libpng reports errors by longjmp; nothing with a destructor is made between here and the end.
    if (setjmp(png_jmpbuf(png))) {
        // Reached by the jump back from a libpng error. The structs need freeing by hand; the file
        // and the rows go with their owners on return.
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "worlddump: writing %s failed\n", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    // Writes header, rows and end in one call, from what was stored in info above.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Taken from its owner so that the result of fclose can be tested: buffered bytes may fail to
    // reach the disk only at the close.
    FILE* f = file.release();
    if (std::ferror(f) != 0 || std::fclose(f) != 0) {
        std::fprintf(stderr, "worlddump: writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}
