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
    // Seed 3's first world is refused (Monain's mine without its way up),
    // so its new game starts over once and the load does not.
    for (const Seed& s : {Seed{5, 4}, Seed{3, 7}}) {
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

// The worlds of today's start, pinned: every site is in them, and each
// links whole (seed 3's first world is refused and goes on to its next seed).
TEST(NewGameAgainstLoad, TodaysWorldsArePinned)
{
    prepareTables();
    struct Pin {
        unsigned seed;
        unsigned worldSeed;
        std::uint64_t hash;
    };
    for (const Pin& p : {Pin{1, 1, 0xb3a5a550b5281a01ull}, Pin{5, 5, 0xa35b36f252758354ull},
                         Pin{3, 3668352332u, 0x16b36f35768d1133ull}}) {
        Game game;
        runNewGame(game, p.seed, 4);
        ASSERT_EQ(game.state(), SessionState::Playing) << p.seed;
        EXPECT_EQ(game.worldSeed(), p.worldSeed) << p.seed;
        EXPECT_EQ(game.worldHash(), p.hash) << p.seed << " now 0x" << std::hex << game.worldHash();
        const LinkReport links = checkWorldLinks(*game.worldMap());
        for (const LinkFault& f : links.faults) ADD_FAILURE() << p.seed << ": " << describeLinkFault(f);
    }
}

} // namespace
