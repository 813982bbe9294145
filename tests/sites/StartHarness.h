#pragma once
// A new game against the load of its save, step by step through the start
// sequence. A load rebuilds the world from the saved seed by the same steps,
// so after every step both sessions must hold the same generator, the same
// levels and the same groups; the first step where they part is the step
// whose builder draws differently when loading (or reads what only one of
// them has). The shares below say what each builder of a step makes: a site
// that joins the start adds its row, and the harness then also checks that
// its levels and groups exist after its step, the same in both sessions.
#include "common/NewGameStart.h"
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
    // Groups a load makes without their search, for the save to give back
    // their places, members and offers (and, for the ingredient spots,
    // whether they exist at all): the two sessions compare them only once
    // play has begun.
    std::vector<int> placedBySave = {};
};

inline std::vector<int> groupIdRange(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Today's start; a site adds its row here, in step order.
inline const std::vector<StartShare>& startShares()
{
    static const std::vector<int> bandIds = [] {
        std::vector<int> ids = groupIdRange(152, 166);
        for (int id : groupIdRange(182, 190)) ids.push_back(id);
        return ids;
    }();
    static const std::vector<StartShare> shares = {
        {4, "overland", {0}, {}},
        {23, "obelisk quest sites",
         {30, 31, 32, 33, 34, 35, 36, 37, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,
          77, 78, 79, 80, 81, 82, 83, 84, 85, 87, 88, 89, 90, 91, 92, 93, 94},
         {45,  46,  47,  48,  49,  50,  51,  52,  109, 111, 112, 113, 114, 115, 116, 117, 118, 120, 121, 122, 123, 124,
          125, 126, 127, 128, 130, 131, 132, 133, 135, 137, 139, 140, 141, 142, 143, 144, 145, 146, 150, 151}},
        {24, "orcs", {12, 13, 14}, {269, 23, 24, 25, 26, 87}},
        {24, "mage tower", {17, 18, 19, 20, 21, 22}, {285, 275, 277, 29, 30, 31, 32, 33, 34, 35}},
        {24, "cultists", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {272, 273, 274, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {24, "undead", {23, 24, 25, 28, 29}, {278, 36, 42, 43, 37, 38, 39}},
        // Level 134 only in worlds with "wolfcult_connection".
        {24, "crypt, caves and lairs",
         {113, 114, 115, 116, 117, 119, 120, 121, 123, 124, 125, 126, 127, 131, 132, 133, 135},
         {74, 75, 76, 77, 78, 79, 88, 89, 92, 93, 94, 95, 97, 98, 99, 100, 102, 103, 104, 105, 106, 107}},
        {25, "named places", {57, 47, 48, 49, 38, 40, 39, 41, 42, 43, 44, 45, 46, 55, 95, 118, 54, 53, 52},
         {1, 70, 71, 44, 10, 2, 3, 63, 64, 65, 4, 54, 55, 58, 53, 56, 57, 59, 60, 61, 62, 5, 284, 7, 72, 6, 83, 84,
          283, 73, 282, 85, 86, 81, 80, 68, 8, 9}},
        {26, "ant colonies' groups", {}, {217, 218, 219, 220, 223, 224, 225, 226, 229, 230, 231, 232}},
        {27, "garrisons: the colonies' levels", {98, 99, 100, 103, 104, 105, 108, 109, 110}, {}},
        {28, "random encounter", {}, {281}},
        {29, "beast and tentacle bands", {}, bandIds, bandIds},
        // A spot that finds no place is not made: none is sure to exist.
        {30, "ingredient spots", {}, {}, groupIdRange(firstIngredientSpotId, lastIngredientSpotId)},
        {31, "goblin bands", {}, groupIdRange(192, 211), groupIdRange(192, 211)},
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

// The world generator and the type table, with counted pictures.
using newgame::prepareTables;

// The start step at which play begins: a load has read the whole file.
inline constexpr int playStep = 32;

inline bool placedBySave(int id)
{
    for (const StartShare& share : startShares())
        if (std::find(share.placedBySave.begin(), share.placedBySave.end(), id) != share.placedBySave.end())
            return true;
    return false;
}

// The groups' hash; before play without those the save places.
inline std::uint64_t groupsHash(const Game& game, int step)
{
    if (step >= playStep) return game.groups()->hash(hashSeed);
    GroupTable kept;
    kept.reset(nullptr);
    for (int id = 1; id < int(game.groups()->size()); ++id)
        if (const Group* g = game.groups()->byId(id); g && !placedBySave(id)) kept.assign(*g);
    return kept.hash(hashSeed);
}

inline StepState snapshot(Game& game, int step)
{
    StepState s;
    s.step = step;
    s.generator = *game.random();
    const MetaMap2& world = *game.worldMap();
    for (int z = 0; z < MetaMap2::levelCount; ++z) s.levels.push_back(levelHash(*world.levelMap(z)));
    s.groups = groupsHash(game, step);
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
        if (a.levels[z] != b.levels[z]) out.append(" ").append(std::to_string(z));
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
        // Once play begins the generator is play's: a new game draws as it
        // makes the groups near the hero, a load reads what they made from
        // the file, which keeps no generator.
        const bool sameGenerator = a.step >= playStep || a.generator == b.generator;
        ASSERT_TRUE(sameGenerator && sameLevels && sameGroups)
            << "after step " << a.step << " " << shareName(a.step) << ": generator "
            << (a.generator == b.generator ? "same" : "differs") << ", levels differing:" << levelList(a, b)
            << ", groups " << (a.groups == b.groups ? "same" : "differ");
    }
    EXPECT_EQ(newGame.back().step, playStep);
    // A group the rebuild made for the save to fill that the saved game
    // never had would stay as a phantom.
    EXPECT_EQ(load.back().groupIds, newGame.back().groupIds) << "the groups in use once play begins";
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
