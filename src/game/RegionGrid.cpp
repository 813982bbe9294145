/*
 * Clears the region kinds and draws region centres on demand: anchorToCell draws one only when an
 * anchor first needs it, so the order of those calls fixes the order of draws.
 */
#include "game/RegionGrid.h"

#include "core/Random.h"

RegionGrid::RegionGrid() : regionSize(0), regionsX(0), regionsY(0), failed(false)
{
    for (auto& column : kind)
        for (int& k : column) k = 0;
}

void RegionGrid::anchorToCell(Random& gen, Coord& anchor)
{
    // Outside the grid the centre reads (0, 0, 0), so nothing is drawn.
    if (regionCentre(anchor.x, anchor.y).x == -1) randomRegionCentre(*this, gen, anchor.x, anchor.y);
    Coord c = regionCentre(anchor.x, anchor.y);
    anchor = anchor * regionSize;
    anchor += c;
}

void randomRegionCentre(RegionGrid& grid, Random& gen, int x, int y)
{
    if (!RegionGrid::isInGrid(Coord(x, y, 0))) return;
    const unsigned s = unsigned(grid.regionSize);
    Coord& c = grid.centre[x][y];
    c.x = int(s / 8 + gen.randInt(s / 4));
    c.y = int(s / 4 + gen.randInt(s / 2));
}
