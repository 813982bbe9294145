/*
 * Keeps attack and defence numbers in vectors that grow on write and read as 0 past their end, and
 * reduces an attacker and a defender to two totals. The hit-point changes end in a clamp to the
 * maximum, and a signed change goes through heal or damage, so a loss also restarts the hurt
 * timer.
 */
#include "entity/DamageProfile.h"

#include <algorithm>
#include <limits>

namespace {

int& entry(std::vector<int>& values, unsigned i)
{
    // Setting type 19 on an empty profile stores 20 entries, and equality compares the filled-in
    // zeros too.
    if (values.size() <= i) values.resize(std::size_t(i) + 1, 0);
    return values[i];
}

} // namespace

void DamageProfile::setAttack(unsigned i, int v)
{
    entry(attackValues, i) = v;
}

void DamageProfile::setDefence(unsigned i, int v)
{
    entry(defenceValues, i) = v;
}

void DamageProfile::addAttack(unsigned i, int v)
{
    entry(attackValues, i) += v;
}

void DamageProfile::addDefence(unsigned i, int v)
{
    entry(defenceValues, i) += v;
}

void DamageProfile::scale(int k)
{
    for (int& v : attackValues) v *= k;
    for (int& v : defenceValues) v *= k;
}

void DamageProfile::addProfile(const DamageProfile* other)
{
    if (other) addProfileRef(*other);
}

void DamageProfile::addProfileRef(const DamageProfile& other)
{
    for (unsigned i = 0; i < typeCount; ++i) {
        setAttack(i, attack(i) + other.attack(i));
        setDefence(i, defence(i) + other.defence(i));
    }
}

void DamageProfile::clear()
{
    attackValues.clear();
    defenceValues.clear();
}

void DamageProfile::totals(const DamageProfile& attacker, const DamageProfile& defender, int& attackSum,
                           int& defenceSum)
{
    // Summed wide: a profile scaled by a large factor must not wrap into a
    // small positive total.
    long long a = attacker.attack(0);
    long long d = defender.defence(0);
    for (unsigned t = firstTotalledType; t <= lastTotalledType; ++t) {
        int v = attacker.attack(t);
        // A negative attack still counts: it lowers the attack sum and brings in that type's
        // defence.
        if (v == 0) continue;
        a += v;
        d += defender.defence(t);
    }
    auto out = [](long long s) {
        return s > 0 ? int(std::min<long long>(s, std::numeric_limits<int>::max())) : 0;
    };
    attackSum = out(a);
    defenceSum = out(d);
}

unsigned Vitality::percent()
{
    clampCurrent();
    // Also catches a maximum of 0, which reads as 100 and never reaches the division.
    if (current_ == maximum_) return 100;
    if (current_ == 0) return 0;
    float onePercent = float(maximum_) / 100.0f;
    float p = float(current_) / onePercent;
    if (p <= 0.0f) return 0;
    if (p >= 100.0f) return 100;
    // Rounds down: 2 of 300 gives 0, though not empty.
    return unsigned(p);
}

void Vitality::setCurrent(std::uint32_t v)
{
    current_ = v;
    clampCurrent();
}

void Vitality::damage(std::uint32_t v)
{
    current_ = current_ > v ? current_ - v : 0;
    hurt_.restart();
    clampCurrent();
}

void Vitality::change(int delta)
{
    // The loss is widened before negation because the lowest int has no positive counterpart. A
    // delta of 0 only clamps.
    if (delta > 0)
        heal(std::uint32_t(delta));
    else if (delta < 0)
        damage(std::uint32_t(-(long long)delta));
    clampCurrent();
}

void SignedMeter::set(int v)
{
    value_ = std::clamp(v, lowest, highest);
}

