// The level builders as a table: one pinned hash per usual call,
// repeatability, and the ways of every usual call over 200 seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/MapHash.h"
#include "map/SimpleMap.h"
#include "map/LevelWays.h"
#include "levels/BuilderTable.h"
#include "levels/LevelBuilder.h"

namespace {

SimpleMap buildLevel(const BuilderEntry& e, unsigned seed, bool* result = nullptr)
{
    SimpleMap m;
    m.resize(e.width, e.height);
    Random r;
    r.seed(seed);
    const bool ok = e.build(m, r);
    if (result) *result = ok;
    return m;
}

// What a level holds, readable: the count of every kind, the ways, tags
// and hidden features. Shown when a pin no longer matches, so the change
// can be judged.
std::string summary(const SimpleMap& m)
{
    std::map<unsigned, int> kinds;
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y) ++kinds[m.get(x, y, 0)];
    std::string out = "kinds";
    for (const auto& [k, n] : kinds) out.append(" ").append(std::to_string(k)).append(":").append(std::to_string(n));
    out += "\nways";
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98)
                out.append(" ").append(std::to_string(m.get(x, y, 0))).append("@").append(std::to_string(x)).append(",")
                    .append(std::to_string(y)).append("->").append(std::to_string(m.getSecond(x, y, 0)));
    out += "\ntags " + std::to_string(m.taggedPositions().size()) + ", hidden features " +
           std::to_string(m.placedObjectList().size());
    return out;
}

// The level of seed 1 for each usual call at its usual size. A deliberate
// change to a builder's drawing updates its line here and says so.
const std::map<std::string, std::uint64_t>& pinnedHashes()
{
    static const std::map<std::string, std::uint64_t> pins = {
        {"buildTunnelCave", 0xed45b22b78202a62ull},
        {"buildBlobCave", 0x70ecc55e31200ca2ull},
        {"buildDiamondCave", 0x0e33f229e62b7e97ull},
        {"buildBlobChainCave", 0xc78628d368702e75ull},
        {"buildCorridorCave", 0xb82ed8d5befafab6ull},
        {"buildRoundCave", 0x19233e21cd8cdd36ull},
        {"buildRoundHallCave", 0xa29d96df006db409ull},
        {"buildTwinCave", 0xc6a6e7b3e0206ebfull},
        {"buildOpenTestLevel", 0xafd6ae548f1e9017ull},
        {"buildOpenTestLevel2", 0x2abb7bcd103c6ca5ull},
        {"buildMineLevel", 0x42a72b1e543cf0c1ull},
        {"buildLakeCaveLevel", 0xf0af96beb0a81098ull},
        {"buildFairyIslandLevel", 0x73c01a52004e14e8ull},
        {"buildFairyCastleLevel", 0x125712109eebf99bull},
        {"buildTowerTopFloor", 0x655c299e1c8390c4ull},
        {"buildTowerMiddleFloor", 0x2a26454e432bcdb3ull},
        {"buildTowerLowerFloor", 0xf9912d9c499940a7ull},
        {"buildRoomsLevel", 0xb78a64c0629ca25dull},
        {"buildMirroredRoomsLevel", 0x066fdec8243ccaa2ull},
        {"paintTemplateMap", 0x26e7c54ec21d0dbeull},
        {"paintTemplateMap2", 0x81e3b00e371228f7ull},
        {"buildMirroredCaveLevel", 0xb838073f41635f39ull},
        {"buildRingMazeLevel", 0x6535cf147533ee89ull},
        {"buildMageHouseLevel", 0xf97b9eeb903deedaull},
        {"buildStarCaveLevel", 0xeb6e5cbf62bf3b53ull},
        {"buildSealedRoomsLevel", 0xaf020fefac07a127ull},
        {"buildMirroredArmsLevel", 0x5aa7483e182969f8ull},
        {"buildSpiralMazeLevel", 0xc0ff553613deded6ull},
        {"buildUnderworldTownLevel", 0x81d93055bfe5e1baull},
        {"buildCastleCourtLevel", 0x6ea2dfb731bf37cull},
        {"buildMapRoomLevel", 0x86dc48ade469899bull},
        {"buildRuinsHallLevel", 0x4d9ab1f1d137d38cull},
        {"buildFanTunnelCave", 0x1358b510077bf0aull},
        {"buildFanTunnelCave:78", 0x3f9f57bbc95e954full},
        {"buildSplitLakeCave", 0x993168e7e0413901ull},
        {"buildSplitLakeCave2", 0x34e907c3b3b794ddull},
        {"buildRoomMazeLevel", 0x3fd9349abe67833eull},
        {"buildRoomMazeLevel:92", 0xd92c7c2ab6c210eaull},
        {"buildRingNoiseCave", 0xea864aa7bd476615ull},
        {"buildRingNoiseCave:89", 0xcf018e74e1489d05ull},
        {"buildTileMosaicCave", 0x8d2c32fa53701ebbull},
        {"buildTileMosaicCave:93", 0x469af78f9798d48ull},
        {"buildCrossCave", 0x55e7a7bef5ffa6a2ull},
        {"buildOrcLairLevel", 0x13ebbfeec3ff8fb5ull},
        {"buildCastleLevel", 0x105cd176871f27c7ull},
        {"buildCastleLevel:55", 0x8224ba2ad334470aull},
        {"buildCryptEntryLevel", 0xccfb8e1970d5f0c8ull},
        {"buildCryptRoomsLevel", 0x42bbffa849321acbull},
        {"buildCryptDeepLevel", 0xf4d37bbccadc1f8full},
        {"buildCryptDeepLevel:116", 0xc7bd2ea64518e70dull},
        {"buildUndeadDungeonLevel", 0x7f62d7165c22d2ffull},
        {"buildUndeadDungeonLevel:24", 0x610fc9785fe67069ull},
        {"buildUndeadDungeonLevel:28", 0x9db010b8fc322c53ull},
        {"buildUndeadHallLevel", 0x3d158fed20451639ull},
        {"buildPillaredHallLevel", 0xebe95e4a3147e5ceull},
        {"buildCultEntranceLevel", 0x6a69c030aed20093ull},
        {"buildCultStreetLevel", 0xe3b18a62c40787c1ull},
        {"buildCultStreetLevel:7", 0x44a813c8460339bfull},
        {"buildCultHubLevel", 0x8204e56af07135cdull},
        {"buildLavaBridgeMaze", 0x9d5cbae1e484b686ull},
        {"buildCultShrineLevel", 0x29d1519e836f6141ull},
    };
    return pins;
}

