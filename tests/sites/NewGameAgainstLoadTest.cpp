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
    // Seed 84's first world is refused (a lair level without its way
    // down), so its new game starts over once and the load does not.
    for (const Seed& s : {Seed{5, 4}, Seed{84, 7}}) {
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
// refuses may change (seed 84 goes on to its next seed).
TEST(NewGameAgainstLoad, TodaysWorldsArePinned)
{
    prepareTables();
    struct Pin {
        unsigned seed;
        unsigned worldSeed;
        std::uint64_t hash;
    };
    for (const Pin& p : {Pin{1, 1, 0x3e7a73e87bec0455ull}, Pin{5, 5, 0xe703fe6effaceb29ull},
                         Pin{84, 3929284173u, 0xefa3e6138afea799ull}}) {
        Game game;
        runNewGame(game, p.seed, 4);
        ASSERT_EQ(game.state(), SessionState::Playing) << p.seed;
        EXPECT_EQ(game.worldSeed(), p.worldSeed) << p.seed;
        EXPECT_EQ(game.worldHash(), p.hash) << p.seed << " now 0x" << std::hex << game.worldHash();
        // Today's sites link both ways; only the sites still to come leave
        // ways into levels nobody builds yet: from the overland, and the
        // wolves' deepest cave into the cultists' level 6.
        const LinkReport links = checkWorldLinks(*game.worldMap());
        const bool cultBuilt = game.worldMap()->levelMap(6)->width() != 0;
        for (const LinkFault& f : links.faults) {
            EXPECT_EQ(f.kind, LinkFaultKind::missingLevel) << describeLinkFault(f);
            const bool intoTheCult = f.way.level == 134 && f.way.target == 6 && !cultBuilt;
            EXPECT_TRUE(f.way.level == 0 || intoTheCult) << describeLinkFault(f);
        }
    }
}

} // namespace
