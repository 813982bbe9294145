#include "entity/ThingContainer.h"

#include "core/Random.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/EntityType.h"
#include "entity/Factions.h"
#include "entity/FoldSchedule.h"
#include "entity/Thing.h"
#include "entity/World.h"
#include "entity/TypePredicates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <unordered_set>

namespace {

constexpr unsigned inventoryCapacity = unsigned(tuneInventoryCapacity());

bool liveThing(const Thing* t)
{
    return t && t->isLive();
}

bool presentThing(const Thing* t)
{
    return t && t->isPresent();
}

// 21 bits per axis: every position a level can hold, and -1, stay apart.
// A firing of such a thing only restarts its timer with the same delay, and
// its turn only counts an idle turn: nothing tells it from others alike that
// are due with it.
bool liesStill(const Thing& t)
{
    if (!Thing::isQuietType(t.typeId()) || !t.isLive() || t.awake() != 1 || t.goalCode() != actionNone ||
        t.goal() != Coord(0, 0, 0))
        return false;
    if (t.actionTimer()->isSlowed() || t.actionTimer()->isHasted()) return false;
    for (const AttackerEntry& e : t.attackers())
        if (e.weight > 0) return false;
    return true;
}

std::uint64_t cellKey(Coord p)
{
    constexpr std::uint64_t mask = (1u << 21) - 1;
    return (std::uint64_t(std::uint32_t(p.z)) & mask) << 42 | (std::uint64_t(std::uint32_t(p.y)) & mask) << 21 |
           (std::uint64_t(std::uint32_t(p.x)) & mask);
}

} // namespace

struct ThingContainer::Schedule {
    std::map<std::uint64_t, std::vector<Thing*>> due;
    std::unordered_map<std::uint64_t, Thing*> byOrder;
    std::vector<std::uint64_t> watched;
    std::vector<std::uint64_t> fired;
    std::vector<std::uint64_t> walk;
    // Buckets come and go with every pass: their storage is kept.
    std::vector<std::vector<Thing*>> spare;

    // Things that lie still, due together with one delay, fire together
    // ever after: a cohort fires for all its members at once and they read
    // their timers off it. The last two firings are kept for the members a
    // walk has not reached yet.
    struct Cohort {
        std::uint64_t due = 0;
        std::uint64_t prevDue = 0;
        std::uint64_t firedAt = 0; // the advance, 0 for none
        std::uint64_t prevFiredAt = 0;
        unsigned delay = 0;
        std::vector<Thing*> members;
    };
    std::vector<Cohort> cohorts;
    std::vector<std::uint32_t> freeCohorts;
    std::map<std::uint64_t, std::vector<std::uint32_t>> cohortsDue;
};

ThingContainer::ThingContainer() = default;

ThingContainer::~ThingContainer()
{
    clear();
}

ThingContainer::ThingContainer(ThingContainer&& other) noexcept
{
    *this = std::move(other);
}

ThingContainer& ThingContainer::operator=(ThingContainer&& other) noexcept
{
    if (this == &other) return *this;
    clear();
    things_ = std::move(other.things_);
    cells_ = std::move(other.cells_);
    byId_ = std::move(other.byId_);
    slots_ = std::move(other.slots_);
    pools_ = std::move(other.pools_);
    world_ = other.world_;
    nextId_ = other.nextId_;
    lastChangeTurn_ = other.lastChangeTurn_;
    holes_ = other.holes_;
    removals_ = true;
    hint_ = 0;
    sched_ = std::move(other.sched_);
    fold_ = std::move(other.fold_);
    lastOrder_ = other.lastOrder_;
    advances_ = other.advances_;
    turns_ = other.turns_;
    clock_ = other.clock_;
    for (auto& t : things_)
        if (t) t->setContainer(this);
    other.things_.clear();
    other.lastOrder_ = other.advances_ = other.turns_ = other.clock_ = 0;
    other.cells_.clear();
    other.byId_.clear();
    other.slots_.clear();
    other.pools_.clear();
    other.nextId_ = 1;
    other.lastChangeTurn_ = noChangeTurn;
    other.holes_ = false;
    other.hint_ = 0;
    return *this;
}

void ThingContainer::recordChange()
{
    if (world_) lastChangeTurn_ = world_->turn();
}

void ThingContainer::clear()
{
    slots_.clear();
    pools_.clear();
    recordChange();
    // Destroy outside the list, so that nothing a destructor does meets a
    // half-emptied list.
    std::vector<std::unique_ptr<Thing>> doomed;
    doomed.swap(things_);
    cells_.clear();
    byId_.clear();
    sched_.reset();
    for (auto& t : doomed)
        if (t) t->cohort_ = 0;
    fold_.reset();
    doomed.clear();
    hint_ = 0;
    holes_ = false;
}

