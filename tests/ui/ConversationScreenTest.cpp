// The conversation screen's text box takes the story's reports.
#include "UiTestSupport.h"
#include "ui/ConversationScreen.h"
#include "ui/DialogManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ConversationScreen, AReportReplacesTheTextAndNoReportKeepsIt)
{
    uitest::useBuiltScreens();
    DialogCell* text = getDialog("conversation")->findCell("text", 0);
    ASSERT_NE(text, nullptr);
    text->setText("What the person said.");
    showConversationText(std::nullopt);
    EXPECT_EQ(text->text, "What the person said.");
    showConversationText(std::string("Nothing new"));
    EXPECT_EQ(text->text, "Nothing new");
    showConversationText(std::string());
    EXPECT_EQ(text->text, "");
}

} // namespace
