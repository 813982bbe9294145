#include "map/PathSearch.h"

#include "map/Mapbase.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const IntPair neighbourSteps[9] = {
    IntPair(-1, -1), IntPair(0, -1), IntPair(1, -1), IntPair(-1, 0), IntPair(0, 0),
    IntPair(1, 0),   IntPair(-1, 1), IntPair(0, 1),  IntPair(1, 1),
};
const unsigned neighbourCosts[9] = {14, 10, 14, 10, 0, 10, 14, 10, 14};

namespace {
constexpr unsigned passableFastSize = 1024;
// Totals below this are found in flat tables (a search over the largest
// maps stays far below it); larger ones, from very long routes, in a tree.
constexpr unsigned denseTotals = 1u << 16;

unsigned manhattan10(IntPair a, IntPair b)
{
    int dx = b.x - a.x, dy = b.y - a.y;
    return 10u * (unsigned(dx < 0 ? -dx : dx) + unsigned(dy < 0 ? -dy : dy));
}

} // namespace

// Of three cells in a row: bit i set when the i-th cell is closed (the only
// state below 0). Reads a fourth cell, which the grid always has.
[[gnu::always_inline]] inline unsigned closedOfThree(const PathSearchCell* cell)
{
#if defined(__SSE2__)
    const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell)));
    const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell + 2)));
    return unsigned(_mm_movemask_ps(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)))) & 7u;
#else
    unsigned closed = 0;
    for (unsigned i = 0; i < 3; ++i) closed |= unsigned(cell[i].state < 0) << i;
    return closed;
#endif
}

// Of three cells in a row, each reached at `cost` plus its step cost, where
// every route is judged by the costs the cells keep: bit i set when the
// i-th cell may not take the route, as it is closed or in the list with a
// route that costs less. A cell in no list keeps the largest cost and a
// closed one 0 (see PathSearch::Cell), so one unsigned comparison of the
// costs decides for all three states. Reads a fourth cell.
[[gnu::always_inline]] inline unsigned refusedOfThree(const PathSearchCell* cell, unsigned cost, const unsigned* stepCosts)
{
#if defined(__SSE2__)
    const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell)));
    const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell + 2)));
    const __m128i known = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    // Unsigned a > b is signed a > b with both top bits flipped.
    const __m128i flip = _mm_set1_epi32(int(0x80000000u));
    const __m128i costs = _mm_add_epi32(_mm_set1_epi32(int(cost ^ 0x80000000u)),
                                        _mm_setr_epi32(int(stepCosts[0]), int(stepCosts[1]), int(stepCosts[2]), 0));
    const __m128i dearer = _mm_cmpgt_epi32(costs, _mm_xor_si128(known, flip));
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(dearer))) & 7u;
#else
    unsigned refused = 0;
    for (unsigned i = 0; i < 3; ++i) refused |= unsigned(cost + stepCosts[i] > cell[i].cost) << i;
    return refused;
#endif
}

#if defined(__SSE2__)
static_assert(sizeof(MapCell) == 12 && offsetof(MapCell, tile) == 0, "the wide read takes a cell's kind as its first word");
namespace {
// Lanes 0..7 of the read hold neighbours 0, 3, 6, 1, 7, 2, 5 and 8.
constexpr std::array<std::uint16_t, 256> laneNeighbours = [] {
    constexpr unsigned order[8] = {0, 3, 6, 1, 7, 2, 5, 8};
    std::array<std::uint16_t, 256> t{};
    for (unsigned m = 0; m < 256; ++m)
        for (unsigned lane = 0; lane < 8; ++lane)
            if (m >> lane & 1) t[m] = std::uint16_t(t[m] | 1u << order[lane]);
    return t;
}();
} // namespace

// The passable ones among the eight neighbours of a plain map's cell, as
// bits in neighbour order. `column` is the top cell of each column of three
// neighbours (each column three whole cells one after the other); only the
// kinds of those nine cells are read, all at once, and compared with every
// passable kind in 16-bit lanes (a kind past them saturates to one that is
// never listed).
[[gnu::always_inline]] inline unsigned passableOfEight(const char* const column[3], const void* kindLanes, unsigned kindCount)
{
    // In each column, one load has the top and middle kinds in its words 0
    // and 3, the next (16 bytes on) the bottom kind in its word 2.
    auto words = [](const char* p) { return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); };
    const __m128 left = words(column[0]), leftBottom = words(column[0] + 16);
    const __m128 middle = words(column[1]), middleBottom = words(column[1] + 16);
    const __m128 right = words(column[2]), rightBottom = words(column[2] + 16);
    const __m128 t = _mm_shuffle_ps(leftBottom, middle, _MM_SHUFFLE(0, 0, 2, 2));             // 6 6 1 1
    const __m128 first = _mm_shuffle_ps(left, t, _MM_SHUFFLE(2, 0, 3, 0));                   // 0 3 6 1
    const __m128 u = _mm_shuffle_ps(middleBottom, right, _MM_SHUFFLE(0, 0, 2, 2));           // 7 7 2 2
    const __m128 v = _mm_shuffle_ps(right, rightBottom, _MM_SHUFFLE(2, 2, 3, 3));            // 5 5 8 8
    const __m128 second = _mm_shuffle_ps(u, v, _MM_SHUFFLE(2, 0, 2, 0));                     // 7 2 5 8
    const __m128i kinds = _mm_packs_epi32(_mm_castps_si128(first), _mm_castps_si128(second));
    const __m128i* const lanes = static_cast<const __m128i*>(kindLanes);
    __m128i passable = _mm_setzero_si128();
    for (unsigned k = 0; k < kindCount; ++k) passable = _mm_or_si128(passable, _mm_cmpeq_epi16(kinds, _mm_load_si128(lanes + k)));
    return laneNeighbours[unsigned(_mm_movemask_epi8(_mm_packs_epi16(passable, passable))) & 0xffu];
}
#endif

