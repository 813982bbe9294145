#pragma once
// The painters' hot loops over whole maps: a level map's own cell functions
// called directly, without a virtual call per cell, or any other map's
// through Mapbase. withCells(map, f) calls f with one or the other; the
// loop written once as a generic lambda reads the same cells either way.
#include <typeinfo>

#include "map/Mapbase.h"
#include "map/SimpleMap.h"

template <class Map> struct BaseCells {
    Map& map;
    unsigned width() const { return map.width(); }
    unsigned height() const { return map.height(); }
    unsigned get(int x, int y) const { return map.get(x, y, 0); }
    // get for a cell the caller knows to be inside.
    unsigned getInside(int x, int y) const { return map.get(x, y, 0); }
    unsigned getSecond(int x, int y) const { return map.getSecond(x, y, 0); }
    void set(int x, int y, unsigned v) const { map.set(x, y, 0, v); }
    void setSecond(int x, int y, unsigned v) const { map.setSecond(x, y, 0, v); }
};

template <class Map> struct LevelCells {
    Map& map;  // SimpleMap, const or not
    unsigned width() const { return map.SimpleMap::width(); }
    unsigned height() const { return map.SimpleMap::height(); }
    unsigned get(int x, int y) const { return map.SimpleMap::get(x, y, 0); }
    unsigned getInside(int x, int y) const { return map.tileInside(x, y); }
    unsigned getSecond(int x, int y) const { return map.SimpleMap::getSecond(x, y, 0); }
    void set(int x, int y, unsigned v) const { map.SimpleMap::set(x, y, 0, v); }
    void setSecond(int x, int y, unsigned v) const { map.SimpleMap::setSecond(x, y, 0, v); }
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
