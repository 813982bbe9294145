/*
 * Paints maps into a packed RGB buffer, lays marks over them and hands the buffer to the PNG
 * writer. A render call sizes the picture and colours the cells; marks come afterwards, because
 * later drawing overwrites earlier. The mark functions need the same scale as the render, or they
 * land on other cells. Drawing goes through fillRect, which clips at the edges. A separate
 * function gives the text form of a level cell.
 */
#include "LevelImage.h"

#include <cstdio>

#include "PngFile.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"
#include "map/TileKinds.h"

void RgbImage::resize(int w, int h)
{
    width = w;
    height = h;
    // Replaces the old contents too, so a resized picture starts black.
    pixels.assign(std::size_t(w) * std::size_t(h) * 3, 0);
}

void RgbImage::fillRect(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            // Clipped pixel by pixel, so a mark may hang over an edge, as the outline of a
            // rectangle at cell 0 does.
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            std::uint8_t* p = &pixels[(std::size_t(py) * std::size_t(width) + std::size_t(px)) * 3];
            p[0] = r, p[1] = g, p[2] = b;
        }
}

RgbImage renderMap(const Mapbase& map, int scale)
{
    RgbImage image;
    if (scale < 1) scale = 1;
    image.resize(int(map.width()) * scale, int(map.height()) * scale);
    for (int x = 0; x < int(map.width()); ++x)
        for (int y = 0; y < int(map.height()); ++y) {
            const TileKindRow* row = tileKindRow(map.get(x, y, 0));
            if (row)
                image.fillRect(x * scale, y * scale, scale, scale, row->red, row->green, row->blue);
            else
                image.fillRect(x * scale, y * scale, scale, scale, 255, 0, 255);
        }
    return image;
}

RgbImage renderLevel(const SimpleMap& level, int scale)
{
    RgbImage image = renderMap(level, scale);
    // The same lower limit as in renderMap, so the marks line up with the cells.
    const int s = scale < 1 ? 1 : scale;
    // Scale 8 gives a mark of 2 pixels, set in by (8 - 2) / 2 = 3; below scale 4 it is a single
    // pixel.
    const int mark = s >= 4 ? s / 3 : 1;
    for (int x = 0; x < int(level.width()); ++x)
        for (int y = 0; y < int(level.height()); ++y) {
            // Kinds above 98 are the ways. At scale 1 or 2 the frame covers the whole cell.
            if (level.get(x, y, 0) <= 98) continue;
            image.fillRect(x * s, y * s, s, 1, 255, 230, 0);
            image.fillRect(x * s, y * s + s - 1, s, 1, 255, 230, 0);
            image.fillRect(x * s, y * s, 1, s, 255, 230, 0);
            image.fillRect(x * s + s - 1, y * s, 1, s, 255, 230, 0);
        }
    for (const PlacedObject& o : level.placedObjectList())
        image.fillRect(o.pos.x * s + (s - mark) / 2, o.pos.y * s + (s - mark) / 2, mark, mark, 230, 0, 0);
    // Drawn last, so a tag shows over a frame or a red centre in the same cell.
    for (const TaggedPosition& t : level.taggedPositions())
        image.fillRect(t.pos.x * s + s / 2 - 1, t.pos.y * s + s / 2 - 1, 2, 2, 255, 0, 255);
    return image;
}

void markRect(RgbImage& image, int scale, Coord pos, Coord size, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // The outline runs just outside the cells: at scale 2, position 3 and size 2 fill pixels 6 to
    // 9, and the lines fall on 5 and 10.
    const int x1 = pos.x * scale - 1, y1 = pos.y * scale - 1;
    const int x2 = (pos.x + size.x) * scale, y2 = (pos.y + size.y) * scale;
    image.fillRect(x1, y1, x2 - x1 + 1, 1, r, g, b);
    image.fillRect(x1, y2, x2 - x1 + 1, 1, r, g, b);
    image.fillRect(x1, y1, 1, y2 - y1 + 1, r, g, b);
    image.fillRect(x2, y1, 1, y2 - y1 + 1, r, g, b);
}

void markCross(RgbImage& image, int scale, Coord cell, int arm, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const int cx = cell.x * scale + scale / 2, cy = cell.y * scale + scale / 2;
    image.fillRect(cx - arm, cy, 2 * arm + 1, 1, r, g, b);
    image.fillRect(cx, cy - arm, 1, 2 * arm + 1, r, g, b);
}

char levelCellChar(const SimpleMap& m, int x, int y)
{
    const unsigned k = m.get(x, y, 0);
    // Two ranges and six single kinds have a known direction; the rest of the ways become '*'.
    if (k > 98) {
        if (k >= 146 && k <= 158) return '<';
        if (k >= 129 && k <= 145) return '>';
        return k == 102 || k == 104 || k == 117 ? '<' : (k == 103 || k == 105 || k == 116 ? '>' : '*');
    }
    // Tested before the walkable flag, so these kinds keep their own letters whatever their row
    // says.
    if (k == 3) return '#';
    if (k == 1) return '~';
    if (k == 5) return 'T';
    const TileKindRow* row = tileKindRow(k);
    if (row && row->walkable) return '.';
    return '%';
}

bool writePng(const std::string& path, const RgbImage& image)
{
    using pngfile::PngResult;
    switch (pngfile::writePngFile(path, image.width, image.height, 3, image.pixels.data())) {
    case PngResult::written: return true;
    case PngResult::noMemory: return false;
    case PngResult::cannotOpen:
    case PngResult::encodeFailed: std::fprintf(stderr, "worlddump: cannot write %s\n", path.c_str()); return false;
    case PngResult::writeFailed: std::fprintf(stderr, "worlddump: writing %s failed\n", path.c_str()); return false;
    }
    return false;
}