void ThingContainer::indexInsert(Thing* thing)
{
    cells_[cellKey(thing->position())].push_back(thing);
}

void ThingContainer::indexErase(Thing* thing, Coord at)
{
    auto it = cells_.find(cellKey(at));
    if (it == cells_.end()) return;
    std::vector<Thing*>& list = it->second;
    auto found = std::find(list.begin(), list.end(), thing);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
    if (list.empty()) cells_.erase(it);
}

void ThingContainer::thingMoved(Thing* thing, Coord from)
{
    if (!thing || thing->container() != this || from == thing->position()) return;
    indexErase(thing, from);
    indexInsert(thing);
    if (fold_) fold_->changed(*thing);
}

void ThingContainer::thingRegrouped(Thing* thing)
{
    if (fold_ && thing && thing->container() == this) fold_->regrouped(*thing);
}

void ThingContainer::refold(Thing& thing)
{
    if (fold_ && thing.container() == this) fold_->changed(thing);
}

FoldSchedule& ThingContainer::fold() const
{
    if (!fold_) fold_ = std::make_unique<FoldSchedule>(things_);
    return *fold_;
}

const std::vector<Thing*>* ThingContainer::thingsOfGroup(std::uint32_t group) const
{
    return fold().thingsOfGroup(group);
}

const std::vector<Thing*>* ThingContainer::thingsAt(Coord position) const
{
    auto it = cells_.find(cellKey(position));
    return it == cells_.end() ? nullptr : &it->second;
}

void ThingContainer::bindWorld(World* world)
{
    world_ = world;
    for (auto& t : things_)
        if (t) t->setWorld(world);
}

// ---------------------------------------------------------------- membership

Thing* ThingContainer::add(std::unique_ptr<Thing> thing)
{
    if (!thing) return nullptr;
    ++nextId_;
    thing->setId(nextId_);
    thing->setContainer(this);
    Thing* raw = thing.get();
    byId_[nextId_] = raw;
    things_.push_back(std::move(thing));
    indexInsert(raw);
    // Counted from now on; the walk in progress, if any, still visits it,
    // as a walk of the list reaches what was appended.
    raw->order_ = ++lastOrder_;
    if (sched_) sched_->byOrder[raw->order_] = raw;
    raw->stepAdvances_ = advancing_ ? advances_ - 1 : advances_;
    raw->stepTurns_ = turning_ ? turns_ - 1 : turns_;
    raw->stepTime_ = clock_;
    raw->scheduled_ = false;
    raw->watched_ = false;
    if (fold_) fold_->added(*raw);
    watch(*raw);
    recordChange();
    return raw;
}

bool ThingContainer::holds(const Thing* thing) const
{
    return thing && thing->container() == this;
}

void ThingContainer::clearSlotsOf(const Thing* thing)
{
    for (Thing*& s : slots_) {
        if (s == thing) {
            s = nullptr;
            const_cast<Thing*>(thing)->setEquipMark(0);
        }
    }
}

std::unique_ptr<Thing> ThingContainer::remove(Thing* thing)
{
    if (!thing) return nullptr;
    auto it = std::find_if(things_.begin(), things_.end(), [thing](const auto& p) { return p.get() == thing; });
    if (it == things_.end()) return nullptr;
    recordChange();
    // Leaving empties every slot that holds it, without the capacity rule:
    // a leaving thing must end up in exactly one container.
    clearSlotsOf(thing);
    indexErase(thing, thing->position());
    catchUp(*thing);
    forget(*thing);
    thing->setContainer(nullptr);
    std::unique_ptr<Thing> out = std::move(*it);
    if (walking_ > 0) {
        holes_ = true;
    } else {
        things_.erase(it);
        hint_ = 0;
    }
    return out;
}

bool ThingContainer::moveTo(Thing* thing, ThingContainer* target)
{
    if (!target || !holds(thing)) return false;
    recordChange();
    target->add(remove(thing));
    return true;
}

Thing* ThingContainer::create(int typeId, std::uint32_t level)
{
    if (typeId < 1 || typeId > 540 || typeIcon(typeId) == 0 || typeName(typeId).empty()) return nullptr;
    auto thing = std::make_unique<Thing>();
    thing->setWorld(world_);
    thing->setContainer(this);
    thing->init(std::uint32_t(typeId), level, true);
    thing->setSeed(Random::globalWord());
    return add(std::move(thing));
}

void ThingContainer::compact()
{
    if (!holes_ || walking_ > 0) return;
    things_.erase(std::remove(things_.begin(), things_.end(), nullptr), things_.end());
    holes_ = false;
    hint_ = 0;
}

// ---------------------------------------------------------------- queries

