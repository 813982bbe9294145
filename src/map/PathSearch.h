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

// The search's record of one cell of the grid (see PathSearch::Cell).
struct PathSearchCell {
    int state;
    unsigned cost;
};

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
        mapStepsMade = false;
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
    bool isOpenEmpty() const { return open.count == 0 && open.frontBegin == open.frontEnd; }
    unsigned steps() const { return stepCount; }

    bool step();
    bool run();
    Path foundPath() const;
    int cellState(IntPair c) const;

    IntPair startCell() const { return start; }
    IntPair goalCell() const { return goal; }

private:
    using Cell = PathSearchCell;

    // One node: a cell, its costs, the expanded node before it (its route,
    // -1 for none) and the next node of its run in the open list (see
    // OpenList; -1 at the run's end).
    struct Node {
        unsigned costSoFar;
        unsigned total;
        IntPair pos;
        int parent;
        int next;
    };

    // The open list in list order. A node goes in before the first node
    // whose total is at least its own; a node whose total falls keeps its
    // place. So along the list the running maximum of the totals never
    // falls, and the first node whose total is at least f is the first whose
    // running maximum is. The list is cut into runs of equal running
    // maximum, each starting at a node whose total is that value; a run of
    // a larger value stands later, so the runs in order of their values are
    // the list, and a run is kept under its value alone (its first and last
    // node, its nodes chained in list order). An insertion of total f goes
    // to the front of the run of f, or starts it; a pop takes the front of
    // the run of the least value. A pop or a fall of a run's first total
    // re-cuts only the nodes before the next one whose total is the run's
    // value (those whose totals fell). The live values are a two-level bit
    // set, for the next larger or smaller one.
    //
    // When a pop leaves nodes whose totals fell at the list's head, they go
    // to the front instead: a short array of the list's first nodes, in list
    // order, with their totals beside them, so that they are popped, found
    // and passed over without a look at the nodes. The runs then hold the
    // rest of the list, cut by running maxima of their own: a node goes to
    // the front when some total there is at least its own, else to the runs
    // as before. A full front that is to take one more is cut into runs.
    struct Run {
        int first = -1, last = -1;
    };
    static constexpr unsigned frontRoom = 16;
    static constexpr int kInFront = -2;    // a node's next while it is in the front
    struct OpenList {
        std::vector<Run> runs;                 // by value; valid while the value is live
        std::vector<std::uint64_t> live;       // bit v: value v has a run
        std::vector<std::uint64_t> liveWords;  // bit i: word i of live is not 0
        std::map<unsigned, Run> largeRuns;     // the runs of values past the tables
        unsigned tables = 0;                   // the values the tables cover: the size of runs
        unsigned least = 0;                    // the least live value while count > 0
        unsigned count = 0;                    // the nodes in the runs
        unsigned frontBegin = 0, frontEnd = 0; // the front's place in the arrays
        unsigned frontMost = 0;                // no total in the front is larger
        int frontIds[frontRoom] = {};
        unsigned frontTotals[frontRoom] = {};
    };

    bool isLive(unsigned value) const;
    Run& runOf(unsigned value);    // of a live value
    void startRun(unsigned value, int node);
    void growRuns(unsigned value);
    void dropRun(unsigned value);
    // The smallest live value above `above`, or the largest below `below`; -1 for none.
    long nextLiveValue(unsigned above) const;
    long previousLiveValue(unsigned below) const;
    void clearOpen();
    long recut(int from, unsigned value, long before);
    void insertOpen(unsigned cost, IntPair pos, int parent, Cell& cell);
    int popOpen();
    void popRecut(unsigned value, int from);
    void takeToFront(unsigned value, int from);
    bool insertFront(unsigned f, int id);
    void cutFront();
    void lowerTotal(int node, unsigned value);
    bool expand();
    bool expandNode(int id);
    bool expandOutside(int id);
    bool reachGoal(int id);
    void resolvePlainMap();
    void makeMapSteps(IntPair pos);
    template <class KindsOf, class MapStep>
    void prefetchHead(const Node* nodeData, const Cell* cellData, long width, KindsOf kindsOf, MapStep mapStep);
    void takeRoutes(unsigned candidates, int id, IntPair pos, unsigned costSoFar, Cell* here, const int* states,
                    bool judged);
    bool plainRunFits();
    bool runPlain();

    // Per cell: its state, 0 not in the list, -1 closed, else the open node
    // + 1; and while it is in the list the cost of its node's route, so that
    // a new route is judged without a look at the node. A cell in no list
    // keeps kNoRoute (the largest cost) and a closed one 0, so that a new
    // route is judged for all three states by the cost alone. The map is
    // read afresh at every test, as it may change between the steps of a
    // search spread over frames.
    static constexpr int kClosed = -1;
    static constexpr unsigned kNoRoute = ~0u;
    static constexpr Cell kUnlistedCell{0, kNoRoute};
    static constexpr Cell kClosedCell{kClosed, 0};

    // The node and cell storage of the last search that ended on this
    // thread, taken over by the next one (its cells all in no list again):
    // fresh storage would cost a page fault every few hundred nodes or cells.
    struct Storage {
        std::vector<Node> nodes;    // as room
        std::vector<Cell> cells;
        OpenList open;    // its tables all -1 and 0 again
    };
    static Storage& spareStorage();
    void clearCells();

    Cell& cellOf(IntPair c);
    Cell& cellOfSlow(IntPair c);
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
    // From a cell of the plain map to its neighbours' cells, in bytes; made
    // at the first step of a search inside the grid, which has the map's size.
    bool mapStepsMade = false;
    long mapSteps[9] = {};
    // Whether each column of three neighbours lies as three whole map cells
    // one after the other, so their kinds can be read in wide loads.
    bool mapColumns = false;
    std::set<int> passableTiles;
    // Mirror of passableTiles for small kinds, one more entry (0) for all
    // larger ones while none of them is passable.
    std::vector<unsigned char> passableFast;
    bool passableOutsideFast = false;
    // The passable kinds again, each in all eight 16-bit lanes, while there
    // are few enough of them to compare a neighbourhood's kinds against
    // each at once (see passableOfEight); empty beyond that.
    struct alignas(16) KindLanes {
        std::int16_t lanes[8];
    };
    static constexpr unsigned mostPassableLanes = 16;
    std::vector<KindLanes> passableLanes;
    bool passableLanesFull = false;
    unsigned stepCount = 0;
    unsigned stepLimit = 9000;
    // The nodes from this one on were estimated against the present goal,
    // so a new route to one is better exactly when it costs less.
    std::size_t goalFrom = 0;

    // The first nodeCount nodes are the search's; the rest is room.
    std::vector<Node> nodes;
    unsigned nodeCount = 0;
    unsigned nodeRoom = 0;    // the size of nodes
    void growNodes();
    OpenList open;

    // The cell states of the map's cells, row by row; every cell that is not
    // 0 has a node, so a search clears only those. Cells outside the map
    // (only ever a start cell) are kept aside.
    unsigned gridWidth = 0, gridHeight = 0;
    bool gridMade = false;
    std::vector<Cell> cells;
    long cellSteps[9] = {};    // from a cell to its neighbours in the grid
    // Cells x and y with x - 1 below innerWidth and y - 1 below innerHeight
    // have all their neighbours in the grid.
    unsigned innerWidth = 0, innerHeight = 0;
    std::vector<std::pair<IntPair, Cell>> outsideCells;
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
