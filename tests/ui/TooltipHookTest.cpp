// Cell tooltips reach the message log once the screens' hooks are in.
#include <gtest/gtest.h>

#include "core/GameHooks.h"
#include "game/MessageLog.h"
#include "ui/ScreenHooks.h"
#include "ui/Tooltip.h"

TEST(TooltipHook, ShowsAndClearsTheMessageLogsTransientLine)
{
    GameHooks hooks;
    installScreenHooks(hooks, [] { return nullptr; });
    messageLog().reset();
    EXPECT_FALSE(messageLog().transientShown());
    showTooltipLine("Quit the game");
    EXPECT_TRUE(messageLog().transientShown());
    clearTooltipLine();
    EXPECT_FALSE(messageLog().transientShown());
}
