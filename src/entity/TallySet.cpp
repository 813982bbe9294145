/*
 * Keeps a set of ids and, beside it, running counts by id range, raised only when an id is really
 * new.
 */
#include "entity/TallySet.h"

#include "core/Random.h"

bool TallySet::add(int id, int limit)
{
    if (limit != MilestoneList::noLimit && ids.size() > static_cast<unsigned>(limit)) return false;
    if (!ids.insert(id).second) return false;
    // The key is one above the id: id 14 raises count15, and id 17 gives key 18, which has no
    // counter, so only the set grows.
    if (id <= 13)
        ++count14;
    else if (int* c = counter(id + 1))
        ++*c;
    return true;
}

int TallySet::addFromList(const TallyList& list, Random& rng)
{
    int added = 0;
    for (unsigned i = 0; i < 5; ++i) {
        int id = list.at(i);
        if (id == 0) break;
        // A true flip ends the whole walk, and an id already held still uses up its flip.
        if (rng.coinFlip()) break;
        if (add(id) && ++added == 2) break;
    }
    return added;
}

int* TallySet::counter(int key)
{
    switch (key) {
    case 14: return &count14;
    case 15: return &count15;
    case 16: return &count16;
    case 17: return &count17;
    default: return nullptr;
    }
}

int TallySet::count(int key) const
{
    switch (key) {
    case 14: return count14;
    case 15: return count15;
    case 16: return count16;
    case 17: return count17;
    case 18: return int(ids.size());
    default: return 0;
    }
}

void TallySet::setCount(int key, int v)
{
    if (int* c = counter(key)) *c = v;
}
