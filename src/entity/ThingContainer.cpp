/*
 * Owns a set of things in one list and keeps several views of it in step: an id table, chains of
 * things per cell, equipment slots, charge pools and the due and fold schedules. The id and cell
 * tables are built on first need and then updated as things are added, moved and taken out. While
 * a time step or group walk runs, a removed thing leaves a null hole, so list positions stay put,
 * and the holes are squeezed out once the outermost walk ends. Ids handed out by add() grow in
 * list order, which several queries use to restore that order.
 */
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
#include <unordered_set>

namespace {

// Compared with countUnequipped() when something is taken off, to decide whether it stays or falls
// to the ground.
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
std::uint64_t cellKey(Coord p)
{
    // The mask is 2097151, so a coordinate of -1 is stored as 2097151. Cell (3, 2, 1) gives 1 <<
    // 42 | 2 << 21 | 3. Coordinates that differ by a multiple of 2097152 would share a key.
    constexpr std::uint64_t mask = (1u << 21) - 1;
    return (std::uint64_t(std::uint32_t(p.z)) & mask) << 42 | (std::uint64_t(std::uint32_t(p.y)) & mask) << 21 |
           (std::uint64_t(std::uint32_t(p.x)) & mask);
}

} // namespace

ThingContainer::ThingContainer() = default;

const ThingContainer& ThingContainer::none()
{
    // Built at the first call and shared by every caller, hence handed out as const.
    static const ThingContainer empty;
    return empty;
}

ThingContainer::~ThingContainer()
{
    // clear() also reports to the owner, so an owner that is set must still be usable when its
    // container is destroyed.
    clear();
}

ThingContainer::ThingContainer(ThingContainer&& other) noexcept
{
    *this = std::move(other);
}

// Takes over the things and everything that points at them. The things themselves stay where they
// are in memory, so the moved slots, id table and cell chains keep valid pointers. The owner is
// not transferred: each container keeps its own, and both are told that their slots changed. The
// source ends up empty but keeps its world.
ThingContainer& ThingContainer::operator=(ThingContainer&& other) noexcept
{
    if (this == &other) return *this;
    // The things held until now are destroyed before the new ones arrive. The self-assignment test
    // above is needed because this would otherwise empty the source too.
    clear();
    things_ = std::move(other.things_);
    cells_ = std::move(other.cells_);
    byId_ = std::move(other.byId_);
    indexed_ = other.indexed_;
    slots_ = std::move(other.slots_);
    pools_ = std::move(other.pools_);
    world_ = other.world_;
    nextId_ = other.nextId_;
    lastChangeTurn_ = other.lastChangeTurn_;
    holes_ = other.holes_;
    // Set whatever the source had, so that the next purgeRemoved() looks through the list rather
    // than relying on a flag that was not carried over.
    removals_ = true;
    hint_ = 0;
    due_ = std::move(other.due_);
    fold_ = std::move(other.fold_);
    for (auto& t : things_)
        if (t) t->setContainer(this);
    other.things_.clear();
    other.cells_.clear();
    other.byId_.clear();
    other.indexed_ = false;
    other.slots_.clear();
    other.pools_.clear();
    other.nextId_ = 1;
    other.lastChangeTurn_ = noChangeTurn;
    other.holes_ = false;
    other.hint_ = 0;
    slotsChanged();
    other.slotsChanged();
    return *this;
}

void ThingContainer::recordChange()
{
    // Without a world there is no turn to record, and the previous stamp stays.
    if (world_) lastChangeTurn_ = world_->turn();
}

void ThingContainer::slotsChanged()
{
    // The owner learns here that its worn things may differ, so every change to slots_ has to be
    // followed or preceded by this call.
    if (owner_) owner_->wornChanged();
}

void ThingContainer::clear()
{
    // Slots hold plain pointers into the list, so they are emptied before the things die. The id
    // counter is left alone, and things added afterwards still get fresh ids.
    slots_.clear();
    slotsChanged();
    pools_.clear();
    recordChange();
    // Destroy outside the list, so that nothing a destructor does meets a
    // half-emptied list.
    ThingList doomed;
    doomed.swap(things_);
    cells_.clear();
    byId_.clear();
    indexed_ = false;
    due_.reset();
    fold_.reset();
    // In the list's order, each thing fetched a few ahead of its destruction
    // and let go by the schedule just before it.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // With eight ahead, thing 8 is fetched while thing 0 is destroyed. The bound check comes
        // first, and holes are passed over.
        if (i + ahead < doomed.size() && doomed[i + ahead]) doomed[i + ahead]->fetchForTeardown();
        if (Thing* t = doomed[i].get()) {
            DueSchedule::letGo(*t);
            doomed[i].reset();
        }
    }
    doomed.clear();
    hint_ = 0;
    holes_ = false;
}

