#pragma once
// The random fractal that grows the world's land and mountain blobs: each
// refinement level copies every grid cell from a randomly chosen cell of
// the coarser grid, down to single cells, so every cell is rewritten from
// the generator.
#include "map/GenerateCheck.h"

class Mapbase;
class Random;

// Fills the map with 0, seeds three edge cells with edgeKind and the
// centre with centreKind, then refines from step width / 4 down to 1.
void subdivisionFill(Mapbase& map, Random& gen, int centreKind, int edgeKind);
// One refinement level of step s (two coins per grid cell, rows outer),
// then the finer ones down to step 1.
void subdivisionStep(Mapbase& map, Random& gen, unsigned step);
// subdivisionFill as the fill that the map code's generateUntilValid and
// stampBlobsWhere repeat.
const RegionFill& subdivisionFiller();
