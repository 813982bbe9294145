/*
 * Stores the cells of one level and the records that must stay in step with them. Single tile
 * writes pass through writeTile in the header, which remaps the kind, logs it while recording and
 * notes the change; resize and fill touch the grid directly, so they take a new revision stamp and
 * rebuild the explored counts themselves. Placed objects keep their list entry when switched or
 * restored, and their tiles go through the ordinary set.
 */
#include "map/SimpleMap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t largePage = std::size_t(2) << 20;
} // namespace

void* allocateMapCells(std::size_t bytes)
{
    // freeMapCells repeats this test to choose the matching release, so both must use the same
    // limit and receive the same byte count.
    if (bytes < largePage) return ::operator new(bytes);
    // Whole large pages, on their bounds, so that the system can back them.
    const std::size_t rounded = (bytes + largePage - 1) / largePage * largePage;
    // aligned_alloc expects a size that is a multiple of the alignment, hence the rounding: 3 MiB
    // becomes 4 MiB.
    void* p = std::aligned_alloc(largePage, rounded);
    if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

void freeMapCells(void* p, std::size_t bytes)
{
    if (bytes < largePage)
        ::operator delete(p);
    else
        std::free(p);
}

void SimpleMap::renewRevision()
{
    // The low 32 bits count the changes since the stamp.
    static std::atomic<std::uint64_t> stamps{0};
    // The first stamp gives 1 << 32, so a stamped map never shares revision 0 with one that has
    // had no stamp. Relaxed order is enough because only the uniqueness of the number matters.
    revision_ = (stamps.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
    // Nothing before the stamp can be answered from the ring, so its old entries are never read
    // and need no clearing.
    knownFrom_ = revision_;
}

bool SimpleMap::changedSince(std::uint64_t revision, std::vector<Coord>& out) const
{
    out.clear();
    // Exactly 256 changes back still works; one more and the oldest slot has been overwritten. An
    // equal revision succeeds with an empty list.
    if (revision < knownFrom_ || revision > revision_ || revision_ - revision > recentChanges) return false;
    for (std::uint64_t r = revision; r < revision_; ++r) {
        const std::uint32_t cell = recent_[r % recentChanges];
        // Undoes the packing of noteChange: x 5, y 3 is stored as 3 * 65536 + 5.
        out.emplace_back(int(cell & 0xffffu), int(cell >> 16), 0);
    }
    return true;
}

void SimpleMap::resize(unsigned width, unsigned height)
{
    renewRevision();
    if (width == 0) {
        // No column 0 to take the height from: the map becomes empty.
        grid.clear();
        mapWidth = mapHeight = 0;
        recountSeen();
        return;
    }
    if (height == 0) height = width;
    if (height == mapHeight) {
        // With the height unchanged x * height + y stays valid, so columns are only added or cut
        // at the end.
        grid.resize(std::size_t(width) * height);
    } else {
        // The columns move: the cells both sizes share keep their contents.
        decltype(grid) resized(std::size_t(width) * height);
        // mapWidth and mapHeight must still hold the old size here. Going from 4 by 3 to 5 by 6,
        // column 2 moves from offset 6 to offset 12 and keeps its 3 cells.
        const unsigned keptWidth = std::min(width, mapWidth), keptHeight = std::min(height, mapHeight);
        for (unsigned x = 0; x < keptWidth; ++x)
            std::copy_n(grid.begin() + std::ptrdiff_t(std::size_t(x) * mapHeight), keptHeight,
                        resized.begin() + std::ptrdiff_t(std::size_t(x) * height));
        grid.swap(resized);
    }
    mapWidth = width;
    mapHeight = height;
    // Shrinking may have dropped explored cells, and seenInRow needs one entry for each new row.
    recountSeen();
}

void SimpleMap::recountSeen()
{
    seenCells = 0;
    seenInRow.assign(mapHeight, 0);
    for (unsigned x = 0; x < mapWidth; ++x)
        for (unsigned y = 0; y < mapHeight; ++y)
            if (cell(int(x), int(y)).seen) {
                ++seenCells;
                ++seenInRow[y];
            }
}

void SimpleMap::logChange(const TileChange& change)
{
    // Compacting leaves at most one entry per cell, half the limit. On a 10 by 10 map it runs at
    // 200 entries and leaves 100 or fewer, so at least 100 writes pass before the next.
    if (changeLog.size() >= changeLogLimit()) compactChangeLog();
    changeLog.push_back(change);
}

void SimpleMap::compactChangeLog()
{
    std::vector<bool> logged(std::size_t(mapWidth) * mapHeight, false);
    std::vector<TileChange> kept;
    // Read backwards, the first entry met for a cell is its last write; the reverse below restores
    // log order.
    for (auto it = changeLog.rbegin(); it != changeLog.rend(); ++it) {
        // An entry off the grid (the map shrank since) cannot be replayed.
        if (!isInside(it->pos.x, it->pos.y, it->pos.z)) continue;
        const std::size_t cell = std::size_t(it->pos.x) * mapHeight + unsigned(it->pos.y);
        if (logged[cell]) continue;
        logged[cell] = true;
        kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    changeLog = std::move(kept);
}

void SimpleMap::fill(unsigned value)
{
    // One new stamp covers the whole grid, where noting each cell would soon overrun the ring.
    renewRevision();
    tags.clear();
    placedObjects.clear();
    for (MapCell& cell : grid) {
        cell.tile = value;
        cell.seen = false;
    }
    seenCells = 0;
    seenInRow.assign(mapHeight, 0);
}

void SimpleMap::setRemap(unsigned from, int to)
{
    // Kinds are small numbers; a wild index (a negative int passed in) would
    // ask for gigabytes.
    constexpr unsigned maxRemapKind = 1u << 16;
    if (from >= maxRemapKind) return;
    // Gaps are filled with 0, which remapTile reads as no mapping. The lookup is a single step:
    // with 3 to 4 and 4 to 5 set, a write of 3 stores 4.
    if (remap.size() <= from) remap.resize(std::size_t(from) + 1, 0);
    remap[from] = to;
}

void SimpleMap::findTagged(int tag, std::vector<Coord>& out) const
{
    auto range = tags.equal_range(tag);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
}

std::vector<TaggedPosition> SimpleMap::taggedPositions() const
{
    std::vector<TaggedPosition> result;
    result.reserve(tags.size());
    for (const auto& [tag, pos] : tags) result.push_back(TaggedPosition{tag, pos});
    return result;
}

void SimpleMap::placeObject(const PlacedObject& object)
{
    placedObjects.push_back(object);
    Mapbase& self = *this;
    self.set(object.pos.x, object.pos.y, object.pos.z, object.tile);
}

Coord SimpleMap::placedObjectPos(unsigned index) const
{
    if (index >= placedObjects.size()) return Coord(-1, -1, 0);
    return placedObjects[index].pos;
}

bool SimpleMap::restorePlacedObject(unsigned index, unsigned now)
{
    if (index >= placedObjects.size()) return false;
    const PlacedObject& object = placedObjects[index];
    Mapbase& self = *this;
    // An object already showing its restore kind reports false, which lets restorePlacedObjectNear
    // move on to the next one. Time equal to now counts as due.
    if (self.get(object.pos.x, object.pos.y, object.pos.z) == object.restoreTile) return false;
    if (object.time > now) return false;
    self.set(object.pos.x, object.pos.y, object.pos.z, object.restoreTile);
    return true;
}

void SimpleMap::switchPlacedObjectAt(Coord pos, bool placed)
{
    pos.z = 0;
    for (const PlacedObject& object : placedObjects) {
        // Only the first object at the position is switched, and its time is not consulted.
        if (object.pos != pos) continue;
        Mapbase& self = *this;
        self.set(pos.x, pos.y, 0, placed ? object.tile : object.restoreTile);
        return;
    }
}

bool SimpleMap::restorePlacedObjectNear(Coord centre, Coord& out, unsigned now, float radius)
{
    centre.z = 0;
    for (unsigned i = 0; i < placedObjects.size(); ++i) {
        if (centre.distance(placedObjects[i].pos) > radius) continue;
        // Restores at most one object per call, the lowest index in range that is due, not the
        // nearest. out is left alone when none qualifies.
        if (restorePlacedObject(i, now)) {
            out = placedObjects[i].pos;
            return true;
        }
    }
    return false;
}