// Builds the id and cell tables once; later calls return at once. The two arguments matter only
// when the build is set off by a move: that thing already reports its new position but must be
// entered under the old one.
void ThingContainer::ensureIndexed(const Thing* moved, Coord from) const
{
    if (indexed_) return;
    indexed_ = true;
    indexFrom(0, moved, from);
}

void ThingContainer::indexFrom(std::size_t first, const Thing* moved, Coord from) const
{
    std::size_t n = byId_.size();
    // Counts the non-null entries first so that both tables are sized once, before the insertions
    // start.
    for (std::size_t i = first; i < things_.size(); ++i) n += things_[i] != nullptr;
    byId_.reserve(n);
    cells_.reserve(n);
    for (std::size_t i = first; i < things_.size(); ++i) {
        Thing* t = things_[i].get();
        if (!t) continue;
        // A later thing with the same id overwrites an earlier one, so the last in the list wins.
        byId_.at(t->id()) = t;
        cellAppend(t, t == moved ? from : t->position());
    }
}

// Adds the thing at the tail of its cell's chain. The link lives in the thing itself, so a thing
// can be in one cell chain at a time and must be taken out of the old one first.
void ThingContainer::cellAppend(Thing* thing, Coord at) const
{
    thingindex::CellEnds& ends = cells_.at(cellKey(at));
    thing->cellNext_ = nullptr;
    if (ends.last) ends.last->cellNext_ = thing;
    else ends.first = thing;
    ends.last = thing;
}

void ThingContainer::indexInsert(Thing* thing)
{
    // Before the index exists nothing has to be done: the build will pick the thing up from the
    // list.
    if (indexed_) cellAppend(thing, thing->position());
}

// Unlinks a thing from the chain of the cell it was entered under, which after a move is not its
// current position. The chain does not keep its order: taking B out of A B C D E gives A E C D.
// Readers that need list order must therefore sort or compare ids. A thing that is not in the cell
// leaves the chain untouched.
void ThingContainer::indexErase(Thing* thing, Coord at)
{
    ensureIndexed();
    const std::uint64_t key = cellKey(at);
    thingindex::CellEnds* ends = cells_.find(key);
    if (!ends) return;
    // The last of the cell takes the leaving thing's place.
    Thing* before = nullptr;
    Thing* t = ends->first;
    while (t && t != thing) {
        before = t;
        t = t->cellNext_;
    }
    if (!t) return;
    Thing* const last = ends->last;
    Thing* const next = thing->cellNext_;
    thing->cellNext_ = nullptr;
    if (thing == last) {
        if (before) {
            before->cellNext_ = nullptr;
            ends->last = before;
        } else {
            // It was the only thing there, so the cell's entry goes as well and empty cells do not
            // pile up in the table.
            cells_.erase(key);
        }
        return;
    }
    // When the last thing directly follows the leaving one, linking it to the predecessor is
    // enough. Otherwise it is first cut from the tail: in A B C D E without B, D becomes the tail
    // and E points to C.
    if (next != last) {
        Thing* beforeLast = next;
        while (beforeLast->cellNext_ != last) beforeLast = beforeLast->cellNext_;
        beforeLast->cellNext_ = nullptr;
        last->cellNext_ = next;
        ends->last = beforeLast;
    }
    if (before) before->cellNext_ = last;
    else ends->first = last;
}

// To be called after the position has changed, with the old position in from. Things of other
// containers and moves that end where they began are ignored.
void ThingContainer::thingMoved(Thing* thing, Coord from)
{
    if (!thing || thing->container() != this || from == thing->position()) return;
    // If the tables are first built here, the thing is filed under its old cell, where the erase
    // below looks for it.
    ensureIndexed(thing, from);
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
    // Made at the first use. Until then the add, move and forget paths skip it, and the
    // constructor reads the whole list instead.
    if (!fold_) fold_ = std::make_unique<FoldSchedule>(things_);
    return *fold_;
}

