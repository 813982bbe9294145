#pragma once
// Incremental grid A* over level 0 of a map: eight neighbours, steps of 10
// and 14, an estimate of ten times the Manhattan distance. The expansion
// order (open list order, its tie-break, the neighbour order) decides which
// route is found, and the path service caches and shares those routes, so
// the order is kept exactly while the bookkeeping stays cheap: routes are
// parent links rather than copies, cells are looked up in a grid, and the
// open list skips whole runs of nodes when it looks for an insertion point.
#include "core/Coord.h"
#include "core/Path.h"

#include <cstdint>
#include <set>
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
    bool isOpenEmpty() const { return openCount == 0; }
    unsigned steps() const { return stepCount; }

    bool step();
    bool run();
    Path foundPath() const;
    int cellState(IntPair c) const;

    IntPair startCell() const { return start; }
    IntPair goalCell() const { return goal; }

private:
    // A cell on some route: its position and the cell before it (-1: none).
    struct RouteLink {
        IntPair pos;
        int prev;
    };
    struct OpenNode {
        unsigned costSoFar;
        unsigned total;
        IntPair pos;
        int route;    // RouteLink of the last cell before this node, -1 for none
    };
    // The open list in list order, cut into short runs; each run keeps an
    // upper bound of its totals (totals only ever fall in place), so the
    // insertion point is found by skipping whole runs.
    struct Run {
        std::vector<int> ids;
        unsigned begin = 0;    // ids before this were popped
        unsigned maxTotal = 0;
    };

    bool isClosed(IntPair c) const;
    void close(IntPair c);
    int findOpen(IntPair c) const;
    void setOpenIndex(IntPair c, int node);
    void insertOpen(unsigned cost, IntPair pos, int route);
    bool popOpen(OpenNode& out);
    Path routeToPath(int route) const;
    int* stateOf(IntPair c);
    const int* stateOf(IntPair c) const;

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

    std::vector<RouteLink> links;
    std::vector<OpenNode> nodes;
    std::vector<Run> runs;
    unsigned firstRun = 0;
    unsigned openCount = 0;

    // Per cell of the map: 0 unseen, -1 closed, else the open node + 1.
    // Zeroed lazily by the allocator, so a search touches only the pages
    // around its frontier. Cells outside the grid (only ever a start cell)
    // are kept aside.
    struct CellGrid {
        int* data = nullptr;
        size_t count = 0;
        CellGrid() = default;
        CellGrid(const CellGrid& o);
        CellGrid& operator=(const CellGrid& o);
        ~CellGrid();
        void reset(size_t n);
        bool empty() const { return data == nullptr; }
    };
    CellGrid cells;
    unsigned gridWidth = 0, gridHeight = 0;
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
