#include "map/PathService.h"

#include "map/TileKindIds.h"

namespace {
// Plain, desert, ice, square, ford, the two bridges and two unregistered kinds.
const int roadKinds[] = {plainKind, desertKind, iceKind, roadKind, fordKind, stoneBridgeKind, spareRoadKind, bridgeKind,
                         spareBridgeKind};
}

PathService::PathService(Mapbase* m) : map(m) {}

void PathService::setUpSearch(PathSearch& s, Coord from, Coord to) const
{
    s.setMap(map);
    for (int k : roadKinds) s.addPassable(k);
    s.setStart(IntPair(from.x, from.y));
    s.setGoal(IntPair(to.x, to.y));
}

void PathService::addToCache(const Path& p)
{
    cache.push_back(p);
    if (cache.size() > cacheCapacity) cache.pop_front();
}

Path* PathService::lookup(Coord from, Coord to)
{
    for (Path& p : cache) {
        if (p.size() == 0 || !(p.last() == to)) continue;
        unsigned index;
        if (findPathStep(p, from, index)) {
            p.setCursor(index);
            return &p;
        }
    }
    return nullptr;
}

Path* PathService::searchNow(Coord from, Coord to, unsigned stepLimit)
{
    if (from.z != to.z || !map) return nullptr;
    PathSearch s;
    if (stepLimit != 0) s.setStepLimit(stepLimit);
    setUpSearch(s, from, to);
    if (!s.run()) return nullptr;
    addToCache(s.foundPath());
    return &cache.back();
}

Path* PathService::lookupOrSearch(Coord from, Coord to, unsigned stepLimit)
{
    Path* p = lookup(from, to);
    return p ? p : searchNow(from, to, stepLimit);
}

// Routes are over level 0 and end at their destination: a walker already
// there stays put (rather than wrapping round toward the route's start), and
// a question about another level gets no step at all.
Coord PathService::stepAlong(Path* p, Coord from, Coord to) const
{
    if (!p || p->size() == 0) return Coord();
    if (from == to || from.z != 0 || to.z != 0) return Coord();
    if (!p->advance()) return Coord();
    Coord d = p->current();
    d -= from;
    d.clamp(1);
    return d;
}

Coord PathService::nextStep(Coord from, Coord to) { return stepAlong(lookup(from, to), from, to); }

Coord PathService::nextStepOrSearch(Coord from, Coord to, unsigned stepLimit)
{
    if (from.z != 0 || to.z != 0) return Coord();
    return stepAlong(lookupOrSearch(from, to, stepLimit), from, to);
}

void PathService::requestPath(Coord from, Coord to)
{
    if (lookup(from, to)) return;
    for (const PathRequest& r : requests)
        if (r.from == from && r.to == to) return;
    requests.push_back(PathRequest{from, to});
}

void PathService::processRequests()
{
    // A search whose open list ran dry can never succeed: drop it at once
    // instead of letting it block the queue until its step limit.
    if (search.isReady() && !search.isFound() && !search.isExhausted() && !search.isOpenEmpty()) {
        search.step();
        return;
    }
    if (search.isReady() && search.isFound()) {
        addToCache(search.foundPath());
        search = PathSearch();
        return;
    }
    if (search.isReady()) {    // exhausted or dry
        search = PathSearch();
        return;
    }
    // Requests wait for a map: a search over none could never end.
    if (requests.empty() || !map) return;
    PathRequest r = requests.front();
    requests.pop_front();
    search = PathSearch();
    setUpSearch(search, r.from, r.to);
}
