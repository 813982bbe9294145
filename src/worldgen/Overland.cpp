/*
 * Draws the overland onto one map and one region grid that the steps share, then checks the
 * result. generateWorld resets level 0, has generateOverland draw it, and stores a failure reason
 * with the world when that is refused. The steps must keep their order, because later ones read
 * cells and anchors left by earlier ones and draw from the same generator. Failures are noted in
 * ctx while the drawing goes on, except that a failed landmass test ends it at once.
 * acceptOverlandWorld is a separate test for a generated world.
 */
#include "worldgen/Overland.h"

#include <string>
#include <vector>

#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MapScans.h"
#include "map/MapViews.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/TileKindIds.h"
#include "worldgen/BuildingStamps.h"
#include "worldgen/EdgeBands.h"
#include "worldgen/Landmass.h"
#include "worldgen/RegionLayout.h"
#include "worldgen/Rivers.h"
#include "worldgen/Roads.h"
#include "worldgen/SitePlacement.h"
#include "worldgen/Terrain.h"
#include "worldgen/Vegetation.h"

namespace {

void stampTown(SimpleMap& map, Random& gen, int type, Coord at, const std::vector<int>& levels)
{
    stampBuilding(type, map, gen, at, levels);
    clearAroundBuilding(type, map, at);
}

// The rectangles are half-open, so touching edges do not count: a width of 15 at x = 10 covers 10
// to 24, and a neighbour at x = 25 is clear of it.
bool overlaps(Coord a, Coord sizeA, Coord b, Coord sizeB)
{
    return a.x < b.x + sizeB.x && b.x < a.x + sizeA.x && a.y < b.y + sizeB.y && b.y < a.y + sizeA.y;
}

}  // namespace

const char* worldFailureName(WorldFailure f)
{
    switch (f) {
    case WorldFailure::none: return "accepted";
    case WorldFailure::detourBlocked: return "detour blocked";
    case WorldFailure::routeRepeat: return "route repeats a region";
    case WorldFailure::landmass: return "landmass";
    case WorldFailure::noGlade: return "no glade";
    case WorldFailure::gladeOverlap: return "glade overlap";
    case WorldFailure::noValley: return "no valley";
    case WorldFailure::worldFailed: return "world failed";
    case WorldFailure::startCell: return "start cell";
    case WorldFailure::missingSite: return "missing site slot";
    }
    return "?";
}

bool generateWorld(RegionGrid& grid, MetaMap2& world, Random& gen, OverlandContext& ctx)
{
    SimpleMap* level = world.levelMap(0);
    if (!level) return false;
    // Made in place: the same as storing a fresh map, without copying one.
    *level = SimpleMap();
    level->resize(overlandSize, overlandSize);
    if (generateOverland(grid, *level, gen, ctx)) return true;
    recordWorldFailure(world, ctx);
    return false;
}

void recordWorldFailure(MetaMap2& world, const OverlandContext& ctx)
{
    // The first reason only: a site that refused the world has said why.
    if (!world.faults().empty()) return;
    // generateOverland also refuses when grid.failed is set, which can happen without a reason in
    // ctx; that case is stored as "world failed".
    std::string reason = worldFailureName(ctx.failure == WorldFailure::none ? WorldFailure::worldFailed : ctx.failure);
    if (ctx.missingSlot >= 0) reason.append(" ").append(std::to_string(ctx.missingSlot));
    world.fail(WorldFault{"overland", 0, -1, reason});
}