Thing* ThingContainer::findNthOfType(int typeId, unsigned n) const
{
    for (const auto& p : things_) {
        Thing* t = p.get();
        if (liveThing(t) && int(t->typeId()) == typeId) {
            if (n == 0) return t;
            --n;
        }
    }
    return nullptr;
}

Thing* ThingContainer::findNthOfCategory(int category, unsigned n) const
{
    for (const auto& p : things_) {
        Thing* t = p.get();
        if (liveThing(t) && t->category() == category) {
            if (n == 0) return t;
            --n;
        }
    }
    return nullptr;
}

Thing* ThingContainer::findById(std::uint32_t id) const
{
    auto it = byId_.find(id);
    return it != byId_.end() && it->second->isPresent() ? it->second : nullptr;
}

void ThingContainer::reindexId(Thing* thing, std::uint32_t previousId)
{
    if (thing->id() == previousId) return;
    auto it = byId_.find(previousId);
    if (it != byId_.end() && it->second == thing) byId_.erase(it);
    byId_[thing->id()] = thing;
}

Thing* ThingContainer::findAt(Coord position, int kind) const
{
    const std::vector<Thing*>* here = thingsAt(position);
    if (!here) return nullptr;
    // Ids grow in list order, so the smallest id is the first in the list.
    Thing* best = nullptr;
    for (Thing* t : *here)
        if (liveThing(t) && t->kind() == kind && (!best || t->id() < best->id())) best = t;
    return best;
}

Thing* ThingContainer::nextAfter(const Thing* previous) const
{
    std::size_t start = 0;
    if (previous) {
        if (!previous->isPresent()) return nullptr;
        std::size_t at = things_.size();
        if (hint_ < things_.size() && things_[hint_].get() == previous) {
            at = hint_;
        } else {
            for (std::size_t i = 0; i < things_.size(); ++i)
                if (things_[i].get() == previous) {
                    at = i;
                    break;
                }
        }
        if (at == things_.size()) return nullptr;
        start = at + 1;
    }
    for (std::size_t i = start; i < things_.size(); ++i) {
        if (presentThing(things_[i].get())) {
            hint_ = i;
            return things_[i].get();
        }
    }
    return nullptr;
}

Thing* ThingContainer::randomThing(Random& rng) const
{
    for (const auto& p : things_)
        if (presentThing(p.get()) && rng.randInt(3) == 1) return p.get();
    return nullptr;
}

void ThingContainer::collectKindAt(Coord centre, std::vector<Thing*>& out, int kind) const
{
    const std::size_t first = out.size();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const std::vector<Thing*>* here = thingsAt(centre.add(dx, dy, 0));
            if (!here) continue;
            for (Thing* t : *here)
                if (presentThing(t) && t->kind() == kind) out.push_back(t);
        }
    // In list order, as a walk of the list would give them.
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
              [](const Thing* a, const Thing* b) { return a->id() < b->id(); });
}

template <class Test>
bool ThingContainer::collectNear(Coord centre, float radius, bool flat, std::vector<Thing*>& out, Test test) const
{
    // A cell farther than floor(radius) on one axis is farther than the
    // radius: the cells to look at form a square (or a cube), cut to the
    // ball of radius floor(radius) + 1.
    constexpr int farCoord = 1 << 20;
    if (!(radius >= 0.0f) || radius > 1000.0f) return false;
    if (std::abs(centre.x) > farCoord || std::abs(centre.y) > farCoord || std::abs(centre.z) > farCoord) return false;
    const int r = int(std::floor(radius));
    const std::int64_t span = 2 * std::int64_t(r) + 1;
    const std::int64_t cellCount = flat ? span * span : span * span * span;
    if (cellCount > std::int64_t(things_.size())) return false;
    const std::int64_t ball = (std::int64_t(r) + 1) * (std::int64_t(r) + 1);
    const std::size_t first = out.size();
    const int dzMax = flat ? 0 : r;
    for (int dz = -dzMax; dz <= dzMax; ++dz)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::int64_t(dx) * dx + std::int64_t(dy) * dy + std::int64_t(dz) * dz >= ball) continue;
                const std::vector<Thing*>* here = thingsAt(centre.add(dx, dy, dz));
                if (!here) continue;
                for (Thing* t : *here)
                    if (test(t)) out.push_back(t);
            }
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
              [](const Thing* a, const Thing* b) { return a->order_ < b->order_; });
    return true;
}

