#pragma once
// The timed status effects of one creature, in the order they were added.
// Ended records (one turn left or none) stay until a turn of the owner finds
// no active record at all; every query skips them.
#include "entity/EffectRecord.h"

#include <list>

class SaveReader;
class SaveWriter;
class Thing;

class EffectList {
public:
    // Effects with their own kind numbers; those at or below 45 are spells.
    static constexpr int lowestKind = 46;

    // Stacking: kinds 0..45 are dropped; Hold, Darkcloud, the cult's
    // enslavement, Satiated and Fulgurite are refused while one is active;
    // every other kind replaces the active record of its kind.
    void add(const EffectRecord& record);
    bool hasActive(int kind) const;
    EffectRecord* findActive(int kind);
    const EffectRecord* findActive(int kind) const;
    // Ends every record of the kind, active or not.
    void endKind(int kind);
    void clear() { records_.clear(); }

    // One turn of the owner's effects: the effect rules of the owner's
    // world, or for a thing without a world runDown.
    void tick(unsigned dt, Thing& owner);
    // One turn without the effect rules: the active records run down.
    void runDown();

    // Empties the list when no record is active any more; whether it did.
    bool purgeIfAllEnded();

    bool save(SaveWriter& out) const;
    // Appends the records read, without the stacking rules. False when the
    // count is beyond what the stream can still hold or the stream fails.
    bool load(SaveReader& in);
    // The same with the count read already (a thing's record reads it with
    // the values before it).
    bool load(SaveReader& in, std::uint32_t count);

    const std::list<EffectRecord>& records() const { return records_; }
    std::list<EffectRecord>& records() { return records_; }
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }

private:
    std::list<EffectRecord> records_;
};
