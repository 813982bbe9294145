// The second half of the level builders as a table: one pinned hash per
// builder, repeatability, and the ways of every builder over 200 seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/Random.h"
#include "map/MapHash.h"
#include "map/SimpleMap.h"
#include "sites/levels/BuilderTable.h"
#include "sites/levels/LevelBuilder.h"

namespace {

// Gives each build a fresh map in the entry's own size and a local generator seeded just before
// the call, so two calls with the same entry and seed start from equal state. The builder's own
// verdict is dropped unless the caller passes a pointer for it.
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

// The level of seed 1 for each builder. A deliberate change to a builder's
// drawing updates its line here and says so.
const std::map<std::string, std::uint64_t>& secondHalfHashes()
{
    // The keys do double duty: they hold the expected hashes and also decide which builders
    // secondHalf() returns, so a line added here enters its builder into every test below. A name
    // with a suffix such as ":78" is a separate table entry with a level of its own.
    static const std::map<std::string, std::uint64_t> pins = {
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
    };
    return pins;
}

// Picks the entries by exact name and keeps the table's order, not the map's. The pointers refer
// into the table itself, so they hold only while that table stays in place.
std::vector<const BuilderEntry*> secondHalf()
{
    std::vector<const BuilderEntry*> out;
    for (const BuilderEntry& e : levelBuilders())
        if (secondHalfHashes().count(e.name)) out.push_back(&e);
    return out;
}

}  // namespace

TEST(LevelBuildersSecondHalf, EveryBuilderIsInTheTable)
{
    // secondHalf() silently skips a pinned name that the table lacks, so a misspelt key would drop
    // its builder from the other tests. This lookup turns that into a failure.
    for (const auto& [name, hash] : secondHalfHashes()) EXPECT_NE(findLevelBuilder(name), nullptr) << name;
    // Map keys are unique, so a larger count here means two table entries share one pinned name.
    EXPECT_EQ(secondHalf().size(), secondHalfHashes().size());
}

TEST(LevelBuildersSecondHalf, PinnedHashOfSeedOne)
{
    for (const BuilderEntry* e : secondHalf()) {
        const SimpleMap m = buildLevel(*e, 1);
        // The hex form in the message matches the notation of the pins, so a deliberate change can
        // be copied over from the failure output.
        EXPECT_EQ(levelHash(m), secondHalfHashes().at(e->name)) << e->name << " now 0x" << std::hex << levelHash(m);
    }
}

TEST(LevelBuildersSecondHalf, SameSeedSameLevelWhateverTheProcessGeneratorDrew)
{
    for (const BuilderEntry* e : secondHalf()) {
        const std::uint64_t first = levelHash(buildLevel(*e, 77));
        // Moves the shared generator on by 50 draws between the two builds. A builder that took
        // numbers from it instead of from the generator it is handed would normally give another
        // level the second time.
        for (int i = 0; i < 50; ++i) Random::globalRandInt(1000);
        EXPECT_EQ(levelHash(buildLevel(*e, 77)), first) << e->name;
        EXPECT_NE(levelHash(buildLevel(*e, 78)), 0u) << e->name;
    }
}

TEST(LevelBuildersSecondHalf, ASecondBuildInTheSameMapKeepsNoTagsOrObjectsOfTheFirst)
{
    for (const BuilderEntry* e : secondHalf()) {
        SimpleMap reused = buildLevel(*e, 5);
        Random r;
        r.seed(9);
        // Calls the builder directly because buildLevel() starts from a new map each time, and the
        // leftovers of seed 5 are the point here.
        e->build(reused, r);
        const SimpleMap fresh = buildLevel(*e, 9);
        // Tags and placed objects are compared by number and ways by target. If the builder failed
        // to clear the first level, the reused map would hold the entries of both seeds.
        EXPECT_EQ(reused.taggedPositions().size(), fresh.taggedPositions().size()) << e->name;
        EXPECT_EQ(reused.placedObjectList().size(), fresh.placedObjectList().size()) << e->name;
        EXPECT_EQ(wayTargets(reused), wayTargets(fresh)) << e->name;
    }
}

// Every level must hold exactly the ways of its usual call; the share of
// seeds that miss one is printed. Only the mosaic cave's chamber door, which
// closes a way placed on it, may lose any.
TEST(LevelBuildersSecondHalf, WaysOverTwoHundredSeeds)
{
    // Keyed by the full entry name, so the allowance covers the ":93" entry and not plain
    // buildTileMosaicCave. Six of 200 seeds is 3 percent; a seventh miss fails.
    const std::map<std::string, int> allowedMisses = {{"buildTileMosaicCave:93", 6}};
    for (const BuilderEntry* e : secondHalf()) {
        int misses = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            if (!hasExactWays(buildLevel(*e, seed), e->ways)) ++misses;
        }
        std::fprintf(stderr, "%-26s ways missed in %d of 200 seeds\n", e->name, misses);
        const auto allowed = allowedMisses.find(e->name);
        EXPECT_LE(misses, allowed == allowedMisses.end() ? 0 : allowed->second) << e->name;
    }
}

TEST(LevelBuildersSecondHalf, UsualSizesFitAndOtherSizesStayInsideAndEnd)
{
    for (const BuilderEntry* e : secondHalf()) {
        // Square maps from far too small to roomy, whatever size the table gives. A builder that
        // keeps searching for a place that cannot exist on a 3 by 3 map would hang here.
        for (unsigned side : {3u, 9u, 16u, 64u}) {
            SimpleMap m;
            m.resize(side, side);
            Random r;
            r.seed(3);
            // The result is ignored since a builder may refuse such a size. What counts is that it
            // returns, keeps the width, and leaves no way outside levels 0 to 156.
            e->build(m, r);
            EXPECT_EQ(m.width(), side) << e->name;
            for (int t : wayTargets(m)) EXPECT_TRUE(t >= 0 && t <= 156) << e->name;
        }
    }
}
