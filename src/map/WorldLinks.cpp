/*
 * Checks that the levels of a world are joined by ways that can be travelled in both directions,
 * and puts each fault into words. The check first lists the built levels and their ways, then
 * tests each way for a duplicate, an unbuilt target and a missing way back. Ways that pass the
 * last two tests become the links of a graph, which is searched from level 0 to find levels that
 * cannot be reached. The order in which ways are collected matters, because it decides which of
 * two duplicates counts as the first.
 */
#include "map/WorldLinks.h"

#include <algorithm>
#include <cstdio>

#include "map/MapScans.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"

namespace {

// A level that has a map object but zero width counts as not built.
bool isBuiltLevel(const MetaMap2& world, int z)
{
    const SimpleMap* level = world.levelMap(z);
    return level && level->width() != 0;
}

// The ways of one level: its way cells, then the placed objects that open
// into a way on a cell that is not one yet.
void collectLevelWays(const SimpleMap& level, int z, std::vector<WorldWay>& out)
{
    for (unsigned x = 0; x < level.width(); ++x)
        for (unsigned y = 0; y < level.height(); ++y)
            if (isWayKind(level.get(int(x), int(y), 0)))
                out.push_back(WorldWay{z, Coord(int(x), int(y), 0), int(level.getSecond(int(x), int(y), 0)), false});
    // Coming after the cells, a hidden way can be reported as the duplicate of an open one on its
    // level, but not the reverse.
    for (const PlacedObject& object : level.placedObjectList()) {
        const Coord c = object.pos;
        // A cell that is already a way was collected above. Taking it again would report the way
        // as a duplicate of itself.
        if (!isWayKind(object.restoreTile) || isWayKind(level.get(c.x, c.y, 0))) continue;
        out.push_back(WorldWay{z, Coord(c.x, c.y, 0), int(level.getSecond(c.x, c.y, 0)), true});
    }
}

// Where a traveller through the way arrives: the target's first way back,
// as play finds it, which a placed object does not count as until opened.
// A hidden way back does serve when it is the only way into the level left:
// whoever stands there came in through it, so it is open.
bool hasWayBack(const MetaMap2& world, const WorldWay& way, const std::vector<std::vector<const WorldWay*>>& into)
{
    // The target's map is dereferenced, so the caller must have checked that the level is built.
    if (findPortalTo(*world.levelMap(way.target), way.level).x >= 0) return true;
    const std::vector<const WorldWay*>& in = into[std::size_t(way.level)];
    // Suppose level 12 has a way to level 0, and the only way into 12 is a hidden one on level 0.
    // The search above finds nothing open, but this accepts the way. Level 0 is excluded because
    // play starts there, so standing on it does not prove that any way was opened.
    return way.level != 0 && in.size() == 1 && in[0]->hidden && in[0]->level == way.target;
}

std::string cellText(Coord c)
{
    // Two 32-bit numbers of 11 characters each, the punctuation and the end mark need 27 bytes.
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d, %d)", c.x, c.y);
    return buf;
}

} // namespace

int LinkReport::count(LinkFaultKind kind) const
{
    return int(std::count_if(faults.begin(), faults.end(), [kind](const LinkFault& f) { return f.kind == kind; }));
}

LinkReport checkWorldLinks(const MetaMap2& world)
{
    LinkReport report;
    for (int z = 0; z < MetaMap2::levelCount; ++z)
        if (isBuiltLevel(world, z)) report.builtLevels.push_back(z);

    for (int z : report.builtLevels) collectLevelWays(*world.levelMap(z), z, report.ways);
    // Holds pointers into report.ways, so nothing may be added to that list from here on. A way
    // leading to its own level is not counted as a way in.
    std::vector<std::vector<const WorldWay*>> into(MetaMap2::levelCount);
    for (const WorldWay& way : report.ways)
        if (isBuiltLevel(world, way.target) && way.target != way.level) into[std::size_t(way.target)].push_back(&way);

    std::vector<std::vector<int>> leadsTo(MetaMap2::levelCount);
    std::size_t first = 0;  // the level's first way
    for (std::size_t i = 0; i < report.ways.size(); ++i) {
        const WorldWay& way = report.ways[i];
        // Ways are grouped by level, so a change of level marks where the search for duplicates
        // starts.
        if (i == 0 || report.ways[i - 1].level != way.level) first = i;
        const auto begin = report.ways.begin() + std::ptrdiff_t(first), end = report.ways.begin() + std::ptrdiff_t(i);
        // Finds the earliest match, so a third way to the same level also names the first one's
        // cell.
        const auto same = std::find_if(begin, end, [&way](const WorldWay& w) { return w.target == way.target; });
        // There is no skip here: a duplicate goes on to the other tests and can be reported twice.
        if (same != end) report.faults.push_back(LinkFault{LinkFaultKind::duplicate, way, same->cell});
        if (!isBuiltLevel(world, way.target)) {
            report.faults.push_back(LinkFault{LinkFaultKind::missingLevel, way, Coord()});
            continue;
        }
        if (!hasWayBack(world, way, into)) {
            report.faults.push_back(LinkFault{LinkFaultKind::oneWay, way, Coord()});
            continue;
        }
        // Only ways that can be travelled become links, so a level entered by nothing but one-way
        // ways is reported as unreachable as well.
        leadsTo[std::size_t(way.level)].push_back(way.target);
    }

    std::vector<bool> reached(MetaMap2::levelCount, false);
    std::vector<int> open;
    // Without a built level 0 the search never starts, and every built level is reported as
    // unreachable.
    if (isBuiltLevel(world, 0)) {
        reached[0] = true;
        open.push_back(0);
    }
    while (!open.empty()) {
        const int z = open.back();
        open.pop_back();
        for (int next : leadsTo[std::size_t(z)])
            if (!reached[std::size_t(next)]) {
                // Marked when pushed rather than when taken, so no level is queued twice and
                // circles such as 0 to 3 and back come to an end.
                reached[std::size_t(next)] = true;
                open.push_back(next);
            }
    }
    for (int z : report.builtLevels)
        if (!reached[std::size_t(z)]) report.faults.push_back(LinkFault{LinkFaultKind::unreachable, WorldWay{z, Coord(), -1, false}, Coord()});
    return report;
}

const char* linkFaultName(LinkFaultKind kind)
{
    switch (kind) {
    case LinkFaultKind::missingLevel: return "missing level";
    case LinkFaultKind::oneWay: return "one-way";
    case LinkFaultKind::duplicate: return "duplicate";
    case LinkFaultKind::unreachable: return "unreachable";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::string describeLinkFault(const LinkFault& fault)
{
    // An unreachable level is handled first because its fault carries no cell and no real target.
    // The others read like "hidden way of level 3 at (12, 40) to 8: that level holds no way back".
    const WorldWay& w = fault.way;
    if (fault.kind == LinkFaultKind::unreachable)
        return "level " + std::to_string(w.level) + ": no chain of ways from the overland reaches it";
    std::string out = std::string(w.hidden ? "hidden way" : "way") + " of level " + std::to_string(w.level) + " at " +
                      cellText(w.cell) + " to " + std::to_string(w.target) + ": ";
    switch (fault.kind) {
    case LinkFaultKind::missingLevel: return out + "that level is not built";
    case LinkFaultKind::oneWay: return out + "that level holds no way back";
    case LinkFaultKind::duplicate: return out + "the level's second way there (the first at " + cellText(fault.first) + ")";
    case LinkFaultKind::unreachable: break;
    }
    return out;
}
