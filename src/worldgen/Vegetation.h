#pragma once
// Single-cell objects over the overland: trees, cacti and snow trees, rocks
// on land and in the sea, now and then a lone house, a ruin, a grave or a
// broken fairy ring. The map is walked row by row with a random stride that
// is long near Kathires and Relem, so the country around them stays open.
class Mapbase;
class Random;
struct RegionGrid;

void scatterVegetation(RegionGrid& grid, Mapbase& map, Random& gen);
// The largest stride plus one at a cell whose distances to the two towns
// add up to d, on a map of the given width; below 1 the stride is 1.
int vegetationStrideBound(float d, unsigned width);
