#include "entity/DueSchedule.h"

#include "entity/Thing.h"
#include "entity/World.h"

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <map>

namespace {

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

} // namespace

// The visits of a walk are made in two places (the runs and the merge):
// both are kept inline, so that a run's loop holds what its visits read.
#define VISIT_INLINE __attribute__((always_inline))

namespace {

// How far ahead of its visits a walk fetches the things it will visit: a
// visit touches a few lines of its thing, and with many things each one is
// far from the last in memory. Where every thing is due, six ahead left the
// walk waiting for lines already asked for.
constexpr std::size_t fetchAhead = 12;
// A walk of this many visits on fetches twice as far ahead: where every
// thing of a crowded world is due, twelve ahead still left it waiting. The
// distance is fixed when the walk is compiled: as a count known only at the
// walk's start, the same distance gained clearly less.
constexpr std::size_t fetchFarFrom = 16384;
constexpr std::size_t fetchAheadFar = 24;
// From this many visits on, the advance walk fetches only the lines that a
// firing reads (and from as far ahead as above); a shorter walk fetches
// those of the turn as well.
constexpr std::size_t firingLinesFrom = fetchFarFrom;

template <bool firing>
void fetch(const Thing* t)
{
    if (!t) return;
    DueSchedule::prefetch<firing>(*t);
}

// A visit does much work besides reading its thing, so the few things it
// fetches ahead arrive one after another. Before each run of visits a quick
// loop that does nothing else reads the things of the run, with many lines
// on the way at once; a run's lines fit in the nearest caches.
constexpr std::size_t warmChunk = 256;
constexpr std::size_t warmAhead = 16;
// The things that fired were read by the advance walk just before: the
// turn walk reads them first only when there are too many of them to be
// still near.
constexpr std::size_t warmFiredFrom = 1024;
// A walk that visits most of the list reads the things one after another
// in memory, as they were made: the processor fetches those ahead on its
// own, faster than the quick loop would, which is then left out. It pays
// where the things visited lie far apart.
bool worthWarming(std::size_t visits, std::size_t orders)
{
    return visits * 2 < orders;
}

// Every thing named must still be held (the first line is read).
template <bool firing, class Entry>
void warm(const std::vector<Entry>& run, std::size_t from)
{
    const std::size_t to = std::min(run.size(), from + warmChunk);
    for (std::size_t k = from; k < std::min(to, from + warmAhead); ++k) fetch<firing>(run[k].thing);
    for (std::size_t k = from; k < to; ++k) {
        if (k + warmAhead < to) fetch<firing>(run[k + warmAhead].thing);
        // Reading the first line waits for it, so that no more lines are
        // asked for than can be on the way.
        if (const Thing* t = run[k].thing) DueSchedule::touchFirstLine(*t);
    }
}

} // namespace

// Things by the time their timer comes due (clock plus countdown), the
// things by their place in the list order (null for the orders that left),
// the touched ones, the ones that fired in the last advance, and the orders
// of the walk in progress: sorted (with the things they named when the walk
// began), and those that joined during the walk (a min-heap).
struct DueSchedule::State {
    using Entry = DueSchedule::Entry;
    using Bucket = std::vector<Entry>;
    // The buckets due within the next ringSize time units lie in a ring,
    // one slot for each time; those due later (long delays) in a map.
    static constexpr std::size_t ringSize = 256;
    std::array<Bucket, ringSize> ring;
    std::array<std::uint64_t, ringSize> ringKey{};
    std::array<std::uint64_t, ringSize / 64> ringUsed{};
    // No key in the ring lies below it, so the ring holds one key a slot.
    std::uint64_t ringBase = 0;
    std::map<std::uint64_t, Bucket> later;
    std::vector<Thing*> byOrder;
    std::vector<std::uint64_t> watched;
    // In the order of the advance walk, so in list order, with the things
    // they named then (which may leave before a turn walk).
    std::vector<Entry> fired;
    // The walk in order, with the things its orders named when it began,
    // and the orders it is sorted from.
    std::vector<Entry> walk;
    std::vector<std::uint64_t> unsorted;
    // The watched things of an advance whose walk came in order (sorted).
    std::vector<Entry> side;
    std::vector<std::uint64_t> late;
    // One bit per order, for sorting the walks (all clear between them).
    std::vector<std::uint64_t> marks;

