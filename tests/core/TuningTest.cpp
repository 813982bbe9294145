#include "core/Tuning.h"

#include <gtest/gtest.h>

// Switches are read as booleans by their users: a value other than 0 or 1
// would quietly change which path runs.
static_assert(switchDataDirAsIs() == 0);
static_assert(switchThingA() == 0 && switchActionsA() == 0 && switchHudA() == 0 && switchLocationsA() == 0);
static_assert(switchMoveA() == 1 && switchViewCheck() == 1);
static_assert(switchTurnA() == 1 && switchTurnB() == 1 && switchTurnC() == 1 && switchTurnD() == 1 &&
              switchTurnE() == 1);
static_assert(switchMapDrawA() == 1 && switchMapDrawB() == 1 && switchMapDrawC() == 1 && switchMapDrawD() == 1);
static_assert(switchInputA() == 1 && switchInputB() == 1 && switchInputC() == 1 && switchInputD() == 1);
// Fixed worlds: a non-zero value would give every new game the same seed.
static_assert(switchSessionA() == 0);

TEST(Tuning, ValuesOthersBuildOn)
{
    EXPECT_EQ(tuneInventoryCapacity(), 81);
    EXPECT_EQ(tuneTileSize(), Coord(32, 32, 1));
    EXPECT_EQ(tuneInset(), Coord(3, 3, 0));
    EXPECT_EQ(tuneThingTriple(), Coord(-40, 20, 75));
    EXPECT_EQ(tuneOrcBonus(), Coord(-2, -1, 0));
    EXPECT_EQ(tuneMessageLogPos(), Coord(3, 549, 0));
    // The nearest floats to the decimals.
    EXPECT_EQ(tuneCombatB(), 0.3f);
    EXPECT_EQ(tuneScrollTextSpeed(), 0.01f);
    EXPECT_EQ(tuneWorldMapA(), 10.5f);
}
