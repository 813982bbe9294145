#pragma once
// Views that let one painting routine serve many layouts: each forwards to an
// inner map it does not own (a window, a transposition, brushes, a mirror),
// plus a plain scratch grid. A view must not outlive its inner map; views
// stack. None of the decorators fills: fill on them does nothing.
#include <cstdint>
#include <vector>

#include "core/Coord.h"
#include "map/Mapbase.h"

class Random;

namespace map {

// A plain two-layer grid with no extras, used by builders as a scratch map.
class ReallySimpleMap : public Mapbase {
public:
    struct Cell {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    ReallySimpleMap() = default;
    ReallySimpleMap(const ReallySimpleMap& o) : Mapbase(), grid(o.grid), mapWidth(o.mapWidth), mapHeight(o.mapHeight) {}
    ReallySimpleMap& operator=(const ReallySimpleMap& o)
    {
        grid = o.grid;
        mapWidth = o.mapWidth;
        mapHeight = o.mapHeight;
        return *this;
    }
    ReallySimpleMap(ReallySimpleMap&&) = default;
    ReallySimpleMap& operator=(ReallySimpleMap&&) = default;
    ~ReallySimpleMap() override = default;

    // Height 0 means square; existing cells keep their values, new ones are {0, 0}.
    void resize(unsigned width, unsigned height = 0);

    unsigned width() const override { return mapWidth; }
    unsigned height() const override { return mapHeight; }
    unsigned depth() const override { return 0; }
    void fill(unsigned value) override;
    bool isInside(int x, int y, int) const override
    {
        return x >= 0 && y >= 0 && unsigned(x) < mapWidth && unsigned(y) < mapHeight;
    }
    unsigned get(int x, int y, int z) const override { return isInside(x, y, z) ? grid[x][y].first : 0; }
    void set(int x, int y, int z, unsigned value) override
    {
        if (isInside(x, y, z)) grid[x][y].first = value;
    }
    void setSecond(int x, int y, int z, unsigned value) override
    {
        if (isInside(x, y, z)) grid[x][y].second = value;
    }
    unsigned getSecond(int x, int y, int z) const override { return isInside(x, y, z) ? grid[x][y].second : 0; }
    // The height() cells of column x (x below width()), for loops over the
    // whole map without a call per cell.
    Cell* column(unsigned x) { return grid[x].data(); }
    const Cell* column(unsigned x) const { return grid[x].data(); }

private:
    std::vector<std::vector<Cell>> grid;  // grid[x][y]
    unsigned mapWidth = 0;
    unsigned mapHeight = 0;
};

// A window onto the inner map: offset from its top-left, farMargin cut off
// at the far sides. Tests its own bounds; carries no second values.
class MapDecorator_SubMap : public Mapbase {
public:
    MapDecorator_SubMap(Mapbase* inner, Coord offset, Coord farMargin) : inner(inner), offset(offset), farMargin(farMargin) {}
    ~MapDecorator_SubMap() override = default;

    unsigned width() const override { return inner->width() - unsigned(offset.x) - unsigned(farMargin.x); }
    unsigned height() const override { return inner->height() - unsigned(offset.y) - unsigned(farMargin.y); }
    unsigned depth() const override { return inner->depth(); }
    void fill(unsigned) override {}
    bool isInside(int x, int y, int) const override
    {
        return x >= 0 && y >= 0 && unsigned(x) < width() && unsigned(y) < height();
    }
    unsigned get(int x, int y, int z) const override
    {
        return isInside(x, y, z) ? inner->get(x + offset.x, y + offset.y, z + offset.z) : 0;
    }
    void set(int x, int y, int z, unsigned value) override
    {
        if (isInside(x, y, z)) inner->set(x + offset.x, y + offset.y, z + offset.z, value);
    }
    void setSecond(int, int, int, unsigned) override {}
    unsigned getSecond(int, int, int) const override { return 0; }

private:
    Mapbase* inner;
    Coord offset;
    Coord farMargin;
};

// Transposes: the view's (x, y) is the inner cell (y, x), so a routine that
// paints along one axis paints along the other.
class MapDecorator_SwapXY : public Mapbase {
public:
    explicit MapDecorator_SwapXY(Mapbase* inner) : inner(inner) {}
    ~MapDecorator_SwapXY() override = default;

    static Coord transpose(int x, int y, int) { return Coord(y, x, 0); }

