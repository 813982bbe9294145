#pragma once
// Attack and defence values by damage type, plus the hit points and the
// alarm meter that every creature carries.
#include <cstdint>
#include <vector>

#include "entity/Timers.h"

// Damage types 0..19: 0 is the physical base, 1..13 enter the combat totals,
// 19 holds the stealth value that clothing raises or lowers.
enum DamageKind : unsigned {
    damagePhysical = 0,
    damageFire = 9,
    damageLightning = 10,
    damageAcid = 11,
    damageMagic = 12,
    damageMind = 13, // soothing, stunning, slowing, blinding
    damageStealth = 19,
};

class DamageProfile {
public:
    static constexpr unsigned typeCount = 20;
    static constexpr unsigned firstTotalledType = 1;
    static constexpr unsigned lastTotalledType = 13;

    std::vector<int> attackValues;
    std::vector<int> defenceValues;

    // 0 for a type beyond the stored entries.
    int attack(unsigned i) const { return i < attackValues.size() ? attackValues[i] : 0; }
    int defence(unsigned i) const { return i < defenceValues.size() ? defenceValues[i] : 0; }

    void setAttack(unsigned i, int v);
    void setDefence(unsigned i, int v);
    void addAttack(unsigned i, int v);
    void addDefence(unsigned i, int v);
    void scale(int k);
    // Adds other's values type by type over all 20 types, so both vectors end
    // up at least 20 long; a null profile adds nothing.
    void addProfile(const DamageProfile* other);
    void addProfileRef(const DamageProfile& other);
    void clear();

    // The attack total of the attacker and the matching defence total of the
    // defender: the base type, plus every type 1..13 the attacker has a
    // non-zero attack in. A sum that is not positive comes out as 0.
    static void totals(const DamageProfile& attacker, const DamageProfile& defender, int& attackSum,
                       int& defenceSum);

    friend bool operator==(const DamageProfile&, const DamageProfile&) = default;
};

// Hit points. Operations that clamp keep current at most maximum;
// setMaximum alone does not, so a lowered maximum shows at the next clamp.
class Vitality {
public:
    static constexpr unsigned hurtDurationMs = 1000;

    Vitality() = default;
    explicit Vitality(std::uint32_t maximum) : maximum_(maximum), current_(maximum) {}

    std::uint32_t current() const { return current_; }
    std::uint32_t maximum() const { return maximum_; }

    void setMaximum(std::uint32_t v) { maximum_ = v; }
    void refill() { current_ = maximum_; }
    bool isEmpty() const { return current_ == 0; }
    bool atLeast(std::uint32_t v) const { return current_ >= v; }
    // Clamps current first, so reading the percentage changes the record.
    unsigned percent();
    void clampCurrent()
    {
        if (current_ > maximum_) current_ = maximum_;
    }
    void setCurrent(std::uint32_t v);
    // Saturates rather than wrapping past 2^32 to a few hit points.
    void heal(std::uint32_t v)
    {
        current_ = v > ~std::uint32_t(0) - current_ ? ~std::uint32_t(0) : current_ + v;
        clampCurrent();
    }
    // Also restarts the hurt timer.
    void damage(std::uint32_t v);
    void change(int delta);

    // Time since the last damage, for the hurt flash; not saved.
    DurationTimer& hurtTimer() { return hurt_; }
    const DurationTimer& hurtTimer() const { return hurt_; }

private:
    std::uint32_t maximum_ = 0;
    std::uint32_t current_ = 0;
    DurationTimer hurt_{hurtDurationMs};
};

// A bounded signed level (a creature's alarm): always within -100..100.
class SignedMeter {
public:
    static constexpr int lowest = -100;
    static constexpr int highest = 100;

    int value() const { return value_; }
    void reset() { value_ = 0; }
    void setFull() { value_ = highest; }
    void raiseTo50() { raiseTo(50); }
    void raiseTo10() { raiseTo(10); }
    // The calming effects only bite while the meter is below 20.
    void calmTo70() { calmTo(-70); }
    void calmTo30() { calmTo(-30); }
    void calmTo7() { calmTo(-7); }
    void set(int v);
    // Moves the value toward 0 by step without crossing it (a step above 100
    // clears it); whether the value was non-zero.
    bool decay(unsigned step)
    {
        if (value_ == 0) return false;
        if (step > 100) {
            value_ = 0;
            return true;
        }
        const int s = int(step);
        if (value_ > 0)
            value_ = value_ > s ? value_ - s : 0;
        else
            value_ = -value_ > s ? value_ + s : 0;
        return true;
    }

private:
    void raiseTo(int v)
    {
        if (value_ < v) value_ = v;
    }
    void calmTo(int v)
    {
        if (value_ < 20) value_ = v;
    }

    int value_ = 0;
};