// ---- PathNode -------------------------------------------------------------

unsigned PathNode::heuristic(IntPair goal) const { return manhattan10(pos, goal); }

unsigned PathNode::updateTotal(IntPair goal)
{
    estimate = heuristic(goal);
    return total();
}

void PathNode::advance(unsigned i)
{
    appendPathCell(path, pos.x, pos.y);
    pos.x += neighbourSteps[i].x;
    pos.y += neighbourSteps[i].y;
    costSoFar += neighbourCosts[i];
}

// ---- PathSearch -----------------------------------------------------------

PathSearch::PathSearch() : passableFast(passableFastSize + 1, 0) {}

void PathSearch::addPassable(int kind)
{
    if (passableTiles.insert(kind).second && !passableLanesFull) {
        if (kind >= 0 && kind < 32767 && passableLanes.size() < mostPassableLanes) {
            KindLanes k;
            std::fill(std::begin(k.lanes), std::end(k.lanes), std::int16_t(kind));
            passableLanes.push_back(k);
        } else {
            passableLanes.clear();
            passableLanesFull = true;
        }
    }
    if (kind >= 0 && unsigned(kind) < passableFastSize)
        passableFast[size_t(kind)] = 1;
    else
        passableOutsideFast = true;
}

bool PathSearch::isPassable(int kind) const
{
    if (kind >= 0 && unsigned(kind) < passableFastSize) return passableFast[size_t(kind)] != 0;
    return passableTiles.count(kind) != 0;
}

PathSearch::~PathSearch()
{
    clearCells();
    clearOpen();
    Storage& spare = spareStorage();
    if (nodes.size() > spare.nodes.size()) nodes.swap(spare.nodes);
    if (cells.size() > spare.cells.size()) cells.swap(spare.cells);
    if (open.runs.size() > spare.open.runs.size()) std::swap(open, spare.open);
}

PathSearch::Storage& PathSearch::spareStorage()
{
    thread_local Storage spare;
    return spare;
}

void PathSearch::clearCells()
{
    if (gridMade)
        for (unsigned i = 0; i < nodeCount; ++i) {
            const IntPair p = nodes[i].pos;
            if (unsigned(p.x) < gridWidth && unsigned(p.y) < gridHeight) cells[size_t(p.y) * gridWidth + unsigned(p.x)] = kUnlistedCell;
        }
    gridMade = false;
    gridWidth = gridHeight = 0;
    innerWidth = innerHeight = 0;
    mapStepsMade = false;
}

void PathSearch::setStart(IntPair from)
{
    clearCells();
    Storage& spare = spareStorage();
    if (spare.nodes.size() > nodes.size()) nodes.swap(spare.nodes);
    nodeRoom = unsigned(nodes.size());
    if (spare.cells.size() > cells.size()) cells.swap(spare.cells);
    nodeCount = 0;
    clearOpen();
    if (spare.open.runs.size() > open.runs.size()) std::swap(open, spare.open);
    outsideCells.clear();
    goalFrom = 0;
    if (nodes.empty()) growNodes();
    insertOpen(0, from, -1, cellOf(from));
    start = from;
    found = false;
    stepCount = 0;
}

void PathSearch::setGoal(IntPair to)
{
    goal = to;
    found = false;
    goalFrom = nodeCount;
}

inline PathSearch::Cell& PathSearch::cellOf(IntPair c)
{
    if (gridMade && c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)];
    return cellOfSlow(c);
}

