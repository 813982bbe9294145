#pragma once
// Small helpers of the level builders' tests: seeded generators, sized maps,
// tags, reachability, ways and symmetry.
#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "core/Coord.h"
#include "core/Random.h"
#include "map/Mapbase.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"

inline SimpleMap sizedMap(unsigned w, unsigned h = 0)
{
    SimpleMap m;
    m.resize(w, h);
    return m;
}

// A square map of one kind.
inline SimpleMap filledMap(unsigned side, unsigned kind)
{
    SimpleMap m = sizedMap(side);
    m.fill(kind);
    return m;
}

// Cells as a table: the kind and the second value each cell must hold; -1
// leaves either unchecked.
struct CellWanted {
    int x, y;
    int kind;
    int second = -1;
};
inline void expectCells(const Mapbase& m, std::initializer_list<CellWanted> cells)
{
    for (const CellWanted& c : cells) {
        if (c.kind >= 0) {
            EXPECT_EQ(m.get(c.x, c.y, 0), unsigned(c.kind)) << "kind at " << c.x << "," << c.y;
        }
        if (c.second >= 0) {
            EXPECT_EQ(m.getSecond(c.x, c.y, 0), unsigned(c.second)) << "second at " << c.x << "," << c.y;
        }
    }
}

inline Random seeded(unsigned seed)
{
    Random r;
    r.seed(seed);
    return r;
}

inline std::vector<Coord> tagged(const SimpleMap& m, int tag)
{
    std::vector<Coord> out;
    m.findTagged(tag, out);
    return out;
}

inline bool hasTagAt(const SimpleMap& m, int tag, Coord c)
{
    const std::vector<Coord> all = tagged(m, tag);
    return std::find(all.begin(), all.end(), c) != all.end();
}

// Cells reachable from start over cells that hold none of the blocking kinds.
inline std::vector<std::vector<bool>> reachableFrom(const SimpleMap& m, Coord start, const std::vector<unsigned>& blocking)
{
    const int w = int(m.width()), h = int(m.height());
    std::vector<std::vector<bool>> seen(std::size_t(w), std::vector<bool>(std::size_t(h), false));
    std::vector<Coord> todo{start};
    seen[std::size_t(start.x)][std::size_t(start.y)] = true;
    while (!todo.empty()) {
        const Coord c = todo.back();
        todo.pop_back();
        const Coord next[4] = {Coord(c.x + 1, c.y), Coord(c.x - 1, c.y), Coord(c.x, c.y + 1), Coord(c.x, c.y - 1)};
        for (Coord n : next) {
            if (!m.isInside(n.x, n.y, 0) || seen[std::size_t(n.x)][std::size_t(n.y)]) continue;
            if (std::find(blocking.begin(), blocking.end(), m.get(n.x, n.y, 0)) != blocking.end()) continue;
            seen[std::size_t(n.x)][std::size_t(n.y)] = true;
            todo.push_back(n);
        }
    }
    return seen;
}

// Cells a walker may cross in the caves, halls and houses: anything but rock,
// water, the rock face at the water and furniture.
inline bool passable(unsigned k) { return k != 3 && k != 1 && k != 77 && k != 34 && k != 31 && k != 5; }

// The cells reachable from one cell, 4-connected over passable cells.
inline std::vector<std::vector<bool>> reachFrom(const Mapbase& m, Coord from)
{
    std::vector<std::vector<bool>> seen(m.width(), std::vector<bool>(m.height(), false));
    std::deque<Coord> open{from};
    seen[std::size_t(from.x)][std::size_t(from.y)] = true;
    while (!open.empty()) {
        Coord c = open.front();
        open.pop_front();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
            int x = c.x + s[0], y = c.y + s[1];
            if (!m.isInside(x, y, 0) || seen[std::size_t(x)][std::size_t(y)] || !passable(m.get(x, y, 0))) continue;
            seen[std::size_t(x)][std::size_t(y)] = true;
            open.emplace_back(x, y, 0);
        }
    }
    return seen;
}

inline bool reachable(const Mapbase& m, Coord from, Coord to)
{
    return m.isInside(to.x, to.y, 0) && reachFrom(m, from)[std::size_t(to.x)][std::size_t(to.y)];
}

// The level with every hidden feature found: rubble, secret walls and
// story doors open.
inline SimpleMap opened(const SimpleMap& m)
{
    SimpleMap copy = m;
    for (unsigned i = 0; i < copy.placedObjectList().size(); ++i) copy.restorePlacedObject(i, 999999);
    return copy;
}

// The first portal cell (x outer, y inner) whose way leads to level.
inline Coord wayTo(const Mapbase& m, int level)
{
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98 && int(m.getSecond(x, y, 0)) == level) return Coord(x, y, 0);
    return noPosition();
}

// Symmetric about the middle column and row, except the cells listed.
inline bool symmetricExcept(const Mapbase& m, const std::vector<Coord>& except)
{
    auto skipped = [&](int x, int y) {
        for (const Coord& c : except)
            if (c.x == x && c.y == y) return true;
        return false;
    };
    const int w = int(m.width()), h = int(m.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (skipped(x, y) || skipped(w - 1 - x, y) || skipped(x, h - 1 - y)) continue;
            if (m.get(x, y, 0) != m.get(w - 1 - x, y, 0) || m.get(x, y, 0) != m.get(x, h - 1 - y, 0)) return false;
        }
    return true;
}
