#pragma once
// An owning list of things in insertion order: the game's one container of
// every thing on every level, or a thing's inventory. It gives things their
// ids, finds them, runs the world step over them (time, turns, the purge of
// removed things), and keeps the equipment slots with the bow and capacity
// rules and the six scroll charge pools.
//
// No slot ever points at a thing that has left: a thing that leaves (moved,
// removed, purged) is taken out of every slot first.
//
// The world step runs on a due-time schedule (entity/DueSchedule.h) that
// visits only the things due and those touched since, in list order.
#include "core/Coord.h"
#include "entity/ChargePools.h"
#include "entity/DueSchedule.h"
#include "entity/SmallBlocks.h"
#include "entity/ThingIndex.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class FoldSchedule;
class GroupReturn;
class Random;
class SaveReader;
class SaveWriter;
class Thing;
class World;

class ThingContainer {
public:
    static constexpr int weaponSlot = 1;
    static constexpr int shieldSlot = 2;
    static constexpr int helmetSlot = 3;
    static constexpr int armourSlot = 4;
    static constexpr int firstScrollSlot = 12;
    static constexpr int lastScrollSlot = 17;
    static constexpr int slotTableLimit = 18;
    static constexpr int poolCount = ChargePools::count;
    static constexpr unsigned chargePoolCap = ChargePools::cap;
    static constexpr std::uint32_t noChangeTurn = 9999;

