#pragma once
// The experience milestones that dealing with a creature of a type can give.
#include <vector>

class MilestoneList {
public:
    static constexpr int noLimit = -1;

    std::vector<int> ids;

    // Appends id unless a limit is given and the list already holds more
    // than limit entries.
    void add(int id, int limit = noLimit)
    {
        if (limit != noLimit && ids.size() > static_cast<unsigned>(limit)) return;
        ids.push_back(id);
    }
    // 0 beyond the end (0 is never a milestone).
    int at(unsigned i) const { return i < ids.size() ? ids[i] : 0; }
    unsigned size() const { return static_cast<unsigned>(ids.size()); }
    bool empty() const { return ids.empty(); }
    void clear() { ids.clear(); }

    friend bool operator==(const MilestoneList&, const MilestoneList&) = default;
};
