/*
 * Makes sized maps, seeded generators and tag lookups for level tests, and flood fills a map over
 * four-way neighbours so that a test can ask which cells a start can reach.
 */
#pragma once
// Small helpers for the tests of the second half of the level builders.
#include <algorithm>
#include <vector>

#include "core/Coord.h"
#include "core/Random.h"
#include "map/SimpleMap.h"

inline SimpleMap sizedMap(unsigned w, unsigned h = 0)
{
    SimpleMap m;
    m.resize(w, h);
    return m;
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
    // The start must lie inside the map; it counts as reached even if its own kind is blocking.
    seen[std::size_t(start.x)][std::size_t(start.y)] = true;
    while (!todo.empty()) {
        const Coord c = todo.back();
        todo.pop_back();
        const Coord next[4] = {Coord(c.x + 1, c.y), Coord(c.x - 1, c.y), Coord(c.x, c.y + 1), Coord(c.x, c.y - 1)};
        for (Coord n : next) {
            // The bounds test comes first: an x of -1 cast to size_t would index far outside seen.
            // Cells are marked when pushed, so none enters the stack twice.
            if (!m.isInside(n.x, n.y, 0) || seen[std::size_t(n.x)][std::size_t(n.y)]) continue;
            if (std::find(blocking.begin(), blocking.end(), m.get(n.x, n.y, 0)) != blocking.end()) continue;
            seen[std::size_t(n.x)][std::size_t(n.y)] = true;
            todo.push_back(n);
        }
    }
    return seen;
}
