#include "map/PathSearch.h"

#include "map/Mapbase.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <algorithm>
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
    Storage& spare = spareStorage();
    if (nodes.capacity() > spare.nodes.capacity()) nodes.swap(spare.nodes);
    if (cells.size() > spare.cells.size()) cells.swap(spare.cells);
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
    open.segments.clear();
    open.freeSegments.clear();
    open.values.clear();
    open.ids.clear();
    open.head = open.tail = -1;
    open.count = 0;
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

int& PathSearch::stateOf(IntPair c)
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

size_t PathSearch::segmentIndex(unsigned value) const
{
    // The first live segment, from the largest value, whose value is at most
    // value. Most totals are near the smallest, at the back: look there first.
    const std::vector<unsigned>& v = open.values;
    size_t n = v.size();
    for (size_t k = 0; k < 4 && k < n; ++k)
        if (v[n - 1 - k] > value) return n - k;
    return size_t(std::lower_bound(v.begin(), v.end(), value, std::greater<unsigned>()) - v.begin());
}

int PathSearch::newSegment(unsigned value, int first, size_t at)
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
    open.values.insert(open.values.begin() + long(at), value);
    open.ids.insert(open.ids.begin() + long(at), id);
    return id;
}

void PathSearch::dropSegment(size_t at)
{
    open.freeSegments.push_back(open.ids[at]);
    open.values.erase(open.values.begin() + long(at));
    open.ids.erase(open.ids.begin() + long(at));
}

// The nodes of a segment from `from` on lost the segment's first node (a pop)
// or its first total fell: re-cut them by their running maximum, which
// starts at the value of the segment before (before < 0: none). The cut ends
// at the first node whose total is still the segment's value.
void PathSearch::recut(int from, int segment, int before)
{
    unsigned value = open.segments[size_t(segment)].value;
    size_t at = segmentIndex(value);
    int current = before;
    unsigned running = before >= 0 ? open.segments[size_t(before)].value : 0;
    int x = from;
    while (x >= 0 && nodes[size_t(x)].segment == segment && nodes[size_t(x)].total < value) {
        Node& n = nodes[size_t(x)];
        if (current < 0 || n.total > running) {
            running = n.total;
            current = newSegment(running, x, at + 1);    // just below the segment's value
        }
        n.segment = current;
        x = n.next;
    }
    if (x >= 0 && nodes[size_t(x)].segment == segment)
        open.segments[size_t(segment)].first = x;
    else
        dropSegment(at);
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
    size_t at = segmentIndex(f);
    int before;
    if (at < open.values.size() && open.values[at] == f) {
        int segment = open.ids[at];
        before = open.segments[size_t(segment)].first;
        open.segments[size_t(segment)].first = id;
        nodes[size_t(id)].segment = segment;
    } else {
        before = at > 0 ? open.segments[size_t(open.ids[at - 1])].first : -1;
        nodes[size_t(id)].segment = newSegment(f, id, at);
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
        for (unsigned i = 0; i < 9; ++i) {
            states[i] = row[long(neighbourSteps[i].y) * long(gridWidth) + neighbourSteps[i].x];
            kinds[i] = plainMap->tileInside(pos.x + neighbourSteps[i].x, pos.y + neighbourSteps[i].y);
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
    for (unsigned i = 0; i < 9; ++i) {
        int state = states[i];
        if (state == kSkip || state == kClosed) continue;
        unsigned kind = kinds[i];
        if (kind < passableFastSize ? !passableFast[kind] : !isPassable(int(kind))) continue;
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
