#pragma once
// What the groups do in play, which lives above the session (the story):
// every group's turn, making members into things near the hero and folding
// strayed things back. The turn step and the start sequence call it; the
// program gives the session one implementation (the story installs it), and
// without one the groups stand still.
//
// The ant colonies' records, also the story's, are owned by the session
// through GarrisonBlock, so that the save file can write and read them.
#include "core/Coord.h"
#include "entity/FoldHint.h"

#include <cstdint>

class Game;
class Random;
class SaveReader;
class SaveWriter;
class Thing;

class GroupRules {
public:
    virtual ~GroupRules() = default;
    // One pass of the group turn: every group's turn, then the making of
    // members near the hero.
    virtual void runTurns(Game& game, Random& rng) = 0;
    virtual void spawnNear(Game& game, Coord heroPosition) = 0;
    // True when the thing left the world (folded back or gone); else the
    // hint says when the answer can change at the earliest.
    virtual bool returnToGroup(Game& game, Thing& thing, Coord heroPosition, FoldHint& hint) = 0;
    // Whether the group's record changed since the view so that its things
    // may fold back sooner than their hints said; the view follows.
    virtual bool groupChanged(Game& game, std::uint32_t group, GroupView& view) = 0;

protected:
    GroupRules() = default;
    GroupRules(const GroupRules&) = default;
    GroupRules& operator=(const GroupRules&) = default;
};

// The garrisons block's tag.
constexpr unsigned garrisonsTag = 11880;

class GarrisonBlock {
public:
    virtual ~GarrisonBlock() = default;
    // The session moved: the records follow it.
    virtual void bind(Game& game) = 0;
    virtual bool save(SaveWriter& out) const = 0;
    virtual bool load(SaveReader& in) = 0;

protected:
    GarrisonBlock() = default;
    GarrisonBlock(const GarrisonBlock&) = default;
    GarrisonBlock& operator=(const GarrisonBlock&) = default;
};