void ThingContainer::collectNoticedHostiles(Thing* observer, std::vector<Thing*>& out, float radius) const
{
    if (!observer) return;
    auto candidate = [](const Thing* t) {
        return presentThing(t) && t->kind() == kindCreature && !t->isChestType() && !t->isSpecialFixtureType();
    };
    std::vector<Thing*> near;
    const bool fromCells = collectNear(observer->position(), radius, true, near, candidate);
    auto offer = [&](Thing* t) {
        if (t->position().z != observer->position().z) return;
        if (observer->relation(t, true) != relationHostile) return;
        if (observer->position().distance(t->position()) > radius) return;
        if (observer->noticeLevel(t) != 0) out.push_back(t);
    };
    if (fromCells) {
        for (Thing* t : near) offer(t);
        return;
    }
    for (std::size_t i = 0; i < things_.size(); ++i)
        if (Thing* t = things_[i].get(); candidate(t)) offer(t);
}

void ThingContainer::alertFriendsNear(Thing* victim, Thing* attacker, float radius) const
{
    if (!victim) return;
    auto candidate = [](const Thing* t) { return presentThing(t) && t->kind() == kindCreature; };
    // The distance counts the levels too: friends just above or below hear.
    std::vector<Thing*> near;
    const bool fromCells = collectNear(victim->position(), radius, false, near, candidate);
    auto offer = [&](Thing* t) {
        if (victim->relation(t, true) != relationFriendly) return;
        if (victim->position().distance(t->position()) <= radius) t->alertTo(attacker);
    };
    if (fromCells) {
        for (Thing* t : near) offer(t);
        return;
    }
    for (std::size_t i = 0; i < things_.size(); ++i)
        if (Thing* t = things_[i].get(); candidate(t)) offer(t);
}

bool ThingContainer::isInSlot(const Thing* thing) const
{
    if (!thing) return false;
    return std::find(slots_.begin(), slots_.end(), thing) != slots_.end();
}

unsigned ThingContainer::countUnequipped() const
{
    unsigned n = 0;
    for (const auto& p : things_)
        if (presentThing(p.get()) && !isInSlot(p.get())) ++n;
    return n;
}

Thing* ThingContainer::slot(int i) const
{
    if (i < 0 || i >= int(slots_.size())) return nullptr;
    Thing* t = slots_[std::size_t(i)];
    return t && t->isPresent() ? t : nullptr;
}

// ---------------------------------------------------------------- world step

void ThingContainer::catchUp(Thing& t) const
{
    const bool advanced = !advancing_ || t.order_ < walkOrder_;
    const bool turned = !turning_ || t.order_ < walkOrder_;
    const std::uint64_t a = advanced ? advances_ : advances_ - 1;
    const std::uint64_t u = turned ? turns_ : turns_ - 1;
    // A thing visited by the walk in progress is ahead of the others.
    const bool behindA = a > t.stepAdvances_;
    const bool behindU = u > t.stepTurns_;
    if (!behindA && !behindU) return;
    // What the skipped walks would have done: the timer ran down without
    // firing (else the thing would have been due and visited), a sneaking
    // thing gained a slow turn each time, and each turn walk counted an idle
    // turn and cleared a person's draw offset. Removed and dead things are
    // left alone by the walks.
    const bool live = t.isPresent() && !t.isDead();
    if (behindA) {
        const std::uint64_t now = advancing_ && advanced ? clock_ + walkDt_ : clock_;
        if (t.cohort_ != 0) {
            const Schedule::Cohort& c = sched_->cohorts[t.cohort_ - 1];
            // The cohort has fired in this advance, the walk has not reached
            // the member yet.
            const bool ahead = c.firedAt > a;
            const std::uint64_t due = ahead ? c.prevDue : c.due;
            t.actionTimer_.follow(unsigned(due > now ? due - now : 0), (ahead ? c.prevFiredAt : c.firedAt) == a);
        } else if (live) {
            if (t.awake_ == 0) t.actionTimer_.addSlow(unsigned(a - t.stepAdvances_));
            t.actionTimer_.elapse(now - t.stepTime_);
        }
        t.stepAdvances_ = a;
        t.stepTime_ = now;
    }
    if (behindU) {
        if (live) {
            t.idleTurns_ += std::uint32_t(u - t.stepTurns_);
            if (t.isPerson()) t.drawOffset_ = Vec3f(0, 0, 0);
        }
        t.stepTurns_ = u;
    }
}

void ThingContainer::watch(Thing& t)
{
    if (fold_ && t.container_ == this) fold_->changed(t);
    if (t.watched_ || t.order_ == 0 || t.container_ != this) return;
    t.watched_ = true;
    if (!sched_) return;
    leaveCohort(t);
    sched_->watched.push_back(t.order_);
    if ((advancing_ || turning_) && !dense_ && t.order_ > walkOrder_) {
        sched_->walk.push_back(t.order_);
        std::push_heap(sched_->walk.begin(), sched_->walk.end(), std::greater<>());
    }
}