bool generateOverland(RegionGrid& grid, SimpleMap& map, Random& gen, OverlandContext& ctx)
{
    ctx.variantCells.clear();
    ctx.riverSteps = 0;
    ctx.missingSlot = -1;
    ctx.failure = WorldFailure::none;

    grid.failed = false;
    grid.regionSize = 64;
    grid.regionsX = 8;
    grid.regionsY = 8;
    for (auto& column : grid.kind)
        for (int& k : column) k = region::sea;

    layoutRegions(grid, map, gen);
    planRoadRoutes(grid, map, gen);
    if (grid.failed) ctx.fail(WorldFailure::detourBlocked);
    growRegions(grid, gen);

    for (auto& column : grid.centre)
        for (Coord& c : column) c = noPosition();
    for (Coord town : {grid.kathires, grid.relem, grid.monain, grid.arrames, grid.aureyn})
        placeRegionCentre(grid, gen, town);

    fillRect(map, 0, 0, int(map.width()) - 1, int(map.height()) - 1, waterKind);

    paintTerrain(grid, map, gen);
    paintMassif(grid, map, gen, grid.massifA);
    paintMassif(grid, map, gen, grid.massifB);
    removeLonelyCellsOf(map, gen, 0);

    {
        map::MapDecorator_RandSurround brush(&map, &gen, 1, 8, plainKind);
        // grid.failed may already be set by the road planning. Remembering it keeps that earlier
        // failure from being recorded as a repeated route.
        const bool failedBefore = grid.failed;
        addRoadEdges(grid, grid.mainRoute);
        addRoadEdges(grid, grid.aureynRoute);
        addRoadEdges(grid, grid.detourRoute);
        if (grid.failed && !failedBefore) ctx.fail(WorldFailure::routeRepeat);
        drawRoads(grid, brush, gen);
        drawRoadJunctions(grid, brush);
        brush.flushCentres(roadKind);
    }

    drawRivers(grid, map, gen, ctx);

    if (!connectLandmass(grid, map, gen)) {
        ctx.fail(WorldFailure::landmass);
        return false;
    }

    replaceTile(map, noneKind, waterKind);
    addIceFields(grid, map, gen, ctx.variantCells);
    addDesert(grid, map, gen, ctx.variantCells);
    removeLonelyCells(map);

    // The loop holds pointers so that anchorToCell can change the towns themselves;
    // findPlainSquare below already needs aureyn as a cell.
    for (Coord* town : {&grid.relem, &grid.kathires, &grid.arrames, &grid.monain, &grid.aureyn})
        grid.anchorToCell(gen, *town);

    grid.startGlade = findPlainSquare(map, grid.aureyn);

    scatterVegetation(grid, map, gen);
    // Cosmetic variants: seeded from the world, never from the session's draws.
    fillSecondRandom(map, ctx.worldSeed, 0);
    // The queued variants, such as the 0 of the band rims, go in after the random fill, which
    // would otherwise overwrite them.
    for (const VariantCell& v : ctx.variantCells)
        map.setSecond(v.position.x, v.position.y, 0, unsigned(v.variant));

    grid.sitePositions.resize(RegionGrid::siteSlotCount);
    grid.sitePositions[1] = grid.kathires;
    grid.sitePositions[2] = grid.relem;
    grid.sitePositions[6] = grid.arrames;
    grid.sitePositions[7] = grid.monain;
    grid.sitePositions[0] = grid.startGlade;
    grid.sitePositions[31] = grid.aureyn;
    for (Coord town : {grid.relem, grid.kathires, grid.arrames, grid.monain, grid.aureyn})
        grid.placedSites.push_back(town);

    // An unplaced site leaves its slot at (0, 0, 0) for the world check.
    if (!placeOverlandSites(grid, map, gen, &ctx.missingSlot)) ctx.fail(WorldFailure::missingSite);

    for (Coord c : {grid.relem, grid.kathires, grid.arrames, grid.monain, grid.nerauta, grid.aureyn, grid.startGlade})
        grid.usedPositions.push_back(c);

    clearAroundBuilding(9, map, grid.cultists);
    clearAroundBuilding(5, map, grid.nerauta);
    stampTown(map, gen, 1, grid.kathires, {});
    // The king's castle and its entrance.
    map.setRemap(fairyCastleKind, kingCastleKind);
    // upStairKind gets another remap before the glade is stamped below, so the setRemap calls must
    // stay ahead of the stamp they are meant for, and the castle must come before the glade.
    map.setRemap(upStairKind, kingCastleGateKind);
    stampTown(map, gen, 2, grid.relem, {57});
    stampTown(map, gen, 31, grid.aureyn, {});
    // The glade's fairy ring and the mage's house.
    map.setRemap(upStairKind, gladeFairyRingKind);
    map.setRemap(downStairKind, mageHouseEntranceKind);
    // This runs even when no glade was found: stampBuilding writes nothing for a negative corner,
    // and noGlade is recorded further down.
    stampTown(map, gen, 0, grid.startGlade, {36, 30});
    stampTown(map, gen, 6, grid.arrames, {47});
    stampTown(map, gen, 7, grid.monain, {38});

    // A world without its glade, with a site under the glade, or without
    // the hidden valley cannot be played through.
    if (grid.startGlade == noPosition()) ctx.fail(WorldFailure::noGlade);
    else if (!startGladeClear(grid)) ctx.fail(WorldFailure::gladeOverlap);
    if (!carveHiddenValley(grid, map)) ctx.fail(WorldFailure::noValley);

    return !grid.failed && ctx.failure == WorldFailure::none;
}

