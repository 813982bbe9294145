// The save record of a thing and the save block of a container. Both are
// untrusted on load: every marker, count and id is checked, and a bad value
// fails the load at once.
#include "core/SaveStream.h"
#include "entity/BehaviourCode.h"
#include "entity/FoldSchedule.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/TypeBehaviours.h"

#include <algorithm>
#include <optional>

namespace {

// The bounds of a record, shared by the save and the load so that whatever
// loads also saves, and whatever saves loads again.

// No creature or item of the game comes near this; a larger level in a file
// is garbage.
constexpr std::uint32_t highestLoadedLevel = 10000;

// Ids count up from 2, one a thing; half the range leaves the counter room
// for two billion more things before it could wrap, and 0 is "no thing".
constexpr std::uint32_t highestThingId = 0x7fffffff;

// The world's block, a thing's inventory, an item inside it: the game nests
// no deeper than three, and a file that nests deeper would run the recursive
// load out of stack.
constexpr int deepestNesting = 8;
int nesting = 0;

// The blocks of the things of the outermost block being read: the things
// in the inventories inside it are made from them too, so that each of
// tens of thousands of inventories does not take blocks of its own from the
// store (under its lock). Blocks are taken only as things are made, a few
// dozen at a time: the count a file gives never takes more.
thingstore::Batch* openBatch = nullptr;

// The open batch, or one made for the outermost block for as long as it is
// read.
class SharedBatch {
public:
    SharedBatch()
    {
        if (openBatch) return;
        own_.emplace(~std::size_t(0));
        openBatch = &*own_;
    }
    ~SharedBatch()
    {
        if (own_) openBatch = nullptr;
    }
    SharedBatch(const SharedBatch&) = delete;
    SharedBatch& operator=(const SharedBatch&) = delete;
    void* next() { return openBatch->next(); }

private:
    std::optional<thingstore::Batch> own_;
};

// Counts one level of nesting for as long as a container block is read or
// written.
class NestingGuard {
public:
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool tooDeep() const { return nesting > deepestNesting; }
};

bool typeFits(std::uint32_t type) { return type >= 1 && type <= 540; }
bool levelFits(std::uint32_t level) { return level <= highestLoadedLevel; }
bool idFits(std::uint32_t id) { return id >= 1 && id <= highestThingId; }

// Inline: the container block reads a few values of its own.
[[gnu::always_inline]] inline std::uint32_t readU32(SaveReader& in)
{
    std::uint32_t v = 0;
    in.readUnsigned(v);
    return v;
}

} // namespace

bool Thing::save(SaveWriter& out) const
{
    // A record the load would refuse is not written: a save that cannot be
    // loaded must not replace a good one.
    if (!typeFits(typeId_) || !levelFits(baseLevel_) || !idFits(id_) || attackers_.size() > maxSavedAttackers)
        return false;
    catchUp();
    out.writeInt(int(recordMarker));
    out.writeInt(int(typeId_));
    out.writeInt(int(baseLevel_));
    out.writeInt(int(id_));
    out.writeSigned(int(seed_));
    out.writeCoord(position_);
    out.writeInt(int(side_));
    out.writeInt(int(groupIndex_));
    out.writeInt(int(goalCode_));
    out.writeCoord(goal_);
    out.writeInt(int(targetId_));
    out.writeInt(int(idleTurns_));
    out.writeInt(int(equipMark_));
    out.writeInt(int(baseLevel_));
    out.writeByte(weaponChangeTurns_);
    out.writeByte(armourChangeTurns_);
    out.writeByte(spareByte_);
    out.writeByte(attackedTurns_);
    out.writeInt(int(lastKillTurn_));
    out.writeInt(int(vitality_.maximum()));
    out.writeInt(int(vitality_.current()));
    out.writeInt(int(money_.amount()));
    out.writeSigned(alarm_.value());
    out.writeInt(int(actionTimer_.countdown()));
    out.writeInt(int(actionTimer_.slowTurns()));
    out.writeInt(int(actionTimer_.hasteTurns()));
    out.writeInt(int(awake_));
    if (!effects_.save(out)) return false;
    if (!experience_.save(out)) return false;
    out.writeInt(int(attackers_.size()));
    for (const AttackerEntry& e : attackers_) {
        out.writeInt(int(e.attackerId));
        out.writeInt(int(e.weight));
    }
    out.writeInt(int(attackersEndMarker));
    out.writeInt(int(inventoryMarker));
    // A failed inventory leaves a cut block: the record has failed too.
    if (!inventory()->save(out)) return false;
    out.writeInt(int(recordEndMarker));
    for (int i = 0; i < 3; ++i) out.writeInt(0);
    return true;
}