    ThingContainer();
    ~ThingContainer();
    // An empty container that stays empty: what the reads of a thing that
    // carries nothing find (see Thing::inventory).
    static const ThingContainer& none();
    // A thing's inventory, made when it first carries something, comes
    // from the small blocks (a load makes tens of thousands).
    static void* operator new(std::size_t bytes) { return smallblocks::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { smallblocks::give(block, bytes); }
    ThingContainer(const ThingContainer&) = delete;
    ThingContainer& operator=(const ThingContainer&) = delete;
    // Takes over the other's things (this one's are destroyed first) and
    // makes them point at this container; the other is left empty.
    ThingContainer(ThingContainer&& other) noexcept;
    ThingContainer& operator=(ThingContainer&& other) noexcept;

    void clear();
    void deleteAll() { clear(); }
    void setWorld(World* world) { world_ = world; }
    // setWorld, and the same world for every thing held (and their
    // inventories).
    void bindWorld(World* world);
    World* world() const { return world_; }
    // The thing whose inventory this is; null for the game's container.
    Thing* owner() const { return owner_; }
    void setOwner(Thing* owner) { owner_ = owner; }
    std::uint32_t nextId() const { return nextId_; }
    std::uint32_t lastChangeTurn() const { return lastChangeTurn_; }

    // Membership. add gives the next id and takes ownership; a null pointer
    // is ignored. remove hands ownership back (null when the thing is not
    // here); moveTo answers false and changes nothing when it is not here.
    Thing* add(std::unique_ptr<Thing> thing);
    std::unique_ptr<Thing> remove(Thing* thing);
    bool moveTo(Thing* thing, ThingContainer* target);
    Thing* create(int typeId, std::uint32_t level);
    bool holds(const Thing* thing) const;

    // Queries; each walks the list in order and skips removed things.
    Thing* findNthOfType(int typeId, unsigned n) const;
    Thing* findNthOfCategory(int category, unsigned n) const;
    Thing* findById(std::uint32_t id) const;
    // The first live thing of the kind on the cell (in list order), through
    // the cell index: no walk of the whole list.
    Thing* findAt(Coord position, int kind) const;
    // Every thing held whose position is the cell (removed ones included),
    // in no particular order.
    CellThings thingsAt(Coord position) const;
    // Told by a held thing whose position changed, so the cell index follows.
    void thingMoved(Thing* thing, Coord from);
    // Told by a held thing whose group index changed, so the index by group
    // follows.
    void thingRegrouped(Thing* thing);
    // Told by a held thing that may fold back sooner than the last walk
    // foresaw (its idle count was raised): the next walk offers it.
    void refold(Thing& thing);
    // Every thing held under the group index (removed ones included), in no
    // particular order; null when none.
    const std::vector<Thing*>* thingsOfGroup(std::uint32_t group) const;
    Thing* nextAfter(const Thing* previous) const;
    Thing* randomThing(Random& rng) const;
    void collectKindAt(Coord centre, std::vector<Thing*>& out, int kind) const;
    void collectNoticedHostiles(Thing* observer, std::vector<Thing*>& out, float radius) const;
    void alertFriendsNear(Thing* victim, Thing* attacker, float radius) const;
    unsigned countUnequipped() const;
    bool isInSlot(const Thing* thing) const;
    Thing* slot(int i) const;
    std::size_t size() const { return things_.size(); }
    // Every entry of the list in order (removed ones included; never null
    // outside a walk of the world step).
    const ThingList& list() const { return things_; }

    // The world step.
    void earliestCountdown(std::uint32_t& dt);
    void advanceTime(std::uint32_t dt);
    // Turns of the live things, then the purge of the removed ones. The
    // session may defer the purge (purge false) until nothing holds a raw
    // pointer to a thing any more, and call purgeRemoved itself.
    void runTurns(std::uint32_t dt, bool purge = true);
    // Only walks the list when a thing was flagged removed since the last
    // purge.
    void purgeRemoved();
    void noteRemoval() { removals_ = true; }
    // Offers the present things to the group rules in list order: those
    // whose answer can have changed since the rules last answered for them.
    void visitGroupMembers(GroupReturn& groups, Coord heroPosition);
    // A held thing's lazily kept counters brought up to the step's present.
    void catchUp(Thing& thing) const;
    // Whether the world step's index by order, and the values each thing
    // keeps for its turns, agree with what they are kept from (for tests).
    bool scheduleConsistent() const;
    // Told by a held thing that is about to change what the schedule depends
    // on: the next walks visit it and schedule it anew. Inline (in Thing.h):
    // a load tells it once a thing, most often with no fold and no slots.
    inline void watch(Thing& thing);

    // Equipment.
    void ensureSlot(int i);
    int slotCount() const { return int(slots_.size()); }
    void setEquipped(Thing* thing, bool equip);
    void equip(Thing* thing, bool equip);

    // Charge pools 0..5; pool i feeds the scroll slot of tier i + 1.
    void ensurePools() { pools_.ensure(); }
    bool poolsUsed() const { return pools_.used(); }
    unsigned charges(int pool) const { return pools_.charges(pool); }
    void setCharges(int pool, unsigned value);
    void addCharges(int pool, int amount, bool spill);
    bool takeCharges(int pool, unsigned amount, bool spill);
    void addChargesToAll(int amount);
    void drainFullest(unsigned n);
    void fillEmptiest(unsigned n);
    unsigned totalCharges() const { return pools_.total(); }

    // Drawing in the map view: items, then creatures, persons and fixtures.
    void drawAll(int viewX, int viewY, int viewZ);
    void drawKind(Coord origin, int kind);

    // The least and the greatest of each coordinate among the things a load
    // put in the list (not those inside them): where a box holds both, it
    // holds every one of them, told without a second walk over the things.
    struct PositionRange {
        Coord lowest{INT_MAX};
        Coord highest{INT_MIN};
        bool empty() const { return lowest.x > highest.x; }
    };

    // Save block: the live things, the pools, the slot table.
    bool save(SaveWriter& out) const;
    bool load(SaveReader& in);
    bool load(SaveReader& in, PositionRange& range);
    // The same with the count of things read already (a thing's record
    // reads its inventory's count with the values before it).
    bool load(SaveReader& in, std::uint32_t count, PositionRange* range = nullptr);
    // What the load of a block of no things, no pools and no slots does,
    // for a reader that passed over that block itself.
    void loadEmpty();

private:
    void recordChange();
    // What the slots show may have changed (a thing slotted or taken out,
    // a slotted thing removed or changed): the owner works out again what
    // it keeps of them.
    void slotsChanged();
    // The part of watch that the slots take, out of line as the fold's is
    // (refold, whose type is not known where watch is inlined).
    void slotWatched(const Thing& thing);
    // Empties every slot that holds the thing.
    void clearSlotsOf(const Thing* thing);
    // The capacity rule: an inventory that is full drops the thing at its
    // owner's feet.
    void dropToGround(Thing* thing);
    void compact();
    FoldSchedule& fold() const;
    // The held things within the radius of the centre (on its level only
    // when flat) that pass the test, in list order; false, with out as it
    // was, when a walk of the list costs less than the cells.
    template <class Test>
    bool collectNear(Coord centre, float radius, bool flat, std::vector<Thing*>& out, Test test) const;
    // The indexes are made at the first change or query that needs them,
    // from the list in order, which gives the order they would have had
    // from the start: until then things only joined. A thing that has just
    // moved is listed where it was.
    void ensureIndexed(const Thing* moved = nullptr, Coord from = Coord()) const;
    // Puts the list's things from the first on into the indexes, in order.
    void indexFrom(std::size_t first, const Thing* moved = nullptr, Coord from = Coord()) const;
    void cellAppend(Thing* thing, Coord at) const;
    void indexInsert(Thing* thing);
    void indexErase(Thing* thing, Coord at);
    // Takes a leaving thing out of the indexes and the schedules.
    void forget(Thing& thing);

    ThingList things_;
    SlotTable slots_;
    // The things held, by cell: what stands on a cell is found without a
    // walk of the list.
    mutable thingindex::OpenTable<thingindex::CellEnds> cells_;
    // The things held, by id: what a target, slot or attacker names is
    // found without a walk of the list.
    mutable thingindex::OpenTable<Thing*> byId_;
    // Whether the two indexes are made (an inventory seldom needs them).
    mutable bool indexed_ = false;
    ChargePools pools_;
    World* world_ = nullptr;
    Thing* owner_ = nullptr;
    std::uint32_t nextId_ = 1;
    std::uint32_t lastChangeTurn_ = noChangeTurn;
    // While a walk of the world step runs, leaving things leave a hole that
    // is closed once the walk is over, so no walk skips a thing.
    int walking_ = 0;
    bool holes_ = false;
    bool removals_ = false;
    // Where the last nextAfter found its thing, so a walk is linear.
    mutable std::size_t hint_ = 0;

    // The world step's schedule.
    DueSchedule due_;
    // The fold-back walk's schedule and the index by group, made when first
    // needed (inventories never need them).
    mutable std::unique_ptr<FoldSchedule> fold_;
};
