#include "map/PathSearch.h"

#include "map/Mapbase.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <iostream>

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

PathSearch::PathSearch() : passableFast(passableFastSize, 0) {}

void PathSearch::addPassable(int kind)
{
    passableTiles.insert(kind);
    if (kind >= 0 && unsigned(kind) < passableFastSize) passableFast[size_t(kind)] = 1;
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
    if (nodes.capacity() > spare.nodes.capacity()) nodes.swap(spare.nodes);
    if (cells.size() > spare.cells.size()) cells.swap(spare.cells);
    if (open.idOfValue.size() > spare.open.idOfValue.size()) std::swap(open, spare.open);
}

PathSearch::Storage& PathSearch::spareStorage()
{
    thread_local Storage spare;
    return spare;
}

void PathSearch::clearCells()
{
    if (gridMade)
        for (const Node& n : nodes)
            if (n.pos.x >= 0 && n.pos.y >= 0 && unsigned(n.pos.x) < gridWidth && unsigned(n.pos.y) < gridHeight)
                cells[size_t(n.pos.y) * gridWidth + unsigned(n.pos.x)] = 0;
    gridMade = false;
    gridWidth = gridHeight = 0;
}

void PathSearch::setStart(IntPair from)
{
    clearCells();
    Storage& spare = spareStorage();
    if (spare.nodes.capacity() > nodes.capacity()) nodes.swap(spare.nodes);
    if (spare.cells.size() > cells.size()) cells.swap(spare.cells);
    nodes.clear();
    clearOpen();
    if (spare.open.idOfValue.size() > open.idOfValue.size()) std::swap(open, spare.open);
    outsideCells.clear();
    insertOpen(0, from, -1);
    start = from;
    found = false;
    stepCount = 0;
}

void PathSearch::setGoal(IntPair to)
{
    goal = to;
    found = false;
}

inline int& PathSearch::stateOf(IntPair c)
{
    if (gridMade && c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)];
    return stateOfSlow(c);
}

int& PathSearch::stateOfSlow(IntPair c)
{
    if (!gridMade && map) {
        gridMade = true;
        gridWidth = map->width();
        gridHeight = map->height();
        // Every cell is 0 here; only the size may have to grow.
        size_t count = size_t(gridWidth) * gridHeight;
        if (cells.size() < count) cells.resize(count, 0);
    }
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)];
    for (auto& o : outsideCells)
        if (o.first == c) return o.second;
    outsideCells.emplace_back(c, 0);
    return outsideCells.back().second;
}

int PathSearch::stateAt(IntPair c) const
{
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return cells[size_t(c.y) * gridWidth + unsigned(c.x)];
    for (auto& o : outsideCells)
        if (o.first == c) return o.second;
    return 0;
}

// ---- the open list ----------------------------------------------------------

int PathSearch::newSegment(unsigned value, int first)
{
    int id;
    if (!open.freeSegments.empty()) {
        id = open.freeSegments.back();
        open.freeSegments.pop_back();
        open.segments[size_t(id)] = Segment{value, first};
    } else {
        id = int(open.segments.size());
        open.segments.push_back(Segment{value, first});
    }
    if (value >= denseTotals) {
        open.largeValues[value] = id;
        return id;
    }
    if (value >= open.idOfValue.size()) {
        // Whole words of the second level, so that every table covers them.
        size_t n = std::max(size_t(value) + 1, 2 * open.idOfValue.size());
        n = std::min(size_t(denseTotals), (n + 4095) & ~size_t(4095));
        open.idOfValue.resize(n, -1);
        open.live.resize(n / 64, 0);
        open.liveWords.resize(n / 4096, 0);
    }
    open.idOfValue[value] = id;
    open.live[value / 64] |= std::uint64_t(1) << (value % 64);
    open.liveWords[value / 4096] |= std::uint64_t(1) << (value / 64 % 64);
    return id;
}

void PathSearch::dropSegment(unsigned value)
{
    if (value >= denseTotals) {
        auto it = open.largeValues.find(value);
        open.freeSegments.push_back(it->second);
        open.largeValues.erase(it);
        return;
    }
    open.freeSegments.push_back(open.idOfValue[value]);
    open.idOfValue[value] = -1;
    std::uint64_t& word = open.live[value / 64];
    word &= ~(std::uint64_t(1) << (value % 64));
    if (word == 0) open.liveWords[value / 4096] &= ~(std::uint64_t(1) << (value / 64 % 64));
}

