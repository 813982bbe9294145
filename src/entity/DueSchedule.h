#pragma once
// The due-time schedule of the world step: each pass visits only the things
// whose timers come due in it and the few that were touched since (timer,
// hit points, removal); the rest have their per-pass counters (countdown,
// slow turns, idle turns, draw offset) brought up to date when they are next
// read. The visits keep the list order, so the order of acting is that of a
// walk of the whole list. Things that lie still (items and fixtures without
// rules, awake, neither slowed nor hasted, unattacked, without a goal) are
// never visited: those due together with one delay share one entry of the
// schedule (a cohort) that fires for them all, and anything that may make
// one act takes it out first.
//
// The container holds the list and tells the schedule who joins and leaves;
// the clocks run from the container's making, the rest is made at the first
// step (inventories never step and never pay for it).
#include "entity/SmallBlocks.h"

#include <cstdint>
#include <memory>
#include <vector>

class Thing;

class DueSchedule {
public:
    using List = ThingList;

    DueSchedule();
    ~DueSchedule();
    DueSchedule(const DueSchedule&) = delete;
    DueSchedule& operator=(const DueSchedule&) = delete;
    // Takes over the other's clocks and schedule; the other is left as new.
    DueSchedule(DueSchedule&& other) noexcept;
    DueSchedule& operator=(DueSchedule&& other) noexcept;

    // Drops the schedule (the clocks run on) for a list about to be
    // destroyed; the next step starts anew. Each thing of the list is let go
    // before it is destroyed (its destruction may ask the schedule about
    // it), and nothing else of it is read.
    void reset();
    static void letGo(Thing& t);
    // Until the first step nothing was recorded: every thing of the list is
    // looked at once.
    void start(const List& things);

    // Membership: a thing appended to the list gets the next order and
    // counters that are up to date; a leaving thing is taken off. (added and
    // watch are defined in entity/Thing.h, which every caller includes.)
    inline void added(Thing& thing);
    void forget(Thing& thing);
    // The thing is about to change what the schedule depends on: the next
    // walks visit it and schedule it anew.
    inline void watch(Thing& thing);
    // The thing's lazily kept counters brought up to the step's present.
    void catchUp(Thing& thing) const;

    // The world step: the time to the next timer due (dt lowered to it),
    // the advance of the clock by dt with the things due in it, and the
    // turns of the things whose timers fired. A removed thing met by the
    // turn walk is handed to the removals (the container purges it).
    class Removals {
    public:
        virtual void removed(Thing& thing) = 0;

    protected:
        ~Removals() = default;
    };
    void earliestCountdown(std::uint32_t& dt);
    void advance(std::uint32_t dt);
    void turn(std::uint32_t dt, Removals& removals);

    // Numbers the list anew (outside the walks) once most orders given
    // belong to things that left, so the index by order stays small.
    void renumber(const List& things);
    // Whether the index by order and the orders agree with the list (for
    // the checks of tests).
    bool consistent(const List& things) const;
    // Starts fetching the lines of the thing that a visit reads: those of
    // the firing of its timer alone, or those of its turn (which include
    // them).
    template <bool firing>
    static void prefetch(const Thing& thing);
    // Reads the first of those lines.
    static void touchFirstLine(const Thing& thing);

    // The count of turn walks, each of which counts one idle turn.
    std::uint64_t turnWalks() const { return turns_; }

private:
    struct State;
    // A thing of the schedule with its order, so that collecting the due
    // ones, and walking them, reads the entries alone.
    struct Entry {
        Thing* thing;
        std::uint64_t order;
    };

    // catchUp() up to the advance and turn walks given: a visit knows them
    // without asking where the walk stands.
    void catchUpTo(Thing& thing, std::uint64_t advances, std::uint64_t turns) const;
    // Brings the counters up to the advance and turn walks given (those the
    // thing has seen last when a walk is in progress).
    void catchUpFrom(Thing& thing, std::uint64_t advances, std::uint64_t turns) const;
    void schedule(Thing& thing);
    // schedule() for the common case of a visited thing (not on the
    // schedule, due in the bucket last put in); false when it does not
    // apply and schedule() must be asked.
    // offSchedule: the thing is known to be off the schedule.
    bool rescheduleAlike(Thing& thing, bool offSchedule = false);
    // Into the bucket of the last key, which is key.
    void enterLastBucket(Thing& thing, std::uint64_t key);
    void unschedule(Thing& thing);
    // The parts of added and watch (inline, in entity/Thing.h: a large load
    // adds tens of thousands of things one after the other) that the
    // schedule's state takes, once the first step has made it.
    void placeAdded(Thing& thing);
    void watchInState(Thing& thing);
    void rescheduleWatched();
    void joinCohort(Thing& thing);
    // Up to date, and on its own schedule from now on.
    void leaveCohort(Thing& thing);
    // The cohorts due by the end of the advance fire, all members at once.
    void fireCohorts(std::uint64_t end);
    void settleCohort(std::uint32_t id);
    // Puts the orders of the walk in order, each once, and names their
    // things.
    void sortWalk();
    // A list in order beside the walk, of orders with the things they named
    // while the count of the things that left stood at left.
    struct Side {
        const std::vector<Entry>* entries = nullptr;
        std::uint64_t left = 0;
    };
    // Visits the things of the walk in list order: those in the walk, those
    // of the side list and those that join during it. A visit is told
    // whether it is plain: of the given list (null for none), in order,
    // while nothing has joined or left in the walk.
    // firing: the walk fetches the lines of the firing alone; ahead: how
    // many visits ahead it fetches its things.
    template <bool firing, std::size_t ahead, class Visit>
    void walkInOrder(const Side& side, const std::vector<Entry>* plain, Visit visit);
    // Visits a run of the list from the place given on (which it moves past
    // what it visited), up to the order until, while nothing joins or
    // leaves.
    template <bool firing, std::size_t ahead, bool plain, class Visit>
    void runOf(const std::vector<Entry>& run, std::size_t& from, std::uint64_t until, bool warmRun, Visit& visit);
    // Whether the thing being visited is still held after its step.
    bool stillHeld(const Thing* thing, std::uint64_t leftBefore) const;

    std::unique_ptr<State> state_;
    std::uint64_t lastOrder_ = 0;
    std::uint64_t advances_ = 0;
    std::uint64_t turns_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t walkOrder_ = 0;
    // Counts the things that left, so a walk knows when to look again.
    std::uint64_t left_ = 0;
    // Counts the things that left and those that a walk in progress must
    // visit besides its lists (watched ahead of it), so that a run of
    // visits knows when to stop.
    std::uint64_t disturbed_ = 0;
    // The count when the last advance walk began: while it stands, the
    // things named with the orders that fired are still held.
    std::uint64_t firedLeft_ = 0;
    std::uint32_t walkDt_ = 0;
    bool advancing_ = false;
    bool turning_ = false;
};
