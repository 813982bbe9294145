/*
 * Checks the number-keeping parts of a creature record: attack and defence values by damage type,
 * a clamped pool of points with its hurt timer, and a signed meter limited to -100 to 100. The
 * tests work on plain local objects and concentrate on the edges, such as sums beyond the int
 * range, missing entries, a zero maximum and the smallest int. Within one test the steps often
 * build on the value left by the step before.
 */
#include <gtest/gtest.h>

#include "entity/DamageProfile.h"

namespace {

// A defence value counts only if the attacker has an attack of the same type. Types 0 and 12 give
// 5 + 7 = 12 against 9 + 2 = 11; the defence of 40 in type 3 is left out because no attack uses
// that type.
TEST(DamageProfile, TotalsCountOnlyTheTypesTheAttackerHas)
{
    DamageProfile attacker, defender;
    attacker.setAttack(0, 5);
    attacker.setAttack(12, 7);
    defender.setDefence(0, 9);
    defender.setDefence(3, 40);
    defender.setDefence(12, 2);
    int a = -1, d = -1;
    DamageProfile::totals(attacker, defender, a, d);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(d, 11);
}

// Type 0 counts too, along with 1 to 13. The attack sum is 2 - 9 = -7 and is raised to 0, so
// negative values take part before the floor applies. Type 19 adds to neither side.
TEST(DamageProfile, TotalsIgnoreTypesOutsideOneToThirteenAndFloorAtZero)
{
    DamageProfile attacker, defender;
    attacker.setAttack(0, 2);
    attacker.setAttack(19, 50); // stealth: not a damage total
    attacker.setAttack(4, -9);
    defender.setDefence(0, -3);
    defender.setDefence(19, 70);
    int a = -1, d = -1;
    DamageProfile::totals(attacker, defender, a, d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
}

TEST(DamageProfile, TotalsDoNotWrapOnHugeValues)
{
    DamageProfile attacker, defender;
    attacker.setAttack(0, 2000000000);
    attacker.setAttack(1, 2000000000);
    // The two attacks sum to 4000000000, above the int maximum of 2147483647, and plain int
    // arithmetic could turn negative. The exact result is left open; it just has to stay positive.
    int a = 0, d = 0;
    DamageProfile::totals(attacker, defender, a, d);
    EXPECT_GT(a, 0);
}

TEST(DamageProfile, SetGrowsOnlyTheVectorItWrites)
{
    DamageProfile p;
    // Writing index 12 needs 13 entries, and the 12 before it are filled with 0. The defence
    // vector stays empty, and reading any index past the end gives 0 without growing anything.
    p.setAttack(12, 5);
    ASSERT_EQ(p.attackValues.size(), 13u);
    for (unsigned i = 0; i < 12; ++i) EXPECT_EQ(p.attackValues[i], 0);
    EXPECT_EQ(p.attack(12), 5);
    EXPECT_EQ(p.defence(12), 0);
    EXPECT_TRUE(p.defenceValues.empty());
    EXPECT_EQ(p.attack(4000000000u), 0);
}

TEST(DamageProfile, AddScaleAndCombine)
{
    DamageProfile p;
    p.addAttack(3, 4);
    // Adding accumulates: 4 + 2 = 6, which scaling by 3 turns into 18. The defence of -1 becomes
    // -3, so signs survive.
    p.addAttack(3, 2);
    p.addDefence(1, -1);
    p.scale(3);
    EXPECT_EQ(p.attack(3), 18);
    EXPECT_EQ(p.defence(1), -3);

    DamageProfile sum;
    // A null profile is accepted and does not even grow the vectors.
    sum.addProfile(nullptr);
    EXPECT_TRUE(sum.attackValues.empty());
    EXPECT_TRUE(sum.defenceValues.empty());
    sum.addProfile(&p);
    sum.addProfileRef(p);
    // Combining widens both vectors to 20 entries or more, although the source holds far fewer.
    // The same profile is added by pointer and by reference, hence 18 + 18 = 36.
    EXPECT_GE(sum.attackValues.size(), 20u);
    EXPECT_GE(sum.defenceValues.size(), 20u);
    EXPECT_EQ(sum.attack(3), 36);
    EXPECT_EQ(sum.defence(1), -6);

    sum.clear();
    EXPECT_TRUE(sum.attackValues.empty());
    EXPECT_TRUE(sum.defenceValues.empty());
}

TEST(Vitality, Percent)
{
    struct Case {
        // Percentages round down: 2 of 3 is 66 and 999 of 1000 is 99. A maximum of 0 counts as
        // full, which also avoids dividing by zero.
        unsigned maximum, current, percent;
    } cases[] = {{70, 35, 50}, {70, 1, 1}, {70, 70, 100}, {0, 0, 100}, {70, 0, 0}, {3, 2, 66}, {1000, 999, 99}};
    for (auto c : cases) {
        Vitality v(c.maximum);
        v.setCurrent(c.current);
        EXPECT_EQ(v.percent(), c.percent) << c.current << "/" << c.maximum;
    }
}

TEST(Vitality, LoweredMaximumShowsAtTheNextClamp)
{
    Vitality v(70);
    v.setCurrent(35);
    // Lowering the maximum leaves the current 35 alone. The percent call is what cuts it to 20, so
    // merely asking for the percentage changes the stored value.
    v.setMaximum(20);
    EXPECT_EQ(v.current(), 35u);
    EXPECT_EQ(v.percent(), 100u);
    EXPECT_EQ(v.current(), 20u);
}

TEST(Vitality, HealDamageAndChange)
{
    Vitality v(30);
    v.damage(500);
    EXPECT_EQ(v.current(), 0u);
    EXPECT_TRUE(v.isEmpty());

    v.heal(12);
    EXPECT_EQ(v.current(), 12u);
    EXPECT_TRUE(v.atLeast(12));
    EXPECT_FALSE(v.atLeast(13));
    v.heal(4294967295u); // must not wrap round to a few points
    EXPECT_EQ(v.current(), 30u);

    v.change(-10);
    EXPECT_EQ(v.current(), 20u);
    v.change(100);
    EXPECT_EQ(v.current(), 30u);
    // The smallest int, written as a sum because its digits do not fit an int literal. Its
    // negation does not fit an int either, so the loss has to be worked out without one.
    v.change(-2147483647 - 1);
    EXPECT_EQ(v.current(), 0u);
    v.refill();
    EXPECT_EQ(v.current(), 30u);
}

TEST(Vitality, DamageRestartsTheHurtTimer)
{
    Vitality v(30);
    v.hurtTimer().advance(5000);
    EXPECT_TRUE(v.hurtTimer().expired());
    v.damage(1);
    EXPECT_FALSE(v.hurtTimer().expired());
}

TEST(SignedMeter, DecayMovesTowardZeroWithoutCrossing)
{
    struct Case {
        int start;
        unsigned step;
        int after;
        // The result says whether there was anything to decay, not whether some is left: 5 by 7
        // stops at 0 and still gives true, while a start of 0 gives false.
        bool result;
    } cases[] = {{5, 7, 0, true}, {-30, 7, -23, true}, {40, 7, 33, true}, {-5, 7, 0, true},
                 {90, 101, 0, true}, {-90, 101, 0, true}, {0, 7, 0, false}, {0, 101, 0, false}};
    for (auto c : cases) {
        SignedMeter m;
        m.set(c.start);
        EXPECT_EQ(m.decay(c.step), c.result) << c.start << " by " << c.step;
        EXPECT_EQ(m.value(), c.after) << c.start << " by " << c.step;
    }
}

TEST(SignedMeter, WritesStayInRangeAndCalmingNeedsALowMeter)
{
    SignedMeter m;
    EXPECT_EQ(m.value(), 0);
    m.set(500);
    EXPECT_EQ(m.value(), 100);
    m.set(-2147483647 - 1);
    EXPECT_EQ(m.value(), -100);

    // Calming acts only below a limit: 25 is left alone, 19 drops to -30. Once low, the meter is
    // set to the named depth in either direction, so calmTo7 lifts -70 to -7.
    m.set(25);
    m.calmTo30();
    EXPECT_EQ(m.value(), 25);
    m.set(19);
    m.calmTo30();
    EXPECT_EQ(m.value(), -30);
    m.calmTo70();
    EXPECT_EQ(m.value(), -70);
    m.calmTo7();
    EXPECT_EQ(m.value(), -7);

    // Raising only moves upward, which is why raiseTo10 leaves a meter of 50 as it is.
    m.raiseTo10();
    EXPECT_EQ(m.value(), 10);
    m.raiseTo50();
    EXPECT_EQ(m.value(), 50);
    m.raiseTo10();
    EXPECT_EQ(m.value(), 50);
    m.setFull();
    EXPECT_EQ(m.value(), 100);
    m.reset();
    EXPECT_EQ(m.value(), 0);
}

} // namespace
