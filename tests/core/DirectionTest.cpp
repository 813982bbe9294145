/*
 * Checks the conversions between offsets, angles, direction codes and compass words, using literal
 * expected values. Two angle scales are in play: angleOf puts west at 0 and south at 90, while
 * angleToDirectionCode and compassWords put south at 0 and north at 180. Since y grows southwards,
 * the codes read like a phone keypad, with 2 for north and 8 for south.
 */
#include "core/Direction.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(Direction, AngleOfTheEightNeighbours)
{
    struct Case {
        float dx, dy, angle;
    };
    const Case cases[] = {{-1, 0, 0},    {-1, 1, 45},   {0, 1, 90},  {1, 1, 135},
                          {1, 0, 180},   {1, -1, 225},  {0, -1, 270}, {-1, -1, 315}};
    for (const Case& c : cases) EXPECT_NEAR(angleOf(c.dx, c.dy), c.angle, 0.01f) << c.dx << "," << c.dy;
}

TEST(Direction, AngleOfZeroVectorIsZeroNotNaN)
{
    EXPECT_EQ(angleOf(0, 0), 0.0f);
}

TEST(Direction, AngleToDirectionCodeWraps)
{
    EXPECT_EQ(angleToDirectionCode(-90), 4);
    EXPECT_EQ(angleToDirectionCode(270), 4);
    EXPECT_EQ(angleToDirectionCode(0), 8);
    EXPECT_EQ(angleToDirectionCode(360), 8);
    // The straight codes reach 11.25 degrees to each side, the limit included, and the diagonals
    // take the rest: 11.25 is still 8, 11.26 is already 9.
    EXPECT_EQ(angleToDirectionCode(11.25f), 8);
    EXPECT_EQ(angleToDirectionCode(11.26f), 9);
    EXPECT_EQ(angleToDirectionCode(180), 2);
    // Out-of-range input neither hangs nor breaks the conversion.
    EXPECT_EQ(angleToDirectionCode(std::numeric_limits<float>::quiet_NaN()), 8);
    EXPECT_GE(angleToDirectionCode(3.0e30f), 1);
    EXPECT_GE(angleToDirectionCode(-std::numeric_limits<float>::infinity()), 1);
}

TEST(Direction, CodeBetweenPositions)
{
    Coord from(10, 10, 0);
    EXPECT_EQ(directionCodeBetween(from, Coord(10, 3, 0)), 2);
    EXPECT_EQ(directionCodeBetween(from, Coord(17, 10, 0)), 6);
    EXPECT_EQ(directionCodeBetween(from, Coord(13, 12, 0)), 9);
    EXPECT_EQ(directionCodeBetween(from, Coord(20, 11, 0)), 6);
    EXPECT_EQ(directionCodeBetween(from, Coord(3, 10, 0)), 4);
    // The z values play no part: a target 20 south and 5 levels away is plain south, and one that
    // differs in z alone gives 5.
    EXPECT_EQ(directionCodeBetween(from, Coord(10, 30, 5)), 8);
    EXPECT_EQ(directionCodeBetween(from, Coord(5, 5, 0)), 1);
    EXPECT_EQ(directionCodeBetween(from, Coord(10, 10, 3)), 5);
    // Every unit step leads back to its own code.
    for (int d = 1; d <= 9; ++d) {
        // 5 stands for equal x and y, so it names no step to a neighbour.
        if (d == 5) continue;
        Coord to = from;
        to += directionSteps[d];
        EXPECT_EQ(directionCodeBetween(from, to), d);
    }
}

TEST(Direction, CompassWords)
{
    Coord from(10, 10, 0);
    EXPECT_EQ(directionWords(from, Coord(3, 10, 0)), "west");
    EXPECT_EQ(directionWords(from, Coord(10, 3, 0)), "north");
    EXPECT_EQ(directionWords(from, Coord(3, 17, 0)), "southwest");
    EXPECT_EQ(directionWords(from, Coord(11, 30, 0)), "south");
    EXPECT_EQ(directionWords(from, Coord(20, 10, 0)), "east");
    EXPECT_EQ(directionWords(from, Coord(20, 0, 0)), "northeast");
    EXPECT_EQ(compassWords(-90), "west");
    EXPECT_EQ(compassWords(270), "west");
    // 719 wraps to 359, one degree short of south.
    EXPECT_EQ(compassWords(719), "south");
    EXPECT_EQ(compassWords(11), "south");
    // Words split the circle into sixteen sectors of 22.5 degrees, so south ends at 11.25.
    EXPECT_EQ(compassWords(12), "south-southeast");
    EXPECT_EQ(compassWords(191), "north");
    EXPECT_EQ(compassWords(192), "north-northwest");
    EXPECT_EQ(compassWords(std::numeric_limits<float>::quiet_NaN()), "south");
}