PathSearch::Cell& PathSearch::cellOfSlow(IntPair c)
{
    if (!gridMade && map) {
        gridMade = true;
        gridWidth = map->width();
        gridHeight = map->height();
        // Every cell is in no list here; only the size may have to grow.
        // One cell more, so that a row of three neighbours can be read as four.
        size_t count = size_t(gridWidth) * gridHeight;
        if (cells.size() < count + 1) cells.resize(count + 1, kUnlistedCell);
        for (unsigned i = 0; i < 9; ++i)
            cellSteps[i] = long(neighbourSteps[i].y) * long(gridWidth) + neighbourSteps[i].x;
        innerWidth = gridWidth >= 2 ? gridWidth - 2 : 0;
        innerHeight = gridHeight >= 2 ? gridHeight - 2 : 0;
    }
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)];
    for (auto& o : outsideCells)
        if (o.first == c) return o.second;
    outsideCells.emplace_back(c, kUnlistedCell);
    return outsideCells.back().second;
}

int PathSearch::stateAt(IntPair c) const
{
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)].state;
    for (auto& o : outsideCells)
        if (o.first == c) return o.second.state;
    return 0;
}

// ---- the open list ----------------------------------------------------------

inline bool PathSearch::isLive(unsigned value) const
{
    if (value < open.tables) return (open.live[value / 64] >> (value % 64)) & 1;
    if (value < denseTotals) return false;
    return open.largeRuns.count(value) != 0;
}

inline PathSearch::Run& PathSearch::runOf(unsigned value)
{
    return value < denseTotals ? open.runs[value] : open.largeRuns.find(value)->second;
}

// A run of one node. The tables grow here; a value past them goes to the tree.
[[gnu::always_inline]] inline void PathSearch::startRun(unsigned value, int node)
{
    if (value >= open.tables) {
        if (value >= denseTotals) {
            open.largeRuns[value] = Run{node, node};
            return;
        }
        growRuns(value);
    }
    open.runs[value] = Run{node, node};
    open.live[value / 64] |= std::uint64_t(1) << (value % 64);
    open.liveWords[value / 4096] |= std::uint64_t(1) << (value / 64 % 64);
}

void PathSearch::growRuns(unsigned value)
{
    // Whole words of the second level, so that every table covers them.
    size_t n = std::max(size_t(value) + 1, 2 * open.runs.size());
    n = std::min(size_t(denseTotals), (n + 4095) & ~size_t(4095));
    open.runs.resize(n);
    open.live.resize(n / 64, 0);
    open.liveWords.resize(n / 4096, 0);
    open.tables = unsigned(n);
}

inline void PathSearch::dropRun(unsigned value)
{
    if (value >= denseTotals) {
        open.largeRuns.erase(value);
        return;
    }
    std::uint64_t& word = open.live[value / 64];
    word &= ~(std::uint64_t(1) << (value % 64));
    if (word == 0) open.liveWords[value / 4096] &= ~(std::uint64_t(1) << (value / 64 % 64));
}

long PathSearch::nextLiveValue(unsigned above) const
{
    if (above < denseTotals) {
        const size_t v = size_t(above) + 1;
        size_t word = v / 64;
        if (word < open.live.size()) {
            if (std::uint64_t bits = open.live[word] & (~std::uint64_t(0) << (v % 64)))
                return long(word * 64 + size_t(std::countr_zero(bits)));
            ++word;
            size_t top = word / 64;
            if (top < open.liveWords.size()) {
                std::uint64_t words = open.liveWords[top] & (~std::uint64_t(0) << (word % 64));
                while (words == 0 && ++top < open.liveWords.size()) words = open.liveWords[top];
                if (words != 0) {
                    word = top * 64 + size_t(std::countr_zero(words));
                    return long(word * 64 + size_t(std::countr_zero(open.live[word])));
                }
            }
        }
    }
    auto it = open.largeRuns.upper_bound(above);
    return it == open.largeRuns.end() ? -1 : long(it->first);
}

long PathSearch::previousLiveValue(unsigned below) const
{
    if (below > denseTotals) {
        auto it = open.largeRuns.lower_bound(below);
        if (it != open.largeRuns.begin()) return long(std::prev(it)->first);
        below = denseTotals;
    }
    const size_t end = std::min(size_t(below), open.live.size() * 64);
    if (end == 0) return -1;
    const size_t v = end - 1;
    size_t word = v / 64;
    if (std::uint64_t bits = open.live[word] & (~std::uint64_t(0) >> (63 - v % 64)))
        return long(word * 64 + 63 - size_t(std::countl_zero(bits)));
    if (word == 0) return -1;
    --word;
    size_t top = word / 64;
    std::uint64_t words = open.liveWords[top] & (~std::uint64_t(0) >> (63 - word % 64));
    while (words == 0 && top > 0) words = open.liveWords[--top];
    if (words == 0) return -1;
    word = top * 64 + 63 - size_t(std::countl_zero(words));
    return long(word * 64 + 63 - size_t(std::countl_zero(open.live[word])));
}

// Every table back to empty: only the words the second level marks can be
// set, and a run is read only while its value is live.
void PathSearch::clearOpen()
{
    for (size_t top = 0; top < open.liveWords.size(); ++top) {
        for (std::uint64_t words = open.liveWords[top]; words != 0; words &= words - 1)
            open.live[top * 64 + size_t(std::countr_zero(words))] = 0;
        open.liveWords[top] = 0;
    }
    open.largeRuns.clear();
    open.count = 0;
    open.frontBegin = open.frontEnd = 0;
}

