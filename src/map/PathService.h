#pragma once
// The session's routes over the overland map: a cache of finished routes and
// a queue of requests worked off one search expansion per frame.
#include "core/Coord.h"
#include "core/Path.h"
#include "map/PathSearch.h"

#include <list>

class Mapbase;

struct PathRequest {
    Coord from;
    Coord to;
};

class PathService {
public:
    static constexpr unsigned cacheCapacity = 100;

    explicit PathService(Mapbase* map = nullptr);

    Path* lookup(Coord from, Coord to);
    Path* searchNow(Coord from, Coord to, unsigned stepLimit);
    Path* lookupOrSearch(Coord from, Coord to, unsigned stepLimit);
    Coord nextStep(Coord from, Coord to);
    Coord nextStepOrSearch(Coord from, Coord to, unsigned stepLimit);
    void requestPath(Coord from, Coord to);
    void processRequests();

    unsigned cachedRoutes() const { return unsigned(cache.size()); }
    unsigned queuedRequests() const { return unsigned(requests.size()); }
    const std::list<Path>& routes() const { return cache; }

private:
    void setUpSearch(PathSearch& s, Coord from, Coord to) const;
    void addToCache(const Path& p);
    Coord stepAlong(Path* p, Coord from, Coord to) const;

    std::list<Path> cache;
    Mapbase* map = nullptr;
    PathSearch search;
    std::list<PathRequest> requests;
};
