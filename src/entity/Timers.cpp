#include "entity/Timers.h"

#include <limits>

bool DurationTimer::advance(unsigned dt)
{
    // Saturates: a timer left running for weeks stays expired.
    unsigned room = std::numeric_limits<unsigned>::max() - elapsed_;
    elapsed_ = dt > room ? std::numeric_limits<unsigned>::max() : elapsed_ + dt;
    return expired();
}

unsigned DurationTimer::percentLeft() const
{
    // A zero duration is over at once (the division would give no number).
    if (duration_ == 0) return 0;
    float onePercent = float(duration_) / 100.0f;
    float used = float(elapsed_) / onePercent;
    if (used >= 100.0f) return 0;
    if (used <= 0.0f) return 100;
    return 100u - unsigned(used);
}

void Money::add(unsigned v)
{
    // Saturates rather than wrapping a rich purse to nothing.
    unsigned room = std::numeric_limits<unsigned>::max() - amount_;
    amount_ = v > room ? std::numeric_limits<unsigned>::max() : amount_ + v;
}

void Money::change(int delta)
{
    if (delta > 0)
        add(unsigned(delta));
    else if (delta < 0)
        pay(unsigned(-(long long)delta));
}

unsigned Price::resaleValue() const
{
    return unsigned(float(double(float(value_)) * 0.8));
}

bool StepAccumulator::nextStep()
{
    if (total_ > (unsigned long long)passed_ + step_) {
        passed_ += step_;
        return true;
    }
    return false;
}

void MarkedCounter::change(int delta)
{
    if (delta > 0)
        add(unsigned(delta));
    else if (delta < 0)
        subtract(unsigned(-(long long)delta));
}