// The nodes of the run of `value` from `from` on lost the run's first node
// (a pop) or its first total fell: re-cut them by their running maximum,
// which starts at `before`, the value of the run before (-1: none); a node
// no larger than that joins that run's end. The cut ends at the first node
// whose total is still the run's value. Gives the least value of the runs
// it started, or -1.
long PathSearch::recut(int from, unsigned value, long before)
{
    long current = before, least = -1;
    int last = before >= 0 ? runOf(unsigned(before)).last : -1;
    int x = from;
    while (x >= 0 && nodes[size_t(x)].total < value) {
        Node& n = nodes[size_t(x)];
        if (current < 0 || n.total > unsigned(current)) {
            if (current >= 0) {
                nodes[size_t(last)].next = -1;
                runOf(unsigned(current)).last = last;
            }
            current = long(n.total);
            if (least < 0) least = current;
            startRun(n.total, x);
        } else {
            nodes[size_t(last)].next = x;
        }
        last = x;
        x = n.next;
    }
    if (current >= 0) {
        nodes[size_t(last)].next = -1;
        runOf(unsigned(current)).last = last;
    }
    if (x >= 0)
        runOf(value).first = x;
    else
        dropRun(value);
    return least;
}

void PathSearch::growNodes()
{
    nodes.resize(std::max(size_t(1024), 2 * nodes.size()));
    nodeRoom = unsigned(nodes.size());
}

// `cell` is the cell at pos; the caller has made room for the node.
[[gnu::always_inline]] inline void PathSearch::insertOpen(unsigned cost, IntPair pos, int parent, Cell& cell)
{
    const unsigned f = cost + manhattan10(pos, goal);
    const int id = int(nodeCount++);
    Node& n = nodes[size_t(id)];
    n = Node{cost, f, pos, parent, -1};
    cell = Cell{id + 1, cost};
    if (open.frontBegin != open.frontEnd && f <= open.frontMost && insertFront(f, id)) return;
    if (open.count++ == 0 || f < open.least) open.least = f;
    if (f < open.tables) {
        // Within the tables (nearly always): the run's bit says at once
        // whether it goes on or starts here.
        Run& r = open.runs[f];
        if ((open.live[f / 64] >> (f % 64)) & 1) {
            n.next = r.first;
            r.first = id;
        } else {
            startRun(f, id);
        }
    } else if (isLive(f)) {
        Run& r = runOf(f);
        n.next = r.first;
        r.first = id;
    } else {
        startRun(f, id);
    }
}

[[gnu::always_inline]] inline int PathSearch::popOpen()
{
    // An emptied front may stay where it is: it is filled again from the start.
    if (open.frontBegin != open.frontEnd) return open.frontIds[open.frontBegin++];
    if (open.count == 0) return -1;
    const unsigned value = open.least;
    Run& r = runOf(value);
    const int id = r.first;
    const int next = nodes[size_t(id)].next;
    --open.count;
    if (next >= 0 && nodes[size_t(next)].total == value) {
        r.first = next;
    } else if (next < 0 && value < open.tables) {
        // The run ends: the next value's run most often shares its word.
        std::uint64_t& word = open.live[value / 64];
        word &= ~(std::uint64_t(1) << (value % 64));
        if (const std::uint64_t above = word & (~std::uint64_t(1) << (value % 64)))
            open.least = value / 64 * 64 + unsigned(std::countr_zero(above));
        else
            popRecut(value, next);
    } else if (next >= 0) {
        takeToFront(value, next);
    } else {
        popRecut(value, next);
    }
    return id;
}

// The popped node's run goes on at `from` with totals that fell: those
// nodes, up to the next one whose total is the run's value, go to the
// front (empty, as the pop was from the runs); what the front has no room
// for is cut into runs.
void PathSearch::takeToFront(unsigned value, int from)
{
    unsigned n = 0, most = 0;
    int x = from;
    while (x >= 0 && n < frontRoom) {
        Node& node = nodes[size_t(x)];
        if (node.total >= value) break;
        open.frontIds[n] = x;
        open.frontTotals[n] = node.total;
        most = std::max(most, node.total);
        ++n;
        x = node.next;
        node.next = kInFront;
    }
    open.frontBegin = 0;
    open.frontEnd = n;
    open.frontMost = most;
    open.count -= n;
    if (x >= 0 && nodes[size_t(x)].total < value)
        popRecut(value, x);
    else if (x >= 0)
        runOf(value).first = x;
    else {
        dropRun(value);
        if (open.count > 0) open.least = unsigned(nextLiveValue(value));
    }
}

