// The start screen's tip as start-up hands it over to the screens.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/GameHooks.h"
#include "core/Random.h"
#include "core/Startup.h"
#include "core/TextCatalogue.h"
#include "ui/ScreenHooks.h"

using namespace uitest;

// Start-up draws the first tip itself; the screens' hook shows that tip and
// draws nothing more.
TEST(StartTipHook, ShowsTheTipStartUpDrewWithoutAnotherDraw)
{
    useBuiltScreens();
    openDialog("start");
    GameHooks hooks;
    installScreenHooks(hooks, [] { return nullptr; });
    globalRandom()->seed(7);
    Random untouched;
    untouched.seed(7);
    tipIndex = 3;
    hooks.showStartTip();
    EXPECT_EQ(tipIndex, 3u);
    EXPECT_TRUE(*globalRandom() == untouched) << "the hook drew from the process-wide generator";
    EXPECT_EQ(getDialog("start")->findCell("tipp", 0)->text, tipText(3, 0));
}
