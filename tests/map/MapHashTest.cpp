/*
 * Pins down what the hash of a level or world depends on by building small maps, changing
 * something in them and comparing the hashes before and after.
 */
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <gtest/gtest.h>

namespace {

SimpleMap sample()
{
    SimpleMap m;
    m.resize(6, 4);
    m.fill(3);
    m.set(2, 1, 0, 7);
    m.setSecond(4, 2, 0, 9);
    m.addTag(5, Coord(1, 1, 0));
    m.placeObject(PlacedObject(3, 3, 0, 60, 3, 45));
    return m;
}

TEST(MapHash, EachPartOfGeneratedContentChangesTheHash)
{
    const std::uint64_t base = levelHash(sample());
    // Two levels built apart must agree, or the differences below would prove nothing.
    EXPECT_EQ(levelHash(sample()), base);

    SimpleMap kind = sample();
    kind.set(0, 0, 0, 4);
    SimpleMap second = sample();
    second.setSecond(0, 0, 0, 1);
    SimpleMap tag = sample();
    tag.addTag(5, Coord(2, 2, 0));
    SimpleMap object = sample();
    object.placeObject(PlacedObject(0, 0, 0, 1, 3, 45));
    SimpleMap shape;  // same cells, other shape
    shape.resize(4, 6);
    shape.fill(3);
    for (const SimpleMap* m : {&kind, &second, &tag, &object, &shape}) EXPECT_NE(levelHash(*m), base);
}

TEST(MapHash, PlayStateDoesNotChangeTheHash)
{
    SimpleMap m = sample();
    const std::uint64_t base = levelHash(m);
    m.setSeen(1, 1, 0, true);
    EXPECT_EQ(levelHash(m), base);
}

TEST(MapHash, WorldHashCoversEveryLevel)
{
    MetaMap2 a;
    a.levelMap(0)->resize(8);
    MetaMap2 b = a;
    EXPECT_EQ(worldMapHash(a), worldMapHash(b));
    // b starts as a copy of a and differs only in level 156, so a hash that stopped before the
    // high levels would still match here.
    b.levelMap(156)->resize(2);
    EXPECT_NE(worldMapHash(a), worldMapHash(b));
}

}  // namespace
