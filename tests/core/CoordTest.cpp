/*
 * Checks a whole-number vector of x, y and level that serves as a position and as a direction.
 * Direction codes run from 1 to 9 as on a number pad, with 5 for no movement, and are checked
 * against the vectors in both ways. Turning keeps only the direction, so the tests expect unit
 * steps on level 0 afterwards.
 */
#include "core/Coord.h"

#include <gtest/gtest.h>
#include <climits>
#include <set>
#include <sstream>

TEST(Coord, WithinOneIgnoresLevel)
{
    Coord c(5, 7, 0);
    EXPECT_TRUE(c.isWithinOne(c));
    EXPECT_TRUE(c.isWithinOne(Coord(6, 8, 3)));
    EXPECT_FALSE(c.isWithinOne(Coord(7, 7, 0)));
}

TEST(Coord, DiagonalStepOnlyForCorners)
{
    Coord c(3, 3);
    EXPECT_FALSE(c.isDiagonalStep(c));
    for (int d = 1; d <= 9; ++d) {
        Coord n = c;
        n += directionSteps[d];
        // Code 5 is the zero step, so n equals c there and must not count as diagonal.
        bool corner = d == 1 || d == 3 || d == 7 || d == 9;
        EXPECT_EQ(c.isDiagonalStep(n), corner) << d;
    }
}

TEST(Coord, DirectionCodes)
{
    EXPECT_EQ(Coord(0, 0, 4).toDirection(), 5);
    EXPECT_EQ(Coord(-12, 0, 0).toDirection(), 4);
    EXPECT_EQ(Coord(7, -3).toDirection(), 3);
    // A bad code clears the whole vector, level included, and leaves nothing of the old 4,4,4.
    for (int bad : {0, 10, -3}) {
        Coord c(4, 4, 4);
        c.setDirection(bad);
        EXPECT_EQ(c, Coord(0, 0, 0));
    }
    for (int d = 1; d <= 9; ++d) {
        Coord c;
        c.setDirection(d);
        EXPECT_EQ(c.toDirection(), d);
    }
}

TEST(Coord, Rotation)
{
    Coord a(3, 0, 1);
    // Two turns lead from 1,0 through 1,1 to 0,1; length and level are lost, while zero turns
    // below change nothing.
    a.rotateDirection(2);
    EXPECT_EQ(a, Coord(0, 1, 0));
    Coord b(0, -1, 0);
    b.rotateDirection(-1);
    EXPECT_EQ(b, Coord(-1, -1, 0));
    Coord c(3, 0, 1);
    c.rotateDirection(0);
    EXPECT_EQ(c, Coord(3, 0, 1));
    Coord z;
    z.rotateDirection(5);
    EXPECT_EQ(z, Coord());
    // A full turn either way comes back, and the two rings are inverses.
    for (int d = 1; d <= 9; ++d) {
        int r = d;
        for (int i = 0; i < 8; ++i) r = rotateDirectionCode(r, 1);
        EXPECT_EQ(r, d);
        // The 7 has to act as one step forward for the -1 to undo it; seven real steps less one
        // would end six places round.
        EXPECT_EQ(rotateDirectionCode(rotateDirectionCode(d, 7), -1), d);
    }
    EXPECT_EQ(rotateDirectionCode(11, 1), 5);
    // Long turns: the first makes a unit step, then eight turns are a circle.
    Coord e(5, 0, 2);
    e.rotateDirection(9);
    EXPECT_EQ(e, Coord(1, 1, 0));
    Coord f(0, -4, 0);
    f.rotateDirection(-17);
    EXPECT_EQ(f, Coord(-1, -1, 0));
    Coord g(1, 0, 0);
    // INT_MIN has no positive counterpart in an int, so a turn that simply negated its count would
    // overflow here.
    g.rotateDirection(INT_MIN); // 2^31 turns, a whole number of circles
    EXPECT_EQ(g, Coord(1, 0, 0));
}

TEST(Coord, Arithmetic)
{
    // Division cuts towards zero, so -7 / 2 is -3 and not -4, and level 1 becomes 0.
    EXPECT_EQ(Coord(-7, 7, 1) / 2, Coord(-3, 3, 0));
    Coord c(5, -9, 2);
    c.clamp(1);
    EXPECT_EQ(c, Coord(1, -1, 1));
    EXPECT_FLOAT_EQ(Coord().distance(Coord(3, 4, 0)), 5.0f);
    EXPECT_FLOAT_EQ(Coord().distance(Coord(0, 0, 2)), 2.0f);
    EXPECT_EQ(Vec3f(2.7f, -2.7f, 0.5f).toCoord(), Coord(2, -2, 0));
    // The vector acts as a size here: x may be 0 to 2, and 3 is already outside.
    EXPECT_TRUE(Coord(3, 2).contains(2, 1));
    EXPECT_FALSE(Coord(3, 2).contains(3, 1));
    EXPECT_FALSE(Coord(3, 2).contains(-1, 0));
}

TEST(Coord, OrderAndText)
{
    // Sorted by x, then y, then level.
    std::set<Coord> s{Coord(2, 0, 0), Coord(1, 9, 9), Coord(1, 2, 1), Coord(1, 2, 0)};
    std::vector<Coord> v(s.begin(), s.end());
    EXPECT_EQ(v[0], Coord(1, 2, 0));
    EXPECT_EQ(v[1], Coord(1, 2, 1));
    EXPECT_EQ(v[2], Coord(1, 9, 9));
    EXPECT_EQ(v[3], Coord(2, 0, 0));
    std::ostringstream os;
    os << Coord(-1, -1, 0);
    EXPECT_EQ(os.str(), "-1,-1,0");
}
