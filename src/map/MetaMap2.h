#pragma once
// The world: every level map of one game by level number (0 is the overland
// map). A world position is a Coord whose z is the level. The world is a
// Mapbase itself, so code that reads cells through the interface reaches
// every level by z.
#include <string>
#include <vector>

#include "map/SimpleMap.h"

class SaveWriter;
class SaveReader;

// Why a world was refused, kept beside the failed flag so that tools and
// tests can say which site, level and way went wrong.
struct WorldFault {
    std::string site;    // the site or the world step that refused it
    int level = -1;      // the level at fault; -1 for none in particular
    int way = -1;        // the target of the way at fault; -1 for none
    std::string reason;  // a short text, the same for every world
};

class MetaMap2 : public Mapbase {
public:
    static constexpr int levelCount = 157;
    // No level is larger than the overland's 512 by 512 cells.
    static constexpr int largestSide = 512;

    // A position that a save file may give: a cell that some level could
    // hold, or a -1 marker of "nowhere" in any part. Bounded so, every step
    // and distance from it stays far within int.
    static constexpr bool positionFits(Coord c)
    {
        return c.x >= -1 && c.x < largestSide && c.y >= -1 && c.y < largestSide && c.z >= -1 && c.z < levelCount;
    }

    MetaMap2() : levels(levelCount) {}
    MetaMap2(const MetaMap2& o) : Mapbase(), levels(o.levels), failedFlag(o.failedFlag), faultList(o.faultList) {}
    MetaMap2& operator=(const MetaMap2& o)
    {
        levels = o.levels;
        failedFlag = o.failedFlag;
        faultList = o.faultList;
        return *this;
    }
    MetaMap2(MetaMap2&&) = default;
    MetaMap2& operator=(MetaMap2&&) = default;
    ~MetaMap2() override = default;

    // Null unless 0 <= z < 157. The levels are all there or, in a world
    // moved from, none: asked of every creature's turn, so no count of them
    // is worked out.
    SimpleMap* levelMap(int z)
    {
        return unsigned(z) < unsigned(levelCount) && !levels.empty() ? &levels[std::size_t(z)] : nullptr;
    }
    const SimpleMap* levelMap(int z) const
    {
        return unsigned(z) < unsigned(levelCount) && !levels.empty() ? &levels[std::size_t(z)] : nullptr;
    }
    SimpleMap* levelMapAt(int, int, int z) { return levelMap(z); }
    const SimpleMap* levelMapAt(int, int, int z) const { return levelMap(z); }

    // The extents are those of level 0.
    unsigned width() const override { return levels.empty() ? 0 : levels[0].width(); }
    unsigned height() const override { return levels.empty() ? 0 : levels[0].height(); }
    unsigned depth() const override { return 0; }
    void fill(unsigned) override {}
    // Always against level 0's extent, whatever z says.
    bool isInside(int x, int y, int) const override
    {
        return x >= 0 && y >= 0 && unsigned(x) < width() && unsigned(y) < height();
    }
    unsigned get(int x, int y, int z) const override
    {
        const SimpleMap* m = levelMap(z);
        return m ? m->get(x, y, z) : 0;
    }
    void set(int x, int y, int z, unsigned value) override
    {
        if (SimpleMap* m = levelMap(z)) m->set(x, y, z, value);
    }
    void setSecond(int x, int y, int z, unsigned value) override
    {
        if (SimpleMap* m = levelMap(z)) m->setSecond(x, y, z, value);
    }
    unsigned getSecond(int x, int y, int z) const override
    {
        const SimpleMap* m = levelMap(z);
        return m ? m->getSecond(x, y, z) : 0;
    }

    bool isSeen(int x, int y, int z) const
    {
        const SimpleMap* m = levelMap(z);
        return m && m->isSeen(x, y, z);
    }
    void setSeen(int x, int y, int z)
    {
        if (SimpleMap* m = levelMap(z)) m->setSeen(x, y, z, true);
    }
    unsigned seenTile(int x, int y, int z) const
    {
        const SimpleMap* m = levelMap(z);
        return m ? m->seenTile(x, y, z) : 0;
    }

    // The revision of level z's map (SimpleMap::revision), 0 without one.
    std::uint64_t revision(int z) const
    {
        const SimpleMap* m = levelMap(z);
        return m ? m->revision() : 0;
    }
    // The cells of level z changed since its map was at revision
    // (SimpleMap::changedSince); false without a map.
    bool changedSince(int z, std::uint64_t revision, std::vector<Coord>& out) const
    {
        const SimpleMap* m = levelMap(z);
        if (!m) out.clear();
        return m && m->changedSince(revision, out);
    }

    // A failed map is not stored: its failure becomes the world's (a fault
    // of level z). A z outside the world stores nothing.
    void setLevelMap(const SimpleMap& map, int z);
    // The portal cell of level z leading to targetLevel, with z 0;
    // (-1, -1, 0) when there is none.
    Coord findPortal(int z, int targetLevel) const;
    bool restorePlacedObjectNear(int x, int y, int z, Coord& out, unsigned now, float radius);
    // Marks seen every cell of centre's level within radius of centre.
    void revealDisc(Coord centre, int radius);
    void startRecording();

    bool failed() const { return failedFlag; }
    void setFailed() { failedFlag = true; }
    // Sets the failed flag and keeps why, in the order the faults came.
    void fail(WorldFault fault);
    const std::vector<WorldFault>& faults() const { return faultList; }

    // The map block of a save file.
    void save(SaveWriter& out) const;
    // Reads a map block over a world just regenerated from the same seed;
    // any mismatch sets the failed flag.
    void load(SaveReader& in);

private:
    std::vector<SimpleMap> levels;
    bool failedFlag = false;
    std::vector<WorldFault> faultList;
};

// "ant colony, level 109, way to 110: no way", as the tools print it.
std::string describeFault(const WorldFault& fault);