int PathSearch::segmentOfValue(unsigned value) const
{
    if (value < open.idOfValue.size()) return open.idOfValue[value];
    if (value < denseTotals) return -1;
    auto it = open.largeValues.find(value);
    return it == open.largeValues.end() ? -1 : it->second;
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
    auto it = open.largeValues.upper_bound(above);
    return it == open.largeValues.end() ? -1 : long(it->first);
}

// Every table back to empty (all -1 and 0): only the values of segments
// ever made can be set.
void PathSearch::clearOpen()
{
    for (const Segment& s : open.segments)
        if (s.value < open.idOfValue.size()) {
            open.idOfValue[s.value] = -1;
            open.live[s.value / 64] = 0;
            open.liveWords[s.value / 4096] = 0;
        }
    open.largeValues.clear();
    open.segments.clear();
    open.freeSegments.clear();
    open.head = open.tail = -1;
    open.count = 0;
}

// The nodes of a segment from `from` on lost the segment's first node (a pop)
// or its first total fell: re-cut them by their running maximum, which
// starts at the value of the segment before (before < 0: none). The cut ends
// at the first node whose total is still the segment's value.
void PathSearch::recut(int from, int segment, int before)
{
    unsigned value = open.segments[size_t(segment)].value;
    int current = before;
    unsigned running = before >= 0 ? open.segments[size_t(before)].value : 0;
    int x = from;
    while (x >= 0 && nodes[size_t(x)].segment == segment && nodes[size_t(x)].total < value) {
        Node& n = nodes[size_t(x)];
        if (current < 0 || n.total > running) {
            running = n.total;
            current = newSegment(running, x);
        }
        n.segment = current;
        x = n.next;
    }
    if (x >= 0 && nodes[size_t(x)].segment == segment)
        open.segments[size_t(segment)].first = x;
    else
        dropSegment(value);
}

void PathSearch::insertOpen(unsigned cost, IntPair pos, int parent)
{
    unsigned f = cost + manhattan10(pos, goal);
    int id = int(nodes.size());
    nodes.push_back(Node{cost, f, pos, parent, -1, -1, -1});
    stateOf(pos) = id + 1;
    ++open.count;

    // Before the first node whose total (so whose running maximum) is at
    // least f: the first node of the segment of value f, or of the smallest
    // value above f; at the back when there is none.
    int before;
    const int same = segmentOfValue(f);
    if (same >= 0) {
        before = open.segments[size_t(same)].first;
        open.segments[size_t(same)].first = id;
        nodes[size_t(id)].segment = same;
    } else {
        const long above = nextLiveValue(f);
        before = above >= 0 ? open.segments[size_t(segmentOfValue(unsigned(above)))].first : -1;
        nodes[size_t(id)].segment = newSegment(f, id);
    }
    Node& n = nodes[size_t(id)];
    if (before < 0) {
        n.prev = open.tail;
        if (open.tail >= 0)
            nodes[size_t(open.tail)].next = id;
        else
            open.head = id;
        open.tail = id;
    } else {
        n.prev = nodes[size_t(before)].prev;
        n.next = before;
        if (n.prev >= 0)
            nodes[size_t(n.prev)].next = id;
        else
            open.head = id;
        nodes[size_t(before)].prev = id;
    }
}

int PathSearch::popOpen()
{
    int id = open.head;
    if (id < 0) return -1;
    const Node& n = nodes[size_t(id)];
    open.head = n.next;
    if (n.next >= 0)
        nodes[size_t(n.next)].prev = -1;
    else
        open.tail = -1;
    --open.count;
    recut(n.next, n.segment, -1);
    return id;
}