bool Thing::load(SaveReader& in)
{
    // The counts that open the effects and the inventory, read in the runs
    // of values before them.
    std::uint32_t effectCount = 0, itemCount = 0;
    bool sameRun = false;
    // Whether the record's empty inventory and its end were read already.
    bool ended = false;
    {
        // The fixed head of the record, read in one go and checked after.
        struct Head {
            enum : unsigned {
                type, level, id, seed, x, y, z, side, group, goalCode, goalX, goalY, goalZ, target, idle, mark,
                levelAgain, weaponTurns, armourTurns, spare, attackedTurns, lastKill, maximum, current, money,
                alarm, countdown, slow, haste, awake, effects, values
            };
        };
        // Where the values of a record are most often single digits: read
        // four at a time when they are.
        constexpr std::uint64_t fours = 1ull << Head::group | 1ull << Head::goalZ | 1ull << Head::levelAgain |
                                        1ull << Head::slow;
        constexpr std::uint64_t signedHead = 1ull << Head::seed | 1ull << Head::x | 1ull << Head::y |
                                             1ull << Head::z | 1ull << Head::goalX | 1ull << Head::goalY |
                                             1ull << Head::goalZ | 1ull << Head::alarm;
        std::uint32_t v[Head::values];
        SaveReader::Run r;
        if (!r.marker<recordMarker>()) return false;
        // The id most often of four to seven digits, the seed (random) of
        // nine or ten.
        r.values<fours, 1ull << Head::id, 1ull << Head::seed>(v, signedHead);
        if (!in.good() || !typeFits(v[Head::type]) || !levelFits(v[Head::level])) return false;
        // What a new thing of the type starts from, short of what the record
        // gives in full: the hit points and the skills (the experience block
        // below replaces the points, so none are dealt for the level; a file
        // of high levels would take ages).
        becomeType(v[Head::type], [&] { experience_.clearSkills(); });
        baseLevel_ = v[Head::level];
        id_ = v[Head::id];
        if (!idFits(id_)) return false;
        seed_ = v[Head::seed];
        position_ = Coord(int(v[Head::x]), int(v[Head::y]), int(v[Head::z]));
        tileRevision_ = unknownTile;
        side_ = v[Head::side];
        groupIndex_ = v[Head::group];
        goalCode_ = ActionCode(v[Head::goalCode]);
        goal_ = Coord(int(v[Head::goalX]), int(v[Head::goalY]), int(v[Head::goalZ]));
        goalMaybe_ = goal_ != Coord(0, 0, 0);
        targetId_ = v[Head::target];
        idleTurns_ = v[Head::idle];
        equipMark_ = v[Head::mark];
        // Some rules read the mark as an index (the ghost's step on its square).
        // Every type takes the ghost's steps: only a higher mark asks the type.
        if (equipMark_ > ghostWalkSteps && equipMark_ > highestCreatureMark(int(v[Head::type]))) return false;
        // The copy that the save writes back: bounded like the first.
        baseLevel_ = v[Head::levelAgain];
        if (!levelFits(baseLevel_)) return false;
        weaponChangeTurns_ = std::uint8_t(v[Head::weaponTurns] & 0xff);
        armourChangeTurns_ = std::uint8_t(v[Head::armourTurns] & 0xff);
        spareByte_ = std::uint8_t(v[Head::spare] & 0xff);
        attackedTurns_ = std::uint8_t(v[Head::attackedTurns] & 0xff);
        lastKillTurn_ = v[Head::lastKill];
        vitality_.setMaximum(v[Head::maximum]);
        vitality_.setCurrent(v[Head::current]);
        money_.set(v[Head::money]);
        alarm_.set(int(v[Head::alarm]));
        actionTimer_.setCountdown(v[Head::countdown]);
        actionTimer_.addSlow(v[Head::slow]);
        actionTimer_.addHaste(v[Head::haste]);
        awake_ = v[Head::awake];
        effectCount = v[Head::effects];
        effectsMaybe_ = attackersMaybe_ = true;
        skillMaximumKnown_ = false;
        // Most records hold no effect: the experience and the attackers
        // follow in the same run.
        if (effectCount == 0 && in.good()) {
            if (!experience_.load(r, in) || !loadAttackers(r, in, itemCount)) return false;
            sameRun = true;
            // Most things carry nothing: no things, no pools, no slots, then
            // the end marker and three spare values, passed over in one go
            // where the inventory's block would be read (it may nest one
            // deeper).
            static_assert(recordEndMarker == 1163432);
            if (itemCount == 0 && nesting < deepestNesting && r.exactly<"0\n0\n1163432\n0\n0\n0\n">()) {
                // What that block's load does to an inventory made already,
                // or to a thing that has none.
                if (inventory_) inventory_->loadEmpty();
                else wornChanged();
                ended = true;
            }
        }
    }
    if (ended) return in.good();
    if (!sameRun) {
        if (!in.good() || !effects_.load(in, effectCount)) return false;
        if (!experience_.load(in)) return false;
        SaveReader::Run r;
        if (!loadAttackers(r, in, itemCount)) return false;
    }
    if (!inventory()->load(in, itemCount)) return false;
    // The end marker and three spare values.
    std::uint32_t spare[3];
    {
        SaveReader::Run r;
        static_assert(recordEndMarker == 1163432);
        if (!r.exactly<"1163432\n0\n0\n0\n">()) {
            if (!r.marker<recordEndMarker>()) return false;
            r.values(spare, 0);
        }
    }
    return in.good();
}

