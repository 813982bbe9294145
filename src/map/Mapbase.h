#pragma once
// The one cell interface that every map of the game is read and written
// through: levels, the world, scratch grids and the views over them. Painters,
// line of sight and path search know nothing else, so a builder can paint
// through a view exactly as onto a level.
#include <cstdint>

#include "core/Coord.h"

class Mapbase {
public:
    virtual ~Mapbase() = default;

    virtual unsigned width() const = 0;
    virtual unsigned height() const = 0;
    virtual unsigned depth() const = 0;
    // Sets the first value of every cell; each map says what else it does.
    virtual void fill(unsigned value) = 0;
    virtual bool isInside(int x, int y, int z) const = 0;
    // First value (the tile kind); 0 outside.
    virtual unsigned get(int x, int y, int z) const = 0;
    // Ignored outside.
    virtual void set(int x, int y, int z, unsigned value) = 0;
    virtual void setSecond(int x, int y, int z, unsigned value) = 0;
    // Second value (variant, portal target or building piece); 0 outside.
    virtual unsigned getSecond(int x, int y, int z) const = 0;

    void setBoth(int x, int y, int z, unsigned tile, unsigned second)
    {
        set(x, y, z, tile);
        setSecond(x, y, z, second);
    }
    // Halved unsigned: an even extent gives the cell right of (below) the middle.
    Coord centre() const { return Coord(int(width() / 2), int(height() / 2), 0); }

protected:
    // The interface holds no data: copying it copies nothing. Kept protected
    // so that a map is never sliced through a Mapbase reference.
    Mapbase() = default;
    Mapbase(const Mapbase&) = default;
    Mapbase& operator=(const Mapbase&) = default;
};
