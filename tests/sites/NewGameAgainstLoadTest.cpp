// Today's world through the harness: a new game and the load of its save
// agree after every start step, and the load ends in the new game's world.
#include "StartHarness.h"

#include "../core/TempVfs.h"

#include "map/WorldLinks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace startharness;

struct Seed {
    unsigned seed;
    int difficulty;
};

TEST(NewGameAgainstLoad, EveryStartStepAgreesAndTheWorldHashesMatch)
{
    prepareTables();
    // Seed 89's first world is refused (a colony level without its way
    // down), so its new game starts over once and the load does not.
    for (const Seed& s : {Seed{5, 4}, Seed{89, 7}}) {
        SCOPED_TRACE("seed " + std::to_string(s.seed));
        TempVfs vfs;
        Game game;
        const std::vector<StepState> newGame = runNewGame(game, s.seed, s.difficulty);
        ASSERT_EQ(game.state(), SessionState::Playing);
        expectSharesBuilt(newGame);
        ASSERT_TRUE(game.save(true));

        Game loaded;
        const std::vector<StepState> load = runRecorded(loaded, saveSlotName(autoSaveSlot));
        ASSERT_EQ(loaded.state(), SessionState::Playing);
        EXPECT_TRUE(loaded.failedAttempts().empty());
        expectSameStart(newGame, load);
        EXPECT_EQ(loaded.worldHash(), game.worldHash());
        EXPECT_EQ(loaded.worldSeed(), game.worldSeed());
    }
}

// The worlds of today's start, pinned: only the worlds the way check
// refuses may change (seed 89 now goes on to its next seed).
TEST(NewGameAgainstLoad, TodaysWorldsArePinned)
{
    prepareTables();
    struct Pin {
        unsigned seed;
        unsigned worldSeed;
        std::uint64_t hash;
    };
    for (const Pin& p : {Pin{1, 1, 0xd517b72f67e758c2ull}, Pin{5, 5, 0xf4efa12fb0caf8dcull},
                         Pin{89, 21593794, 0xb46681155815d4aeull}}) {
        Game game;
        runNewGame(game, p.seed, 4);
        ASSERT_EQ(game.state(), SessionState::Playing) << p.seed;
        EXPECT_EQ(game.worldSeed(), p.worldSeed) << p.seed;
        EXPECT_EQ(game.worldHash(), p.hash) << p.seed << " now 0x" << std::hex << game.worldHash();
        // Today's colonies link both ways; only the sites still to come
        // leave ways into levels nobody builds yet.
        const LinkReport links = checkWorldLinks(*game.worldMap());
        for (const LinkFault& f : links.faults) {
            EXPECT_EQ(f.kind, LinkFaultKind::missingLevel) << describeLinkFault(f);
            EXPECT_EQ(f.way.level, 0) << describeLinkFault(f);
        }
    }
}

} // namespace
