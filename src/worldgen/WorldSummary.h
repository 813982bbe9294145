#pragma once
// A readable account of a generated overland, so that a changed world hash
// shows what moved: tile-kind counts, the region plan, the anchors, the
// site slots and the road and river cells.
#include <cstdint>
#include <string>

class MetaMap2;
struct RegionGrid;

struct OverlandContext;

std::string overlandSummary(const RegionGrid& grid, const MetaMap2& world, const OverlandContext& ctx);
// The region kinds and centres, the routes and the road edges.
std::string regionSummary(const RegionGrid& grid);
// The world hash of every level (kinds, second values, tags, placed
// objects).
std::uint64_t worldHash(const MetaMap2& world);