// A node's total fell in place. Only when it was the first of its segment
// do the running maxima after it change.
void PathSearch::lowerTotal(int node, unsigned total)
{
    Node& n = nodes[size_t(node)];
    bool fell = total < n.total;
    n.total = total;
    if (!fell || open.segments[size_t(n.segment)].first != node) return;
    recut(node, n.segment, n.prev >= 0 ? nodes[size_t(n.prev)].segment : -1);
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

bool PathSearch::step()
{
    // Without a map there is nothing to expand (the session's service has
    // none until a world is built).
    if (!isReady() || !map) return true;
    ++stepCount;
    if (isExhausted()) return true;
    if (found) return true;
    int id = popOpen();
    if (id < 0) return true;
    const IntPair pos = nodes[size_t(id)].pos;
    const unsigned costSoFar = nodes[size_t(id)].costSoFar;
    // A cell leaves the list only here, so it was never closed before.
    if (pos == goal) {
        stateOf(pos) = 0;
        found = true;
        resultPath = routeToPath(nodes[size_t(id)].parent);
        return true;
    }
    stateOf(pos) = kClosed;

    if (!plainResolved) {
        plainResolved = true;
        if (auto* world = dynamic_cast<const MetaMap2*>(map))
            plainMap = world->levelMap(0);
        else
            plainMap = dynamic_cast<const SimpleMap*>(map);
    }
    // The neighbours in their order; -2: not to be entered (outside the
    // map, or diagonal when that is not allowed).
    constexpr int kSkip = -2;
    int states[9];
    unsigned kinds[9];
    if (plainMap && pos.x > 0 && pos.y > 0 && unsigned(pos.x) + 1 < gridWidth && unsigned(pos.y) + 1 < gridHeight) {
        // Away from the edges every neighbour is inside (the grid has the
        // plain map's size): read all their states and kinds at once, so the
        // loads overlap. Expanding one neighbour changes no other's state.
        const int* row = &cells[size_t(pos.y) * gridWidth + unsigned(pos.x)];
#pragma GCC unroll 9
        for (unsigned i = 0; i < 9; ++i) {
            states[i] = row[long(neighbourSteps[i].y) * long(gridWidth) + neighbourSteps[i].x];
            kinds[i] = plainMap->tileInside(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
        }
        // The list's head now is most often the next cell expanded: ask for
        // its neighbours' states and kinds while this step works.
        if (open.head >= 0) {
            const IntPair next = nodes[size_t(open.head)].pos;
            if (next.x > 0 && next.y > 0 && unsigned(next.x) + 1 < gridWidth && unsigned(next.y) + 1 < gridHeight)
                for (int d = -1; d <= 1; ++d) {
                    __builtin_prefetch(&cells[size_t(next.y + d) * gridWidth + unsigned(next.x - 1)]);
                    __builtin_prefetch(plainMap->addressInside(next.x + d, next.y - 1));
                    __builtin_prefetch(plainMap->addressInside(next.x + d, next.y + 1));
                }
        }
    } else {
        for (unsigned i = 0; i < 9; ++i) {
            IntPair mp(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
            bool inside = plainMap ? plainMap->SimpleMap::isInside(mp.x, mp.y, 0) : map->isInside(mp.x, mp.y, 0);
            states[i] = inside ? stateAt(mp) : kSkip;
            // A closed cell is skipped whatever its kind, so its kind is not read.
            kinds[i] = inside && states[i] != kClosed ? map->get(mp.x, mp.y, 0) : 0;
        }
    }
    if (!allowDiagonal) states[0] = states[2] = states[6] = states[8] = kSkip;
    states[4] = kSkip;
    // The neighbours that may be entered, one bit each, found without a
    // branch per neighbour: on a map of scattered walls whether a neighbour
    // is closed or a wall is a coin toss the processor cannot predict.
    unsigned candidates = 0;
#pragma GCC unroll 9
    for (unsigned i = 0; i < 9; ++i) {
        const unsigned kind = kinds[i];
        const bool passable = kind < passableFastSize ? passableFast[kind] != 0 : isPassable(int(kind));
        candidates |= unsigned(passable & (states[i] != kSkip) & (states[i] != kClosed)) << i;
    }
    // In neighbour order, as the route found depends on it.
    for (; candidates != 0; candidates &= candidates - 1) {
        const unsigned i = unsigned(std::countr_zero(candidates));
        const int state = states[i];
        IntPair mp(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
        unsigned cost = costSoFar + neighbourCosts[i];
        if (state > 0) {
            int e = state - 1;
            unsigned f = cost + manhattan10(mp, goal);
            if (f > nodes[size_t(e)].total) continue;
            // The new route replaces the old one; the node keeps its place.
            nodes[size_t(e)].parent = id;
            nodes[size_t(e)].costSoFar = cost;
            lowerTotal(e, f);
        } else {
            insertOpen(cost, mp, id);
        }
    }
    return false;
}

bool PathSearch::run()
{
    if (!map) return false;
    if (!isPassable(int(map->get(goal.x, goal.y, 0)))) return false;
    while (!step()) {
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
