// The map block of a save file. Terrain is not saved: a load regenerates the
// world from its seed and replays only what play changed (explored cells,
// restored objects, the change log). The block is untrusted input: every
// count, index, run and position is checked before it touches a map.
#include <algorithm>
#include <cstdint>

#include "core/SaveStream.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

namespace {

constexpr std::uint32_t worldStartMarker = 17313;
constexpr std::uint32_t worldEndMarker = 18313;
constexpr std::uint32_t levelMidMarker = 362144;
constexpr std::uint32_t levelEndMarker = 362122;

// A change-log entry is four values of at least two bytes each ("0\n").
constexpr std::size_t minChangeEntryBytes = 8;

}  // namespace

void SimpleMap::save(SaveWriter& out) const
{
    out.writeBool(isSeen(0, 0, 0));
    // Seen flags as alternating runs, row by row (y outer): the one loop of
    // the maps that does not run x outer.
    if (mapWidth != 0 && mapHeight != 0) {
        const std::size_t cells = std::size_t(mapWidth) * mapHeight;
        // Most levels are all unexplored (or all explored): one run, known
        // from the count without a look at the cells.
        if (seenCells == 0 || seenCells == cells) {
            out.writeInt(int(std::uint32_t(cells)));
        } else {
            std::vector<const MapCell*> columns(mapWidth);
            for (unsigned x = 0; x < mapWidth; ++x) columns[x] = &cell(int(x), 0);
            bool flag = cell(0, 0).seen;
            std::uint32_t run = 0;
            for (unsigned y = 0; y < mapHeight; ++y) {
                // A row all one way (most rows of a partly explored level)
                // goes into the runs whole.
                const std::uint32_t inRow = seenInRow[y];
                if (inRow == 0 || inRow == mapWidth) {
                    if ((inRow != 0) == flag) {
                        run += mapWidth;
                    } else {
                        out.writeInt(int(run));
                        flag = !flag;
                        run = mapWidth;
                    }
                    continue;
                }
                for (unsigned x = 0; x < mapWidth; ++x) {
                    if (columns[x][y].seen == flag) {
                        ++run;
                        continue;
                    }
                    out.writeInt(int(run));
                    flag = !flag;
                    run = 1;
                }
            }
            out.writeInt(int(run));
        }
    }
    out.writeInt(int(levelMidMarker));
    out.writeInt(0);

    std::vector<unsigned> moved;
    for (unsigned i = 0; i < placedObjects.size(); ++i) {
        const PlacedObject& object = placedObjects[i];
        if (get(object.pos.x, object.pos.y, object.pos.z) != object.tile) moved.push_back(i);
    }
    out.writeInt(int(moved.size()));
    for (unsigned index : moved) out.writeInt(int(index));

    out.writeInt(int(changeLog.size()));
    for (const TileChange& change : changeLog) {
        out.writeCoord(change.pos);
        out.writeInt(change.tile);
    }
    out.writeInt(int(levelEndMarker));
}

void SimpleMap::load(SaveReader& in)
{
    renewRevision();
    bool flag = false;
    in.readBool(flag);

    const std::uint64_t cells = std::uint64_t(mapWidth) * mapHeight;
    std::uint64_t cursor = 0;
    while (cursor < cells) {
        std::uint32_t run = 0;
        in.readUnsigned(run);
        // A run past the last cell cannot come from a save of this level.
        if (run == 0 || run == levelMidMarker || run > cells - cursor) {
            setFailed();
            return;
        }
        // Row by row: a whole row of the run that is all its way already
        // (most rows of most levels) needs no look at its cells.
        const std::uint64_t end = cursor + run;
        const std::uint32_t rowAsRun = flag ? std::uint32_t(mapWidth) : 0u;
        while (cursor < end) {
            const std::uint64_t y = cursor / mapWidth;
            const std::uint64_t rowStart = y * mapWidth;
            const std::uint64_t rowEnd = std::min(end, rowStart + mapWidth);
            std::uint32_t& row = seenInRow[std::size_t(y)];
            if (cursor == rowStart && rowEnd == rowStart + mapWidth && row == rowAsRun) {
                cursor = rowEnd;
                continue;
            }
            for (; cursor < rowEnd; ++cursor) {
                MapCell& c = cell(int(cursor - rowStart), int(y));
                seenCells = seenCells + std::size_t(flag) - std::size_t(c.seen);
                row = row + std::uint32_t(flag) - std::uint32_t(c.seen);
                c.seen = flag;
            }
        }
        flag = !flag;
    }

    std::uint32_t value = 0;
    in.readUnsigned(value);
    if (value != levelMidMarker) {
        setFailed();
        return;
    }
    in.readUnsigned(value);
    if (value != 0) {
        setFailed();
        return;
    }

    std::uint32_t restored = 0;
    in.readUnsigned(restored);
    if (!in.good() || restored > placedObjects.size()) {
        setFailed();
        return;
    }
    for (std::uint32_t i = 0; i < restored; ++i) {
        std::uint32_t index = 0;
        in.readUnsigned(index);
        if (!in.good() || index >= placedObjects.size()) {
            setFailed();
            return;
        }
        const PlacedObject& object = placedObjects[index];
        set(object.pos.x, object.pos.y, object.pos.z, object.restoreTile);
    }

    std::uint32_t changes = 0;
    in.readUnsigned(changes);
    // Bounded by what the rest of the file can hold and by what the level
    // ever logs, so the log takes no more memory than the level allows.
    if (!in.good() || changes > in.remaining() / minChangeEntryBytes || changes > changeLogLimit()) {
        setFailed();
        return;
    }
    changeLog.reserve(changeLog.size() + changes);
    // The log is replayed as read; the level must not log the replay again.
    const bool wasRecording = recording;
    recording = false;
    for (std::uint32_t i = 0; i < changes; ++i) {
        Coord pos;
        in.readCoord(pos);
        int kind = in.readValue();
        // set drops cells outside the level, so a save never logs one.
        if (!in.good() || !isInside(pos.x, pos.y, pos.z)) {
            recording = wasRecording;
            setFailed();
            return;
        }
        set(pos.x, pos.y, pos.z, unsigned(kind));
        changeLog.push_back(TileChange{pos, kind});
    }
    recording = wasRecording;

    in.readUnsigned(value);
    if (value != levelEndMarker) setFailed();
}

void MetaMap2::save(SaveWriter& out) const
{
    out.writeInt(int(worldStartMarker));
    for (int z = 0; z < levelCount; ++z) {
        const SimpleMap& level = levels[std::size_t(z)];
        if (level.width() == 0) continue;
        out.writeInt(z);
        level.save(out);
    }
    out.writeInt(int(worldEndMarker));
}

void MetaMap2::load(SaveReader& in)
{
    if (std::uint32_t(in.readValue()) != worldStartMarker) {
        setFailed();
        return;
    }
    for (int z = 0; z < levelCount; ++z) {
        SimpleMap& level = levels[std::size_t(z)];
        if (level.width() == 0) continue;
        std::uint32_t saved = 0;
        in.readUnsigned(saved);
        if (saved != std::uint32_t(z)) {
            setFailed();
            return;
        }
        level.load(in);
        if (level.failed()) {
            setFailed();
            return;
        }
    }
    if (std::uint32_t(in.readValue()) != worldEndMarker) setFailed();
}
