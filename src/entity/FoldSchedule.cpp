/*
 * Decides which things are offered to the fold-back rule in each walk, so that the rest need no
 * visit. A visited thing returns a hint, which apply files in heaps keyed by turn, idle count and
 * hero travel, and in a list per level. The next walk moves whatever has come due into due_, puts
 * it in list order and visits it. Each thing's FoldMark holds its places in these containers and
 * must be updated with every move.
 */
#include "entity/FoldSchedule.h"

#include "entity/Thing.h"
#include "entity/WorldRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t none = FoldMark::none;
constexpr int turnHints = 0;
constexpr int idleHints = 1;
constexpr int reachHints = 2;
// The rule's distances are floats: a thing is offered a little before the
// hero can have crossed its radius.
constexpr double reachMargin = 0.01;

} // namespace

FoldMark& FoldSchedule::mark(Thing& thing)
{
    return thing.foldMark_;
}

// ---------------------------------------------------------------- lists

namespace {

void listAdd(std::vector<Thing*>& list, Thing& t, FoldMark& m, std::uint32_t FoldMark::*at)
{
    m.*at = std::uint32_t(list.size());
    list.push_back(&t);
}

} // namespace

// Fills the gap with the last entry: dropping place 1 of four moves the fourth there. The list's
// order is not kept, and the dropped thing's own mark is left for the caller to reset.
void FoldSchedule::listDrop(std::vector<Thing*>& list, std::uint32_t i, std::uint32_t FoldMark::*at)
{
    list[i] = list.back();
    mark(*list[i]).*at = i;
    list.pop_back();
}

// The emptied entry goes together with its stored view, so a group that gains things again starts
// with a new one. The caller must then overwrite groupAt.
void FoldSchedule::leaveGroup(const FoldMark& m)
{
    auto it = groups_.find(m.group);
    listDrop(it->second.things, m.groupAt, &FoldMark::groupAt);
    if (it->second.things.empty()) groups_.erase(it);
}

FoldSchedule::FoldSchedule(const ThingList& things)
{
    for (int i = 0; i < 3; ++i) heaps_[i].slot = i;
    for (const auto& p : things) {
        if (!p) continue;
        // Clears places left from an earlier schedule, which would point into lists that are not
        // this one's.
        mark(*p) = FoldMark();
        added(*p);
    }
}

void FoldSchedule::added(Thing& t)
{
    FoldMark& m = mark(t);
    m.group = t.groupIndex();
    listAdd(groups_[m.group].things, t, m, &FoldMark::groupAt);
    changed(t);
}

void FoldSchedule::changed(Thing& t)
{
    FoldMark& m = mark(t);
    // Only things held here; one already due or still ahead in the walk
    // is offered anyway.
    if (m.groupAt == none || m.walking || m.dueAt != none) return;
    listAdd(due_, t, m, &FoldMark::dueAt);
}

// Also takes in a thing that is not listed yet. The same group again changes nothing and does not
// make the thing due.
void FoldSchedule::regrouped(Thing& t)
{
    FoldMark& m = mark(t);
    if (m.groupAt != none && m.group == t.groupIndex()) return;
    if (m.groupAt != none) leaveGroup(m);
    m.group = t.groupIndex();
    listAdd(groups_[m.group].things, t, m, &FoldMark::groupAt);
    changed(t);
}

void FoldSchedule::forget(Thing& t)
{
    FoldMark& m = mark(t);
    if (m.groupAt == none) return;
    clearHints(t);
    if (m.walking) {
        // While walking, dueAt is the place in walk_. It is blanked, not removed, so the walk's
        // indices still hold.
        walk_[m.dueAt] = nullptr;
    } else if (m.dueAt != none) {
        listDrop(due_, m.dueAt, &FoldMark::dueAt);
    }
    leaveGroup(m);
    m = FoldMark();
}

const std::vector<Thing*>* FoldSchedule::thingsOfGroup(std::uint32_t group) const
{
    auto it = groups_.find(group);
    return it == groups_.end() ? nullptr : &it->second.things;
}

// ---------------------------------------------------------------- hints

void FoldSchedule::place(Heap& h, std::size_t i)
{
    mark(*h.items[i].second).heapAt[h.slot] = std::uint32_t(i);
}

// The smallest key stands at the front. Both swapped entries are placed again, or their marks
// would name the wrong slot.
void FoldSchedule::siftUp(Heap& h, std::size_t i)
{
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!(h.items[i].first < h.items[parent].first)) break;
        std::swap(h.items[i], h.items[parent]);
        place(h, i);
        place(h, parent);
        i = parent;
    }
}

void FoldSchedule::siftDown(Heap& h, std::size_t i)
{
    const std::size_t n = h.items.size();
    for (;;) {
        const std::size_t left = 2 * i + 1;
        if (left >= n) break;
        std::size_t c = left;
        if (left + 1 < n && h.items[left + 1].first < h.items[left].first) c = left + 1;
        if (!(h.items[c].first < h.items[i].first)) break;
        std::swap(h.items[i], h.items[c]);
        place(h, i);
        place(h, c);
        i = c;
    }
}

void FoldSchedule::push(Heap& h, Thing& t, double key)
{
    h.items.emplace_back(key, &t);
    place(h, h.items.size() - 1);
    siftUp(h, h.items.size() - 1);
}

void FoldSchedule::erase(Heap& h, Thing& t)
{
    FoldMark& m = mark(t);
    const std::uint32_t at = m.heapAt[h.slot];
    if (at == none) return;
    m.heapAt[h.slot] = none;
    const std::size_t last = h.items.size() - 1;
    if (at != last) {
        h.items[at] = h.items[last];
        place(h, at);
    }
    h.items.pop_back();
    if (at < h.items.size()) {
        // The entry moved in may come from another branch, so it can be too large or too small for
        // this place; both directions are tried and at most one moves it.
        siftDown(h, at);
        siftUp(h, at);
    }
}

