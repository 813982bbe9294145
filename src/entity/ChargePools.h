#pragma once
// The six scroll charge pools of an inventory: pool i feeds the scroll slot
// of tier i + 1 and holds at most cap charges. An inventory that never had a
// charge keeps no pools at all (none are written to its save record).
#include <array>
#include <cstdint>

class ChargePools {
public:
    static constexpr int count = 6;
    static constexpr unsigned cap = 9;

    // Every pool there, empty ones included.
    bool used() const { return used_; }
    void ensure() { used_ = true; }
    void clear() { *this = ChargePools(); }

    unsigned charges(int pool) const { return used_ && valid(pool) ? counts_[std::size_t(pool)] : 0; }
    unsigned total() const;
    // Capped at cap.
    void set(int pool, unsigned value);
    // A surplus over the cap spills into the next pools (when spill) while
    // any has room; a deficit empties the pool.
    void add(int pool, int amount, bool spill);
    // Whether amount charges can be had from the pool (from any pool, in
    // all, when spilling).
    bool canTake(int pool, unsigned amount) const { return valid(pool) && total() >= amount; }
    // Takes them from the pool, or (when spill) from it and the pools after
    // it; false, and nothing taken, when the pool alone has too few and
    // spill is false.
    bool take(int pool, unsigned amount, bool spill);
    // The fullest pool (the last of the fullest), the emptiest (the last of
    // the emptiest).
    int fullest() const;
    int emptiest() const;

    static bool valid(int pool) { return pool >= 0 && pool < count; }

private:
    std::array<std::uint8_t, count> counts_{};
    bool used_ = false;
};
