#pragma once
// The link check of a whole world, which the tests and the world dump
// share. Every way of every built level (a cell of a way kind, whose second
// value names the level it leads to) and every placed object that opens
// into a way (a hidden cave mouth, a sealed door) must lead to a built level
// that holds a way back, since that way back is where a traveller arrives;
// every built level must be reachable from the overland (level 0, where the
// start glade lies); and no level may hold two ways to one level. The check
// only reads the world and reports; refusing a world is the way check's
// (LevelWays.h).
#include <string>
#include <vector>

#include "core/Coord.h"

class MetaMap2;

struct WorldWay {
    int level = 0;     // the level the way is on
    Coord cell;        // on that level, z 0
    int target = -1;   // the level it leads to
    bool hidden = false;  // a placed object that opens into a way
};

enum class LinkFaultKind {
    missingLevel,  // the way leads to a level that is not built (or no level at all)
    oneWay,        // the level it leads to holds no way back: nobody can arrive
    duplicate,     // a second way of the level to the same level
    unreachable,   // a built level that no chain of ways from the overland reaches
};

struct LinkFault {
    LinkFaultKind kind = LinkFaultKind::missingLevel;
    WorldWay way;  // the way at fault; of an unreachable level only the level
    Coord first;   // of a duplicate: the cell of the level's first way there
};

struct LinkReport {
    std::vector<int> builtLevels;  // ascending
    std::vector<WorldWay> ways;    // by level, then x outer and y inner; hidden ones after a level's cells
    std::vector<LinkFault> faults; // by level and way, the unreachable levels last

    bool clean() const { return faults.empty(); }
    int count(LinkFaultKind kind) const;
};

LinkReport checkWorldLinks(const MetaMap2& world);

// "missing level", "one-way", "duplicate", "unreachable".
const char* linkFaultName(LinkFaultKind kind);
// "level 0 (120, 33) to 127: the level is not built", as the tools print it.
std::string describeLinkFault(const LinkFault& fault);