void ThingContainer::startStepping()
{
    if (sched_) return;
    // Until the first step nothing was recorded: every thing is looked at
    // once. Inventories never step and never pay for the schedule.
    sched_ = std::make_unique<Schedule>();
    for (const auto& p : things_) {
        if (!p) continue;
        sched_->byOrder[p->order_] = p.get();
        p->watched_ = true;
        sched_->watched.push_back(p->order_);
    }
}

void ThingContainer::unschedule(Thing& t)
{
    if (!t.scheduled_) return;
    if (t.cohort_ != 0) {
        leaveCohort(t);
        return;
    }
    t.scheduled_ = false;
    auto it = sched_->due.find(t.dueKey_);
    if (it == sched_->due.end()) return;
    std::vector<Thing*>& bucket = it->second;
    const std::size_t slot = t.dueSlot_;
    if (slot < bucket.size() && bucket[slot] == &t) {
        bucket[slot] = bucket.back();
        bucket[slot]->dueSlot_ = std::uint32_t(slot);
        bucket.pop_back();
    }
    if (bucket.empty()) {
        sched_->spare.push_back(std::move(bucket));
        sched_->due.erase(it);
    }
}

void ThingContainer::schedule(Thing& t)
{
    catchUp(t);
    unschedule(t);
    // Removed things do not count for the time step.
    if (!t.isPresent()) return;
    // A watched thing may be about to change: it joins when its walks are
    // over.
    if (!t.watched_ && liesStill(t)) {
        joinCohort(t);
        return;
    }
    t.dueKey_ = t.stepTime_ + t.actionTimer_.countdown();
    auto [it, fresh] = sched_->due.try_emplace(t.dueKey_);
    // Buckets come and go with every pass: their storage is kept.
    if (fresh && !sched_->spare.empty()) {
        it->second = std::move(sched_->spare.back());
        sched_->spare.pop_back();
    }
    std::vector<Thing*>& bucket = it->second;
    t.dueSlot_ = std::uint32_t(bucket.size());
    bucket.push_back(&t);
    t.scheduled_ = true;
}

void ThingContainer::joinCohort(Thing& t)
{
    const std::uint64_t due = t.stepTime_ + t.actionTimer_.countdown();
    const unsigned delay = t.actionTimer_.nextDelay();
    std::vector<std::uint32_t>& here = sched_->cohortsDue[due];
    std::uint32_t id = 0;
    auto same = std::find_if(here.begin(), here.end(), [&](std::uint32_t c) { return sched_->cohorts[c].delay == delay; });
    if (same != here.end()) {
        id = *same;
    } else {
        if (sched_->freeCohorts.empty()) {
            id = std::uint32_t(sched_->cohorts.size());
            sched_->cohorts.emplace_back();
        } else {
            id = sched_->freeCohorts.back();
            sched_->freeCohorts.pop_back();
        }
        Schedule::Cohort& c = sched_->cohorts[id];
        c.due = c.prevDue = due;
        c.firedAt = c.prevFiredAt = 0;
        c.delay = delay;
        here.push_back(id);
    }
    // The member is up to date: only the firings from here on are read off
    // the cohort.
    std::vector<Thing*>& members = sched_->cohorts[id].members;
    t.cohort_ = id + 1;
    t.dueSlot_ = std::uint32_t(members.size());
    members.push_back(&t);
    t.scheduled_ = true;
}

void ThingContainer::leaveCohort(Thing& t)
{
    if (t.cohort_ == 0) return;
    catchUp(t);
    const std::uint32_t id = t.cohort_ - 1;
    Schedule::Cohort& c = sched_->cohorts[id];
    const std::size_t slot = t.dueSlot_;
    c.members[slot] = c.members.back();
    c.members[slot]->dueSlot_ = std::uint32_t(slot);
    c.members.pop_back();
    t.cohort_ = 0;
    t.scheduled_ = false;
    if (!c.members.empty()) return;
    auto it = sched_->cohortsDue.find(c.due);
    if (it != sched_->cohortsDue.end()) {
        std::vector<std::uint32_t>& here = it->second;
        here.erase(std::find(here.begin(), here.end(), id));
        if (here.empty()) sched_->cohortsDue.erase(it);
    }
    sched_->freeCohorts.push_back(id);
}

void ThingContainer::fireCohorts(std::uint64_t end)
{
    auto& due = sched_->cohortsDue;
    while (!due.empty() && due.begin()->first <= end) {
        const std::vector<std::uint32_t> firing = std::move(due.begin()->second);
        due.erase(due.begin());
        for (std::uint32_t id : firing) {
            Schedule::Cohort& c = sched_->cohorts[id];
            c.prevDue = c.due;
            c.prevFiredAt = c.firedAt;
            c.firedAt = advances_;
            c.due = end + c.delay;
            settleCohort(id);
        }
    }
}

