#pragma once
// Two caves composed on a scratch grid first: the ring noise cave overlays
// patterns of broken concentric rectangles until a third of the level is
// floor; the tile mosaic cave covers the level with random 5 x 5 tiles,
// optionally with a sealed chamber behind a searchable door. Also the cross
// cave, a four-armed star.
class Mapbase;
class Random;
class SimpleMap;

constexpr int ringNoiseSweeps = 10;
constexpr int mosaicTileSize = 5;
constexpr int mosaicTileDraws = 30;
// The chamber keeps 7 cells from every edge; a smaller map fails.
constexpr unsigned mosaicChamberMinSide = 15;

void buildRingNoiseCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
// The chamber's 3 x 3 room carries tag 1 on five cells and tag 2 on one.
void buildTileMosaicCave(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel, bool withChamber);
// False when the star left no floor for the ways.
bool buildCrossCave(Mapbase* map, Random* rng, int floorKind, int upLevel, int downLevel);
