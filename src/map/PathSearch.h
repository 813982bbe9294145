#pragma once
// Incremental grid A* over level 0 of a map: eight neighbours, steps of 10
// and 14, an estimate of ten times the Manhattan distance. The expansion
// order (open list order, its tie-break, the neighbour order) decides which
// route is found, and the path service caches and shares those routes, so
// the order is kept exactly while the bookkeeping stays cheap: routes are
// parent links rather than copies, cells are looked up in a grid, and
// the open list is indexed by the running maximum of its totals (see
// OpenList) so that an insertion finds its place without walking the list.
#include "core/Coord.h"
#include "core/Path.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Mapbase;
class SimpleMap;

// One node as the callers see it: a cell, its costs and the route before it.
class PathNode {
public:
    unsigned costSoFar = 0;
    unsigned estimate = 0;
    IntPair pos;
    Path path;

    explicit PathNode(IntPair p) : pos(p) {}
    unsigned cost() const { return costSoFar; }
    void setCostSoFar(unsigned c) { costSoFar = c; }
    unsigned total() const { return costSoFar + estimate; }
    unsigned heuristic(IntPair goal) const;
    unsigned updateTotal(IntPair goal);
    void advance(unsigned i);
};

extern const IntPair neighbourSteps[9];
extern const unsigned neighbourCosts[9];

class PathSearch {
public:
    PathSearch();
    PathSearch(const PathSearch&) = default;
    PathSearch(PathSearch&&) = default;
    PathSearch& operator=(const PathSearch&) = default;
    PathSearch& operator=(PathSearch&&) = default;
    ~PathSearch();

    void setMap(Mapbase* m)
    {
        map = m;
        plainMap = nullptr;
        plainResolved = false;
    }
    void setStepLimit(unsigned n) { stepLimit = n; }
    void addPassable(int kind);
    bool isPassable(int kind) const;
    void setStart(IntPair from);
    void setGoal(IntPair to);

    bool isReady() const { return start.x != -1 && goal.x != -1; }
    bool isExhausted() const { return stepCount > stepLimit; }
    bool isFound() const { return found; }
    // Nothing left to expand: the search can never succeed any more.
    bool isOpenEmpty() const { return open.count == 0; }
    unsigned steps() const { return stepCount; }

    bool step();
    bool run();
    Path foundPath() const;
    int cellState(IntPair c) const;

    IntPair startCell() const { return start; }
    IntPair goalCell() const { return goal; }

private:
    // One node: a cell, its costs, the expanded node before it (its route,
    // -1 for none) and its links in the open list.
    struct Node {
        unsigned costSoFar;
        unsigned total;
        IntPair pos;
        int parent;
        int prev, next;    // open list neighbours, -1 at the ends
        int segment;       // open list segment (see OpenList)
    };

    // The open list in list order, as a linked list of nodes. A node goes in
    // before the first node whose total is at least its own; a node whose
    // total falls keeps its place. So along the list the running maximum of
    // the totals never falls, and the first node whose total is at least f
    // is the first whose running maximum is. The list is cut into segments
    // of equal running maximum, each starting at a node whose total is that
    // value; the segments, by value, find the place of an insertion. A pop
    // or a fall of a segment's first total re-cuts only the nodes before the
    // next one whose total is that value (those whose totals fell). Segments
    // are found by value in a table, the next larger value in a two-level
    // bit set over the values.
    struct Segment {
        unsigned value;
        int first;
    };
    struct OpenList {
        std::vector<Segment> segments;    // by id; free ids are reused
        std::vector<int> freeSegments;
        std::vector<int> idOfValue;       // the live segment of a value, or -1
        std::vector<std::uint64_t> live;  // bit v: value v has a live segment
        std::vector<std::uint64_t> liveWords;  // bit i: word i of live is not 0
        std::map<unsigned, int> largeValues;   // the segments of values past the tables
        int head = -1, tail = -1;
        unsigned count = 0;
    };

    int newSegment(unsigned value, int first);
    void dropSegment(unsigned value);
    // The live segment of a value, or -1.
    int segmentOfValue(unsigned value) const;
    // The smallest value above `above` that has a live segment, or -1.
    long nextLiveValue(unsigned above) const;
    void clearOpen();
    void recut(int from, int segment, int before);
    void insertOpen(unsigned cost, IntPair pos, int parent);
    int popOpen();
    void lowerTotal(int node, unsigned total);

    // Per cell: 0 not in the list, -1 closed, else the open node + 1. The
    // map is read afresh at every test, as it may change between the steps
    // of a search spread over frames.
    static constexpr int kClosed = -1;

    // The node and cell storage of the last search that ended on this
    // thread, taken over by the next one (its cells all 0 again): fresh
    // storage would cost a page fault every few hundred nodes or cells.
    struct Storage {
        std::vector<Node> nodes;
        std::vector<int> cells;
        OpenList open;    // its tables all -1 and 0 again
    };
    static Storage& spareStorage();
    void clearCells();

    int& stateOf(IntPair c);
    int& stateOfSlow(IntPair c);
    int stateAt(IntPair c) const;
    bool isClosed(IntPair c) const { return stateAt(c) == kClosed; }
    Path routeToPath(int node) const;

    IntPair start{-1, -1};
    IntPair goal{-1, -1};
    bool found = false;
    bool allowDiagonal = true;
    Path resultPath;
    Mapbase* map = nullptr;
    // Level 0 as a plain level map when the map is one (or the world), so
    // the inner loop reads cells without virtual calls.
    const SimpleMap* plainMap = nullptr;
    bool plainResolved = false;
    std::set<int> passableTiles;
    std::vector<unsigned char> passableFast;     // mirror of passableTiles for small kinds
    unsigned stepCount = 0;
    unsigned stepLimit = 9000;

    std::vector<Node> nodes;
    OpenList open;

    // The cell states of the map's cells, row by row; every cell that is not
    // 0 has a node, so a search clears only those. Cells outside the map
    // (only ever a start cell) are kept aside.
    unsigned gridWidth = 0, gridHeight = 0;
    bool gridMade = false;
    std::vector<int> cells;
    std::vector<std::pair<IntPair, int>> outsideCells;
};

// Free operations over paths.
void appendPathCell(Path& p, int x, int y);
void appendPathStep(Path& p, Coord c);
bool findPathStep(const Path& p, Coord c, unsigned& index);
bool pathContains(const Path& p, Coord c);
int pathDirectionBetween(const Path& p, unsigned i, unsigned j);
void appendPathSteps(Path& dst, Path& src);
void extendPath(Path& p, int code);
Coord pathOffsetBetween(const Path& p, unsigned i, unsigned j);
void printPath(const Path& p);
