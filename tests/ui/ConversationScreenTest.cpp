// The conversation screen: the interpreter's pages in the dialog's cells,
// and the clicks on the answers that keep, end or turn the conversation.
#include "UiTestSupport.h"
#include "game/ActionLevel.h"
#include "entity/ConversationScripts.h"
#include "game/Locations.h"
#include "story/Conversation.h"
#include "ui/ClickDispatch.h"
#include "ui/ConversationScreen.h"
#include "ui/DialogManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace uitest;

// Checks the conversation panel against a small script: opening it fills the cells from a node,
// and clicks on answers move on, end the talk or give way to the location list. The fixture keeps
// the script in a map and feeds it to the interpreter through a text source callback, then spawns
// the partner whose key the callback answers to. Tests click an answer cell, let the dispatcher
// act on it, and read cells and game state afterwards. The text cell on its own tells no report,
// which keeps the text, from an empty one, which clears it.
TEST(ConversationScreenText, AReportReplacesTheTextAndNoReportKeepsIt)
{
    useBuiltScreens();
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

// The hermit's script, held here: (node index, part) -> text.
std::map<std::pair<int, int>, std::string>& script()
{
    // The text source lambda captures nothing, so it reaches the script through this static.
    static std::map<std::pair<int, int>, std::string> s;
    return s;
}

class ConversationScreen : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        useBuiltScreens();
        // Part 1 is the spoken text, 2 and 3 an action with its argument, and from 4 on answer
        // texts alternate with their targets. Targets count nodes from 1 but the map's keys from
        // 0: answer "2" leads to the entries {1, ...}, and "-1" ends the talk.
        script() = {
            {{0, 1}, "Greetings."},
            {{0, 4}, "Tell me more."}, {{0, 5}, "2"},
            {{0, 6}, std::string(60, 'x')}, {{0, 7}, "3"},
            {{0, 8}, "Farewell."}, {{0, 9}, "-1"},
            {{1, 1}, "More, then."}, {{1, 4}, "Back."}, {{1, 5}, "1"}, {{1, 6}, "Carry me off."}, {{1, 7}, "4"},
            {{2, 1}, "I'm off!"}, {{2, 2}, "doset"}, {{2, 3}, "kobold_talked"}, {{2, 4}, "Wait!"}, {{2, 5}, "1"},
            {{3, 1}, "Close your eyes..."}, {{3, 2}, "query"}, {{3, 3}, "teleport"},
        };
        // A part the script lacks comes back as an empty string, as does any request for a key
        // other than the hermit's 165.
        setConversationTextSource([](int key, int node, int part) {
            auto it = script().find({node, part});
            return key == 165 && it != script().end() ? it->second : std::string();
        });
        hermit = spawn(165, 1, Coord(21, 20, 0), 1);
        dialog = getDialog("conversation");
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        setConversationTextSource(nullptr);
        closeAllDialogs();
        ActionLevel::TearDown();
    }
    DialogCell& cell(int k) { return *dialog->findCell(optionCellName(k), 0); }
    void click(int k)
    {
        // A failed ASSERT leaves only this helper: the dispatch is skipped, but the calling test
        // runs on.
        ASSERT_TRUE(clickCell("conversation", optionCellName(k))) << k;
        onDialogClick(game);
    }
    Thing* hermit = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(ConversationScreen, TheOpeningNodeFillsTheCells)
{
    dialog->findCell("text", 0)->setText("An older conversation.");
    openConversationPanel(game, *hermit, 0);
    EXPECT_TRUE(isDialogOpen("conversation"));
    EXPECT_EQ(game.conversationPartnerId(), hermit->id());
    EXPECT_EQ(dialog->findCell("label", 0)->text, hermit->name());
    EXPECT_EQ(dialog->findCell("header_img", 0)->icon, typeIcon(165));
    EXPECT_EQ(dialog->findCell("text", 0)->text, "\nGreetings.");
    EXPECT_EQ(cell(1).type, cellButton);
    EXPECT_EQ(cell(1).limit, 2);
    // The 60 characters need two rows, so answer 2 also uses up cell 3, and the third answer lands
    // in cell 4. The limit of an answer cell holds its target node.
    EXPECT_EQ(cell(2).type, cellChoice);
    EXPECT_EQ(cell(2).span.y, 2);
    EXPECT_EQ(cell(2).limit, 3);
    EXPECT_EQ(cell(3).type, cellEmpty);
    EXPECT_EQ(cell(4).text, "Farewell.");
    EXPECT_EQ(cell(5).type, cellLabel);
    EXPECT_EQ(cell(5).limit, nodeNoOption);
    EXPECT_EQ(cell(6).type, cellLabel);
    // The next page gives the long cell its one row back.
    click(1);
    EXPECT_EQ(cell(2).type, cellButton);
    EXPECT_EQ(cell(2).span.y, 1);
    EXPECT_EQ(cell(3).type, cellLabel);
}

TEST_F(ConversationScreen, ClicksMoveOnEndOrTurnToTheTeleportList)
{
    openConversationPanel(game, *hermit, 0);
    click(1);
    EXPECT_TRUE(isDialogOpen("conversation"));
    EXPECT_EQ(game.conversationNode(), 2);
    EXPECT_EQ(dialog->findCell("text", 0)->text, "\nMore, then.");
    click(2);  // to node 4, the teleport request
    EXPECT_FALSE(isDialogOpen("conversation"));
    EXPECT_TRUE(isDialogOpen("location"));
    EXPECT_FALSE(locationListIsCompass);
    EXPECT_EQ(game.conversationNode(), 0);
    closeAllDialogs();

    openConversationPanel(game, *hermit, 0);
    click(4);  // "Farewell."
    EXPECT_FALSE(isDialogOpen("conversation"));
    EXPECT_EQ(game.conversationNode(), 0);
    // Empty cells take no clicks.
    openConversationPanel(game, *hermit, 0);
    EXPECT_FALSE(clickCell("conversation", "opt6"));
    EXPECT_TRUE(isDialogOpen("conversation"));
}

TEST_F(ConversationScreen, APartnerThatLeftEndsTheConversationAtTheNextClick)
{
    openConversationPanel(game, *hermit, 0);
    click(2);  // node 3: the hermit runs off, the dialog stays
    EXPECT_TRUE(isDialogOpen("conversation"));
    EXPECT_TRUE(hermit->isRemoved());
    EXPECT_EQ(dialog->findCell("text", 0)->text, "\nI'm off!");
    // The purge leaves the fixture's pointer dangling, hence the null below. The game still holds
    // the partner's id, which now leads to nobody.
    game.things()->purgeRemoved();
    hermit = nullptr;
    click(1);  // "Wait!"
    EXPECT_FALSE(isDialogOpen("conversation"));
    EXPECT_EQ(game.conversationPartnerId(), 0u);
}

} // namespace
