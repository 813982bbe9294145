/*
 * Treats the pools as a ring: surplus charges and unmet demand both move on to the next pool, and
 * from the last back to the first. Setting or adding marks the pools as used even when the result
 * is zero; taking leaves that mark alone, so drained pools still count as used.
 */
#include "entity/ChargePools.h"

#include <algorithm>

unsigned ChargePools::total() const
{
    unsigned n = 0;
    for (std::uint8_t c : counts_) n += c;
    return n;
}

void ChargePools::set(int pool, unsigned value)
{
    if (!valid(pool)) return;
    ensure();
    counts_[std::size_t(pool)] = std::uint8_t(std::min(value, cap));
}

void ChargePools::add(int pool, int amount, bool spill)
{
    if (!valid(pool)) return;
    ensure();
    std::uint8_t& c = counts_[std::size_t(pool)];
    const long long v = static_cast<long long>(c) + amount;
    if (v <= 0) {
        c = 0;
        return;
    }
    if (v <= static_cast<long long>(cap)) {
        c = std::uint8_t(v);
        return;
    }
    const long long surplus = v - cap;
    c = std::uint8_t(cap);
    // The room check ends the recursion once every pool is full, and the rest is dropped. The
    // limit of 1000 keeps the surplus within int, yet exceeds the 54 charges that fit in all.
    if (spill && total() < unsigned(count) * cap) add((pool + 1) % count, int(std::min<long long>(surplus, 1000)), true);
}

bool ChargePools::take(int pool, unsigned amount, bool spill)
{
    if (!canTake(pool, amount)) return false;
    std::uint8_t& c = counts_[std::size_t(pool)];
    if (c >= amount) {
        c = std::uint8_t(c - amount);
        return true;
    }
    if (!spill) return false;
    unsigned rest = amount;
    // With 1, 2 and 3 charges in pools 4, 5 and 0, taking 5 from pool 4 leaves 0, 0 and 1. canTake
    // has shown that the total suffices, so the loop ends.
    for (int i = pool; rest > 0; i = (i + 1) % count) {
        const unsigned got = std::min<unsigned>(rest, counts_[std::size_t(i)]);
        counts_[std::size_t(i)] = std::uint8_t(counts_[std::size_t(i)] - got);
        rest -= got;
    }
    return true;
}

int ChargePools::fullest() const
{
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (counts_[std::size_t(i)] >= counts_[std::size_t(best)]) best = i;
    return best;
}

int ChargePools::emptiest() const
{
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (counts_[std::size_t(i)] <= counts_[std::size_t(best)]) best = i;
    return best;
}
