#pragma once
// What the fold-back rule tells the container about a thing that stays in
// the world: when its answer can change at the earliest, so that the walks
// after each pass offer it again only then (and at once after any change to
// the thing). The rule's side keeps, per group index, a view of what it
// read of the group; the container keeps the hints and the thing's marks.
#include <cstdint>
#include <limits>

struct FoldHint {
    static constexpr std::uint32_t never = std::numeric_limits<std::uint32_t>::max();

    // The world turn from which the answer can differ.
    std::uint32_t turn = never;
    // The idle turns the thing must count before the answer can differ.
    std::uint32_t idleTurns = never;
    // How far the hero must move on the thing's level before the answer can
    // differ (the answer reads his distance).
    float reach = std::numeric_limits<float>::infinity();
    // Whether the hero's entering or leaving the thing's level can change it.
    bool level = false;

    // Offer it again in the next walk.
    static FoldHint now()
    {
        FoldHint h;
        h.turn = 0;
        return h;
    }
};

// What the rule last read of a group: a change that can fold the group's
// things sooner than their hints said makes them be offered again.
struct GroupView {
    bool seen = false;
    bool exists = false;
    std::uint32_t since = 0;
    float radius = 0.0f;
};

// A thing's places in the fold schedule's lists (kept in the thing, so that
// every list drops it in constant time).
struct FoldMark {
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t dueAt = none;    // in the list to offer next, or in the walk
    std::uint32_t groupAt = none;  // in the list of its group index
    std::uint32_t levelAt = none;  // in the list of its level's level hints
    std::uint32_t heapAt[3] = {none, none, none};  // turn, idle and reach hints
    std::uint32_t group = 0;  // the group index it is listed under
    int levelZ = 0;
    bool walking = false;
};
