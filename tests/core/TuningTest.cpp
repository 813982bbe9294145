#include "core/Settings.h"
#include "core/Tuning.h"

#include <gtest/gtest.h>

namespace {

// Switches are read as booleans by their users: a value other than 0 or 1
// would quietly change which path runs.
constexpr int kSwitches[] = {
    switchDataDirAsIs(), switchThingA(),    switchSessionA(),  switchMoveA(),     switchActionsA(),
    switchViewCheck(),   switchTurnA(),     switchTurnB(),     switchTurnC(),     switchTurnD(),
    switchTurnE(),       switchHudA(),      switchLocationsA(), switchMapDrawA(), switchMapDrawB(),
    switchMapDrawC(),    switchMapDrawD(),  switchInputA(),    switchInputB(),    switchInputC(),
    switchInputD(),
};
constexpr bool allSwitchesAreBooleans()
{
    for (int s : kSwitches)
        if (s != 0 && s != 1)
            return false;
    return true;
}
static_assert(allSwitchesAreBooleans());
// Fixed worlds are a debugging aid: left on, every new game has the same seed.
static_assert(switchSessionA() == 0);

} // namespace

TEST(Tuning, MessageLogSitsUnderTheMapViewInsideTheScreen)
{
    const Coord tile = tuneTileSize();
    Coord viewEnd = tuneInset();
    viewEnd += Coord(viewTilesWide() * tile.x, viewTilesHigh() * tile.y, 0);
    const Coord logPos = tuneMessageLogPos();
    Coord logEnd = logPos;
    logEnd += tuneMessageLogSize();
    EXPECT_EQ(logPos.x, tuneInset().x);
    EXPECT_EQ(logEnd.x, viewEnd.x); // as wide as the view
    EXPECT_GE(logPos.y, viewEnd.y);
    EXPECT_LE(logEnd.y, screenHeight());
    EXPECT_LE(logEnd.x, screenWidth());
}