// A node of total f goes before the first node of the front whose total is
// at least f, if there is one; a full front is cut into runs first, and the
// node then goes to the runs. Gives whether the node went to the front.
bool PathSearch::insertFront(unsigned f, int id)
{
    unsigned p = open.frontBegin;
    while (p < open.frontEnd && open.frontTotals[p] < f) ++p;
    if (p == open.frontEnd) return false;
    if (p == open.frontBegin && p > 0) {
        p = --open.frontBegin;
    } else {
        if (open.frontEnd - open.frontBegin == frontRoom) {
            cutFront();
            return false;
        }
        if (open.frontEnd == frontRoom) {
            const unsigned begin = open.frontBegin;
            std::copy(open.frontIds + begin, open.frontIds + open.frontEnd, open.frontIds);
            std::copy(open.frontTotals + begin, open.frontTotals + open.frontEnd, open.frontTotals);
            open.frontEnd -= begin;
            open.frontBegin = 0;
            p -= begin;
        }
        std::copy_backward(open.frontIds + p, open.frontIds + open.frontEnd, open.frontIds + open.frontEnd + 1);
        std::copy_backward(open.frontTotals + p, open.frontTotals + open.frontEnd, open.frontTotals + open.frontEnd + 1);
        ++open.frontEnd;
    }
    open.frontIds[p] = id;
    open.frontTotals[p] = f;
    nodes[size_t(id)].next = kInFront;
    return true;
}

// The front becomes the first runs. The runs' nodes whose running maxima
// are at most its largest total now follow it in the run of that total.
void PathSearch::cutFront()
{
    unsigned most = 0;
    for (unsigned p = open.frontBegin; p < open.frontEnd; ++p) most = std::max(most, open.frontTotals[p]);
    int chainFirst = -1, chainLast = -1;
    for (long v = open.count > 0 ? long(open.least) : -1; v >= 0 && unsigned(v) <= most;) {
        const Run r = runOf(unsigned(v));
        if (chainLast >= 0)
            nodes[size_t(chainLast)].next = r.first;
        else
            chainFirst = r.first;
        chainLast = r.last;
        dropRun(unsigned(v));
        v = nextLiveValue(unsigned(v));
    }
    long current = -1;
    int last = -1;
    for (unsigned p = open.frontBegin; p < open.frontEnd; ++p) {
        const int x = open.frontIds[p];
        const unsigned t = open.frontTotals[p];
        if (current < 0 || t > unsigned(current)) {
            if (current >= 0) {
                nodes[size_t(last)].next = -1;
                runOf(unsigned(current)).last = last;
            }
            current = long(t);
            startRun(t, x);
        } else {
            nodes[size_t(last)].next = x;
        }
        last = x;
    }
    if (chainFirst >= 0) {
        nodes[size_t(last)].next = chainFirst;
        last = chainLast;
    }
    nodes[size_t(last)].next = -1;
    runOf(unsigned(current)).last = last;
    open.count += open.frontEnd - open.frontBegin;
    open.least = open.frontTotals[open.frontBegin];
    open.frontBegin = open.frontEnd = 0;
}

// The popped node's run goes on at `from` with totals that fell, or ends.
void PathSearch::popRecut(unsigned value, int from)
{
    const long least = recut(from, value, -1);
    if (least >= 0)
        open.least = unsigned(least);
    else if (open.count > 0 && !isLive(value))
        open.least = unsigned(nextLiveValue(value));
}

// A node's total fell in place from `value`. Only when it was the first of
// its run (so its old total the run's value) do the running maxima after it
// change.
inline void PathSearch::lowerTotal(int node, unsigned value)
{
    // In the front the node keeps its place too; only its total there changes.
    if (nodes[size_t(node)].next == kInFront) {
        for (unsigned p = open.frontBegin; p < open.frontEnd; ++p)
            if (open.frontIds[p] == node) open.frontTotals[p] = nodes[size_t(node)].total;
        return;
    }
    if (!isLive(value) || runOf(value).first != node) return;
    // No run comes before the least one.
    const long before = value == open.least ? -1 : previousLiveValue(value);
    const long least = recut(node, value, before);
    if (before < 0) open.least = unsigned(least);
}

Path PathSearch::routeToPath(int node) const
{
    unsigned count = 0;
    for (int r = node; r >= 0; r = nodes[size_t(r)].parent) ++count;
    Path p;
    p.steps.resize(count);
    for (int r = node; r >= 0; r = nodes[size_t(r)].parent)
        p.steps[--count] = Coord(nodes[size_t(r)].pos.x, nodes[size_t(r)].pos.y, 0);
    return p;
}

bool PathSearch::step() { return expand(); }

// One step; inlined into the loop of a whole search.
[[gnu::always_inline]] inline bool PathSearch::expand()
{
    // Without a map there is nothing to expand (the session's service has
    // none until a world is built).
    if (!isReady() || !map) return true;
    ++stepCount;
    if (isExhausted()) return true;
    if (found) return true;
    int id = popOpen();
    if (id < 0) return true;
    return expandNode(id);
}

