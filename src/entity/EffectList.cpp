/*
 * Keeps a creature's timed effects in the order they were added and settles how a new one stacks
 * with those running. Ending an effect only lowers its count to 1: the record stays in place,
 * skipped by the active queries, until purgeIfAllEnded finds none active and clears the list in
 * one go. A turn goes to the world's effect rules when the owner has a world, else to the plain
 * countdown.
 */
#include "entity/EffectList.h"

#include "core/SaveStream.h"
#include "entity/Thing.h"
#include "entity/World.h"

namespace {

// Hold, Darkcloud, enslavement, Satiated and Fulgurite as bits over kind - 47.
constexpr unsigned refusedWhileActive = 0x38009;

bool refusesRepeat(int kind)
{
    // Kind 50 gives bit 3, which is set in the mask; kind 46 gives -1, which the range test must
    // stop before the shift.
    int bit = kind - 47;
    return bit >= 0 && bit <= 17 && ((refusedWhileActive >> bit) & 1u);
}

} // namespace

void EffectList::add(const EffectRecord& record)
{
    if (record.kind < lowestKind) return;
    if (refusesRepeat(record.kind)) {
        if (hasActive(record.kind)) return;
    } else {
        // The old record ends even if the new one arrives with 1 turn or none and so is never
        // active.
        endKind(record.kind);
    }
    records_.push_back(record);
}

bool EffectList::hasActive(int kind) const
{
    return findActive(kind) != nullptr;
}

EffectRecord* EffectList::findActive(int kind)
{
    for (EffectRecord& r : records_)
        if (r.kind == kind && r.isActive()) return &r;
    return nullptr;
}

const EffectRecord* EffectList::findActive(int kind) const
{
    for (const EffectRecord& r : records_)
        if (r.kind == kind && r.isActive()) return &r;
    return nullptr;
}

void EffectList::endKind(int kind)
{
    for (EffectRecord& r : records_)
        if (r.kind == kind) r.turnsLeft = 1;
}

void EffectList::tick(unsigned dt, Thing& owner)
{
    if (World* world = owner.world()) {
        world->spells().tickEffects(*this, dt, owner);
        return;
    }
    runDown();
}

void EffectList::runDown()
{
    // Stopping at 1 keeps the unsigned count from wrapping below 0; a count of 3 goes to 2, then
    // stays at 1.
    for (EffectRecord& r : records_)
        if (r.isActive()) --r.turnsLeft;
    purgeIfAllEnded();
}

bool EffectList::purgeIfAllEnded()
{
    // One active record keeps the ended ones too; an already empty list answers true.
    for (const EffectRecord& r : records_)
        if (r.isActive()) return false;
    records_.clear();
    return true;
}

bool EffectList::save(SaveWriter& out) const
{
    out.writeInt(int(records_.size()));
    for (const EffectRecord& r : records_) {
        out.writeInt(r.kind);
        out.writeInt(int(r.turnsLeft));
        out.writeInt(r.strength);
        out.writeInt(r.extra);
        out.writeCoord(r.source);
    }
    return true;
}

bool EffectList::load(SaveReader& in)
{
    std::uint32_t n = 0;
    in.readUnsigned(n);
    return load(in, n);
}

// Dividing the text left, rather than multiplying n, keeps a huge count from overflowing the test:
// with 30 left, at most 2 records pass.
bool EffectList::load(SaveReader& in, std::uint32_t n)
{
    // Seven values a record: a count beyond the text left is garbage.
    if (!in.good() || n > in.remaining() / 14) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        EffectRecord r;
        std::uint32_t v = 0;
        in.readUnsigned(v);
        r.kind = int(v);
        in.readUnsigned(v);
        r.turnsLeft = v;
        in.readUnsigned(v);
        r.strength = int(v);
        in.readUnsigned(v);
        r.extra = int(v);
        in.readCoord(r.source);
        // Records appended before the failure stay in the list.
        if (!in.good()) return false;
        records_.push_back(r);
    }
    return true;
}
