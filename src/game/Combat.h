#pragma once
// Attacks are not resolved when they are made: each is queued as a record
// and the turn step resolves the whole queue once the creatures of a pass
// have acted. A resolution rolls once against both sides' ratings and
// totals (evade, block or a graded hit), deals the damage, may kill, and
// leaves one combat sprite for the view.
//
// Records hold raw pointers: the session purges removed things only after
// the queue is drained, so no record outlives its things.
#include "core/Coord.h"
#include "entity/AttackKinds.h"
#include "entity/DamageProfile.h"

#include <list>
#include <vector>

class Random;
class Thing;

// Result codes of a resolved record.
enum AttackResult : int {
    resultNone = 0, // skipped, or a hit of grade 4 and above
    resultEvaded = 1,
    resultBlocked = 2,
    resultHitHard = 3,
    resultHitMedium = 4,
    resultHitLight = 5,
    resultKilled = 6,
};

struct AttackRecord {
    Thing* target = nullptr;
    Thing* attacker = nullptr;
    int attackKind = attackNone;
    DamageProfile profile;
    int spellId = 0;

    AttackRecord() = default;
    AttackRecord(Thing* target_, Thing* attacker_, int kind) : target(target_), attacker(attacker_), attackKind(kind) {}
    AttackRecord(Thing* target_, Thing* attacker_, const DamageProfile& profile_, int spellId_)
        : target(target_), attacker(attacker_), attackKind(attackSpell), profile(profile_), spellId(spellId_)
    {
    }
};

// One picture the view shows for a resolution: at the target, or a
// projectile flying from the attacker.
struct CombatSprite {
    int sprite = 0;
    Coord from;
    Coord to;
    // The creature the sprite follows; 0 on a kill (the sprite stays on the
    // cell).
    unsigned targetId = 0;
    Coord step;
    bool projectile = false;
    static constexpr int flightImage = 28;
    static constexpr int flightCount = 10;
};

// The sprites of the last world turn, for the view to draw.
class CombatSprites {
public:
    void add(const CombatSprite& s) { sprites_.push_back(s); }
    void clear() { sprites_.clear(); }
    const std::vector<CombatSprite>& list() const { return sprites_; }

private:
    std::vector<CombatSprite> sprites_;
};

constexpr int killSprite = 29;

// The picture of a hit: by the spell, or for a blow by the target's health
// before the damage.
int combatSpriteIndex(int grade, int spellId, Thing* target);

class AttackQueue {
public:
    void push(const AttackRecord& record);
    // Takes, copies and resolves the next record; false once none is left,
    // the queue then being empty.
    bool resolveNext(Random& rng, CombatSprites& fx, AttackRecord& out, int& result);
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }
    const std::list<AttackRecord>& records() const { return records_; }
    void clear();

private:
    void resolve(Random& rng, CombatSprites& fx, const AttackRecord& record, int& result);

    std::list<AttackRecord> records_;
    // The end position stands for the place before the first record.
    std::list<AttackRecord>::iterator cursor_ = records_.end();
};
