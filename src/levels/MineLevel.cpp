/*
 * Grows tunnels in four passes over an inset view, adding the lake hall after the third so that
 * the fourth can run tunnels across it. Cleanup then settles which floor survives before the ways,
 * rubble and shores go down. One random generator runs through the steps, so reordering the draws
 * changes the level.
 */
#include "levels/MineLevel.h"

#include <deque>

#include "map/MapViews.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/RegionCleanup.h"
#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

// Each pop lowers the budget with chance 1/3; a pass that pops this many
// branch points without running out would be a broken generator.
constexpr int branchCap = 100000;

// Breadth-first growth: each point that is expanded draws one line to either side and queues both
// ends. The budget is shared by the whole queue, so it shortens later branches and also ends the
// pass, however many points still wait. A starting budget of 1 or less draws nothing.
void growBranches(Mapbase& view, Random& rng, int floorKind, int budget)
{
    const int w = int(view.width()), h = int(view.height());
    std::deque<Coord> frontier{Coord(w / 2, h / 2 - 5, 0), Coord(w / 2, h / 2 + 5, 0)};
    for (int pops = 0; !frontier.empty() && pops < branchCap; ++pops) {
        Coord p = frontier.front();
        frontier.pop_front();
        if (rng.randInt(3) == 0) --budget;
        if (budget <= 1) break;
        for (int side : {-1, 1}) {
            int x = p.x + side * int(rng.randInt(unsigned(budget + 1)));
            // With a budget of 20 the row offset runs from -20 to 19, the column offset from 0 to
            // 20.
            int y = p.y + int(rng.randInt(unsigned(2 * budget))) - budget;
            Coord branch(x, y, 0);
            drawWobblyLine(view, rng, p, branch, floorKind);
            if (budget > 1) frontier.push_back(branch);
        }
    }
}

void drawLakeHall(SimpleMap& map, Mapbase& view, Random& rng, int floorKind)
{
    const int w = int(view.width()), h = int(view.height());
    const int m = h / 2;
    fillRect(view, 2, m - 5, w - 3, m + 5, floorKind);
    // On the map itself: together with the next rectangle this shapes the lake.
    fillRect(map, 3, m - 3, w - 4, m + 3, waterKind);
    fillRect(view, 7, m - 4, w - 8, m + 4, waterKind);
    roughRectOutline(view, rng, 3, m - 4, w - 4, m + 4, floorKind);
    // Painted after the water, so a 5 by 3 island stays in the middle.
    fillRect(view, w / 2 - 2, m - 1, w / 2 + 2, m + 1, floorKind);
}

// The scan reacts to water and writes floor, so a changed cell never spreads the shore further.
// Diagonal neighbours count too.
void addShores(SimpleMap& map, int floorKind)
{
    const int w = int(map.width()), h = int(map.height());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (map.get(x, y, 0) != unsigned(waterKind)) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    unsigned k = map.get(x + dx, y + dy, 0);
                    if (k != unsigned(waterKind) && k != unsigned(floorKind)) map.set(x + dx, y + dy, 0, unsigned(floorKind));
                }
        }
}

}  // namespace

bool buildMineLevel(SimpleMap* map, Random* rng, int floorKind, int firstUpLevel, int secondUpLevel, int downLevel)
{
    if (refuseSmallMap(*map, 5, 5)) return false;
    map->fill(unsigned(rockKind));
    map::MapDecorator_Smaller view(map, Coord(1, 1, 0), Coord(int(map->width()) - 2, int(map->height()) - 2, 0));
    const int budget = int(view.width() + view.height()) / 8;
    for (int pass = 0; pass < 4; ++pass) {
        growBranches(view, *rng, floorKind, pass == 2 ? budget / 2 : budget);
        if (pass == 2) drawLakeHall(*map, view, *rng, floorKind);
    }
    removeLonelyCells(view);
    drawMapBorder(*map, rockKind);
    keepMainRegion(view, floorKind, true);
    // The down level goes before the second up level here, unlike in this function's own parameter
    // list.
    if (!placeStairsFromSamples(view, *rng, floorKind, firstUpLevel, downLevel, secondUpLevel)) return false;
    placeCorridorBlockers(*map, *rng, floorKind, 0);
    addShores(*map, floorKind);
    return true;
}