void FoldSchedule::clearHints(Thing& t)
{
    for (Heap& h : heaps_) erase(h, t);
    FoldMark& m = mark(t);
    if (m.levelAt == none) return;
    auto it = levels_.find(m.levelZ);
    std::vector<Thing*>& list = it->second;
    const std::uint32_t i = m.levelAt;
    list[i] = list.back();
    mark(*list[i]).levelAt = i;
    list.pop_back();
    m.levelAt = none;
    if (list.empty()) levels_.erase(it);
}

void FoldSchedule::makeDue(Thing& t)
{
    clearHints(t);
    changed(t);
}

// Ends because makeDue takes the front entry out of the heap, even when the thing is already due.
void FoldSchedule::drain(Heap& h, double upTo)
{
    while (!h.items.empty() && h.items.front().first <= upTo) makeDue(*h.items.front().second);
}

void FoldSchedule::drainLevel(int z)
{
    auto it = levels_.find(z);
    if (it == levels_.end()) return;
    // Taken out first, since clearHints would otherwise edit this same list and erase its entry
    // during the loop.
    std::vector<Thing*> drained = std::move(it->second);
    levels_.erase(it);
    for (Thing* t : drained) {
        mark(*t).levelAt = none;
        makeDue(*t);
    }
}

void FoldSchedule::collectDue(Coord hero, Clocks c)
{
    Heap& turns = heaps_[turnHints];
    if (c.hasTurn) {
        // A turn set back (another world, a test) leaves no hint late.
        if (turnSeen_ && c.turn < lastTurn_) drain(turns, HUGE_VAL);
        drain(turns, double(c.turn));
        lastTurn_ = c.turn;
        turnSeen_ = true;
    }
    Heap& idle = heaps_[idleHints];
    if (c.turnWalks < lastTurnWalks_) drain(idle, HUGE_VAL);
    drain(idle, double(c.turnWalks));
    lastTurnWalks_ = c.turnWalks;
    if (heroSeen_) {
        if (hero.z != hero_.z) {
            // Things on the level left and on the one entered both become due. Travel is not
            // counted here, as reach hints are listed by level too.
            drainLevel(hero_.z);
            drainLevel(hero.z);
        } else {
            // Adds up the path walked, so going back and forth also counts and can bring a thing
            // up early.
            travel_ += double(hero_.distance(hero));
        }
    }
    hero_ = hero;
    heroSeen_ = true;
    drain(heaps_[reachHints], travel_);
}

// Turns relative waits into the absolute keys that collectDue compares. With travel_ at 12, a
// reach of 5 is filed under 16.99; an idle wait of 20 at count 100 falls due at 120.
void FoldSchedule::apply(Thing& t, const FoldHint& hint, Clocks c)
{
    bool level = hint.level;
    if (hint.turn != FoldHint::never) {
        // Without a world there is no turn to wait for.
        if (c.hasTurn) push(heaps_[turnHints], t, double(hint.turn));
        else changed(t);
    }
    if (hint.idleTurns != FoldHint::never) push(heaps_[idleHints], t, double(c.turnWalks) + double(hint.idleTurns));
    // NaN would fail the comparison below and leave no reach hint, so the thing is simply offered
    // again.
    if (std::isnan(hint.reach)) {
        changed(t);
    } else if (hint.reach < std::numeric_limits<float>::infinity()) {
        push(heaps_[reachHints], t, travel_ + double(hint.reach) - reachMargin);
        // The travel counts only while the hero stays on the thing's level.
        level = true;
    }
    if (level) {
        FoldMark& m = mark(t);
        // Remembered because the thing may move before clearHints has to find this list.
        m.levelZ = t.position().z;
        listAdd(levels_[m.levelZ], t, m, &FoldMark::levelAt);
    }
}

// ---------------------------------------------------------------- the walk

void FoldSchedule::walk(GroupReturn& rules, Coord hero, Clocks c, const ThingList& list)
{
    collectDue(hero, c);
    // makeDue touches hints and due_ but not groups_, so this loop may go on while it runs.
    for (auto& [group, members] : groups_)
        if (rules.groupChanged(group, members.view))
            for (Thing* t : members.things) makeDue(*t);
    walk_.clear();
    // From an eighth upward, such as 100 due of 800, the whole list is scanned; below that only
    // the due things are sorted.
    if (due_.size() * 8 >= list.size()) {
        // Most things are due: the list gives the order for free.
        for (const auto& p : list)
            if (p && mark(*p).dueAt != none && !mark(*p).walking) walk_.push_back(p.get());
    } else {
        walk_ = due_;
        std::sort(walk_.begin(), walk_.end(), [](const Thing* a, const Thing* b) { return a->order_ < b->order_; });
    }
    // Emptied before the visits, so whatever becomes due during them waits for the next walk.
    due_.clear();
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        FoldMark& m = mark(*walk_[i]);
        m.walking = true;
        m.dueAt = std::uint32_t(i);
    }
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        Thing* t = walk_[i];
        if (!t) continue;
        clearHints(*t);
        const bool offered = t->isPresent();
        const FoldHint hint = offered ? rules.returnToGroup(*t, hero) : FoldHint();
        // It left the container during its visit.
        if (walk_[i] != t) continue;
        FoldMark& m = mark(*t);
        // Reset before apply, whose calls to changed would otherwise be ignored.
        m.walking = false;
        m.dueAt = none;
        // A thing that is gone stays out of the schedule until it is back.
        if (offered && t->isPresent()) apply(*t, hint, c);
    }
    walk_.clear();
}