    Thing* at(std::uint64_t order) const { return order < byOrder.size() ? byOrder[order] : nullptr; }
    void place(Thing& t)
    {
        if (byOrder.size() <= t.order_) byOrder.resize(std::size_t(t.order_) + 1, nullptr);
        byOrder[t.order_] = &t;
    }
    // Buckets come and go with every pass: their storage is kept.
    std::vector<Bucket> spare;
    void reuse(Bucket& b)
    {
        if (spare.empty()) return;
        b = std::move(spare.back());
        spare.pop_back();
    }
    // The bucket last put in, while it stands.
    std::uint64_t lastKey = 0;
    Bucket* lastBucket = nullptr;

    bool used(std::size_t slot) const { return (ringUsed[slot / 64] >> (slot % 64)) & 1; }
    Bucket& bucketFor(std::uint64_t key)
    {
        if (key >= ringBase && key - ringBase < ringSize) {
            const std::size_t slot = std::size_t(key % ringSize);
            if (!used(slot)) {
                ringUsed[slot / 64] |= std::uint64_t(1) << (slot % 64);
                ringKey[slot] = key;
                reuse(ring[slot]);
            }
            if (ringKey[slot] == key) return ring[slot];
        }
        auto [it, fresh] = later.try_emplace(key);
        if (fresh) reuse(it->second);
        return it->second;
    }
    // The bucket that holds the thing at its slot, or null.
    Bucket* holding(const Thing& t)
    {
        const std::size_t slot = std::size_t(t.dueKey_ % ringSize);
        const auto holds = [&](const Bucket& b) { return t.dueSlot_ < b.size() && b[t.dueSlot_].thing == &t; };
        if (used(slot) && ringKey[slot] == t.dueKey_ && holds(ring[slot])) return &ring[slot];
        auto it = later.find(t.dueKey_);
        return it != later.end() && holds(it->second) ? &it->second : nullptr;
    }
    // Takes an emptied bucket off the schedule.
    void drop(Bucket& b, std::uint64_t key)
    {
        if (&b == lastBucket) lastBucket = nullptr;
        spare.push_back(std::move(b));
        b.clear();
        const std::size_t slot = std::size_t(key % ringSize);
        if (&b == &ring[slot]) ringUsed[slot / 64] &= ~(std::uint64_t(1) << (slot % 64));
        else later.erase(key);
    }
    template <class F>
    void forEachBucket(F f)
    {
        for (std::size_t w = 0; w < ringUsed.size(); ++w)
            for (std::uint64_t bits = ringUsed[w]; bits != 0; bits &= bits - 1) {
                const std::size_t slot = w * 64 + std::size_t(__builtin_ctzll(bits));
                f(ringKey[slot], ring[slot]);
            }
        for (auto& [key, bucket] : later) f(key, bucket);
    }
    // Hands the used slots of the ring to f by their keys, lowest first,
    // while f answers true: from the base's slot round the ring.
    template <class F>
    void inKeyOrder(F f)
    {
        constexpr std::size_t words = ringSize / 64;
        const std::size_t start = std::size_t(ringBase % ringSize);
        const std::uint64_t fromStart = ~std::uint64_t(0) << (start % 64);
        for (std::size_t n = 0; n <= words; ++n) {
            const std::size_t w = (start / 64 + n) % words;
            std::uint64_t bits = ringUsed[w];
            if (n == 0) bits &= fromStart;
            if (n == words) bits &= ~fromStart;
            for (; bits != 0; bits &= bits - 1)
                if (!f(w * 64 + std::size_t(__builtin_ctzll(bits)))) return;
        }
    }
    std::uint64_t earliest()
    {
        std::uint64_t key = later.empty() ? ~std::uint64_t(0) : later.begin()->first;
        inKeyOrder([&](std::size_t slot) {
            key = std::min(key, ringKey[slot]);
            return false;
        });
        return key;
    }
    // Hands the buckets due by the end to f and takes them off; the ring
    // moves on to the end.
    template <class F>
    void takeDue(std::uint64_t end, F f)
    {
        inKeyOrder([&](std::size_t slot) {
            if (ringKey[slot] > end) return false;
            f(ring[slot]);
            ring[slot].clear();
            drop(ring[slot], ringKey[slot]);
            return true;
        });
        while (!later.empty() && later.begin()->first <= end) {
            Bucket& b = later.begin()->second;
            f(b);
            b.clear();
            drop(b, later.begin()->first);
        }
        ringBase = std::max(ringBase, end);
    }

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

DueSchedule::DueSchedule() = default;
DueSchedule::~DueSchedule() = default;

DueSchedule::DueSchedule(DueSchedule&& other) noexcept
{
    *this = std::move(other);
}

DueSchedule& DueSchedule::operator=(DueSchedule&& other) noexcept
{
    if (this == &other) return *this;
    state_ = std::move(other.state_);
    lastOrder_ = other.lastOrder_;
    advances_ = other.advances_;
    turns_ = other.turns_;
    clock_ = other.clock_;
    left_ = other.left_;
    disturbed_ = other.disturbed_;
    firedLeft_ = other.firedLeft_;
    other.lastOrder_ = other.advances_ = other.turns_ = other.clock_ = 0;
    return *this;
}

void DueSchedule::reset()
{
    state_.reset();
}

void DueSchedule::letGo(Thing& t)
{
    // The cohorts went with the schedule.
    t.cohort_ = 0;
}

void DueSchedule::start(const List& things)
{
    if (state_) return;
    state_ = std::make_unique<State>();
    // Nothing comes due before the present: the ring starts there.
    state_->ringBase = clock_;
    state_->byOrder.assign(std::size_t(lastOrder_) + 1, nullptr);
    for (const auto& p : things) {
        if (!p) continue;
        state_->place(*p);
        p->watched_ = true;
        state_->watched.push_back(p->order_);
    }
}

void DueSchedule::placeAdded(Thing& t)
{
    state_->place(t);
}

void DueSchedule::forget(Thing& t)
{
    ++left_;
    ++disturbed_;
    unschedule(t);
    if (state_ && t.order_ < state_->byOrder.size() && state_->byOrder[t.order_] == &t) state_->byOrder[t.order_] = nullptr;
    t.watched_ = false;
}

// Kept apart, so that the test before it (in entity/Thing.h) is small
// enough to be inlined.
[[gnu::noinline]] void DueSchedule::catchUpFrom(Thing& t, std::uint64_t a, std::uint64_t u) const
{
    const bool advanced = a == advances_;
    const bool behindA = a > t.stepAdvances_;
    const bool behindU = u > t.stepTurns_;
    // What the skipped walks would have done: the timer ran down without
    // firing (else the thing would have been due and visited), a sneaking
    // thing gained a slow turn each time, and each turn walk counted an idle
    // turn and cleared a person's draw offset. Removed and dead things are
    // left alone by the walks.
    const bool live = t.isPresent() && !t.isDead();
    if (behindA) {
        const std::uint64_t now = advancing_ && advanced ? clock_ + walkDt_ : clock_;
        if (t.cohort_ != 0) {
            const State::Cohort& c = state_->cohorts[t.cohort_ - 1];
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

void DueSchedule::watchInState(Thing& t)
{
    leaveCohort(t);
    state_->watched.push_back(t.order_);
    if ((advancing_ || turning_) && t.order_ > walkOrder_) {
        state_->late.push_back(t.order_);
        std::push_heap(state_->late.begin(), state_->late.end(), std::greater<>());
        ++disturbed_;
    }
}

// ---------------------------------------------------------------- schedule

void DueSchedule::unschedule(Thing& t)
{
    if (!t.scheduled_) return;
    if (t.cohort_ != 0) {
        leaveCohort(t);
        return;
    }
    t.scheduled_ = false;
    State::Bucket* bucket = state_->holding(t);
    if (!bucket) return;
    const std::size_t slot = t.dueSlot_;
    (*bucket)[slot] = bucket->back();
    (*bucket)[slot].thing->dueSlot_ = std::uint32_t(slot);
    bucket->pop_back();
    if (bucket->empty()) state_->drop(*bucket, t.dueKey_);
}

void DueSchedule::schedule(Thing& t)
{
    catchUp(t);
    // Removed things do not count for the time step.
    if (!t.isPresent()) {
        unschedule(t);
        return;
    }
    // A watched thing may be about to change: it joins when its walks are
    // over.
    if (!t.watched_ && liesStill(t)) {
        unschedule(t);
        joinCohort(t);
        return;
    }
    const std::uint64_t key = t.stepTime_ + t.actionTimer_.countdown();
    // Touched without a change of its due time (hurt, healed): it stays in
    // its bucket, whose order the walks do not read.
    if (t.scheduled_ && t.cohort_ == 0 && t.dueKey_ == key) return;
    unschedule(t);
    State& s = *state_;
    // Things that fire together with one delay come due together: most
    // find the bucket of the thing before them.
    if (!s.lastBucket || s.lastKey != key) {
        s.lastKey = key;
        s.lastBucket = &s.bucketFor(key);
    }
    enterLastBucket(t, key);
}

[[gnu::always_inline]] inline void DueSchedule::enterLastBucket(Thing& t, std::uint64_t key)
{
    State::Bucket& bucket = *state_->lastBucket;
    t.dueKey_ = key;
    t.dueSlot_ = std::uint32_t(bucket.size());
    bucket.push_back({&t, t.order_});
    t.scheduled_ = true;
}

[[gnu::always_inline]] inline bool DueSchedule::rescheduleAlike(Thing& t, bool offSchedule)
{
    // Mostly a person whose timer fired, up to date from its visit, goes
    // into the bucket of the thing before it: what schedule() would do,
    // without asking what cannot hold for it.
    if ((!offSchedule && t.scheduled_) || t.watched_ || !t.isPresent() || !Thing::isPersonType(t.typeId_)) return false;
    State& s = *state_;
    const std::uint64_t key = t.stepTime_ + t.actionTimer_.countdown();
    if (!s.lastBucket || s.lastKey != key) return false;
    enterLastBucket(t, key);
    return true;
}

void DueSchedule::rescheduleWatched()
{
    for (std::uint64_t o : state_->watched)
        if (Thing* t = state_->at(o)) schedule(*t);
}

// ---------------------------------------------------------------- cohorts

void DueSchedule::joinCohort(Thing& t)
{
    const std::uint64_t due = t.stepTime_ + t.actionTimer_.countdown();
    const unsigned delay = t.actionTimer_.nextDelay();
    std::vector<std::uint32_t>& here = state_->cohortsDue[due];
    std::uint32_t id = 0;
    auto same = std::find_if(here.begin(), here.end(), [&](std::uint32_t c) { return state_->cohorts[c].delay == delay; });
    if (same != here.end()) {
        id = *same;
    } else {
        if (state_->freeCohorts.empty()) {
            id = std::uint32_t(state_->cohorts.size());
            state_->cohorts.emplace_back();
        } else {
            id = state_->freeCohorts.back();
            state_->freeCohorts.pop_back();
        }
        State::Cohort& c = state_->cohorts[id];
        c.due = c.prevDue = due;
        c.firedAt = c.prevFiredAt = 0;
        c.delay = delay;
        here.push_back(id);
    }
    // The member is up to date: only the firings from here on are read off
    // the cohort.
    std::vector<Thing*>& members = state_->cohorts[id].members;
    t.cohort_ = id + 1;
    t.dueSlot_ = std::uint32_t(members.size());
    members.push_back(&t);
    t.scheduled_ = true;
}

void DueSchedule::leaveCohort(Thing& t)
{
    if (t.cohort_ == 0) return;
    catchUp(t);
    const std::uint32_t id = t.cohort_ - 1;
    State::Cohort& c = state_->cohorts[id];
    const std::size_t slot = t.dueSlot_;
    c.members[slot] = c.members.back();
    c.members[slot]->dueSlot_ = std::uint32_t(slot);
    c.members.pop_back();
    t.cohort_ = 0;
    t.scheduled_ = false;
    if (!c.members.empty()) return;
    auto it = state_->cohortsDue.find(c.due);
    if (it != state_->cohortsDue.end()) {
        std::vector<std::uint32_t>& here = it->second;
        here.erase(std::find(here.begin(), here.end(), id));
        if (here.empty()) state_->cohortsDue.erase(it);
    }
    state_->freeCohorts.push_back(id);
}

void DueSchedule::fireCohorts(std::uint64_t end)
{
    auto& due = state_->cohortsDue;
    while (!due.empty() && due.begin()->first <= end) {
        const std::vector<std::uint32_t> firing = std::move(due.begin()->second);
        due.erase(due.begin());
        for (std::uint32_t id : firing) {
            State::Cohort& c = state_->cohorts[id];
            c.prevDue = c.due;
            c.prevFiredAt = c.firedAt;
            c.firedAt = advances_;
            c.due = end + c.delay;
            settleCohort(id);
        }
    }
}

void DueSchedule::settleCohort(std::uint32_t id)
{
    auto& cohorts = state_->cohorts;
    std::vector<std::uint32_t>& here = state_->cohortsDue[cohorts[id].due];
    // Two cohorts that fired together with one delay are alike from now on,
    // if the members the walk has not reached yet read the same off both.
    const auto alike = [&](const State::Cohort& a, const State::Cohort& b) {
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
        state_->freeCohorts.push_back(from);
        other = into;
        return;
    }
    here.push_back(id);
}

// ---------------------------------------------------------------- walks

void DueSchedule::earliestCountdown(std::uint32_t& dt)
{
    rescheduleWatched();
    std::uint64_t key = state_->earliest();
    if (!state_->cohortsDue.empty()) key = std::min(key, state_->cohortsDue.begin()->first);
    if (key == ~std::uint64_t(0)) return;
    const std::uint64_t c = key > clock_ ? key - clock_ : 0;
    if (c < dt) dt = std::uint32_t(c);
}

void DueSchedule::sortWalk()
{
    // The orders are small numbers that the index by order bounds: a bit
    // for each, read back in order, sorts the walk (and drops the orders
    // listed twice) in time linear in the visits and the index.
    State& s = *state_;
    s.walk.clear();
    if (s.unsorted.empty()) return;
    s.marks.resize((s.byOrder.size() + 63) / 64, 0);
    std::size_t low = s.marks.size();
    std::size_t high = 0;
    for (std::uint64_t o : s.unsorted) {
        if (o >= s.byOrder.size()) continue;
        const std::size_t w = std::size_t(o / 64);
        s.marks[w] |= std::uint64_t(1) << (o % 64);
        low = std::min(low, w);
        high = std::max(high, w);
    }
    // At most one entry for each order listed.
    s.walk.reserve(s.unsorted.size());
    s.unsorted.clear();
    // The things to fetch ahead of the visits are read off the index in one
    // run (in order, so with few misses) rather than one by one as the walk
    // goes.
    for (std::size_t w = low; w <= high && w < s.marks.size(); ++w) {
        for (std::uint64_t bits = s.marks[w]; bits != 0; bits &= bits - 1) {
            const std::uint64_t o = std::uint64_t(w) * 64 + std::uint64_t(__builtin_ctzll(bits));
            s.walk.push_back({s.byOrder[std::size_t(o)], o});
        }
        s.marks[w] = 0;
    }
}

template <bool firing, std::size_t ahead, class Visit>
void DueSchedule::walkInOrder(const Side& side, const std::vector<Entry>* plain, Visit visit)
{
    // Three lists in order are merged as the walk goes: the sorted walk,
    // the side list (the things that fired, for a turn walk), and those
    // that join during the walk (a heap). The things named with the first
    // two are those of their orders while nothing leaves, and need no
    // looking up.
    walkOrder_ = 0;
    State& s = *state_;
    s.late.clear();
    const std::size_t nw = s.walk.size();
    const std::size_t nf = side.entries ? side.entries->size() : 0;
    const State::Entry* walk = s.walk.data();
    const State::Entry* sideEntries = nf ? side.entries->data() : nullptr;
    for (std::size_t k = 0; k < ahead; ++k) {
        if (k < nw) fetch<firing>(walk[k].thing);
        if (k < nf) fetch<firing>(sideEntries[k].thing);
    }
    const std::uint64_t leftBefore = left_;
    const bool warmWalk = worthWarming(nw, s.byOrder.size());
    const bool warmSide = nf >= warmFiredFrom && worthWarming(nf, s.byOrder.size());
    // Mostly nothing joins or leaves during the walk, and the few watched
    // things (the hero) lie between long runs of the other list: such a
    // run is visited one after another, up to the next of the other list,
    // for as long as that holds.
    const auto runFrom = [&](const std::vector<State::Entry>& run, std::size_t& k, std::uint64_t until, bool warmRun) {
        if (&run == plain) runOf<firing, ahead, true>(run, k, until, warmRun, visit);
        else runOf<firing, ahead, false>(run, k, until, warmRun, visit);
    };
    constexpr std::uint64_t over = ~std::uint64_t(0);
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        const std::uint64_t ow = i < nw ? walk[i].order : over;
        const std::uint64_t of = j < nf ? sideEntries[j].order : over;
        const bool quiet = s.late.empty();
        const std::uint64_t ol = quiet ? over : s.late.front();
        std::uint64_t o = 0;
        Thing* named = nullptr;
        if (ow <= of && ow <= ol) {
            if (ow == over) break;
            // A run of one (the two lists alike, as in the first walk of
            // a world) is not worth its set-up.
            if (quiet && left_ == leftBefore && i + 1 < nw && walk[i + 1].order < of) {
                runFrom(s.walk, i, of, warmWalk);
                continue;
            }
            o = ow;
            if (warmWalk && i % warmChunk == 0 && left_ == leftBefore) warm<firing>(s.walk, i);
            if (i + ahead < nw) fetch<firing>(walk[i + ahead].thing);
            ++i;
        } else if (of <= ol) {
            if (quiet && left_ == side.left && j + 1 < nf && sideEntries[j + 1].order < ow) {
                runFrom(*side.entries, j, ow, warmSide);
                continue;
            }
            o = of;
            if (warmSide && j % warmChunk == 0 && left_ == side.left) warm<firing>(*side.entries, j);
            if (j + ahead < nf) fetch<firing>(sideEntries[j + ahead].thing);
            ++j;
        } else {
            std::pop_heap(s.late.begin(), s.late.end(), std::greater<>());
            o = ol;
            s.late.pop_back();
        }
        // Equal orders are one thing listed twice.
        if (o <= walkOrder_) continue;
        if (Thing* t = named ? named : s.at(o)) visit(t, std::false_type{});
    }
    s.walk.clear();
    walkOrder_ = 0;
}

template <bool firing, std::size_t ahead, bool plain, class Visit>
[[gnu::always_inline]] inline void DueSchedule::runOf(const std::vector<Entry>& run, std::size_t& from, std::uint64_t until,
                                                      bool warmRun, Visit& visit)
{
    const Entry* e = run.data();
    const std::size_t n = run.size();
    const std::uint64_t calm = disturbed_;
    // Counted here, where the visits cannot change it.
    std::size_t k = from;
    do {
        if (warmRun && k % warmChunk == 0) warm<firing>(run, k);
        if (k + ahead < n) {
            if constexpr (plain) DueSchedule::prefetch<firing>(*e[k + ahead].thing);
            else fetch<firing>(e[k + ahead].thing);
        }
        const Entry& at = e[k++];
        // Equal orders are one thing listed twice (here or in the other
        // list); a plain list names a held thing with each.
        if (at.order > walkOrder_ && (plain || at.thing)) visit(at.thing, std::bool_constant<plain>{});
    } while (k < n && e[k].order < until && disturbed_ == calm);
    from = k;
}

bool DueSchedule::stillHeld(const Thing* t, std::uint64_t leftBefore) const
{
    if (left_ == leftBefore) return true;
    // The pointer is only compared: the thing may be gone. walkOrder_ is
    // its order.
    return state_->at(walkOrder_) == t;
}

void DueSchedule::advance(std::uint32_t dt)
{
    const std::uint64_t end = clock_ + dt;
    State& s = *state_;
    s.walk.clear();
    // The things of the buckets taken are off the schedule; each learns it
    // at its visit (a scheduled thing due by the end was in one of them).
    // Mostly one bucket is due, filled in list order by the last walk: the
    // walk is then in order as taken, with its things named, and the few
    // watched things come along on the side.
    bool ordered = true;
    s.takeDue(end, [&s, &ordered](State::Bucket& bucket) {
        // The first is taken whole (its storage traded for the walk's,
        // which goes back to the spares with the bucket); the others are
        // copied after it in one run.
        const std::size_t from = s.walk.size();
        if (from == 0) s.walk.swap(bucket);
        else s.walk.insert(s.walk.end(), bucket.begin(), bucket.end());
        // Read through without stopping, so that the loop stays short.
        const State::Entry* e = s.walk.data();
        const std::size_t n = s.walk.size();
        bool inOrder = ordered;
        if (n > 0) {
            std::uint64_t last = from == 0 ? 0 : e[from - 1].order;
            for (std::size_t k = from; k < n; ++k) {
                inOrder &= last < e[k].order;
                last = e[k].order;
            }
        }
        ordered = inOrder;
    });
    Side side;
    if (ordered) {
        s.unsorted.assign(s.watched.begin(), s.watched.end());
        std::sort(s.unsorted.begin(), s.unsorted.end());
        s.side.clear();
        s.side.reserve(s.unsorted.size());
        for (std::uint64_t o : s.unsorted) s.side.push_back({s.at(o), o});
        s.unsorted.clear();
        side = {&s.side, left_};
    } else {
        s.unsorted.clear();
        for (const State::Entry& e : s.walk) s.unsorted.push_back(e.order);
        s.unsorted.insert(s.unsorted.end(), s.watched.begin(), s.watched.end());
        sortWalk();
    }
    s.fired.clear();
    ++advances_;
    fireCohorts(end);
    advancing_ = true;
    walkDt_ = dt;
    firedLeft_ = left_;
    // The creature rules are set up before play and never by a rule: asked
    // once for the walk (the things of a list share their world).
    const World* rulesOf = nullptr;
    bool rules = true;
    // In order as taken, the walk holds the things of the due buckets
    // alone: they are off the schedule now, and none is in a cohort.
    s.fired.reserve(s.walk.size() + s.side.size());
    // A visit brings its thing up to the walks before this one.
    const std::uint64_t seenA = advances_ - 1;
    const std::uint64_t seenU = turns_;
    const auto visit = [this, dt, end, seenA, seenU, &rulesOf, &rules](Thing* t, auto plain) VISIT_INLINE {
        if constexpr (plain) {
            t->scheduled_ = false;
        } else {
            // The cohorts have fired for their members.
            if (t->cohort_ != 0) return;
            if (t->scheduled_ && t->dueKey_ <= end) t->scheduled_ = false;
        }
        walkOrder_ = t->order_;
        catchUpTo(*t, seenA, seenU);
        const std::uint64_t leftBefore = left_;
        if (t->isPresent()) {
            if (t->world_ != rulesOf) {
                rulesOf = t->world_;
                rules = !rulesOf || rulesOf->creatures().anyRules();
            }
            t->advanceTime(dt, rules);
        }
        // A thing that left during its own step may be gone.
        if (!stillHeld(t, leftBefore)) return;
        t->stepAdvances_ = advances_;
        t->stepTime_ = end;
        const bool fired = t->actionTimer_.fired();
        if (fired) state_->fired.push_back({t, t->order_});
        if (plain || fired || t->watched_ || !t->scheduled_) {
            if (!rescheduleAlike(*t, plain)) schedule(*t);
        }
    };
    // The turn walk finds the lines of a short walk's things still near
    // (its own fetches come late for them), but not those of a long one.
    if (s.walk.size() >= firingLinesFrom) walkInOrder<true, fetchAheadFar>(side, ordered ? &s.walk : nullptr, visit);
    else walkInOrder<false, fetchAhead>(side, ordered ? &s.walk : nullptr, visit);
    advancing_ = false;
    clock_ = end;
}

void DueSchedule::turn(std::uint32_t dt, Removals& removals)
{
    State& s = *state_;
    // The things that fired take their turns; the others only count an idle
    // turn, which they catch up on when read.
    s.unsorted.assign(s.watched.begin(), s.watched.end());
    s.watched.clear();
    sortWalk();
    ++turns_;
    turning_ = true;
    // The things that fired are visited as plain; the merge does not ask
    // whether they are still held while no thing left since they fired.
    const std::uint64_t seenA = advances_;
    const std::uint64_t seenU = turns_ - 1;
    const auto visit = [this, dt, seenA, seenU, &removals](Thing* t, auto) VISIT_INLINE {
        // Members of a cohort only count an idle turn, caught up when read.
        if (t->cohort_ != 0) return;
        walkOrder_ = t->order_;
        catchUpTo(*t, seenA, seenU);
        const bool wasWatched = t->watched_;
        t->watched_ = false;
        const std::uint64_t leftBefore = left_;
        bool live = false;
        if (t->isRemoved()) {
            removals.removed(*t);
        } else if (!t->isDead()) {
            live = t->takeTurnLive(dt);
        }
        if (!stillHeld(t, leftBefore)) return;
        t->stepTurns_ = turns_;
        if (wasWatched) schedule(*t);
        // Removed and dead things are looked at in every walk, as a walk of
        // the list would.
        if (!live && !t->isLive() && t->container()) t->container()->watch(*t);
    };
    const Side side{&s.fired, firedLeft_};
    if (s.fired.size() + s.walk.size() >= fetchFarFrom) walkInOrder<false, fetchAheadFar>(side, &s.fired, visit);
    else walkInOrder<false, fetchAhead>(side, &s.fired, visit);
    turning_ = false;
}

template <bool firing>
void DueSchedule::prefetch(const Thing& t)
{
    // What a visit reads fills the first lines of the thing: a firing
    // without rules reads the first two alone, a turn at rest the third
    // besides.
    const char* from = reinterpret_cast<const char*>(&t.stepAdvances_);
    const char* to = firing ? reinterpret_cast<const char*>(&t.world_) : reinterpret_cast<const char*>(&t.temperatureKept_);
    for (const char* p = from; p <= to; p += 64) __builtin_prefetch(p, 1);
}

void DueSchedule::touchFirstLine(const Thing& t)
{
    std::uint64_t order = t.order_;
    asm volatile("" : : "r"(order));
}

void DueSchedule::renumber(const List& things)
{
    if (advancing_ || turning_) return;
    // Orders only grow: once most of them belong to things that left, the
    // list is numbered anew (the order among the things stays).
    if (lastOrder_ <= 2 * things.size() + 1024) return;
    std::vector<std::uint64_t> watched;
    std::vector<State::Entry> fired;
    if (state_) {
        // What the lists name, by thing; those that left drop out.
        std::vector<Thing*> w;
        for (std::uint64_t o : state_->watched)
            if (Thing* t = state_->at(o)) w.push_back(t);
        for (const State::Entry& e : state_->fired)
            if (Thing* t = state_->at(e.order)) fired.push_back({t, 0});
        lastOrder_ = 0;
        for (const auto& p : things)
            if (p) p->order_ = ++lastOrder_;
        for (Thing* t : w) watched.push_back(t->order_);
        for (State::Entry& e : fired) e.order = e.thing->order_;
        state_->watched = std::move(watched);
        state_->fired = std::move(fired);
        state_->byOrder.assign(std::size_t(lastOrder_) + 1, nullptr);
        for (const auto& p : things)
            if (p) state_->place(*p);
        state_->forEachBucket([](std::uint64_t, State::Bucket& bucket) {
            for (State::Entry& e : bucket) e.order = e.thing->order_;
        });
        return;
    }
    lastOrder_ = 0;
    for (const auto& p : things)
        if (p) p->order_ = ++lastOrder_;
}

bool DueSchedule::consistent(const List& things) const
{
    std::uint64_t previous = 0;
    std::size_t held = 0;
    for (const auto& p : things) {
        if (!p) continue;
        ++held;
        if (p->order_ <= previous || p->order_ > lastOrder_) return false;
        previous = p->order_;
        if (state_ && state_->at(p->order_) != p.get()) return false;
    }
    if (!state_) return true;
    // The marks of the walks' sorting are clear between walks.
    if (std::any_of(state_->marks.begin(), state_->marks.end(), [](std::uint64_t w) { return w != 0; })) return false;
    // The ring starts at the present.
    if (state_->ringBase != clock_) return false;
    // The buckets name their things with the things' orders.
    bool named = true;
    for (std::size_t slot = 0; slot < State::ringSize; ++slot)
        if (state_->used(slot)) {
            const std::uint64_t key = state_->ringKey[slot];
            if (key % State::ringSize != slot || key < state_->ringBase || key - state_->ringBase >= State::ringSize)
                named = false;
        }
    state_->forEachBucket([&](std::uint64_t key, State::Bucket& bucket) {
        if (bucket.empty()) named = false;
        for (const State::Entry& e : bucket)
            if (state_->at(e.order) != e.thing || e.thing->dueKey_ != key || !e.thing->scheduled_ ||
                e.thing->cohort_ != 0 || e.thing->dueSlot_ >= bucket.size() || &bucket[e.thing->dueSlot_] != &e)
                named = false;
    });
    if (!named) return false;
    // No order names a thing that left.
    return std::size_t(std::count_if(state_->byOrder.begin(), state_->byOrder.end(), [](const Thing* t) { return t; })) == held;
}
