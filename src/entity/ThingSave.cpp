// The save record of a thing and the save block of a container. Both are
// untrusted on load: every marker, count and id is checked, and a bad value
// fails the load at once.
#include "core/SaveStream.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"

#include <algorithm>

namespace {

// No creature or item of the game comes near this; a larger level in a file
// is garbage (and would make the level set-up loop for ages).
constexpr std::uint32_t highestLoadedLevel = 10000;

std::uint32_t readU32(SaveReader& in)
{
    std::uint32_t v = 0;
    in.readUnsigned(v);
    return v;
}

std::int32_t readS32(SaveReader& in)
{
    int v = 0;
    in.readInt(v);
    return v;
}

} // namespace

bool Thing::save(SaveWriter& out) const
{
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
    if (!inventory_.save(out)) return false;
    out.writeInt(int(recordEndMarker));
    for (int i = 0; i < 3; ++i) out.writeInt(0);
    return true;
}

bool Thing::load(SaveReader& in)
{
    if (readU32(in) != recordMarker) return false;
    const std::uint32_t type = readU32(in);
    const std::uint32_t level = readU32(in);
    if (!in.good() || type < 1 || type > 540 || level > highestLoadedLevel) return false;
    init(type, level, false);
    id_ = readU32(in);
    seed_ = std::uint32_t(readS32(in));
    in.readCoord(position_);
    side_ = readU32(in);
    groupIndex_ = readU32(in);
    goalCode_ = readU32(in);
    in.readCoord(goal_);
    targetId_ = readU32(in);
    idleTurns_ = readU32(in);
    equipMark_ = readU32(in);
    baseLevel_ = readU32(in);
    in.readByte(weaponChangeTurns_);
    in.readByte(armourChangeTurns_);
    in.readByte(spareByte_);
    in.readByte(attackedTurns_);
    lastKillTurn_ = readU32(in);
    vitality_.setMaximum(readU32(in));
    vitality_.setCurrent(readU32(in));
    money_.set(readU32(in));
    alarm_.set(readS32(in));
    actionTimer_.setCountdown(readU32(in));
    actionTimer_.addSlow(readU32(in));
    actionTimer_.addHaste(readU32(in));
    awake_ = readU32(in);
    if (!in.good()) return false;
    if (!effects_.load(in)) return false;
    if (!experience_.load(in)) return false;
    const std::uint32_t n = readU32(in);
    // Two values an entry, each at least a digit and a line end.
    if (!in.good() || n > maxSavedAttackers || n > in.remaining() / 4) return false;
    attackers_.clear();
    attackers_.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        AttackerEntry e;
        e.attackerId = readU32(in);
        e.weight = readU32(in);
        attackers_.push_back(e);
    }
    if (readU32(in) != attackersEndMarker) return false;
    if (readU32(in) != inventoryMarker) return false;
    if (!inventory_.load(in)) return false;
    if (readU32(in) != recordEndMarker) return false;
    for (int i = 0; i < 3; ++i) readU32(in);
    return in.good();
}

bool ThingContainer::save(SaveWriter& out) const
{
    std::uint32_t live = 0;
    for (const auto& t : things_)
        if (t && t->isLive()) ++live;
    out.writeInt(int(live));
    for (const auto& t : things_)
        if (t && t->isLive() && !t->save(out)) return false;
    out.writeInt(int(pools_.size()));
    for (unsigned c : pools_) out.writeInt(int(c));
    out.writeInt(int(slots_.size()));
    for (const Thing* s : slots_) {
        // A slot whose thing is not written (removed or dead) saves empty.
        out.writeInt(s && s->isLive() ? int(s->id()) : 0);
    }
    return true;
}

bool ThingContainer::load(SaveReader& in)
{
    const std::uint32_t n = readU32(in);
    // A thing record is far more than ten values of two bytes each.
    if (!in.good() || n > in.remaining() / 20) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        auto fresh = std::make_unique<Thing>();
        fresh->setWorld(world_);
        fresh->setContainer(this);
        Thing* t = add(std::move(fresh));
        const Coord indexed = t->position();
        if (!t->load(in)) return false;
        // The record read the position in place: the cell index follows.
        thingMoved(t, indexed);
        if (t->id() > nextId_) nextId_ = t->id() + 1;
    }
    const std::uint32_t p = readU32(in);
    if (!in.good() || (p != 0 && p != std::uint32_t(poolCount))) return false;
    pools_.assign(p, 0);
    for (unsigned& c : pools_) c = std::min(readU32(in), chargePoolCap);
    const std::uint32_t s = readU32(in);
    if (!in.good() || s > std::uint32_t(slotTableLimit)) return false;
    slots_.assign(s, nullptr);
    for (Thing*& slotThing : slots_) {
        const std::uint32_t id = readU32(in);
        slotThing = id == 0 ? nullptr : findById(id);
    }
    return in.good();
}
