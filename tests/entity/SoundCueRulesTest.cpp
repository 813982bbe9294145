/*
 * Runs chooseItemCue over a table of side, type and expected cue, with ownCue supplying the type's
 * own cue: 39 for type 63, otherwise 0.
 */
#include "entity/SoundCueRules.h"

#include <gtest/gtest.h>

namespace {

int ownCue(int typeId) { return typeId == 63 ? 39 : 0; }

} // namespace

TEST(SoundCueRules, CueBySideAndType)
{
    struct Case { int side, type, cue; };
    // Side 14 passes the own cue through: type 63 yields 39, type 1 yields 0.
    const Case cases[] = {
        {1, 211, 60}, {4, 205, 50}, {4, 102, 62}, {4, 1, 45}, {5, 104, 62}, {5, 1, 46},
        {6, 105, 62}, {6, 118, -1}, {6, 120, -1}, {6, 1, 48}, {3, 103, 62}, {3, 1, 47},
        {13, 1, 54}, {2, 55, 58}, {2, 150, 57}, {2, 157, 59}, {2, 81, -1}, {2, 83, -1},
        {2, 1, 52}, {8, 1, 51}, {12, 1, 53}, {10, 1, 49}, {14, 63, 39}, {14, 1, 0},
        {11, 77, 61}, {11, 1, 43}, {7, 63, 39}, {7, 61, 0}, {1, 50, -1}, {0, 1, -1}, {9, 1, -1},
        {1, 212, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseItemCue(c.side, c.type, ownCue(c.type)), c.cue) << c.side << "/" << c.type;
}