void ThingContainer::settleCohort(std::uint32_t id)
{
    auto& cohorts = sched_->cohorts;
    std::vector<std::uint32_t>& here = sched_->cohortsDue[cohorts[id].due];
    // Two cohorts that fired together with one delay are alike from now on,
    // if the members the walk has not reached yet read the same off both.
    const auto alike = [&](const Schedule::Cohort& a, const Schedule::Cohort& b) {
        return a.delay == b.delay && a.firedAt == b.firedAt && a.prevDue == b.prevDue &&
               (a.prevFiredAt + 1 == advances_) == (b.prevFiredAt + 1 == advances_);
    };
    for (std::uint32_t& other : here) {
        if (!alike(cohorts[other], cohorts[id])) continue;
        std::uint32_t into = other;
        std::uint32_t from = id;
        if (cohorts[from].members.size() > cohorts[into].members.size()) std::swap(into, from);
        std::vector<Thing*>& to = cohorts[into].members;
        for (Thing* m : cohorts[from].members) {
            m->cohort_ = into + 1;
            m->dueSlot_ = std::uint32_t(to.size());
            to.push_back(m);
        }
        cohorts[from].members.clear();
        sched_->freeCohorts.push_back(from);
        other = into;
        return;
    }
    here.push_back(id);
}

void ThingContainer::rescheduleWatched()
{
    for (std::uint64_t o : sched_->watched) {
        auto it = sched_->byOrder.find(o);
        if (it != sched_->byOrder.end()) schedule(*it->second);
    }
}

void ThingContainer::forget(Thing& t)
{
    ++left_;
    auto named = byId_.find(t.id());
    if (named != byId_.end() && named->second == &t) byId_.erase(named);
    if (fold_) fold_->forget(t);
    unschedule(t);
    if (sched_) sched_->byOrder.erase(t.order_);
    t.watched_ = false;
}

std::uint64_t ThingContainer::nextInWalk()
{
    while (!sched_->walk.empty()) {
        std::pop_heap(sched_->walk.begin(), sched_->walk.end(), std::greater<>());
        const std::uint64_t o = sched_->walk.back();
        sched_->walk.pop_back();
        // Equal orders are one thing listed twice.
        if (o > walkOrder_) return o;
    }
    return 0;
}

void ThingContainer::earliestCountdown(std::uint32_t& dt)
{
    startStepping();
    rescheduleWatched();
    std::uint64_t key = ~std::uint64_t(0);
    if (!sched_->due.empty()) key = sched_->due.begin()->first;
    if (!sched_->cohortsDue.empty()) key = std::min(key, sched_->cohortsDue.begin()->first);
    if (key == ~std::uint64_t(0)) return;
    const std::uint64_t c = key > clock_ ? key - clock_ : 0;
    if (c < dt) dt = std::uint32_t(c);
}

bool ThingContainer::denseWalk(std::size_t visits) const
{
    // Most things are due anyway: a walk of the list costs less than the
    // ordering of the visits.
    return visits * 4 > things_.size();
}

template <class Visit>
void ThingContainer::walkInOrder(bool dense, Visit visit)
{
    ++walking_;
    walkOrder_ = 0;
    if (dense) {
        dense_ = true;
        sched_->walk.clear();
        // Things appended during the walk are reached too.
        for (std::size_t i = 0; i < things_.size(); ++i)
            if (Thing* t = things_[i].get()) visit(t);
        dense_ = false;
        sched_->walk.clear();
    } else {
        std::make_heap(sched_->walk.begin(), sched_->walk.end(), std::greater<>());
        for (std::uint64_t o = nextInWalk(); o != 0; o = nextInWalk()) {
            auto it = sched_->byOrder.find(o);
            if (it != sched_->byOrder.end()) visit(it->second);
        }
    }
    --walking_;
    walkOrder_ = 0;
}

bool ThingContainer::stillHeld(const Thing* t, std::uint64_t leftBefore) const
{
    if (left_ == leftBefore) return true;
    // The pointer is only compared: the thing may be gone. walkOrder_ is
    // its order.
    auto it = sched_->byOrder.find(walkOrder_);
    return it != sched_->byOrder.end() && it->second == t;
}

