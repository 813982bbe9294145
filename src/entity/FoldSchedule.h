#pragma once
// The schedule of the fold-back walk after each pass of the world step: a
// thing is offered to the group rules again only when its answer can have
// changed. The rule's hint for a thing that stays says when: at a world
// turn, after some more idle turns, once the hero has moved far enough (his
// moves between walks are summed, so a thing at distance d from where he
// stood cannot cross a radius r before he has moved |r - d|), or when he
// enters or leaves its level. Any change to the thing itself (its position,
// group, type, life, removal, a raised idle count) makes it due at once, and
// so does a change to its group's record that the rule reports. The visits
// keep the list order.
//
// It also lists the things by group index, so that the group counts look at
// a group's own things only.
#include "core/Coord.h"
#include "entity/FoldHint.h"
#include "entity/SmallBlocks.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GroupReturn;
class Thing;

class FoldSchedule {
public:
    // The clocks a walk reads: the world turn (when there is a world) and the
    // count of turn walks, each of which counts one idle turn.
    struct Clocks {
        bool hasTurn = false;
        std::uint32_t turn = 0;
        std::uint64_t turnWalks = 0;
    };

    // Knowing nothing yet: every thing of the list is offered in the next walk.
    explicit FoldSchedule(const ThingList& things);
    FoldSchedule(const FoldSchedule&) = delete;
    FoldSchedule& operator=(const FoldSchedule&) = delete;

    void added(Thing& thing);
    void forget(Thing& thing);
    // Offered again in the next walk.
    void changed(Thing& thing);
    // Listed under its group index anew, and offered again.
    void regrouped(Thing& thing);
    // The things held under the group index (removed ones included), in no
    // particular order; null when none.
    const std::vector<Thing*>* thingsOfGroup(std::uint32_t group) const;

    // One walk: the things due, in list order, each offered when present.
    void walk(GroupReturn& rules, Coord hero, Clocks clocks, const ThingList& list);

    // How many things the next walk offers at least (for tests and figures).
    std::size_t dueCount() const { return due_.size(); }

private:
    struct Heap {
        int slot = 0;
        std::vector<std::pair<double, Thing*>> items;
    };
    struct Members {
        std::vector<Thing*> things;
        GroupView view;
    };

    static FoldMark& mark(Thing& thing);
    // Swaps the entry at i with the last and drops it; the moved thing's
    // mark follows.
    static void listDrop(std::vector<Thing*>& list, std::uint32_t i, std::uint32_t FoldMark::*at);
    void leaveGroup(const FoldMark& mark);
    static void place(Heap& heap, std::size_t i);
    static void siftUp(Heap& heap, std::size_t i);
    static void siftDown(Heap& heap, std::size_t i);
    static void push(Heap& heap, Thing& thing, double key);
    static void erase(Heap& heap, Thing& thing);

    void clearHints(Thing& thing);
    void makeDue(Thing& thing);
    void drain(Heap& heap, double upTo);
    void drainLevel(int z);
    void collectDue(Coord hero, Clocks clocks);
    void apply(Thing& thing, const FoldHint& hint, Clocks clocks);

    // Hints by world turn, by turn walks, by the hero's travel.
    Heap heaps_[3];
    std::unordered_map<int, std::vector<Thing*>> levels_;
    std::unordered_map<std::uint32_t, Members> groups_;
    std::vector<Thing*> due_;
    std::vector<Thing*> walk_;
    double travel_ = 0.0;
    Coord hero_;
    bool heroSeen_ = false;
    bool turnSeen_ = false;
    std::uint32_t lastTurn_ = 0;
    std::uint64_t lastTurnWalks_ = 0;
};