const std::vector<Thing*>* ThingContainer::thingsOfGroup(std::uint32_t group) const
{
    return fold().thingsOfGroup(group);
}

CellThings ThingContainer::thingsAt(Coord position) const
{
    ensureIndexed();
    // A cell without an entry gives an empty range. The range follows the links inside the things,
    // so moving or removing one while looping over it can change the path.
    const thingindex::CellEnds* ends = cells_.find(cellKey(position));
    return CellThings(ends ? ends->first : nullptr);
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
    // Takes ownership and gives the thing a new id, even if it had one in another container. It
    // goes to the end of the list with the highest id so far, which keeps id order equal to list
    // order.
    if (!thing) return nullptr;
    ++nextId_;
    thing->setId(nextId_);
    thing->setContainer(this);
    // Kept because the unique pointer is empty once it has been moved into the list.
    Thing* raw = thing.get();
    if (indexed_) byId_.at(nextId_) = raw;
    things_.push_back(std::move(thing));
    indexInsert(raw);
    due_.added(*raw);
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
            // The mark on the thing has to go together with the slot, or it would still look
            // equipped after leaving.
            const_cast<Thing*>(thing)->setEquipMark(0);
            slotsChanged();
        }
    }
}

// Hands the thing back to the caller, who then owns it; dropping the result destroys it. Null or a
// thing that is not in this list gives null and changes nothing.
std::unique_ptr<Thing> ThingContainer::remove(Thing* thing)
{
    if (!thing) return nullptr;
    auto it = std::find_if(things_.begin(), things_.end(), [thing](const auto& p) { return p.get() == thing; });
    if (it == things_.end()) return nullptr;
    ensureIndexed();
    recordChange();
    // Leaving empties every slot that holds it, without the capacity rule:
    // a leaving thing must end up in exactly one container.
    clearSlotsOf(thing);
    // The position, the id and the schedules are all settled while the thing still belongs to this
    // container; only then is its container cleared.
    indexErase(thing, thing->position());
    catchUp(*thing);
    forget(*thing);
    thing->setContainer(nullptr);
    std::unique_ptr<Thing> out = std::move(*it);
    if (walking_ > 0) {
        // A walk is counting through the list, so the entry stays behind as null and compact()
        // drops it later. Erasing would shift the entries after it under the walk.
        holes_ = true;
    } else {
        things_.erase(it);
        hint_ = 0;
    }
    return out;
}

bool ThingContainer::moveTo(Thing* thing, ThingContainer* target)
{
    // The target's add() gives the thing a new id, so an id noted before the move no longer finds
    // it. Moving to the same container puts the thing at the end of the list.
    if (!target || !holds(thing)) return false;
    recordChange();
    target->add(remove(thing));
    return true;
}

Thing* ThingContainer::create(int typeId, std::uint32_t level)
{
    // Numbers outside 1 to 540, and types without an icon or a name, are refused with null before
    // anything is made.
    if (typeId < 1 || typeId > 540 || typeIcon(typeId) == 0 || typeName(typeId).empty()) return nullptr;
    auto thing = std::make_unique<Thing>();
    // World and container are set before init() runs, so that it can already reach them; the id
    // follows in add().
    thing->setWorld(world_);
    thing->setContainer(this);
    thing->init(std::uint32_t(typeId), level, true);
    thing->setSeed(Random::globalWord());
    return add(std::move(thing));
}

void ThingContainer::compact()
{
    // Walks can nest, so the holes stay until the count is back to zero.
    if (!holes_ || walking_ > 0) return;
    things_.erase(std::remove(things_.begin(), things_.end(), nullptr), things_.end());
    holes_ = false;
    hint_ = 0;
}

// ---------------------------------------------------------------- queries

Thing* ThingContainer::findNthOfType(int typeId, unsigned n) const
{
    // n counts from zero: 0 gives the first match and 2 the third. Things that are not live are
    // not counted, and too large an n gives null.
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
    // A few things are looked through sooner than an index is made; the
    // last of an id is the one the index would keep.
    constexpr std::size_t fewThings = 16;
    Thing* found = nullptr;
    if (!indexed_ && things_.size() <= fewThings) {
        for (auto it = things_.rbegin(); it != things_.rend() && !found; ++it)
            if (*it && (*it)->id() == id) found = it->get();
    } else {
        ensureIndexed();
        if (Thing* const* named = byId_.find(id)) found = *named;
    }
    // A thing that is still listed but no longer present counts as not found.
    return found && found->isPresent() ? found : nullptr;
}

