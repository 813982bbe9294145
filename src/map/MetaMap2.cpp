/*
 * Hands world-wide requests to the level map that a z names, and records why a world failed.
 * levelMap gives null for a z outside the world, and each caller here then does nothing or reports
 * that nothing was found.
 */
#include "map/MetaMap2.h"

#include "map/MapScans.h"

#include <utility>

void MetaMap2::setLevelMap(const SimpleMap& map, int z)
{
    // A failed map leaves the level's stored map as it was.
    if (map.failed()) {
        fail(WorldFault{"", z, -1, "the level builder gave up"});
        return;
    }
    if (SimpleMap* slot = levelMap(z)) *slot = map;
}

void MetaMap2::fail(WorldFault fault)
{
    failedFlag = true;
    faultList.push_back(std::move(fault));
}

std::string describeFault(const WorldFault& fault)
{
    std::string out = fault.site;
    // Puts the comma only between parts, so a fault without a site doesn't begin with one.
    auto part = [&out](const std::string& text) {
        if (!out.empty()) out += ", ";
        out += text;
    };
    if (fault.level >= 0) part("level " + std::to_string(fault.level));
    if (fault.way >= 0) part("way to " + std::to_string(fault.way));
    // With no site, level or way the reason stands alone, without a colon.
    if (out.empty()) return fault.reason;
    return out + ": " + fault.reason;
}

Coord MetaMap2::findPortal(int z, int targetLevel) const
{
    const SimpleMap* m = levelMap(z);
    return m ? findPortalTo(*m, targetLevel) : Coord(-1, -1, 0);
}

bool MetaMap2::restorePlacedObjectNear(int x, int y, int z, Coord& out, unsigned now, float radius)
{
    SimpleMap* m = levelMap(z);
    return m && m->restorePlacedObjectNear(Coord(x, y, z), out, now, radius);
}

void MetaMap2::revealDisc(Coord centre, int radius)
{
    SimpleMap* m = levelMap(centre.z);
    if (!m) return;
    const Coord origin(0, 0, 0);
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (origin.distance(Coord(dx, dy, 0)) <= float(radius))
                m->setSeen(centre.x + dx, centre.y + dy, centre.z, true);
}

void MetaMap2::startRecording()
{
    // Levels without cells are passed over.
    for (SimpleMap& level : levels)
        if (level.width() != 0) level.startRecording();
}