void PathSearch::resolvePlainMap()
{
    if (plainResolved) return;
    plainResolved = true;
    if (auto* world = dynamic_cast<const MetaMap2*>(map))
        plainMap = world->levelMap(0);
    else
        plainMap = dynamic_cast<const SimpleMap*>(map);
}

// Where the neighbours' map cells lie from the map cell of pos, in bytes,
// and whether each column of them lies as three whole cells in a row.
void PathSearch::makeMapSteps(IntPair pos)
{
    mapStepsMade = true;
    const char* const centre = static_cast<const char*>(plainMap->addressInside(pos.x, pos.y));
    for (unsigned i = 0; i < 9; ++i)
        mapSteps[i] =
            static_cast<const char*>(plainMap->addressInside(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y)) -
            centre;
    mapColumns = true;
    for (unsigned i = 0; i < 3; ++i)
        mapColumns = mapColumns && mapSteps[i + 3] - mapSteps[i] == long(sizeof(MapCell)) &&
                     mapSteps[i + 6] - mapSteps[i + 3] == long(sizeof(MapCell));
}

// The list's head now is most often the next cell expanded: ask for its
// neighbours' states and kinds while this step works (the three rows of
// states, the corners of the neighbourhood on the map), and for the node
// after it, which decides how its pop goes on. `kindsOf` gives a cell's
// map cell, `mapStep` the step in bytes from it to the map cell of its i-th
// neighbour.
template <class KindsOf, class MapStep>
[[gnu::always_inline]] inline void PathSearch::prefetchHead(const Node* nodeData, const Cell* cellData, long width,
                                                           KindsOf kindsOf, MapStep mapStep)
{
    IntPair next;
    if (open.frontBegin != open.frontEnd) {
        next = nodeData[size_t(open.frontIds[open.frontBegin])].pos;
    } else {
        if (open.count == 0) return;
        const Node& head = nodeData[size_t(runOf(open.least).first)];
        if (head.next >= 0) __builtin_prefetch(&nodeData[size_t(head.next)]);
        next = head.pos;
    }
    if (unsigned(next.x) - 1 < innerWidth && unsigned(next.y) - 1 < innerHeight) {
        const Cell* const cell = &cellData[size_t(next.y) * size_t(width) + unsigned(next.x)];
        const char* const kinds = kindsOf(next);
#pragma GCC unroll 3
        for (unsigned row = 0; row < 3; ++row) {
            const Cell* const rowStart = cell + (long(row) - 1) * width - 1;
            __builtin_prefetch(rowStart);
            __builtin_prefetch(rowStart + 3);
            __builtin_prefetch(kinds + mapStep(row));
            __builtin_prefetch(kinds + mapStep(row + 6));
        }
    }
}