bool Thing::loadAttackers(SaveReader::Run& r, SaveReader& in, std::uint32_t& itemCount)
{
    // Most records hold no attacker: no entries, then the two markers.
    if (r.exactly<"0\n991199\n7763432\n">()) {
        static_assert(attackersEndMarker == 991199 && inventoryMarker == 7763432);
        attackers_.clear();
        itemCount = r.u32();
        return true;
    }
    const std::uint32_t n = r.u32();
    if (n != 0) {
        // Two values an entry, each at least a digit and a line end.
        r.commit();
        if (!in.good() || n > maxSavedAttackers || n > in.remaining() / 4) return false;
    }
    attackers_.clear();
    attackers_.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        AttackerEntry e;
        e.attackerId = r.u32();
        e.weight = r.u32();
        attackers_.push_back(e);
    }
    if (!r.marker<attackersEndMarker>() || !r.marker<inventoryMarker>()) return false;
    itemCount = r.u32();
    return true;
}

bool ThingContainer::save(SaveWriter& out) const
{
    NestingGuard guard;
    if (guard.tooDeep()) return false;
    if (slots_.size() > std::size_t(slotTableLimit)) return false;
    // The count first, so that the text is written front to back (a
    // streaming writer has the start on disc by the end), then one pass
    // over the records, each thing far from the last in memory.
    std::uint32_t live = 0;
    for (const auto& t : things_) live += t && t->isLive();
    out.writeInt(int(live));
    std::vector<std::uint32_t> ids;
    ids.reserve(live);
    for (std::size_t i = 0; i < things_.size(); ++i) {
        // The next thing is fetched while this one is written.
        if (i + 1 < things_.size() && things_[i + 1]) {
            const char* next = reinterpret_cast<const char*>(things_[i + 1].get());
            for (std::size_t at = 0; at < sizeof(Thing); at += 64) __builtin_prefetch(next + at);
        }
        const Thing* t = things_[i].get();
        if (!t || !t->isLive()) continue;
        ids.push_back(t->id());
        if (!t->save(out)) return false;
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    out.writeInt(pools_.used() ? poolCount : 0);
    if (pools_.used())
        for (int i = 0; i < poolCount; ++i) out.writeInt(int(pools_.charges(i)));
    out.writeInt(int(slots_.size()));
    for (const Thing* s : slots_) {
        // A slot whose thing is not written (removed or dead) saves empty.
        out.writeInt(s && s->isLive() ? int(s->id()) : 0);
    }
    return true;
}

void ThingContainer::loadEmpty()
{
    pools_.clear();
    slots_.clear();
    slotsChanged();
}

bool ThingContainer::load(SaveReader& in)
{
    const std::uint32_t n = readU32(in);
    return load(in, n);
}

bool ThingContainer::load(SaveReader& in, PositionRange& range)
{
    const std::uint32_t n = readU32(in);
    return load(in, n, &range);
}

bool ThingContainer::load(SaveReader& in, std::uint32_t n, PositionRange* range)
{
    NestingGuard guard;
    if (guard.tooDeep()) return false;
    // A thing record is far more than ten values of two bytes each: a count
    // that passes is bounded by the file, and the list is sized from it once.
    if (!in.good() || n > in.remaining() / 20) return false;
    const std::size_t first = things_.size();
    things_.reserve(first + n);
    SharedBatch blocks;
    bool read = true;
    // Whether the ids rise record by record, told while each record is at
    // hand: a pass over tens of thousands of things afterwards would find
    // each one far from the last in memory.
    bool rising = true;
    std::uint32_t lastId = 0;
    for (std::uint32_t i = 0; i < n && read; ++i) {
        auto fresh = Thing::makeIn(blocks.next());
        Thing* t = fresh.get();
        t->setWorld(world_);
        t->setContainer(this);
        // The id an added thing takes: the counter moves on as for one.
        ++nextId_;
        t->setId(nextId_);
        things_.push_back(std::move(fresh));
        due_.added(*t);
        if (fold_) fold_->added(*t);
        read = t->load(in);
        if (range) {
            const Coord p = t->position();
            range->lowest = Coord(std::min(range->lowest.x, p.x), std::min(range->lowest.y, p.y),
                                  std::min(range->lowest.z, p.z));
            range->highest = Coord(std::max(range->highest.x, p.x), std::max(range->highest.y, p.y),
                                   std::max(range->highest.z, p.z));
        }
        // The record's type has the schedule watch the thing; one cut before
        // its type is watched here.
        if (!read) watch(*t);
        // The record read its group index in place: the index by group
        // follows (also for a cut record, which the container still holds).
        if (fold_) thingRegrouped(t);
        const std::uint32_t id = t->id();
        if (read && id > nextId_) nextId_ = id + 1;
        rising = rising && (i == 0 || lastId < id);
        lastId = id;
    }
    // The indexes, when made already, take the records as read (also a cut
    // one, which the container still holds); otherwise they are made from
    // the list when first needed.
    const std::size_t loaded = things_.size() - first;
    if (loaded > 0) recordChange();
    if (indexed_) indexFrom(first);
    if (!read) return false;
    // Two things of one id would make every lookup by id (targets, slots,
    // attackers) ambiguous. A saved list is in the order of its ids, so the
    // ids seldom need a sort to be compared.
    if (!rising) {
        std::vector<std::uint32_t> ids;
        ids.reserve(loaded);
        for (std::size_t i = first; i < things_.size(); ++i) ids.push_back(things_[i]->id());
        std::sort(ids.begin(), ids.end());
        if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    }
    // The pools and the slot table in one run, with the place in registers:
    // tens of thousands of inventories end with them.
    std::uint32_t ids[slotTableLimit];
    std::uint32_t s = 0;
    {
        SaveReader::Run r;
        const std::uint32_t p = r.u32();
        if (!in.good() || (p != 0 && p != std::uint32_t(poolCount))) return false;
        pools_.clear();
        if (p != 0) pools_.ensure();
        for (int i = 0; i < int(p); ++i) pools_.set(i, r.u32());
        s = r.u32();
        if (!in.good() || s > std::uint32_t(slotTableLimit)) return false;
        for (std::uint32_t i = 0; i < s; ++i) ids[i] = r.u32();
    }
    // The table made from its entries at once: filled with nulls first, a
    // short table costs more than its lookups.
    Thing* found[slotTableLimit];
    for (std::uint32_t i = 0; i < s; ++i) found[i] = ids[i] == 0 ? nullptr : findById(ids[i]);
    slots_.assign(found, found + s);
    slotsChanged();
    return in.good();
}
