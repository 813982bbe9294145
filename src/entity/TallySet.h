#pragma once
// A set of ids with counters by id range, filled by chance from a list.
#include <set>

#include "entity/MilestoneList.h"

class Random;

using TallyList = MilestoneList;

class TallySet {
public:
    std::set<int> ids;
    int count14 = 0; // ids up to 13
    int count17 = 0; // id 16
    int count16 = 0; // id 15
    int count15 = 0; // id 14

    // False when a limit is given and the set already holds more than limit
    // ids, or the id is there already; else inserts it and counts it.
    bool add(int id, int limit = MilestoneList::noLimit);
    // Up to two of the first five ids of the list, each behind a coin flip
    // that must fail; answers how many were added.
    int addFromList(const TallyList& list, Random& rng);
    // Keys 14..17 are the counters, 18 the number of ids; others 0.
    int count(int key) const;
    void setCount(int key, int v);

private:
    int* counter(int key);
};
