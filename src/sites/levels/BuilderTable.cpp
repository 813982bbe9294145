/*
 * Joins the two half tables of level builders into one list and looks entries up in it by exact
 * name.
 */
#include "sites/levels/BuilderTable.h"

namespace {

std::vector<BuilderEntry> allBuilders()
{
    std::vector<BuilderEntry> all;
    auto append = [&all](std::vector<BuilderEntry> part) { all.insert(all.end(), part.begin(), part.end()); };
    append(firstHalfBuilders());
    append(secondHalfBuilders());
    return all;
}

}  // namespace

const std::vector<BuilderEntry>& levelBuilders()
{
    // Filled on the first call and not changed afterwards, so pointers handed out by
    // findLevelBuilder stay valid.
    static const std::vector<BuilderEntry> table = allBuilders();
    return table;
}

const BuilderEntry* findLevelBuilder(std::string_view name)
{
    // If a name occurred twice, the entry from the first half would win.
    for (const BuilderEntry& e : levelBuilders())
        if (name == e.name) return &e;
    return nullptr;
}
