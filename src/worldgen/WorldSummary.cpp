/*
 * Turns a generated world into plain text, and into a hash through worldMapHash. One summary lists
 * the region grid with its routes and road edges, the other counts the kinds on level 0 and lists
 * the anchors, site slots and spare blocks. Both only read their arguments and print in a fixed
 * order, which lets two worlds be compared as text.
 */
#include "worldgen/WorldSummary.h"

#include <map>
#include <sstream>

#include "game/RegionGrid.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "worldgen/OverlandContext.h"

namespace {

void put(std::ostringstream& out, const char* name, Coord c) { out << ' ' << name << '=' << c.x << ',' << c.y; }

void putRoute(std::ostringstream& out, const char* name, const std::vector<Coord>& route)
{
    out << name << ':';
    for (const Coord& c : route) out << ' ' << c.x << ',' << c.y;
    out << '\n';
}

}  // namespace

std::uint64_t worldHash(const MetaMap2& world) { return worldMapHash(world); }

std::string regionSummary(const RegionGrid& g)
{
    std::ostringstream out;
    out << "regions (kind/centre), rows top to bottom:\n";
    for (int y = 0; y < RegionGrid::gridSize; ++y) {
        for (int x = 0; x < RegionGrid::gridSize; ++x) {
            const Coord c = g.regionCentre(x, y);
            // Kinds below 10 get a leading blank to keep the kind column two characters wide.
            out << (x ? "  " : "") << (g.kind[x][y] < 10 ? " " : "") << g.kind[x][y] << '/' << c.x << ',' << c.y;
        }
        out << '\n';
    }
    putRoute(out, "main route", g.mainRoute);
    putRoute(out, "aureyn route", g.aureynRoute);
    putRoute(out, "detour route", g.detourRoute);
    out << "road edges:";
    // An edge held both ways round is printed once, from its lesser end.
    for (const auto& [a, b] : g.edges)
        if (a < b) out << ' ' << a.x << ',' << a.y << '-' << b.x << ',' << b.y;
    out << '\n';
    return out.str();
}

std::string overlandSummary(const RegionGrid& g, const MetaMap2& world, const OverlandContext& ctx)
{
    std::ostringstream out;
    const SimpleMap* level = world.levelMap(0);
    // An ordered map, so the kinds come out by ascending number whatever order the cells are met
    // in.
    std::map<unsigned, int> kinds;
    if (level)
        for (int x = 0; x < int(level->width()); ++x)
            for (int y = 0; y < int(level->height()); ++y) ++kinds[level->get(x, y, 0)];
    out << "level 0 " << (level ? level->width() : 0) << 'x' << (level ? level->height() : 0) << " kinds:";
    for (const auto& [k, n] : kinds) out << ' ' << k << ':' << n;
    out << '\n';
    auto count = [&](std::initializer_list<unsigned> ks) {
        int n = 0;
        // Looking with count first keeps the index operator from adding an entry for a kind that
        // the level lacks; such a kind adds 0.
        for (unsigned k : ks) n += kinds.count(k) ? kinds[k] : 0;
        return n;
    };
    out << "road cells " << count({roadKind}) << ", river steps " << ctx.riverSteps << ", bridges and fords "
        << count({fordKind, stoneBridgeKind, bridgeKind}) << ", fixed variants " << ctx.variantCells.size() << '\n';
    out << "anchors:";
    put(out, "massifA", g.massifA);
    put(out, "massifB", g.massifB);
    put(out, "riverRow", g.riverRow);
    put(out, "iceStart", g.iceStart);
    put(out, "desertStart", g.desertStart);
    put(out, "startGlade", g.startGlade);
    put(out, "hiddenValley", g.hiddenValley);
    put(out, "kathires", g.kathires);
    put(out, "relem", g.relem);
    put(out, "arrames", g.arrames);
    put(out, "monain", g.monain);
    put(out, "aureyn", g.aureyn);
    out << "\nsite slots:";
    // A zero position counts as an unused slot. The number printed is the index in sitePositions,
    // so skipped slots show as gaps: slots 0 and 3 alone give 0@ and 3@.
    for (std::size_t s = 0; s < g.sitePositions.size(); ++s)
        if (!g.sitePositions[s].isZero()) out << ' ' << s << '@' << g.sitePositions[s].x << ',' << g.sitePositions[s].y;
    out << "\nspare blocks: orcs " << g.spareBlocksOrcs.size() << ", cultists " << g.spareBlocksCultists.size()
        << ", graveyard " << g.spareBlocksGraveyard.size() << ", farm " << g.spareBlocksFarm.size() << ", ice "
        << g.spareBlocksIce.size() << '\n';
    // Without a level 0 this line is left out, while the lines above still appear with a size of
    // 0x0 and counts of 0.
    if (level) {
        out << "tags " << level->taggedPositions().size() << ", placed objects " << level->placedObjectList().size()
            << '\n';
    }
    return out.str();
}