void ThingContainer::advanceTime(std::uint32_t dt)
{
    startStepping();
    const std::uint64_t end = clock_ + dt;
    sched_->walk.clear();
    while (!sched_->due.empty() && sched_->due.begin()->first <= end) {
        std::vector<Thing*>& bucket = sched_->due.begin()->second;
        for (Thing* t : bucket) {
            t->scheduled_ = false;
            sched_->walk.push_back(t->order_);
        }
        bucket.clear();
        sched_->spare.push_back(std::move(bucket));
        sched_->due.erase(sched_->due.begin());
    }
    sched_->walk.insert(sched_->walk.end(), sched_->watched.begin(), sched_->watched.end());
    sched_->fired.clear();
    ++advances_;
    fireCohorts(end);
    advancing_ = true;
    walkDt_ = dt;
    walkInOrder(denseWalk(sched_->walk.size()), [this, dt, end](Thing* t) {
        // The cohorts have fired for their members.
        if (t->cohort_ != 0) return;
        walkOrder_ = t->order_;
        catchUp(*t);
        const std::uint64_t leftBefore = left_;
        if (presentThing(t)) t->advanceTime(dt);
        // A thing that left during its own step may be gone.
        if (!stillHeld(t, leftBefore)) return;
        t->stepAdvances_ = advances_;
        t->stepTime_ = end;
        const bool fired = t->actionTimer_.fired();
        if (fired) sched_->fired.push_back(t->order_);
        if (fired || t->watched_ || !t->scheduled_) schedule(*t);
    });
    advancing_ = false;
    clock_ = end;
    compact();
}

