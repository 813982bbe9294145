#pragma once
// The painters' hot loops over whole maps: a level map's own cell functions
// called directly, without a virtual call per cell, or any other map's
// through Mapbase. withCells(map, f) calls f with one or the other; the
// loop written once as a generic lambda reads the same cells either way.
#include <algorithm>
#include <typeinfo>

#include "map/Mapbase.h"
#include "map/SimpleMap.h"

// Inclusive ranges of cells are walked with a counter wider than int, so
// that an end at INT_MAX cannot wrap into an endless loop.
using CellSpan = long long;

template <class Map> struct BaseCells {
    Map& map;
    unsigned width() const { return map.width(); }
    unsigned height() const { return map.height(); }
    unsigned get(int x, int y) const { return map.get(x, y, 0); }
    // get for a cell the caller knows to be inside.
    unsigned getInside(int x, int y) const { return map.get(x, y, 0); }
    unsigned getSecond(int x, int y) const { return map.getSecond(x, y, 0); }
    void set(int x, int y, unsigned v) const { map.set(x, y, 0, v); }
    // set for a cell the caller knows to be inside.
    void setInside(int x, int y, unsigned v) const { map.set(x, y, 0, v); }
    void setSecond(int x, int y, unsigned v) const { map.setSecond(x, y, 0, v); }
    // f(x, y) for the cells of the rectangle x1..x2 by y1..y2 (ends
    // included) that the map says are inside, x outer and y inner.
    template <class F> void forInside(CellSpan x1, CellSpan y1, CellSpan x2, CellSpan y2, F&& f) const
    {
        for (CellSpan x = x1; x <= x2; ++x)
            for (CellSpan y = y1; y <= y2; ++y)
                if (map.isInside(int(x), int(y), 0)) f(int(x), int(y));
    }
    // Narrows x1..x2 by y1..y2 to the cells a write may change: nothing to
    // narrow, as the map's own set decides what lands.
    void clipWrites(CellSpan&, CellSpan&, CellSpan&, CellSpan&) const {}
};

template <class Map> struct LevelCells {
    Map& map;  // SimpleMap, const or not
    unsigned width() const { return map.SimpleMap::width(); }
    unsigned height() const { return map.SimpleMap::height(); }
    unsigned get(int x, int y) const { return map.SimpleMap::get(x, y, 0); }
    unsigned getInside(int x, int y) const { return map.tileInside(x, y); }
    unsigned getSecond(int x, int y) const { return map.SimpleMap::getSecond(x, y, 0); }
    void set(int x, int y, unsigned v) const { map.SimpleMap::set(x, y, 0, v); }
    void setInside(int x, int y, unsigned v) const { map.setInside(x, y, v); }
    void setSecond(int x, int y, unsigned v) const { map.SimpleMap::setSecond(x, y, 0, v); }
    // Writes off a level do nothing: only the part on it is left.
    void clipWrites(CellSpan& x1, CellSpan& y1, CellSpan& x2, CellSpan& y2) const
    {
        x1 = std::max(x1, CellSpan(0));
        y1 = std::max(y1, CellSpan(0));
        x2 = std::min(x2, CellSpan(width()) - 1);
        y2 = std::min(y2, CellSpan(height()) - 1);
    }
    // The part of the rectangle on the level, without a test per cell.
    template <class F> void forInside(CellSpan x1, CellSpan y1, CellSpan x2, CellSpan y2, F&& f) const
    {
        clipWrites(x1, y1, x2, y2);
        for (CellSpan x = x1; x <= x2; ++x)
            for (CellSpan y = y1; y <= y2; ++y) f(int(x), int(y));
    }
};

template <class F> decltype(auto) withCells(Mapbase& map, F&& f)
{
    if (typeid(map) == typeid(SimpleMap)) return f(LevelCells<SimpleMap>{static_cast<SimpleMap&>(map)});
    return f(BaseCells<Mapbase>{map});
}

template <class F> decltype(auto) withCells(const Mapbase& map, F&& f)
{
    if (typeid(map) == typeid(SimpleMap))
        return f(LevelCells<const SimpleMap>{static_cast<const SimpleMap&>(map)});
    return f(BaseCells<const Mapbase>{map});
}
