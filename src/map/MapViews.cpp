/*
 * Passes each write through to an inner map, changed on the way, and keeps the scratch grid's size
 * and contents. The brushes turn one set into a square of sets, the window only fixes its size
 * here, and the mirror repeats a write at the reflected cells. The border brush also collects
 * state between calls, so flushCentres must follow the last set of a line.
 */
#include "map/MapViews.h"

#include "core/Random.h"

#include <typeinfo>

namespace map {

void ReallySimpleMap::resize(unsigned width, unsigned height)
{
    if (height == 0) height = width;
    grid.resize(width);
    for (auto& column : grid) column.resize(height);
    mapWidth = width;
    // With no columns there are no cells, whatever height was asked for.
    mapHeight = width == 0 ? 0 : height;
}

void ReallySimpleMap::fill(unsigned value)
{
    // Straight into the cells unless a derived map watches its writes.
    if (typeid(*this) == typeid(ReallySimpleMap)) {
        for (auto& column : grid)
            for (Cell& c : column) c.first = value;
        return;
    }
    for (unsigned x = 0; x < mapWidth; ++x)
        for (unsigned y = 0; y < mapHeight; ++y) set(int(x), int(y), 0, value);
}

void MapDecorator_Enlarge::set(int x, int y, int z, unsigned value)
{
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) inner->set(x + dx, y + dy, z, value);
}

MapDecorator_Smaller::MapDecorator_Smaller(Mapbase* inner, Coord offset, Coord size) : inner(inner), offset(offset), size(size)
{
    // An inner width of 80 with offset 5 gives 74, so the window's last column, 73, falls on inner
    // column 78.
    if (this->size.x == 0) this->size.x = int(inner->width()) - offset.x - 1;
    if (this->size.y == 0) this->size.y = int(inner->height()) - offset.y - 1;
}

void MapDecorator_RandSurround::set(int x, int y, int z, unsigned)
{
    // Without a generator the border keeps its width instead of crashing.
    if (generator && generator->coinFlip()) ++radius;
    // A second flip of its own, so a grow and a shrink in one call cancel out.
    if (generator && generator->coinFlip()) --radius;
    if (radius < minRadius) radius = minRadius;
    // With minRadius 1 and spread 2 the radius is 1 or 2.
    if (radius >= minRadius + spread) radius = minRadius + spread - 1;
    centres.push_back(Coord(x, y, z));
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (dx != 0 || dy != 0) inner->set(x + dx, y + dy, z, unsigned(borderTile));
}

void MapDecorator_RandSurround::flushCentres(int tile)
{
    // Done last because the border square of each later cell covers the centres next to it.
    for (const Coord& c : centres) inner->set(c.x, c.y, c.z, unsigned(tile));
    centres.clear();
}

void Mirror::set(int x, int y, int z, unsigned value)
{
    const int w = int(width()), h = int(height());
    inner->set(x, y, z, value);
    // Column w is the axis: with an inner width of 101, w is 50, column 10 is copied to 90 and
    // column 50 to itself.
    if (mirrorX) inner->set(2 * w - x, y, z, value);
    if (mirrorY) {
        inner->set(x, 2 * h - y, z, value);
        if (mirrorX) inner->set(2 * w - x, 2 * h - y, z, value);
    }
}

void Mirror::setSecond(int x, int y, int z, unsigned value)
{
    const int w = int(width()), h = int(height());
    inner->setSecond(x, y, z, value);
    if (mirrorX) inner->setSecond(2 * w - x, y, z, value);
    if (mirrorY) {
        inner->setSecond(x, 2 * h - y, z, value);
        if (mirrorX) inner->setSecond(2 * w - x, 2 * h - y, z, value);
    }
}

}  // namespace map
