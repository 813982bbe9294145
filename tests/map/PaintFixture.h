#pragma once
// Helpers of the painting tests: counting the words a painter drew, maps
// drawn from text, and a map that records the order of its writes.
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/MapViews.h"
#include "map/Mapbase.h"
#include "map/SimpleMap.h"

inline Random seededRandom(unsigned seed)
{
    Random r;
    r.seed(seed);
    return r;
}

// Words after drew from before; limit + 1 when after is not reachable.
inline unsigned wordsDrawn(const Random& before, const Random& after, unsigned limit = 200000)
{
    Random probe = before;
    for (unsigned n = 0; n <= limit; ++n) {
        if (probe == after) return n;
        probe.word();
    }
    return limit + 1;
}

// The generator after the given randInt bounds were drawn in order. Draws
// are not words: a bound that is no power of two rejects and redraws.
inline Random afterDraws(Random r, const std::vector<unsigned>& bounds)
{
    for (unsigned b : bounds) r.randInt(b);
    return r;
}

inline std::vector<unsigned> repeated(const std::vector<unsigned>& pattern, unsigned times)
{
    std::vector<unsigned> out;
    for (unsigned i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

// The draws of randomCellOfTile on a w x h map without the kind: 51 cells
// and two coins.
inline std::vector<unsigned> absentTileDraws(unsigned w, unsigned h)
{
    std::vector<unsigned> d = repeated({w, h}, 51);
    d.push_back(2);
    d.push_back(2);
    return d;
}

inline SimpleMap filledMap(unsigned w, unsigned h, int kind)
{
    SimpleMap m;
    m.resize(w, h);
    m.fill(unsigned(kind));
    return m;
}

// One string per row: a digit is that kind, '.' is floor (4), '#' is rock (3).
inline SimpleMap mapFromRows(const std::vector<std::string>& rows)
{
    SimpleMap m;
    m.resize(unsigned(rows[0].size()), unsigned(rows.size()));
    for (unsigned y = 0; y < rows.size(); ++y)
        for (unsigned x = 0; x < rows[y].size(); ++x) {
            char c = rows[y][x];
            unsigned kind = c == '.' ? 4u : c == '#' ? 3u : unsigned(c - '0');
            m.set(int(x), int(y), 0, kind);
        }
    return m;
}

inline std::vector<std::string> rowsOf(const Mapbase& m)
{
    std::vector<std::string> rows;
    for (unsigned y = 0; y < m.height(); ++y) {
        std::string row;
        for (unsigned x = 0; x < m.width(); ++x) {
            unsigned k = m.get(int(x), int(y), 0);
            row += k == 4 ? '.' : k == 3 ? '#' : k < 10 ? char('0' + k) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct Write {
    int x, y, z;
    unsigned value;
    bool operator==(const Write& o) const { return x == o.x && y == o.y && z == o.z && value == o.value; }
};

// A scratch grid that logs every set, also those outside, and counts reads.
class RecordingMap : public Mapbase {
public:
    RecordingMap(unsigned w, unsigned h, unsigned kind = 0)
    {
        grid.resize(w, h);
        grid.fill(kind);
    }
    unsigned width() const override { return grid.width(); }
    unsigned height() const override { return grid.height(); }
    unsigned depth() const override { return 0; }
    void fill(unsigned v) override { grid.fill(v); }
    bool isInside(int x, int y, int z) const override { return grid.isInside(x, y, z); }
    unsigned get(int x, int y, int z) const override
    {
        reads.push_back(Write{x, y, z, 0});
        return grid.get(x, y, z);
    }
    void set(int x, int y, int z, unsigned v) override
    {
        writes.push_back(Write{x, y, z, v});
        grid.set(x, y, z, v);
    }
    void setSecond(int x, int y, int z, unsigned v) override { grid.setSecond(x, y, z, v); }
    unsigned getSecond(int x, int y, int z) const override { return grid.getSecond(x, y, z); }

    std::vector<Write> writes;
    mutable std::vector<Write> reads;
    map::ReallySimpleMap grid;
};

inline std::vector<std::pair<int, int>> writtenCells(const RecordingMap& m)
{
    std::vector<std::pair<int, int>> out;
    for (const Write& w : m.writes) out.emplace_back(w.x, w.y);
    return out;
}