// Takes the first corner in massifA's region, x outer and y inner, where a 7 x 7 block is all
// mountain and column x + 2 has a plain cell further down. The clearing is the block's middle 3 x
// 3, which leaves two cells of mountain on each side. Nothing is written until both tests pass, so
// a rejected corner leaves the map as it was.
bool carveHiddenValley(RegionGrid& grid, SimpleMap& map)
{
    grid.hiddenValley = noPosition();
    const int s = grid.regionSize;
    const int x0 = s * grid.massifA.x, y0 = s * grid.massifA.y;
    for (int x = x0; x < x0 + s; ++x)
        for (int y = y0; y < y0 + s; ++y) {
            if (int(map.get(x, y, 0)) != mountainKind || !isRectAll(map, Coord(x, y, 0), Coord(7, 7, 0), mountainKind))
                continue;
            int mouth = -1;
            // Rows y + 5 and y + 6 still belong to the mountain block, so with y = 100 the first
            // possible mouth is row 107 and the last is row 154.
            for (int my = y + 5; my <= y + 54; ++my)
                if (int(map.get(x + 2, my, 0)) == plainKind) {
                    mouth = my;
                    break;
                }
            if (mouth == -1) continue;
            map.setBoth(x + 2, mouth, 0, caveMouthKind, 54);
            fillRect(map, x + 2, y + 2, x + 4, y + 4, plainKind);
            map.set(x + 2, y + 2, 0, mountainKind);
            map.set(x + 2, y + 4, 0, forestKind);
            map.setBoth(x + 3, y + 2, 0, caveMouthKind, 52);
            grid.hiddenValley = Coord(x, y, 0);
            return true;
        }
    return false;
}

// Compares the glade's rectangle with those of the other slots, using the slot number as the
// building type to look up a size. Slot 0 is the glade itself and is left out. A site at zero
// counts as unplaced and is skipped, since a missing site is a failure of its own.
bool startGladeClear(const RegionGrid& grid)
{
    if (grid.startGlade == noPosition()) return false;
    const Coord gladeSize = buildingSize(0);
    for (std::size_t s = 1; s < grid.sitePositions.size(); ++s) {
        const Coord pos = grid.sitePositions[s];
        if (pos.isZero()) continue;
        if (overlaps(pos, buildingSize(int(s)), grid.startGlade, gladeSize)) return false;
    }
    return true;
}

// Only a zero coordinate counts as missing here. A glade that was not found is (-1, -1, 0) and
// passes, so the separate noGlade test in generateOverland is needed.
bool checkWorldSites(const RegionGrid& g)
{
    if (g.sitePositions.size() < 32) return false;
    for (int n = 0; n <= 31; ++n)
        if (n != 29 && g.sitePositions[std::size_t(n)].isZero()) return false;
    for (const Coord* a : {&g.arrames, &g.monain, &g.relem, &g.kathires, &g.aureyn, &g.nerauta, &g.sultan, &g.iseril,
                           &g.torcuan, &g.startGlade, &g.ruins, &g.hole, &g.snakeCave, &g.cavern, &g.grotto,
                           &g.monainMine, &g.asilea, &g.venFarm, &g.rietFarm, &g.castle})
        if (a->isZero()) return false;
    return true;
}

Coord heroStartCell(const RegionGrid& grid) { return grid.startGlade.add(6, 12, 0); }

// ctx is not reset here, so a reason left by the generation also makes the answer false. The tests
// stop at the first that fails: the sites are checked only when the start cell is plain.
bool acceptOverlandWorld(const RegionGrid& grid, const MetaMap2& world, OverlandContext& ctx)
{
    if (world.failed()) ctx.fail(WorldFailure::worldFailed);
    else {
        const Coord start = heroStartCell(grid);
        if (world.get(start.x, start.y, 0) != unsigned(plainKind)) ctx.fail(WorldFailure::startCell);
        else if (!checkWorldSites(grid)) ctx.fail(WorldFailure::missingSite);
    }
    return ctx.failure == WorldFailure::none;
}