void ThingContainer::runTurns(std::uint32_t dt, bool purge)
{
    if (dt == 0) return;
    startStepping();
    // The things that fired take their turns; the others only count an idle
    // turn, which they catch up on when read.
    sched_->walk.assign(sched_->fired.begin(), sched_->fired.end());
    sched_->walk.insert(sched_->walk.end(), sched_->watched.begin(), sched_->watched.end());
    sched_->watched.clear();
    std::unordered_set<const Thing*> noted;
    ++turns_;
    turning_ = true;
    walkInOrder(denseWalk(sched_->walk.size()), [this, dt, purge, &noted](Thing* t) {
        // Members of a cohort only count an idle turn, caught up when read.
        if (t->cohort_ != 0) return;
        walkOrder_ = t->order_;
        catchUp(*t);
        const bool wasWatched = t->watched_;
        t->watched_ = false;
        const std::uint64_t leftBefore = left_;
        if (t->isRemoved()) {
            if (purge) noted.insert(t);
            else removals_ = true;
            recordChange();
        } else if (!t->isDead()) {
            t->takeTurn(dt);
        }
        if (!stillHeld(t, leftBefore)) return;
        t->stepTurns_ = turns_;
        if (wasWatched) schedule(*t);
        // Removed and dead things are looked at in every walk, as a walk of
        // the list would.
        if (!t->isLive()) watch(*t);
    });
    turning_ = false;
    compact();
    if (noted.empty()) return;
    std::vector<std::unique_ptr<Thing>> doomed;
    auto keep = things_.begin();
    for (auto it = things_.begin(); it != things_.end(); ++it) {
        if (noted.count(it->get())) {
            clearSlotsOf(it->get());
            indexErase(it->get(), (*it)->position());
            forget(**it);
            doomed.push_back(std::move(*it));
        } else {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    things_.erase(keep, things_.end());
    hint_ = 0;
    doomed.clear();
}

void ThingContainer::purgeRemoved()
{
    if (walking_ > 0 || !removals_) return;
    removals_ = false;
    std::vector<std::unique_ptr<Thing>> doomed;
    auto keep = things_.begin();
    for (auto it = things_.begin(); it != things_.end(); ++it) {
        if (*it && (*it)->isRemoved()) {
            clearSlotsOf(it->get());
            indexErase(it->get(), (*it)->position());
            forget(**it);
            doomed.push_back(std::move(*it));
        } else if (*it) {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    things_.erase(keep, things_.end());
    hint_ = 0;
    if (!doomed.empty()) recordChange();
}

void ThingContainer::visitGroupMembers(GroupReturn& groups, Coord heroPosition)
{
    FoldSchedule::Clocks clocks;
    clocks.hasTurn = world_ != nullptr;
    clocks.turn = world_ ? world_->turn() : 0;
    clocks.turnWalks = turns_;
    ++walking_;
    fold().walk(groups, heroPosition, clocks, things_);
    --walking_;
    compact();
}

// ---------------------------------------------------------------- equipment

void ThingContainer::ensureSlot(int i)
{
    if (i < 0) return;
    if (int(slots_.size()) <= i) slots_.resize(std::size_t(i) + 1, nullptr);
}

void ThingContainer::dropToGround(Thing* thing)
{
    Thing* o = owner_;
    if (!o || !holds(thing)) return;
    ThingContainer* ground = world_ ? world_->things() : o->container();
    if (!ground || ground == this) return;
    if (o->isHero()) {
        worldMessage(world_, "You have to drop: " + thing->name() + ".");
        playSound(soundItemRefuse, -1, 0);
    }
    moveTo(thing, ground);
    thing->setPosition(o->position());
}

void ThingContainer::setEquipped(Thing* thing, bool equip)
{
    // Only the body slots take things by category; other categories (food,
    // gems) have no slot, and a foreign thing is never slotted here.
    if (!holds(thing)) return;
    int s = thing->category();
    if (s < weaponSlot || s > armourSlot) return;
    ensureSlot(s);
    recordChange();
    if (Thing* current = slots_[std::size_t(s)]) current->setEquipMark(0);
    if (equip) {
        slots_[std::size_t(s)] = thing;
        if (s == weaponSlot && isBowType(int(thing->typeId()))) {
            if (Thing* shield = slot(shieldSlot)) setEquipped(shield, false);
        } else if (s == shieldSlot) {
            Thing* weapon = slot(weaponSlot);
            if (weapon && isBowType(int(weapon->typeId()))) setEquipped(weapon, false);
        }
    } else {
        if (slots_[std::size_t(s)] != thing) return;
        slots_[std::size_t(s)] = nullptr;
        if (countUnequipped() >= inventoryCapacity) {
            dropToGround(thing);
            return;
        }
    }
    thing->setEquipMark(0);
}

void ThingContainer::equip(Thing* thing, bool equip)
{
    if (!holds(thing) || thing->category() != categoryScroll) return;
    recordChange();
    int tier = scrollSpellTier(int(thing->typeId()));
    if (tier == 0) return;
    int s = 11 + tier;
    ensureSlot(s);
    if (Thing* current = slots_[std::size_t(s)]) current->setEquipMark(0);
    if (equip) {
        slots_[std::size_t(s)] = thing;
        return;
    }
    if (countUnequipped() >= inventoryCapacity) dropToGround(thing);
    slots_[std::size_t(s)] = nullptr;
}

// ---------------------------------------------------------------- charge pools

void ThingContainer::ensurePools()
{
    if (pools_.size() != std::size_t(poolCount)) pools_.resize(std::size_t(poolCount), 0);
}

unsigned ThingContainer::charges(int pool) const
{
    return pool >= 0 && pool < int(pools_.size()) ? pools_[std::size_t(pool)] : 0;
}

unsigned ThingContainer::totalCharges() const
{
    unsigned n = 0;
    for (unsigned c : pools_) n += c;
    return n;
}

void ThingContainer::setCharges(int pool, unsigned value)
{
    if (pool < 0 || pool >= poolCount) return;
    ensurePools();
    recordChange();
    pools_[std::size_t(pool)] = std::min(value, chargePoolCap);
}

void ThingContainer::addCharges(int pool, int amount, bool spill)
{
    if (pool < 0 || pool >= poolCount) return;
    ensurePools();
    recordChange();
    unsigned& count = pools_[std::size_t(pool)];
    if (amount < 0 && unsigned(-static_cast<long long>(amount)) > count) {
        count = 0;
        return;
    }
    long long v = static_cast<long long>(count) + amount;
    if (v <= static_cast<long long>(chargePoolCap)) {
        count = unsigned(v);
        return;
    }
    long long surplus = v - chargePoolCap;
    count = chargePoolCap;
    if (spill && totalCharges() < unsigned(poolCount) * chargePoolCap)
        addCharges((pool + 1) % poolCount, int(std::min<long long>(surplus, 1000)), true);
}

bool ThingContainer::takeCharges(int pool, unsigned amount, bool spill)
{
    ensurePools();
    if (pool < 0 || pool >= poolCount || totalCharges() < amount) return false;
    recordChange();
    unsigned& count = pools_[std::size_t(pool)];
    if (count >= amount) {
        count -= amount;
        return true;
    }
    if (!spill) return false;
    unsigned rest = amount;
    for (int i = pool; rest > 0; i = (i + 1) % poolCount) {
        unsigned take = std::min(rest, pools_[std::size_t(i)]);
        pools_[std::size_t(i)] -= take;
        rest -= take;
    }
    return true;
}

void ThingContainer::addChargesToAll(int amount)
{
    for (int i = 0; i < poolCount; ++i) addCharges(i, amount, false);
}

void ThingContainer::drainFullest(unsigned n)
{
    ensurePools();
    int best = 0;
    for (int i = 0; i < poolCount; ++i)
        if (pools_[std::size_t(i)] >= pools_[std::size_t(best)]) best = i;
    addCharges(best, -int(std::min(n, 1000u)), false);
}

void ThingContainer::fillEmptiest(unsigned n)
{
    ensurePools();
    int best = 0;
    for (int i = 0; i < poolCount; ++i)
        if (pools_[std::size_t(i)] <= pools_[std::size_t(best)]) best = i;
    addCharges(best, int(std::min(n, 1000u)), false);
}
