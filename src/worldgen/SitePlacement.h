#pragma once
// The 25 scattered sites of the overland: each 64 x 64 block is judged by
// the share of its terrain kinds, each site slot picks among the blocks that
// suit it, the best spot near the block's centre is searched, sites keep
// 35 cells apart, and each is stamped with its entrance levels and look.
#include <vector>

#include "core/Coord.h"

class Mapbase;
class Random;
class SimpleMap;
struct RegionGrid;

constexpr float siteSpacing = 35.0f;

// False as soon as one slot finds no place; the slots placed so far stay
// stamped and recorded, and no anchor or spare list is written.
// failedSlot, when given, gets the slot that found no place.
bool placeOverlandSites(RegionGrid& grid, SimpleMap& map, Random& gen, int* failedSlot = nullptr);
// Parts per ten thousand of each counted kind (water, plain, forest,
// mountain, desert, ice, river; everything else under 0) in a block.
void blockKindCounts(const Mapbase& map, Coord block, int blockSize, std::vector<int>& counts);
// Takes the first entry equal to block out of every list.
void removeBlockFromLists(std::vector<std::vector<Coord>>& lists, Coord block);
// The anchor a site slot's position is copied into, null for slots without.
Coord* siteAnchor(RegionGrid& grid, int slot);