    unsigned width() const override { return inner->height(); }
    unsigned height() const override { return inner->width(); }
    unsigned depth() const override { return inner->depth(); }
    void fill(unsigned) override {}
    bool isInside(int x, int y, int z) const override
    {
        Coord c = transpose(x, y, z);
        return inner->isInside(c.x, c.y, c.z);
    }
    unsigned get(int x, int y, int z) const override
    {
        Coord c = transpose(x, y, z);
        return inner->get(c.x, c.y, c.z);
    }
    void set(int x, int y, int z, unsigned value) override
    {
        Coord c = transpose(x, y, z);
        inner->set(c.x, c.y, c.z, value);
    }
    void setSecond(int x, int y, int z, unsigned value) override
    {
        Coord c = transpose(x, y, z);
        inner->setSecond(c.x, c.y, c.z, value);
    }
    unsigned getSecond(int x, int y, int z) const override
    {
        Coord c = transpose(x, y, z);
        return inner->getSecond(c.x, c.y, c.z);
    }

private:
    Mapbase* inner;
};

// What the brushes share: the inner map's extent and cells as they are;
// only set paints (through the brush), second values are not passed on.
class MapBrushBase : public Mapbase {
public:
    explicit MapBrushBase(Mapbase* inner) : inner(inner) {}
    unsigned width() const override { return inner->width(); }
    unsigned height() const override { return inner->height(); }
    unsigned depth() const override { return inner->depth(); }
    void fill(unsigned) override {}
    bool isInside(int x, int y, int) const override
    {
        return x >= 0 && y >= 0 && unsigned(x) < width() && unsigned(y) < height();
    }
    unsigned get(int x, int y, int z) const override { return inner->get(x, y, z); }
    void setSecond(int, int, int, unsigned) override {}
    unsigned getSecond(int, int, int) const override { return 0; }

protected:
    Mapbase* inner;
};

// A square brush: every set paints the (2 radius + 1) square around the cell.
class MapDecorator_Enlarge : public MapBrushBase {
public:
    MapDecorator_Enlarge(Mapbase* inner, int radius) : MapBrushBase(inner), radius(radius) {}

    void set(int x, int y, int z, unsigned value) override;

private:
    int radius;
};

// A window with an offset and a fixed size that forwards without a bounds
// test of its own: the inner map decides.
class MapDecorator_Smaller : public Mapbase {
public:
    // A size component of 0 becomes the extent left after the offset, less one.
    MapDecorator_Smaller(Mapbase* inner, Coord offset, Coord size);
    ~MapDecorator_Smaller() override = default;

    unsigned width() const override { return unsigned(size.x); }
    unsigned height() const override { return unsigned(size.y); }
    unsigned depth() const override { return unsigned(size.z); }
    void fill(unsigned) override {}
    bool isInside(int x, int y, int) const override { return x >= 0 && x < size.x && y >= 0 && y < size.y; }
    unsigned get(int x, int y, int z) const override { return inner->get(x + offset.x, y + offset.y, z + offset.z); }
    void set(int x, int y, int z, unsigned value) override { inner->set(x + offset.x, y + offset.y, z + offset.z, value); }
    void setSecond(int x, int y, int z, unsigned value) override
    {
        inner->setSecond(x + offset.x, y + offset.y, z + offset.z, value);
    }
    unsigned getSecond(int, int, int) const override { return 0; }

private:
    Mapbase* inner;
    Coord offset;
    Coord size;
};

// A brush that draws a border of randomly varying width around a line: set
// paints borderTile around the cell and remembers the cell; flushCentres
// writes the line's own kind over the centres afterwards.
class MapDecorator_RandSurround : public MapBrushBase {
public:
    MapDecorator_RandSurround(Mapbase* inner, Random* generator, int minRadius, int spread, int borderTile)
        : MapBrushBase(inner), generator(generator), minRadius(minRadius), spread(spread), borderTile(borderTile), radius(minRadius)
    {
    }
    // Two coin flips on every call (grow, then shrink), whatever the result.
    void set(int x, int y, int z, unsigned value) override;

    void flushCentres(int tile);
    int currentRadius() const { return radius; }
    const std::vector<Coord>& rememberedCells() const { return centres; }

private:
    Random* generator;
    int minRadius;
    int spread;
    int borderTile;
    int radius;
    std::vector<Coord> centres;
};

// Mirrors every write about the centre column (and/or row) of the inner map,
// so painting one half paints both. Its extents are the halved ones; the
// inside test is the inner map's.
class Mirror : public Mapbase {
public:
    Mirror(Mapbase* inner, bool mirrorX, bool mirrorY) : inner(inner), mirrorX(mirrorX), mirrorY(mirrorY) {}
    Mirror(const Mirror& o) : Mapbase(), inner(o.inner), mirrorX(o.mirrorX), mirrorY(o.mirrorY) {}
    Mirror& operator=(const Mirror& o)
    {
        inner = o.inner;
        mirrorX = o.mirrorX;
        mirrorY = o.mirrorY;
        return *this;
    }
    ~Mirror() override = default;

    unsigned width() const override { return mirrorX ? inner->width() / 2 : inner->width(); }
    unsigned height() const override { return mirrorY ? inner->height() / 2 : inner->height(); }
    unsigned depth() const override { return inner->depth(); }
    void fill(unsigned) override {}
    bool isInside(int x, int y, int z) const override { return inner->isInside(x, y, z); }
    unsigned get(int x, int y, int z) const override { return inner->get(x, y, z); }
    void set(int x, int y, int z, unsigned value) override;
    void setSecond(int x, int y, int z, unsigned value) override;
    unsigned getSecond(int, int, int) const override { return 0; }

private:
    Mapbase* inner;
    bool mirrorX;
    bool mirrorY;
};

}  // namespace map
