#pragma once
// One level map: a column-major grid of cells plus what the game keeps per
// level (explored cells, the level's own style of generic kinds, tagged
// positions, switchable objects, and the log of writes made during play).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/Coord.h"
#include "map/Mapbase.h"

class SaveWriter;
class SaveReader;

struct MapCell {
    std::uint32_t tile = 0;
    std::uint32_t second = 0;
    bool seen = false;
};

// The cells of a map. A map as large as the overland is most of a new
// world's fresh memory, and a fresh page costs a fault on first touch: its
// cells go into whole large pages where the system gives them (only advice:
// without them nothing changes), smaller maps into ordinary storage.
void* allocateMapCells(std::size_t bytes);
void freeMapCells(void* p, std::size_t bytes);
template <class T> struct MapCellStorage {
    using value_type = T;
    MapCellStorage() = default;
    template <class U> MapCellStorage(const MapCellStorage<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateMapCells(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { freeMapCells(p, n * sizeof(T)); }
    friend bool operator==(const MapCellStorage&, const MapCellStorage&) { return true; }
};
struct TaggedPosition {
    int tag = 0;
    Coord pos;
};

// A cell that play can switch between two kinds later, such as a secret door.
struct PlacedObject {
    Coord pos;                   // level-local, z always 0
    std::uint32_t time = 0;      // restorable once the caller's measure reaches it
    std::uint32_t tile = 0;      // written when placed
    std::uint32_t restoreTile = 0;  // written back when restored

    PlacedObject() = default;
    PlacedObject(int x, int y, int z, int time, int tile, int restoreTile)
        : pos(x, y, z), time(std::uint32_t(time)), tile(std::uint32_t(tile)), restoreTile(std::uint32_t(restoreTile))
    {
    }
};

struct TileChange {
    Coord pos;  // as the caller passed it; writes through the world carry the level
    int tile = 0;
};

class SimpleMap : public Mapbase {
public:
    SimpleMap() = default;
    SimpleMap(const SimpleMap&) = default;
    SimpleMap& operator=(const SimpleMap&) = default;
    SimpleMap(SimpleMap&&) = default;
    SimpleMap& operator=(SimpleMap&&) = default;
    ~SimpleMap() override = default;

    // Height 0 means a square map. Existing cells keep their contents, new
    // ones are zero; a width of 0 empties the map.
    void resize(unsigned width, unsigned height = 0);

    unsigned width() const override { return mapWidth; }
    unsigned height() const override { return mapHeight; }
    unsigned depth() const override { return 0; }
    // Clears tags, placed objects and seen flags; writes the cells directly
    // (no remap, no log). Second values and the remap table stay.
    void fill(unsigned value) override;

    bool isInside(int x, int y, int z) const override
    {
        (void)z;
        return x >= 0 && y >= 0 && unsigned(x) < mapWidth && unsigned(y) < mapHeight;
    }
    unsigned get(int x, int y, int z) const override { return isInside(x, y, z) ? cell(x, y).tile : 0; }
    // The tile of a cell the caller knows to be inside, for hot loops.
    unsigned tileInside(int x, int y) const { return cell(x, y).tile; }
    // Where that cell lies in memory, for a search that asks for it early.
    const void* addressInside(int x, int y) const { return &cell(x, y); }
    void set(int x, int y, int z, unsigned kind) override
    {
        if (isInside(x, y, z)) writeTile(x, y, z, kind);
    }
    // set() on level 0 of a cell the caller knows to be inside, for hot loops.
    void setInside(int x, int y, unsigned kind) { writeTile(x, y, 0, kind); }
    void setSecond(int x, int y, int z, unsigned value) override
    {
        if (isInside(x, y, z)) cell(x, y).second = value;
    }
    unsigned getSecond(int x, int y, int z) const override { return isInside(x, y, z) ? cell(x, y).second : 0; }

    bool isSeen(int x, int y, int z) const { return isInside(x, y, z) && cell(x, y).seen; }
    void setSeen(int x, int y, int z, bool seen)
    {
        if (!isInside(x, y, z) || cell(x, y).seen == seen) return;
        cell(x, y).seen = seen;
        seenCells = seen ? seenCells + 1 : seenCells - 1;
        seenInRow[std::size_t(y)] = seen ? seenInRow[std::size_t(y)] + 1 : seenInRow[std::size_t(y)] - 1;
        noteChange(x, y);
    }
    // The kind of an explored cell, else 0.
    unsigned seenTile(int x, int y, int z) const { return isSeen(x, y, z) ? cell(x, y).tile : 0; }

    unsigned remapTile(unsigned kind) const
    {
        return kind < remap.size() && remap[kind] != 0 ? unsigned(remap[kind]) : kind;
    }
    // A to of 0 switches the mapping of from off again.
    void setRemap(unsigned from, int to);
    void clearRemap() { remap.clear(); }
    const std::vector<int>& remapTable() const { return remap; }

    void addTag(int tag, Coord pos) { tags.emplace(tag, pos); }
    // Appends every position under tag in insertion order; out is not cleared.
    void findTagged(int tag, std::vector<Coord>& out) const;
    // Every tagged position, by tag, equal tags in insertion order.
    std::vector<TaggedPosition> taggedPositions() const;

    void placeObject(const PlacedObject& object);
    // (-1, -1, 0) past the last object: callers walk indices until x is -1.
    Coord placedObjectPos(unsigned index) const;
    const std::vector<PlacedObject>& placedObjectList() const { return placedObjects; }
    bool restorePlacedObject(unsigned index, unsigned now);
    void switchPlacedObjectAt(Coord pos, bool placed);
    bool restorePlacedObjectNear(Coord centre, Coord& out, unsigned now, float radius);

    void startRecording() { recording = true; }
    bool isRecording() const { return recording; }
    const std::vector<TileChange>& changes() const { return changeLog; }
    // The most entries the log holds: twice the cells. Replay only needs the
    // last write of each cell, so a full log is cut down to those, and a save
    // never holds more than a load accepts.
    std::size_t changeLogLimit() const { return 2 * std::size_t(mapWidth) * mapHeight; }

    bool failed() const { return failedFlag; }
    void setFailed() { failedFlag = true; }

    // Changes whenever a tile kind or an explored flag changes (copies keep
    // it, as they show the same), so pictures drawn from the map can be kept
    // until it differs. Unique across maps: every resize, fill and load
    // takes a fresh stamp from one process-wide count.
    std::uint64_t revision() const { return revision_; }
    // The cells changed since the map was at revision, in the order of the
    // changes (a cell as often as it changed); false when that is not known
    // (too long ago, another stamp), and out is then empty. A picture kept
    // from an earlier revision then only needs those cells drawn again.
    bool changedSince(std::uint64_t revision, std::vector<Coord>& out) const;

    // The level block of a save file: explored cells, restored objects and
    // the change log.
    void save(SaveWriter& out) const;
    // Replays a level block over the regenerated level; a malformed block
    // sets the failed flag and stops at once.
    void load(SaveReader& in);

private:
    void logChange(const TileChange& change);
    void writeTile(int x, int y, int z, unsigned kind)
    {
        kind = remapTile(kind);
        if (recording) logChange(TileChange{Coord(x, y, z), int(kind)});
        MapCell& c = cell(x, y);
        if (c.tile != kind) noteChange(x, y);
        c.tile = kind;
    }
    // Keeps the last entry of each cell, in log order.
    void compactChangeLog();

    // Column by column: cell (x, y) at x * height + y.
    std::vector<MapCell, MapCellStorage<MapCell>> grid;
    MapCell& cell(int x, int y) { return grid[std::size_t(x) * mapHeight + std::size_t(y)]; }
    const MapCell& cell(int x, int y) const { return grid[std::size_t(x) * mapHeight + std::size_t(y)]; }
    std::vector<int> remap;
    std::multimap<int, Coord> tags;
    unsigned mapWidth = 0;
    unsigned mapHeight = 0;
    // How many cells are explored, in all and in each row: a save writes a
    // level, or a row, that is all one way without looking at its cells.
    std::size_t seenCells = 0;
    std::vector<std::uint32_t> seenInRow;
    void recountSeen();
    std::vector<PlacedObject> placedObjects;
    bool recording = false;
    std::vector<TileChange> changeLog;
    bool failedFlag = false;
    std::uint64_t revision_ = 0;
    void renewRevision();
    // The cells of the latest changes: the change that took the revision
    // from r to r + 1 at r % its size, x in the low half, y in the high.
    // Every change from revision knownFrom_ on is there, if it is recent
    // enough. Made at a level's first change: most of a world's levels
    // never change, and every session makes all of them.
    static constexpr std::size_t recentChanges = 256;
    std::vector<std::uint32_t> recent_;
    std::uint64_t knownFrom_ = 0;
    void noteChange(int x, int y)
    {
        if (unsigned(x) <= 0xffffu && unsigned(y) <= 0xffffu) {
            if (recent_.empty()) recent_.resize(recentChanges);
            recent_[revision_ % recentChanges] = std::uint32_t(x) | std::uint32_t(y) << 16;
        } else {
            knownFrom_ = revision_ + 1;
        }
        ++revision_;
    }
};
