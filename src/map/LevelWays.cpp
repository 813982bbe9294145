/*
 * Tests whether a level holds the ways it must and fails the world when it does not.
 * storeCheckedLevel puts a working map into the world first, while checkLevelWays looks up a level
 * already there; both turn away a failed map before its ways are read. From there failOnWayFault
 * has findWayFault compare the targets with the LevelWays and hands a fault to the world.
 */
#include "map/LevelWays.h"

#include <algorithm>

#include "map/MetaMap2.h"
#include "map/TileKindIds.h"

int countWayCells(const Mapbase& level)
{
    int n = 0;
    for (unsigned x = 0; x < level.width(); ++x)
        for (unsigned y = 0; y < level.height(); ++y)
            if (isWayKind(level.get(int(x), int(y), 0))) ++n;
    return n;
}

std::vector<int> wayTargetsOf(const Mapbase& level)
{
    // One entry per way cell, duplicates kept, so the size of the list is also the number of ways;
    // findWayFault counts on that.
    std::vector<int> out;
    for (unsigned x = 0; x < level.width(); ++x)
        for (unsigned y = 0; y < level.height(); ++y)
            if (isWayKind(level.get(int(x), int(y), 0))) out.push_back(int(level.getSecond(int(x), int(y), 0)));
    return out;
}

bool findWayFault(const Mapbase& level, int z, const LevelWays& check, WorldFault& fault)
{
    // Old values in the caller's fault are wiped even when the answer is false. The way stays -1
    // for faults about a count, which name no link.
    fault = WorldFault{"", z, -1, ""};
    const std::vector<int> targets = wayTargetsOf(level);
    for (int link : check.links) {
        // One way satisfies a link listed twice: links {4, 4} pass with a single target 4. Links
        // come before the counts, so a missing link is what gets reported when both are wrong.
        if (link < 0 || std::find(targets.begin(), targets.end(), link) != targets.end()) continue;
        fault.way = link;
        fault.reason = "no way";
        return true;
    }
    const int count = int(targets.size());
    // An exactCount of 0 is a real demand, unlike anyCount: a level with one way then gives "1
    // way, 0 wanted".
    if (check.exactCount != LevelWays::anyCount && count != check.exactCount) {
        fault.reason = std::to_string(count) + (count == 1 ? " way, " : " ways, ") + std::to_string(check.exactCount) +
                       " wanted";
        return true;
    }
    if (check.needsSome && count == 0) {
        fault.reason = "no way at all";
        return true;
    }
    return false;
}

namespace {

bool failOnWayFault(MetaMap2& world, const Mapbase& level, int z, const LevelWays& check, const std::string& site)
{
    WorldFault fault;
    // The answer turns round here: findWayFault says true for a fault, this function says true for
    // a level that is right.
    if (!findWayFault(level, z, check, fault)) return true;
    fault.site = site;
    world.fail(std::move(fault));
    return false;
}

} // namespace

bool storeCheckedLevel(MetaMap2& world, const SimpleMap& map, int z, const LevelWays& check, const std::string& site)
{
    if (map.failed()) {
        world.fail(WorldFault{site, z, -1, "the level builder gave up"});
        return false;
    }
    world.setLevelMap(map, z);
    return failOnWayFault(world, map, z, check, site);
}

bool checkLevelWays(MetaMap2& world, int z, const LevelWays& check, const std::string& site)
{
    const SimpleMap* level = world.levelMap(z);
    if (!level) {
        world.fail(WorldFault{site, z, -1, "no such level"});
        return false;
    }
    if (level->failed()) {
        world.fail(WorldFault{site, z, -1, "the level builder gave up"});
        return false;
    }
    return failOnWayFault(world, *level, z, check, site);
}