Thing* ThingContainer::findAt(Coord position, int kind) const
{
    // Ids grow in list order, so the smallest id is the first in the list.
    Thing* best = nullptr;
    for (Thing* t : thingsAt(position))
        if (liveThing(t) && t->kind() == kind && (!best || t->id() < best->id())) best = t;
    return best;
}

// Steps through the present things; null starts at the front. The previous thing is dereferenced,
// so it must still exist, and if it is no longer present the iteration ends with null.
Thing* ThingContainer::nextAfter(const Thing* previous) const
{
    std::size_t start = 0;
    if (previous) {
        if (!previous->isPresent()) return nullptr;
        std::size_t at = things_.size();
        // The position of the last result is remembered, so a full iteration does not search for
        // its place at every step. The entry is compared with previous, so an outdated hint only
        // costs the search below.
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
    // Each present thing gets one roll, in list order, and the first hit is returned. Earlier
    // things are thus favoured, and null can come back although there are things.
    for (const auto& p : things_)
        if (presentThing(p.get()) && rng.randInt(3) == 1) return p.get();
    return nullptr;
}

void ThingContainer::collectKindAt(Coord centre, std::vector<Thing*>& out, int kind) const
{
    // Only what is appended here is sorted; what the caller already had in the vector keeps its
    // place.
    const std::size_t first = out.size();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            for (Thing* t : thingsAt(centre.add(dx, dy, 0)))
                if (presentThing(t) && t->kind() == kind) out.push_back(t);
        }
    // In list order, as a walk of the list would give them.
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
              [](const Thing* a, const Thing* b) { return a->id() < b->id(); });
}

