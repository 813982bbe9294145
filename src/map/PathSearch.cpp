#include "map/PathSearch.h"

#include "map/Mapbase.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

void PathSearch::setStart(IntPair from)
{
    nodes.clear();
    links.clear();
    runs.clear();
    firstRun = 0;
    openCount = 0;
    cells.reset(0);
    gridWidth = gridHeight = 0;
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

PathSearch::CellGrid::CellGrid(const CellGrid& o) { *this = o; }

PathSearch::CellGrid& PathSearch::CellGrid::operator=(const CellGrid& o)
{
    if (this == &o) return *this;
    reset(o.count);
    if (o.data) std::memcpy(data, o.data, o.count * sizeof(int));
    return *this;
}

PathSearch::CellGrid::~CellGrid() { std::free(data); }

void PathSearch::CellGrid::reset(size_t n)
{
    std::free(data);
    data = n ? static_cast<int*>(std::calloc(n, sizeof(int))) : nullptr;
    count = data ? n : 0;
}

int* PathSearch::stateOf(IntPair c)
{
    if (cells.empty() && map) {
        gridWidth = map->width();
        gridHeight = map->height();
        cells.reset(size_t(gridWidth) * gridHeight);
        if (cells.empty()) gridWidth = gridHeight = 0;
    }
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return &cells.data[size_t(c.y) * gridWidth + unsigned(c.x)];
    for (auto& o : outsideCells)
        if (o.first == c) return &o.second;
    outsideCells.emplace_back(c, 0);
    return &outsideCells.back().second;
}

const int* PathSearch::stateOf(IntPair c) const
{
    static const int none = 0;
    if (c.x >= 0 && c.y >= 0 && unsigned(c.x) < gridWidth && unsigned(c.y) < gridHeight)
        return &cells.data[size_t(c.y) * gridWidth + unsigned(c.x)];
    for (auto& o : outsideCells)
        if (o.first == c) return &o.second;
    return &none;
}

bool PathSearch::isClosed(IntPair c) const { return *stateOf(c) == -1; }

void PathSearch::close(IntPair c) { *stateOf(c) = -1; }

int PathSearch::findOpen(IntPair c) const
{
    int v = *stateOf(c);
    return v > 0 ? v - 1 : -1;
}

void PathSearch::setOpenIndex(IntPair c, int node) { *stateOf(c) = node + 1; }

void PathSearch::insertOpen(unsigned cost, IntPair pos, int route)
{
    constexpr size_t runLimit = 128;
    unsigned f = cost + manhattan10(pos, goal);
    int id = int(nodes.size());
    nodes.push_back(OpenNode{cost, f, pos, route});
    setOpenIndex(pos, id);
    ++openCount;

    // Before the first node, from the front, whose total is at least f.
    size_t r = firstRun;
    size_t at = 0;
    bool placed = false;
    for (; r < runs.size(); ++r) {
        Run& run = runs[r];
        if (run.maxTotal < f) continue;
        unsigned exact = 0;
        for (size_t i = run.begin; i < run.ids.size(); ++i) {
            unsigned t = nodes[size_t(run.ids[i])].total;
            if (t >= f) {
                at = i;
                placed = true;
                break;
            }
            exact = std::max(exact, t);
        }
        if (placed) break;
        run.maxTotal = exact;    // every total here is below f
    }
    if (!placed) {    // at the back
        if (firstRun >= runs.size() || runs.back().ids.size() - runs.back().begin >= runLimit) runs.emplace_back();
        r = runs.size() - 1;
        at = runs[r].ids.size();
    }
    Run& run = runs[r];
    run.ids.insert(run.ids.begin() + long(at), id);
    run.maxTotal = std::max(run.maxTotal, f);
    if (run.ids.size() - run.begin > 2 * runLimit) {
        // Cut the run in two halves.
        Run tail;
        size_t mid = run.begin + (run.ids.size() - run.begin) / 2;
        tail.ids.assign(run.ids.begin() + long(mid), run.ids.end());
        tail.maxTotal = run.maxTotal;
        run.ids.erase(run.ids.begin() + long(mid), run.ids.end());
        runs.insert(runs.begin() + long(r) + 1, std::move(tail));
    }
}

bool PathSearch::popOpen(OpenNode& out)
{
    while (firstRun < runs.size() && runs[firstRun].begin >= runs[firstRun].ids.size()) ++firstRun;
    if (firstRun >= runs.size()) return false;
    if (firstRun > 64) {    // drop the spent runs now and then
        runs.erase(runs.begin(), runs.begin() + firstRun);
        firstRun = 0;
    }
    Run& run = runs[firstRun];
    out = nodes[size_t(run.ids[run.begin++])];
    --openCount;
    setOpenIndex(out.pos, -1);
    return true;
}

Path PathSearch::routeToPath(int route) const
{
    unsigned count = 0;
    for (int r = route; r >= 0; r = links[size_t(r)].prev) ++count;
    Path p;
    p.steps.resize(count);
    for (int r = route; r >= 0; r = links[size_t(r)].prev)
        p.steps[--count] = Coord(links[size_t(r)].pos.x, links[size_t(r)].pos.y, 0);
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
    OpenNode n;
    if (!popOpen(n)) return true;
    if (isClosed(n.pos)) return false;
    if (n.pos == goal) {
        found = true;
        resultPath = routeToPath(n.route);
        return true;
    }
    close(n.pos);

    if (!plainResolved) {
        plainResolved = true;
        if (auto* world = dynamic_cast<const MetaMap2*>(map))
            plainMap = world->levelMap(0);
        else
            plainMap = dynamic_cast<const SimpleMap*>(map);
    }
    int link = -1;    // the route through n, made when a neighbour needs it
    for (unsigned i = 0; i < 9; ++i) {
        if (i == 4) continue;
        if (!allowDiagonal && (i == 0 || i == 2 || i == 6 || i == 8)) continue;
        IntPair mp(n.pos.x + neighbourSteps[i].x, n.pos.y + neighbourSteps[i].y);
        unsigned kind;
        if (plainMap) {
            if (!plainMap->SimpleMap::isInside(mp.x, mp.y, 0)) continue;
            kind = plainMap->SimpleMap::get(mp.x, mp.y, 0);
        } else {
            if (!map->isInside(mp.x, mp.y, 0)) continue;
            kind = map->get(mp.x, mp.y, 0);
        }
        if (!isPassable(int(kind))) continue;
        if (isClosed(mp)) continue;
        unsigned cost = n.costSoFar + neighbourCosts[i];
        if (link < 0) {
            links.push_back(RouteLink{n.pos, n.route});
            link = int(links.size() - 1);
        }
        int e = findOpen(mp);
        if (e >= 0) {
            unsigned f = cost + manhattan10(mp, goal);
            if (f > nodes[size_t(e)].total) continue;
            // Updated in place: it keeps its place in the list (its run's
            // bound stays valid, totals only fall).
            OpenNode& o = nodes[size_t(e)];
            o.route = link;
            o.costSoFar = cost;
            o.total = f;
        } else {
            insertOpen(cost, mp, link);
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
