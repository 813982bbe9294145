/*
 * Checks the small counters that entities carry: action and duration timers, money and prices,
 * step and marked counters, and the id tally. The tests build their own local objects, so they
 * share no state and run in any order. They lean on the edges, where unsigned values would wrap or
 * a limit is just met. The last test also pairs two random generators to follow the draws made.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "entity/TallySet.h"
#include "entity/Timers.h"

namespace {

TEST(ActionTimer, NewTimerCountsItsBase)
{
    ActionTimer t(50);
    EXPECT_EQ(t.baseDelay(), 50u);
    EXPECT_EQ(t.countdown(), 50u);
    EXPECT_FALSE(t.fired());
    EXPECT_FALSE(t.isSlowed());
    EXPECT_FALSE(t.isHasted());
}

TEST(ActionTimer, NextDelay)
{
    // Haste takes 50 off the base and the result is held between 10 and 200: 50 with haste would
    // be 0 and becomes 10, 900 becomes 200. Slow and haste together cancel whatever their counts,
    // so 3 against 2 gives the plain 100, not 150.
    struct Case {
        unsigned base, slow, haste, delay;
    } cases[] = {{100, 0, 0, 100}, {100, 1, 0, 150}, {100, 0, 1, 50}, {100, 3, 2, 100},
                 {50, 0, 1, 10},   {180, 1, 0, 200}, {5, 0, 0, 10},   {900, 0, 0, 200}};
    for (auto c : cases) {
        ActionTimer t(c.base);
        t.addSlow(c.slow);
        t.addHaste(c.haste);
        EXPECT_EQ(t.nextDelay(), c.delay) << c.base << " slow " << c.slow << " haste " << c.haste;
    }
}

TEST(ActionTimer, FiringUsesUpTurnsBeforeChoosingTheDelay)
{
    ActionTimer both(100);
    both.addSlow(1);
    both.addHaste(1);
    // A firing uses up one turn of slow and one of haste alike, so both drop from 1 to 0.
    EXPECT_TRUE(both.tick(100));
    EXPECT_EQ(both.countdown(), 100u);
    EXPECT_EQ(both.slowTurns(), 0u);
    EXPECT_EQ(both.hasteTurns(), 0u);

    ActionTimer slow(100);
    slow.addSlow(2);
    EXPECT_TRUE(slow.tick(500)); // overshoot is not carried over
    // One of the two slow turns is left after the firing, hence 150.
    EXPECT_EQ(slow.countdown(), 150u);
    EXPECT_TRUE(slow.fired());
    EXPECT_TRUE(slow.isSlowed());
}

TEST(ActionTimer, EqualCountdownFires)
{
    ActionTimer t(100);
    t.setCountdown(30);
    EXPECT_TRUE(t.tick(30));
    EXPECT_TRUE(t.fired());

    t.setCountdown(31);
    EXPECT_FALSE(t.tick(30));
    // The flag was true after the tick before; a tick that leaves 1 must end with it false.
    EXPECT_FALSE(t.fired());
    EXPECT_EQ(t.countdown(), 1u);
}

TEST(ActionTimer, CountdownNeverExceedsTheBase)
{
    ActionTimer t(100);
    t.setCountdown(500);
    EXPECT_EQ(t.countdown(), 100u);

    unsigned m = 5000;
    // Lowers its argument to the countdown and never raises it, so one variable can be passed
    // through many timers to find the earliest.
    t.minCountdown(m);
    EXPECT_EQ(m, 100u);
    m = 7;
    t.minCountdown(m);
    EXPECT_EQ(m, 7u);

    t.addSlow(4);
    t.setCountdown(3);
    t.reset();
    EXPECT_EQ(t.countdown(), 100u);
    EXPECT_EQ(t.slowTurns(), 0u);
}

TEST(DurationTimer, ExpiresAtItsDuration)
{
    DurationTimer t(1000);
    EXPECT_FALSE(t.advance(999));
    // 1 of 1000 left is 0.1 percent but reads as 1, so 0 is not shown while time remains.
    EXPECT_EQ(t.percentLeft(), 1u);
    EXPECT_TRUE(t.advance(1));
    EXPECT_EQ(t.percentLeft(), 0u);
    t.advance(4294967295u); // saturates instead of wrapping back to "running"
    EXPECT_TRUE(t.expired());
    t.restart();
    EXPECT_FALSE(t.expired());
    EXPECT_EQ(t.percentLeft(), 100u);
    t.advance(250);
    EXPECT_EQ(t.percentLeft(), 75u);
}

TEST(DurationTimer, ZeroDurationIsOverAtOnce)
{
    DurationTimer t(0);
    EXPECT_TRUE(t.expired());
    // The percentage must come out without a division by the zero duration.
    EXPECT_EQ(t.percentLeft(), 0u);
}

TEST(Money, NeverBelowZero)
{
    Money m;
    EXPECT_TRUE(m.isZero());
    m.set(20);
    m.pay(50);
    EXPECT_EQ(m.amount(), 0u);
    m.set(3);
    m.change(-5);
    EXPECT_EQ(m.amount(), 0u);
    m.change(40);
    EXPECT_TRUE(m.canAfford(40));
    EXPECT_FALSE(m.canAfford(41));
    // The lowest int, written as a difference because 2147483648 does not fit an int. Negating it
    // in an int would overflow.
    m.change(-2147483647 - 1);
    EXPECT_EQ(m.amount(), 0u);
    m.set(4294967290u);
    m.add(100); // saturates: a full purse does not wrap to nothing
    EXPECT_EQ(m.amount(), 4294967295u);
}

TEST(Price, ResaleValueIsEightyPercentTruncated)
{
    struct Case {
        // Fractions are dropped, not rounded: 84 gives 67.2, so 67.
        unsigned value, resale;
    } cases[] = {{33, 26}, {0, 0}, {5, 4}, {84, 67}, {110, 88}, {4595, 3676}};
    for (auto c : cases) {
        Price p;
        p.set(c.value);
        EXPECT_EQ(p.resaleValue(), c.resale) << c.value;
    }
}

TEST(StepAccumulator, ReportsEachPassedStepOnce)
{
    StepAccumulator s(10);
    s.add(10);
    // A step counts as passed only when the total goes beyond it: 10 is not enough, 11 is, and 21
    // passes 20.
    EXPECT_FALSE(s.nextStep());
    EXPECT_EQ(s.add(1), 11u);
    EXPECT_TRUE(s.nextStep());
    EXPECT_EQ(s.passed(), 10u);
    EXPECT_FALSE(s.nextStep());
    s.add(10);
    EXPECT_TRUE(s.nextStep());
    EXPECT_EQ(s.passed(), 20u);
}

TEST(MarkedCounter, FloorAndPlace)
{
    MarkedCounter c;
    EXPECT_EQ(c.value(), 0u);
    EXPECT_EQ(c.mark(), Coord(0, 0, 0));
    c.set(5);
    c.change(-9);
    EXPECT_EQ(c.value(), 0u);
    c.change(4);
    c.subtract(1);
    EXPECT_EQ(c.value(), 3u);
    // The last two arguments land in reverse: the fourth is second(), the fifth first().
    c.setAll(1, 2, 3, 4, 5);
    EXPECT_EQ(c.mark(), Coord(1, 2, 3));
    EXPECT_EQ(c.second(), 4);
    EXPECT_EQ(c.first(), 5);
}

TEST(TallySet, CountsIdsByRangeAndRespectsTheLimit)
{
    TallySet t;
    EXPECT_TRUE(t.add(3));
    EXPECT_FALSE(t.add(3));
    EXPECT_TRUE(t.add(13));
    EXPECT_TRUE(t.add(14));
    EXPECT_TRUE(t.add(15));
    EXPECT_TRUE(t.add(16));
    EXPECT_TRUE(t.add(40));
    // The argument picks a tally, not an id: 18 gives the whole set of six, and 19 picks none and
    // gives 0. The refused second 3 is not counted.
    EXPECT_EQ(t.count(14), 2);
    EXPECT_EQ(t.count(15), 1);
    EXPECT_EQ(t.count(16), 1);
    EXPECT_EQ(t.count(17), 1);
    EXPECT_EQ(t.count(18), 6);
    EXPECT_EQ(t.count(19), 0);

    EXPECT_TRUE(t.add(41, 6));  // six is not more than six
    EXPECT_FALSE(t.add(42, 6)); // seven is
    t.setCount(15, 9);
    EXPECT_EQ(t.count15, 9);
}

TEST(TallySet, AddFromListStopsAtAFlipThatComesUpOrTheSecondSuccess)
{
    TallyList list;
    for (int id : {5, 6, 7, 8, 9, 10}) list.add(id);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Both start from one seed, so the probe foretells the flips that addFromList will draw.
        Random rng, probe;
        rng.seed(seed);
        probe.seed(seed);
        int expected = 0;
        for (unsigned i = 0; i < 5 && expected < 2; ++i) {
            if (probe.coinFlip()) break;
            ++expected;
        }
        TallySet t;
        EXPECT_EQ(t.addFromList(list, rng), expected) << seed;
        // Equal generators show that exactly as many flips were drawn as foretold; one draw more
        // or less would upset later random results.
        EXPECT_EQ(rng, probe) << seed;
        EXPECT_EQ(t.count(18), expected);
    }
    TallySet t;
    Random rng;
    EXPECT_EQ(t.addFromList(TallyList(), rng), 0);
}

} // namespace