// Gathers candidates cell by cell when that is cheaper than walking the list. False means nothing
// was appended and the caller must walk the list itself; true with no additions means there are
// none. The result may hold things slightly beyond the radius, so callers still test the exact
// distance.
template <class Test>
bool ThingContainer::collectNear(Coord centre, float radius, bool flat, std::vector<Thing*>& out, Test test) const
{
    // A cell farther than floor(radius) on one axis is farther than the
    // radius: the cells to look at form a square (or a cube), cut to the
    // ball of radius floor(radius) + 1.
    constexpr int farCoord = 1 << 20;
    // Written as a negation so that a radius that is not a number is refused too. The upper limit
    // keeps the conversion to int and the cube of the span in range.
    if (!(radius >= 0.0f) || radius > 1000.0f) return false;
    if (std::abs(centre.x) > farCoord || std::abs(centre.y) > farCoord || std::abs(centre.z) > farCoord) return false;
    const int r = int(std::floor(radius));
    const std::int64_t span = 2 * std::int64_t(r) + 1;
    const std::int64_t cellCount = flat ? span * span : span * span * span;
    // Looking into more cells than there are things would cost more than the walk. A radius of 2.5
    // gives r = 2 and a span of 5: 25 cells when flat, 125 otherwise.
    if (cellCount > std::int64_t(things_.size())) return false;
    const std::int64_t ball = (std::int64_t(r) + 1) * (std::int64_t(r) + 1);
    const std::size_t first = out.size();
    const int dzMax = flat ? 0 : r;
    for (int dz = -dzMax; dz <= dzMax; ++dz)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Squared offsets are whole numbers, so nothing within the radius can reach (r +
                // 1) squared. With r = 2 the limit is 9: offset (2, 2, 0) gives 8 and is looked
                // at, (2, 2, 1) gives 9 and is skipped.
                if (std::int64_t(dx) * dx + std::int64_t(dy) * dy + std::int64_t(dz) * dz >= ball) continue;
                for (Thing* t : thingsAt(centre.add(dx, dy, dz)))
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
    // Both ways of finding candidates end in these tests, so the result does not depend on which
    // was taken. noticeLevel() is asked last, only for hostiles on the same level and within
    // reach.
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
    // Walked by index with the size read anew at each step, which stays valid even if the list
    // grows meanwhile.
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
    // The attacker is passed on as given; only the victim is checked for null.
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
    // Things in a slot do not use up inventory space, so only the loose ones count.
    for (const auto& p : things_)
        if (presentThing(p.get()) && !isInSlot(p.get())) ++n;
    return n;
}

Thing* ThingContainer::slot(int i) const
{
    // A slot never grown to and a slot whose thing is no longer present both read as empty.
    if (i < 0 || i >= int(slots_.size())) return nullptr;
    Thing* t = slots_[std::size_t(i)];
    return t && t->isPresent() ? t : nullptr;
}

// ---------------------------------------------------------------- world step

void ThingContainer::slotWatched(const Thing& t)
{
    if (isInSlot(&t)) slotsChanged();
}

void ThingContainer::forget(Thing& t)
{
    if (indexed_)
        if (Thing* const* named = byId_.find(t.id()); named && *named == &t) byId_.erase(t.id());
    if (fold_) fold_->forget(t);
    due_.forget(t);
}

bool ThingContainer::scheduleConsistent() const
{
    for (const auto& p : things_)
        if (p && !p->cachesHold()) return false;
    return due_.consistent(things_);
}

void ThingContainer::earliestCountdown(std::uint32_t& dt)
{
    due_.start(things_);
    due_.earliestCountdown(dt);
}

void ThingContainer::advanceTime(std::uint32_t dt)
{
    // The schedule is started on the list before any use of it; the turn and countdown calls do
    // the same.
    due_.start(things_);
    // Raised around the walk so that a remove() made during it leaves a hole instead of shifting
    // the list.
    ++walking_;
    due_.advance(dt);
    --walking_;
    compact();
}

// Runs the due things for dt turns; zero does nothing. With purge, the removed things met on the
// way are taken out and destroyed afterwards, in one pass over the list.
void ThingContainer::runTurns(std::uint32_t dt, bool purge)
{
    if (dt == 0) return;
    due_.start(things_);
    // The removed things the walk meets are purged after it, or, without
    // a purge, left for the next compaction.
    struct Noted final : DueSchedule::Removals {
        ThingContainer& owner;
        bool purge;
        std::unordered_set<const Thing*> things;
        Noted(ThingContainer& o, bool p) : owner(o), purge(p) {}
        void removed(Thing& t) override
        {
            // Only noted here, because the schedule is still walking. Without a purge the flag
            // makes a later purgeRemoved() do its pass.
            if (purge) things.insert(&t);
            else owner.removals_ = true;
            owner.recordChange();
        }
    } noted(*this, purge);
    ++walking_;
    due_.turn(dt, noted);
    --walking_;
    compact();
    if (noted.things.empty()) return;
    // Built while the list is whole: the loop below moves entries out and leaves nulls behind,
    // which a later build would miss.
    ensureIndexed();
    ThingList doomed;
    auto keep = things_.begin();
    for (auto it = things_.begin(); it != things_.end(); ++it) {
        if (noted.things.count(it->get())) {
            clearSlotsOf(it->get());
            indexErase(it->get(), (*it)->position());
            forget(**it);
            doomed.push_back(std::move(*it));
        } else {
            // Survivors slide forward over the gaps and keep their order. The test avoids moving a
            // pointer onto itself.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    things_.erase(keep, things_.end());
    hint_ = 0;
    // Destroyed only now, when the list, slots and tables no longer mention them.
    doomed.clear();
    if (walking_ == 0) due_.renumber(things_);
}

void ThingContainer::purgeRemoved()
{
    // Does nothing during a walk, and the flag then stays set for a later call. The flag also
    // spares the pass when no removal was noted.
    if (walking_ > 0 || !removals_) return;
    removals_ = false;
    // Made before the first thing leaves: the list is compacted as it goes.
    if (!indexed_ && std::any_of(things_.begin(), things_.end(), [](const auto& t) { return t && t->isRemoved(); }))
        ensureIndexed();
    ThingList doomed;
    auto keep = things_.begin();
    for (auto it = things_.begin(); it != things_.end(); ++it) {
        if (*it && (*it)->isRemoved()) {
            clearSlotsOf(it->get());
            indexErase(it->get(), (*it)->position());
            forget(**it);
            doomed.push_back(std::move(*it));
        } else if (*it) {
            // Null entries match neither branch, so holes vanish in the same pass.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    things_.erase(keep, things_.end());
    hint_ = 0;
    if (!doomed.empty()) recordChange();
    due_.renumber(things_);
}

void ThingContainer::visitGroupMembers(GroupReturn& groups, Coord heroPosition)
{
    FoldSchedule::Clocks clocks;
    // Without a world the turn is passed as 0 and hasTurn says that it does not count.
    clocks.hasTurn = world_ != nullptr;
    clocks.turn = world_ ? world_->turn() : 0;
    clocks.turnWalks = due_.turnWalks();
    ++walking_;
    fold().walk(groups, heroPosition, clocks, things_);
    --walking_;
    compact();
}

// ---------------------------------------------------------------- equipment

void ThingContainer::ensureSlot(int i)
{
    if (i < 0) return;
    // Slots only grow here, and new ones start empty.
    if (int(slots_.size()) <= i) slots_.resize(std::size_t(i) + 1, nullptr);
}

// Puts a thing down where the owner stands. With no owner, or when the ground would be this same
// container, nothing happens and the thing stays. Only a hero gets the message and sound.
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
    // The ground owns the thing from here on, so the pointer is still good for setting its
    // position.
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
    slotsChanged();
    if (Thing* current = slots_[std::size_t(s)]) current->setEquipMark(0);
    if (equip) {
        slots_[std::size_t(s)] = thing;
        if (s == weaponSlot && isBowType(int(thing->typeId()))) {
            // A bow and a shield exclude each other, whichever comes second. The nested call only
            // takes something off, so it cannot come back here and recurse further.
            if (Thing* shield = slot(shieldSlot)) setEquipped(shield, false);
        } else if (s == shieldSlot) {
            Thing* weapon = slot(weaponSlot);
            if (weapon && isBowType(int(weapon->typeId()))) setEquipped(weapon, false);
        }
    } else {
        if (slots_[std::size_t(s)] != thing) return;
        slots_[std::size_t(s)] = nullptr;
        // The slot is already empty, so the thing itself is in the count: with capacity C, it is
        // dropped when C - 1 others are loose.
        if (countUnequipped() >= inventoryCapacity) {
            dropToGround(thing);
            return;
        }
    }
    thing->setEquipMark(0);
}

// The counterpart of setEquipped() for scrolls, whose slot follows from the spell tier rather than
// the category.
void ThingContainer::equip(Thing* thing, bool equip)
{
    if (!holds(thing) || thing->category() != categoryScroll) return;
    recordChange();
    int tier = scrollSpellTier(int(thing->typeId()));
    if (tier == 0) return;
    // Tier 1 goes to slot 12 and tier 2 to slot 13; tier 0 has returned above.
    int s = 11 + tier;
    ensureSlot(s);
    slotsChanged();
    if (Thing* current = slots_[std::size_t(s)]) current->setEquipMark(0);
    if (equip) {
        slots_[std::size_t(s)] = thing;
        return;
    }
    if (countUnequipped() >= inventoryCapacity) dropToGround(thing);
    slots_[std::size_t(s)] = nullptr;
}

// ---------------------------------------------------------------- charge pools

void ThingContainer::setCharges(int pool, unsigned value)
{
    // An invalid pool is ignored before the change is recorded, so the stamp does not move for
    // nothing.
    if (!ChargePools::valid(pool)) return;
    recordChange();
    pools_.set(pool, value);
}

void ThingContainer::addCharges(int pool, int amount, bool spill)
{
    if (!ChargePools::valid(pool)) return;
    recordChange();
    pools_.add(pool, amount, spill);
}

bool ThingContainer::takeCharges(int pool, unsigned amount, bool spill)
{
    pools_.ensure();
    // Checked first, so a refused take leaves both the pools and the change stamp alone.
    if (!pools_.canTake(pool, amount)) return false;
    recordChange();
    return pools_.take(pool, amount, spill);
}

void ThingContainer::addChargesToAll(int amount)
{
    for (int i = 0; i < poolCount; ++i) addCharges(i, amount, false);
}

void ThingContainer::drainFullest(unsigned n)
{
    pools_.ensure();
    // The limit of 1000 keeps the conversion to int and the negation in range: 5000 becomes -1000.
    addCharges(pools_.fullest(), -int(std::min(n, 1000u)), false);
}

void ThingContainer::fillEmptiest(unsigned n)
{
    pools_.ensure();
    addCharges(pools_.emptiest(), int(std::min(n, 1000u)), false);
}
