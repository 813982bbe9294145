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
    // Seed 13's first world is refused (a colony level without its way
    // down), so its new game starts over once and the load does not.
    for (const Seed& s : {Seed{5, 4}, Seed{13, 7}}) {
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

// The worlds of today's start, pinned: a site that joins the start changes
// them, and says so here (the cultists' site moved every world; seed 89's
// first world is now accepted; the group hash leaves out what play changes
// and a save does not keep).
TEST(NewGameAgainstLoad, TodaysWorldsArePinned)
{
    prepareTables();
    struct Pin {
        unsigned seed;
        unsigned worldSeed;
        std::uint64_t hash;
    };
    for (const Pin& p : {Pin{1, 1, 0xa6b7d8277faf766cull}, Pin{5, 5, 0xcb2778df9c69c081ull},
                         Pin{89, 89, 0xddd7f04105459885ull}}) {
        Game game;
        runNewGame(game, p.seed, 4);
        ASSERT_EQ(game.state(), SessionState::Playing) << p.seed;
        EXPECT_EQ(game.worldSeed(), p.worldSeed) << p.seed;
        EXPECT_EQ(game.worldHash(), p.hash) << p.seed << " now 0x" << std::hex << game.worldHash();
        // Today's colonies and the cult's levels link both ways; only the
        // sites still to come leave ways into levels nobody builds yet: the
        // overland's, and the cult's cave's way down to the wolves' caves.
        const LinkReport links = checkWorldLinks(*game.worldMap());
        for (const LinkFault& f : links.faults) {
            EXPECT_EQ(f.kind, LinkFaultKind::missingLevel) << describeLinkFault(f);
            const bool toWolves = f.way.level == 6 && f.way.target == 134;
            EXPECT_TRUE(f.way.level == 0 || toWolves) << describeLinkFault(f);
        }
    }
}

} // namespace
