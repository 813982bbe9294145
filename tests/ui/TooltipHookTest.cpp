// Cell tooltips appear as the message log's transient line.
#include <gtest/gtest.h>

#include "game/MessageLog.h"
#include "ui/Tooltip.h"

TEST(TooltipHook, ShowsAndClearsTheMessageLogsTransientLine)
{
    // With no handlers set, tooltip lines go to the message log; an earlier test may have left its
    // own.
    setTooltipHandlers({});
    messageLog().reset();
    EXPECT_FALSE(messageLog().transientShown());
    showTooltipLine("Quit the game");
    EXPECT_TRUE(messageLog().transientShown());
    // The transient line is the last of the log's lines.
    EXPECT_EQ(messageLog().lines().back(), "Quit the game");
    clearTooltipLine();
    EXPECT_FALSE(messageLog().transientShown());
}