std::vector<const BuilderEntry*> everyBuilder()
{
    std::vector<const BuilderEntry*> out;
    for (const BuilderEntry& e : levelBuilders()) out.push_back(&e);
    return out;
}

}  // namespace

TEST(BuilderTable, EveryBuilderIsInTheTable)
{
    for (const auto& [name, hash] : pinnedHashes()) EXPECT_NE(findLevelBuilder(name), nullptr) << name;
    // And every builder of the table has its pin.
    EXPECT_EQ(everyBuilder().size(), pinnedHashes().size());
}

TEST(BuilderTable, PinnedHashOfSeedOne)
{
    for (const BuilderEntry* e : everyBuilder()) {
        const SimpleMap m = buildLevel(*e, 1);
        EXPECT_EQ(levelHash(m), pinnedHashes().at(e->name))
            << e->name << " now 0x" << std::hex << levelHash(m) << "\n" << summary(m);
    }
}

TEST(BuilderTable, SameSeedSameLevelWhateverTheProcessGeneratorDrew)
{
    for (const BuilderEntry* e : everyBuilder()) {
        const std::uint64_t first = levelHash(buildLevel(*e, 77));
        for (int i = 0; i < 50; ++i) Random::globalRandInt(1000);
        EXPECT_EQ(levelHash(buildLevel(*e, 77)), first) << e->name;
        EXPECT_NE(levelHash(buildLevel(*e, 78)), 0u) << e->name;
    }
}

TEST(BuilderTable, ASecondBuildInTheSameMapKeepsNoTagsOrObjectsOfTheFirst)
{
    for (const BuilderEntry* e : everyBuilder()) {
        SimpleMap reused = buildLevel(*e, 5);
        Random r;
        r.seed(9);
        e->build(reused, r);
        const SimpleMap fresh = buildLevel(*e, 9);
        EXPECT_EQ(reused.taggedPositions().size(), fresh.taggedPositions().size()) << e->name;
        EXPECT_EQ(reused.placedObjectList().size(), fresh.placedObjectList().size()) << e->name;
        EXPECT_EQ(wayTargetsOf(reused), wayTargetsOf(fresh)) << e->name;
    }
}

// Every level must hold exactly the ways of its usual call; the share of
// seeds that miss one is printed. Only the mine, whose stair placer samples
// floor cells, the mosaic cave's chamber door, which closes a way placed on
// it, and the mirrored rooms, whose spawn square covers a way up placed
// beside the spot, may lose any (the world check of the sites then rejects
// the world). A builder with a result never answers true without its ways
// (the mosaic cave has none: its entry always answers true; the mirrored
// rooms paint their square after the ways are placed).
TEST(BuilderTable, WaysOverTwoHundredSeeds)
{
    const std::map<std::string, int> allowedMisses = {
        {"buildMineLevel", 6}, {"buildTileMosaicCave:93", 6}, {"buildMirroredRoomsLevel", 3}};
    const std::set<std::string> resultWithoutWays = {"buildTileMosaicCave:93", "buildMirroredRoomsLevel"};
    for (const BuilderEntry* e : everyBuilder()) {
        int misses = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            bool result = false;
            const bool good = hasExactWays(buildLevel(*e, seed, &result), e->ways);
            if (!good) ++misses;
            if (result && !resultWithoutWays.count(e->name)) {
                EXPECT_TRUE(good) << e->name << " seed " << seed;
            }
        }
        std::fprintf(stderr, "%-26s ways missed in %d of 200 seeds\n", e->name, misses);
        const auto allowed = allowedMisses.find(e->name);
        EXPECT_LE(misses, allowed == allowedMisses.end() ? 0 : allowed->second) << e->name;
    }
}

TEST(BuilderTable, UsualSizesFitAndOtherSizesStayInsideAndEnd)
{
    for (const BuilderEntry* e : everyBuilder()) {
        for (unsigned side : {3u, 9u, 16u, 64u}) {
            SimpleMap m;
            m.resize(side, side);
            Random r;
            r.seed(3);
            e->build(m, r);
            EXPECT_EQ(m.width(), side) << e->name;
            for (int t : wayTargetsOf(m)) EXPECT_TRUE(t >= 0 && t <= 156) << e->name;
        }
    }
}
