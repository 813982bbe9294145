/*
 * Folds levels into one 64-bit number by mixing each value into the hash so far, so the order of
 * the values counts as much as their content. worldMapHash carries the hash from level to level
 * through levelHash, and both rest on mixHash. Reordering the steps or adding a field changes the
 * hashes of existing worlds.
 */
#include "map/MapHash.h"

#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

std::uint64_t mixHash(std::uint64_t hash, std::uint64_t value)
{
    // Byte by byte, so the result does not depend on the host's byte order.
    for (int i = 0; i < 8; ++i) {
        // The low byte goes first, and the xor comes before the multiply, as FNV-1a requires. All
        // eight bytes are fed even for small values: 1 goes in as a 1 and seven zeros.
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t levelHash(const SimpleMap& level, std::uint64_t hash)
{
    const unsigned w = level.width();
    const unsigned h = level.height();
    // The size goes in first, so that a 2 x 6 and a 3 x 4 level with the same run of cells feed
    // different data.
    hash = mixHash(hash, w);
    hash = mixHash(hash, h);
    for (unsigned x = 0; x < w; ++x) {
        for (unsigned y = 0; y < h; ++y) {
            hash = mixHash(hash, level.get(int(x), int(y), 0));
            hash = mixHash(hash, level.getSecond(int(x), int(y), 0));
        }
    }
    const auto tagged = level.taggedPositions();
    // The count in front marks where the tags end and the objects begin.
    hash = mixHash(hash, tagged.size());
    for (const TaggedPosition& t : tagged) {
        // Going through a signed 64-bit value extends the sign, so a coordinate of -1 is fed as 64
        // set bits.
        hash = mixHash(hash, std::uint64_t(std::int64_t(t.tag)));
        hash = mixHash(hash, std::uint64_t(std::int64_t(t.pos.x)));
        hash = mixHash(hash, std::uint64_t(std::int64_t(t.pos.y)));
        hash = mixHash(hash, std::uint64_t(std::int64_t(t.pos.z)));
    }
    const auto& objects = level.placedObjectList();
    hash = mixHash(hash, objects.size());
    for (const PlacedObject& o : objects) {
        hash = mixHash(hash, std::uint64_t(std::int64_t(o.pos.x)));
        hash = mixHash(hash, std::uint64_t(std::int64_t(o.pos.y)));
        hash = mixHash(hash, o.time);
        hash = mixHash(hash, o.tile);
        hash = mixHash(hash, o.restoreTile);
    }
    return hash;
}

std::uint64_t worldMapHash(const MetaMap2& world, std::uint64_t hash)
{
    for (int z = 0; z < MetaMap2::levelCount; ++z) {
        const SimpleMap* level = world.levelMap(z);
        if (level) hash = levelHash(*level, hash);
    }
    return hash;
}
