#pragma once
// The overland generator's plan of the 512 x 512 map on a grid of 8 x 8
// regions: each region's kind and centre, the road routes and edges, the
// site slots and the named anchors that the site builders read long after
// the map exists. Never saved: a load rebuilds it from the world seed.
#include <set>
#include <utility>
#include <vector>

#include "core/Coord.h"

class Random;

struct RegionGrid {
    static constexpr int gridSize = 8;
    static constexpr int siteSlotCount = 36;

    RegionGrid();

    // Region kinds, indexed [x][y]; left for the generator to set.
    int kind[gridSize][gridSize];
    // Each region's centre as an offset from its top-left cell; (-1, -1, 0)
    // while not drawn.
    Coord centre[gridSize][gridSize];

    std::vector<Coord> placedSites;    // new sites keep 35 cells from these
    std::vector<Coord> usedPositions;  // scattered groups keep away from these
    std::vector<Coord> sitePositions;  // stamp corner by site slot, (0, 0, 0) = none

    // Cells on level 0 once generated; massifA, massifB and riverRow stay
    // region positions, the five towns are region positions until the
    // generator turns them into cells.
    Coord iceStart, desertStart, massifA, massifB, riverRow, startGlade, arrames, monain, monainMine, grotto,
        kathires, relem, sultan, nerauta, iseril, torcuan, aureyn, asilea, venFarm, rietFarm, castle, hiddenValley,
        ruins, hole, snakeCave, cavern, cultists, mageTower, graveyard, orcs, crypt, wolfs, sabertooths, cave, lair,
        iceLair;

    std::vector<Coord> mainRoute, aureynRoute, detourRoute;

    int regionSize;
    int regionsX;
    int regionsY;

    // Road edges between regions, each road stored in both directions;
    // ordered by the first region, then the second.
    std::set<std::pair<Coord, Coord>> edges;

    // Block centres that qualified for a site but hold none.
    std::vector<Coord> spareBlocksOrcs, spareBlocksCultists, spareBlocksGraveyard, spareBlocksFarm, spareBlocksIce;

    bool failed;

    static bool isInGrid(Coord r) { return r.x >= 0 && r.y >= 0 && r.x < gridSize && r.y < gridSize; }
    // 0 outside the grid.
    int regionKind(Coord r) const { return isInGrid(r) ? kind[r.x][r.y] : 0; }
    // Ignored outside the grid.
    void setRegionKind(Coord r, int k)
    {
        if (isInGrid(r)) kind[r.x][r.y] = k;
    }
    // (0, 0, 0) outside the grid.
    Coord regionCentre(int x, int y) const { return isInGrid(Coord(x, y, 0)) ? centre[x][y] : Coord(0, 0, 0); }
    void setRegionCentre(int x, int y, Coord c)
    {
        if (isInGrid(Coord(x, y, 0))) centre[x][y] = c;
    }
    // Turns a region position into the cell region x 64 + its centre,
    // drawing the centre first when it is unset.
    void anchorToCell(Random& gen, Coord& anchor);
};

// Draws the centre of region (x, y): x = 8 + randInt(16), then
// y = 16 + randInt(32) (in terms of the region size s: s/8 + randInt(s/4),
// s/4 + randInt(s/2)); z is kept.
void randomRegionCentre(RegionGrid& grid, Random& gen, int x, int y);
