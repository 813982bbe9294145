#pragma once
// Small counters of creatures, items and the session: the action timer that
// paces a creature, a millisecond timer, money and prices.
#include <cstdint>

#include "core/Coord.h"

// Decides when a creature acts next, in world time units.
class ActionTimer {
public:
    static constexpr unsigned slowPenalty = 50;
    static constexpr unsigned hasteBonus = 50;
    static constexpr unsigned shortestDelay = 10;
    static constexpr unsigned longestDelay = 200;

    ActionTimer() : ActionTimer(100) {}
    explicit ActionTimer(unsigned base)
    {
        setBase(base);
        reset();
    }

    void setBase(unsigned v) { baseDelay_ = v; }
    unsigned baseDelay() const { return baseDelay_; }
    unsigned countdown() const { return countdown_; }
    unsigned slowTurns() const { return slowTurns_; }
    unsigned hasteTurns() const { return hasteTurns_; }
    bool fired() const { return fired_ != 0; }
    bool isSlowed() const { return slowTurns_ != 0; }
    bool isHasted() const { return hasteTurns_ != 0; }

    // Inline: every thing a load makes starts its timer anew.
    void reset()
    {
        countdown_ = baseDelay_;
        slowTurns_ = 0;
        hasteTurns_ = 0;
    }
    // The base delay, longer while slowed and shorter while hasted, kept
    // within 10..200.
    unsigned nextDelay() const;
    // Counts dt down; when the countdown is reached (equal counts) the timer
    // fires, uses up one slow and one haste turn and starts the next delay.
    // Overshoot is not carried over.
    bool tick(unsigned dt);
    // Lowers m to this countdown: the scheduler's time step.
    void minCountdown(unsigned& m) const
    {
        if (countdown_ < m) m = countdown_;
    }
    // Passes that ended before the countdown: time only runs down, nothing
    // fires.
    void elapse(unsigned long long t)
    {
        fired_ = 0;
        countdown_ = t < countdown_ ? countdown_ - unsigned(t) : 0;
    }
    // Takes the state of an alike timer: things that lie still share one,
    // and each member's is read off it.
    void follow(unsigned countdown, bool fired)
    {
        countdown_ = countdown;
        fired_ = fired ? 1 : 0;
    }
    void addSlow(unsigned n) { slowTurns_ += n; }
    void addHaste(unsigned n) { hasteTurns_ += n; }
    void clampCountdown()
    {
        if (countdown_ > baseDelay_) countdown_ = baseDelay_;
    }
    void setCountdown(unsigned v)
    {
        countdown_ = v;
        clampCountdown();
    }

private:
    unsigned baseDelay_ = 100;
    unsigned countdown_ = 100;
    unsigned slowTurns_ = 0;
    unsigned hasteTurns_ = 0;
    std::uint8_t fired_ = 0;
};

// Read by every visit of the world step: kept where it can be inlined.
inline unsigned ActionTimer::nextDelay() const
{
    long long d = baseDelay_;
    if (slowTurns_ > 0) d += slowPenalty;
    if (hasteTurns_ > 0) d -= hasteBonus;
    if (d < shortestDelay) return shortestDelay;
    if (d > longestDelay) return longestDelay;
    return unsigned(d);
}

inline bool ActionTimer::tick(unsigned dt)
{
    fired_ = 0;
    if (countdown_ > dt) {
        countdown_ -= dt;
        return false;
    }
    if (hasteTurns_ > 0) --hasteTurns_;
    if (slowTurns_ > 0) --slowTurns_;
    countdown_ = nextDelay();
    fired_ = 1;
    return true;
}

// Milliseconds elapsed against a duration.
class DurationTimer {
public:
    explicit DurationTimer(unsigned duration = 0) : duration_(duration) {}

    unsigned duration() const { return duration_; }
    unsigned elapsed() const { return elapsed_; }
    void restart() { elapsed_ = 0; }
    bool expired() const { return elapsed_ >= duration_; }
    bool advance(unsigned dt);
    // 100 right after a restart, 0 once expired.
    unsigned percentLeft() const;

private:
    unsigned duration_ = 0;
    unsigned elapsed_ = 0;
};

// Money a creature carries; paying more than there is leaves 0.
class Money {
public:
    unsigned amount() const { return amount_; }
    bool isZero() const { return amount_ == 0; }
    bool canAfford(unsigned p) const { return amount_ >= p; }
    void set(unsigned v) { amount_ = v; }
    void add(unsigned v);
    void pay(unsigned v) { amount_ = amount_ > v ? amount_ - v : 0; }
    void change(int delta);

private:
    unsigned amount_ = 0;
};

// Trade value of an entity type: merchants sell at the value and buy at the
// resale value.
class Price {
public:
    unsigned value() const { return value_; }
    void set(unsigned v) { value_ = v; }
    // 80 % of the value, truncated.
    unsigned resaleValue() const;

    friend bool operator==(const Price&, const Price&) = default;

private:
    unsigned value_ = 0;
};

// Adds up a running total and reports each time it has passed one more step.
class StepAccumulator {
public:
    explicit StepAccumulator(unsigned step = 0) : step_(step) {}

    unsigned passed() const { return passed_; }
    unsigned total() const { return total_; }
    unsigned step() const { return step_; }
    unsigned add(unsigned v)
    {
        total_ += v;
        return total_;
    }
    bool nextStep();

private:
    unsigned passed_ = 0;
    unsigned total_ = 0;
    unsigned step_ = 0;
};

// A counter with a floor of 0 and a marked place.
class MarkedCounter {
public:
    unsigned value() const { return value_; }
    int first() const { return first_; }
    int second() const { return second_; }
    Coord mark() const { return mark_; }
    int tag() const { return tag_; }

    void reset() { value_ = 0; }
    void set(unsigned v) { value_ = v; }
    void add(unsigned v) { value_ += v; }
    void subtract(unsigned v) { value_ = value_ > v ? value_ - v : 0; }
    void change(int delta);
    // Stores the place (x, y, z), then a into the second int and b into the first.
    void setAll(int x, int y, int z, int a, int b)
    {
        mark_ = Coord(x, y, z);
        second_ = a;
        first_ = b;
    }

private:
    unsigned value_ = 0;
    int first_ = 0;
    int second_ = 0;
    Coord mark_{0, 0, 0};
    int tag_ = 0;
};
