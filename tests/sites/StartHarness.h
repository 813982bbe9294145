#pragma once
// A new game against the load of its save, step by step through the start
// sequence. A load rebuilds the world from the saved seed by the same steps,
// so after every step both sessions must hold the same generator, the same
// levels and the same groups; the first step where they part is the step
// whose builder draws differently when loading (or reads what only one of
// them has). The shares below say what each builder of a step makes: a site
// that joins the start adds its row, and the harness then also checks that
// its levels and groups exist after its step, the same in both sessions.
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/SaveSlots.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace startharness {

// What one builder adds to the world in its start step.
struct StartShare {
    int step;
    const char* name;
    std::vector<int> levels;  // each built once the step has run
    std::vector<int> groups;  // each in the group table once the step has run
};

// Today's start; a site adds its row here, in step order.
inline const std::vector<StartShare>& startShares()
{
    static const std::vector<StartShare> shares = {
        {4, "overland", {0}, {}},
        {24, "cultists", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {272, 273, 274, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {26, "ant colonies' groups", {}, {217, 218, 219, 220, 223, 224, 225, 226, 229, 230, 231, 232}},
        {27, "garrisons: the colonies' levels", {98, 99, 100, 103, 104, 105, 108, 109, 110}, {}},
        {28, "random encounter", {}, {281}},
    };
    return shares;
}

// A session as one step of the start left it.
struct StepState {
    int step = 0;  // the step that ran
    Random generator;
    std::vector<std::uint64_t> levels;  // levelHash of every level
    std::uint64_t groups = 0;
    std::vector<int> groupIds;  // the slots in use
};

inline ImageHandle anyImage(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

inline void prepareTables()
{
    prepareWorldGenerator();
    setTypeImageLoader(&anyImage);
    buildTypeTable();
}

inline StepState snapshot(Game& game, int step)
{
    StepState s;
    s.step = step;
    s.generator = *game.random();
    const MetaMap2& world = *game.worldMap();
    for (int z = 0; z < MetaMap2::levelCount; ++z) s.levels.push_back(levelHash(*world.levelMap(z)));
    s.groups = game.groups()->hash(hashSeed);
    for (int id = 1; id < int(game.groups()->size()); ++id)
        if (game.groups()->byId(id)) s.groupIds.push_back(id);
    return s;
}

// Runs the start (a new game when slot is empty, else the load of slot) one
// call at a time, bounded; the states after each step of the attempt that
// was accepted (an attempt thrown away starts the list again).
inline std::vector<StepState> runRecorded(Game& game, const std::string& slot)
{
    std::vector<StepState> states;
    game.setBuilders(&siteBuilders());
    installStory(game);
    game.start(slot);
    for (int calls = 0; game.state() == SessionState::Preparing && calls < 10000; ++calls) {
        const int step = game.startStep();
        game.start("");
        if (step == 1) states.clear();
        states.push_back(snapshot(game, step));
    }
    return states;
}

inline std::vector<StepState> runNewGame(Game& game, unsigned seed, int difficulty)
{
    game.setRequestedSeed(seed);
    game.setRole(1);
    game.setDifficulty(difficulty);
    game.setAvatar(523);
    return runRecorded(game, "");
}

inline std::string levelList(const StepState& a, const StepState& b)
{
    std::string out;
    for (std::size_t z = 0; z < a.levels.size() && z < b.levels.size(); ++z)
        if (a.levels[z] != b.levels[z]) out += " " + std::to_string(z);
    return out.empty() ? " none" : out;
}

inline const char* shareName(int step)
{
    for (const StartShare& s : startShares())
        if (s.step == step) return s.name;
    return "";
}

inline std::size_t worldStepIndex(const std::vector<StepState>& run)
{
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i].step == 4) return i;
    return run.size();
}

// The two runs took the same steps and agree after each; stops at the first
// step where they part, which is the one to look at.
inline void expectSameStart(const std::vector<StepState>& newGame, const std::vector<StepState>& load)
{
    ASSERT_FALSE(newGame.empty());
    ASSERT_EQ(newGame.size(), load.size());
    for (std::size_t i = 0; i < newGame.size(); ++i) {
        const StepState& a = newGame[i];
        const StepState& b = load[i];
        ASSERT_EQ(a.step, b.step) << "call " << i;
        // What a thrown-away attempt left stays until the steps that replace
        // it: the world at step 4, the groups at step 5.
        const bool worldMade = i >= worldStepIndex(newGame), groupsMade = worldMade && a.step != 4;
        const bool sameLevels = !worldMade || a.levels == b.levels, sameGroups = !groupsMade || a.groups == b.groups;
        ASSERT_TRUE(a.generator == b.generator && sameLevels && sameGroups)
            << "after step " << a.step << " " << shareName(a.step) << ": generator "
            << (a.generator == b.generator ? "same" : "differs") << ", levels differing:" << levelList(a, b)
            << ", groups " << (a.groups == b.groups ? "same" : "differ");
    }
    EXPECT_EQ(newGame.back().step, 32);
}

// Every share's levels and groups are there once its step has run.
inline void expectSharesBuilt(const std::vector<StepState>& run)
{
    for (const StartShare& share : startShares()) {
        const StepState* after = nullptr;
        for (const StepState& s : run)
            if (s.step == share.step) after = &s;
        ASSERT_NE(after, nullptr) << share.name;
        const std::uint64_t empty = levelHash(SimpleMap());
        for (int z : share.levels) EXPECT_NE(after->levels[std::size_t(z)], empty) << share.name << ": level " << z;
        for (int id : share.groups)
            EXPECT_NE(std::find(after->groupIds.begin(), after->groupIds.end(), id), after->groupIds.end())
                << share.name << ": group " << id;
    }
}

} // namespace startharness