// The routes through the expanded node `id` at pos to its neighbours in
// `candidates`, in neighbour order, as the route found depends on it. Inside
// the grid `here` is the node's cell; else `states` holds the neighbours'.
[[gnu::always_inline]] inline void PathSearch::takeRoutes(unsigned candidates, int id, IntPair pos, unsigned costSoFar,
                                                         Cell* here, const int* states, bool judged)
{
    // Room for every neighbour, made once a step.
    if (nodeRoom - nodeCount < 8) growNodes();
    for (; candidates != 0; candidates &= candidates - 1) {
        const unsigned i = unsigned(std::countr_zero(candidates));
        IntPair mp(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
        Cell& cell = here ? here[cellSteps[i]] : cellOf(mp);
        const int state = here ? cell.state : states[i];
        unsigned cost = costSoFar + neighbourCosts[i];
        if (state > 0) {
            const int e = state - 1;
            const unsigned estimate = manhattan10(mp, goal);
            Node& n = nodes[size_t(e)];
            // The node's total so far: a judged one was estimated against
            // the present goal, so its cell's cost gives it.
            const unsigned was = judged ? cell.cost + estimate : n.total;
            if (!judged && (size_t(e) >= goalFrom ? cost > n.costSoFar : cost + estimate > was)) continue;
            // The new route replaces the old one; the node keeps its place.
            const unsigned f = cost + estimate;
            n.parent = id;
            n.costSoFar = cost;
            n.total = f;
            cell.cost = cost;
            if (f != was) lowerTotal(e, was);
        } else {
            insertOpen(cost, mp, id, cell);
        }
    }
}

[[gnu::always_inline]] inline bool PathSearch::reachGoal(int id)
{
    // A cell leaves the list only here, so it was never closed before.
    cellOf(nodes[size_t(id)].pos) = kUnlistedCell;
    found = true;
    resultPath = routeToPath(nodes[size_t(id)].parent);
    return true;
}

// The rest of a step, from the popped node `id` on: gives whether the
// search ends here.
[[gnu::always_inline]] inline bool PathSearch::expandNode(int id)
{
    const IntPair pos = nodes[size_t(id)].pos;
    const unsigned costSoFar = nodes[size_t(id)].costSoFar;
    if (pos == goal) return reachGoal(id);

    resolvePlainMap();
    // The neighbours that may be entered, one bit each in their order, found
    // without a branch per neighbour: on a map of scattered walls whether a
    // neighbour is closed or a wall is a coin toss the processor cannot
    // predict.
    int states[9];
    unsigned candidates = 0;
    const bool inner = plainMap && !passableOutsideFast && unsigned(pos.x) - 1 < innerWidth && unsigned(pos.y) - 1 < innerHeight;
    Cell* const here = inner ? &cells[size_t(pos.y) * gridWidth + unsigned(pos.x)] : nullptr;
    // Away from the edges the cell is closed once its row has been read: a
    // wide read of what was just written in part would wait for the write.
    if (!inner) cellOf(pos) = kClosedCell;
    // Whether a route to a cell in the list is judged by the costs the
    // cells keep: true for every node estimated against the present goal
    // (node 0, the start, is closed by the first step).
    const bool judged = inner && goalFrom <= 1;
    const long width = long(gridWidth);
    if (inner) {
        // Away from the edges every neighbour is inside (the grid has the
        // plain map's size): read all their states and kinds at once, so the
        // loads overlap. Expanding one neighbour changes no other's state.
        // Judged, a route is refused by the costs; else only closed cells
        // are passed over here and takeRoutes() compares the nodes' costs.
        const unsigned refused =
            judged ? refusedOfThree(here - width - 1, costSoFar, neighbourCosts) |
                         refusedOfThree(here - 1, costSoFar, neighbourCosts + 3) << 3 |
                         refusedOfThree(here + width - 1, costSoFar, neighbourCosts + 6) << 6
                   : closedOfThree(here - width - 1) | closedOfThree(here - 1) << 3 | closedOfThree(here + width - 1) << 6;
        *here = kClosedCell;
        if (!mapStepsMade) makeMapSteps(pos);
        const char* const centre = static_cast<const char*>(plainMap->addressInside(pos.x, pos.y));
#if defined(__SSE2__)
        if (mapColumns && !passableLanesFull) {
            const char* const column[3] = {centre + mapSteps[0], centre + mapSteps[1], centre + mapSteps[2]};
            candidates = passableOfEight(column, passableLanes.data(), unsigned(passableLanes.size()));
        } else
#endif
        {
            const unsigned char* const passable = passableFast.data();
#pragma GCC unroll 9
            for (unsigned i = 0; i < 9; ++i) {
                if (i == 4) continue;
                const unsigned kind = reinterpret_cast<const MapCell*>(centre + mapSteps[i])->tile;
                candidates |= unsigned(passable[std::min(kind, passableFastSize)]) << i;
            }
        }
        candidates &= ~refused;
        const SimpleMap* const plain = plainMap;
        prefetchHead(
            nodes.data(), cells.data(), width,
            [plain](IntPair c) { return static_cast<const char*>(plain->addressInside(c.x, c.y)); },
            [this](unsigned i) { return mapSteps[i]; });
    } else {
        for (unsigned i = 0; i < 9; ++i) {
            IntPair mp(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
            bool inside = plainMap ? plainMap->SimpleMap::isInside(mp.x, mp.y, 0) : map->isInside(mp.x, mp.y, 0);
            if (!inside) continue;
            states[i] = stateAt(mp);
            // A closed cell is skipped whatever its kind, so its kind is not read.
            if (states[i] != kClosed && isPassable(int(map->get(mp.x, mp.y, 0)))) candidates |= 1u << i;
        }
    }
    // Never the cell itself; the diagonals only when allowed.
    candidates &= allowDiagonal ? 0x1efu : 0xaau;
    takeRoutes(candidates, id, pos, costSoFar, here, states, judged);
    return false;
}

// The general step for the few nodes at the grid's edge that runPlain()
// meets: a call of its own, so that the plain loop does not hold a second
// copy of the whole step.
bool PathSearch::expandOutside(int id) { return expandNode(id); }

// Whether a whole search may run in runPlain(): a plain map whose
// neighbourhoods are read wide against few passable kinds, all of them
// small, every node estimated against the present goal, and a grid with
// an inside.
bool PathSearch::plainRunFits()
{
    if (!isReady() || found || !gridMade) return false;
    resolvePlainMap();
#if defined(__SSE2__)
    if (!plainMap || passableOutsideFast || passableLanesFull || !allowDiagonal || goalFrom > 1) return false;
    if (innerWidth == 0 || innerHeight == 0 || plainMap->width() != gridWidth || plainMap->height() != gridHeight)
        return false;
    if (!mapStepsMade) makeMapSteps(IntPair(1, 1));
    return mapColumns;
#else
    return false;
#endif
}

// The steps of a whole search in the common case (see plainRunFits()),
// with what stays fixed through it held here rather than looked up and
// tested again at every step; a node at the grid's edge takes the general
// step. Expands exactly as step() does.
bool PathSearch::runPlain()
{
#if defined(__SSE2__)
    Cell* const cellData = cells.data();
    const long width = long(gridWidth);
    const unsigned insideWidth = innerWidth, insideHeight = innerHeight;
    const IntPair to = goal;
    const unsigned limit = stepLimit;
    const void* const lanes = passableLanes.data();
    const unsigned laneCount = unsigned(passableLanes.size());
    // A map cell's address, from the cell at (0, 0) by its column and row steps.
    const char* const mapOrigin = static_cast<const char*>(plainMap->addressInside(0, 0));
    // A row down is the next map cell, as the columns are read whole.
    const long mapColumn = -mapSteps[3], mapRow = long(sizeof(MapCell));
    // The top cells of the three columns of neighbours, from the centre.
    const long columnTops[3] = {mapSteps[0], mapSteps[1], mapSteps[2]};
    auto kindsOf = [mapOrigin, mapColumn, mapRow](IntPair c) { return mapOrigin + c.x * mapColumn + c.y * mapRow; };
    for (unsigned count = stepCount;;) {
        stepCount = ++count;
        if (count > limit) return false;
        const int id = popOpen();
        if (id < 0) return false;
        const Node& node = nodes[size_t(id)];
        const IntPair pos = node.pos;
        const unsigned costSoFar = node.costSoFar;
        if (pos == to) return reachGoal(id);
        if (unsigned(pos.x) - 1 >= insideWidth || unsigned(pos.y) - 1 >= insideHeight) {
            expandOutside(id);
            continue;
        }
        Cell* const here = &cellData[size_t(pos.y) * size_t(width) + unsigned(pos.x)];
        const unsigned refused = refusedOfThree(here - width - 1, costSoFar, neighbourCosts) |
                                 refusedOfThree(here - 1, costSoFar, neighbourCosts + 3) << 3 |
                                 refusedOfThree(here + width - 1, costSoFar, neighbourCosts + 6) << 6;
        *here = kClosedCell;
        const char* const centre = kindsOf(pos);
        const char* const column[3] = {centre + columnTops[0], centre + columnTops[1], centre + columnTops[2]};
        const unsigned candidates = passableOfEight(column, lanes, laneCount) & ~refused & 0x1efu;
        // Nothing is asked for ahead here, unlike in the single step: the
        // next cell expanded is as often a neighbour just put in the list,
        // whose cells this step has mostly read, and asking for the head's
        // cost more than it saved, on a quiet machine and a busy one.
        takeRoutes(candidates, id, pos, costSoFar, here, nullptr, true);
    }
#else
    return false;
#endif
}

bool PathSearch::run()
{
    if (!map) return false;
    if (!isPassable(int(map->get(goal.x, goal.y, 0)))) return false;
    if (plainRunFits()) return runPlain();
    while (!expand()) {
    }
    return found;
}

Path PathSearch::foundPath() const
{
    Path p = resultPath;
    p.cursor = 0;
    appendPathCell(p, goal.x, goal.y);
    return p;
}

int PathSearch::cellState(IntPair c) const
{
    if (found && pathContains(resultPath, Coord(c.x, c.y, 0))) return 4;
    if (c == start) return 1;
    if (c == goal) return 2;
    if (isClosed(c)) return 3;
    return 0;
}

// ---- free operations over paths --------------------------------------------

void appendPathCell(Path& p, int x, int y) { p.steps.push_back(Coord(x, y, 0)); }

void appendPathStep(Path& p, Coord c) { p.steps.push_back(c); }

bool findPathStep(const Path& p, Coord c, unsigned& index)
{
    for (index = 0; index < p.size(); ++index)
        if (p.steps[index] == c) return true;
    return false;
}

bool pathContains(const Path& p, Coord c)
{
    unsigned i;
    return findPathStep(p, c, i);
}

int pathDirectionBetween(const Path& p, unsigned i, unsigned j)
{
    if (i >= p.size() || j >= p.size()) return 0;
    Coord d = p.steps[j];
    d -= p.steps[i];
    return d.toDirection();
}

void appendPathSteps(Path& dst, Path& src)
{
    src.rewind();
    do {
        dst.steps.push_back(src.current());
    } while (src.advance());
}

void extendPath(Path& p, int code)
{
    Coord c = p.last();
    if (code >= 0 && code <= 9) c += directionSteps[code];
    p.steps.push_back(c);
}

Coord pathOffsetBetween(const Path& p, unsigned i, unsigned j)
{
    Coord d = p.steps[j];
    d -= p.steps[i];
    return d;
}

void printPath(const Path& p)
{
    for (unsigned i = 0; i < p.size(); ++i) std::cout << "p " << i << "  " << p.steps[i] << '\n';
}
