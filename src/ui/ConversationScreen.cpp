/*
 * Carries a talk between the conversation interpreter and the dialog named "conversation". Opening
 * the panel stores the partner in the game first, then asks the interpreter for a page and writes
 * it into the cells. An answer cell keeps its target node in limit, and a click hands that node
 * back to the interpreter for the next page. The page's result then decides whether the game keeps
 * a node, ends the talk or shows the teleport panel.
 */
#include "ui/ConversationScreen.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "story/Conversation.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/GamePanels.h"

#include <string>

namespace {

void writeOptionCell(DialogCell& cell, const OptionCell& option)
{
    switch (option.state) {
    case OptionCellState::cleared:
        cell.type = cellLabel;
        cell.span.y = 1;
        cell.setText("");
        cell.limit = nodeNoOption;
        break;
    case OptionCellState::option:
    case OptionCellState::longOption:
        cell.type = option.state == OptionCellState::option ? cellButton : cellChoice;
        cell.span.y = option.state == OptionCellState::option ? 1 : 2;
        cell.setText(option.text);
        cell.limit = option.target;
        break;
    // The row beneath a long option, which spans two. As cellEmpty it is not drawn, and
    // spanningCellAt resolves a click on it to the choice that covers it.
    case OptionCellState::covered:
        cell.type = cellEmpty;
        cell.span.y = 1;
        cell.setText("");
        break;
    }
    // Comes last, because the background is picked from the type and span set above.
    cell.setBackground();
}

// A cleared slot keeps its name but turns into a label, so both name and type must match before
// limit may be read as a target.
bool isOptionCell(const DialogCell& cell)
{
    for (int k = 1; k <= optionCellCount; ++k)
        if (cell.name == optionCellName(k)) return cell.type == cellButton || cell.type == cellChoice;
    return false;
}

} // namespace

void showConversationPage(Dialog& dialog, const ConversationPage& page)
{
    if (!page.changed) return;
    dialog.reset();
    if (page.speakerType >= 0) {
        if (DialogCell* picture = dialog.findCell("header_img", 0)) picture->icon = typeIcon(page.speakerType);
        if (DialogCell* name = dialog.findCell("label", 0)) name->setText(page.speakerName);
    }
    if (page.text)
        if (DialogCell* text = dialog.findCell("text", 0)) text->setText(*page.text);
    for (int k = 1; k <= optionCellCount; ++k)
        if (DialogCell* cell = dialog.findCell(optionCellName(k), 0)) writeOptionCell(*cell, page.cells[std::size_t(k - 1)]);
}

void openConversationPanel(Game& game, Thing& person, int node)
{
    Dialog* d = getDialog("conversation");
    if (!d) return;
    game.setConversationPartner(&person);
    openDialog("conversation");
    // What an earlier conversation left in the box is not this person's.
    if (DialogCell* text = d->findCell("text", 0)) text->setText("");
    showConversationPage(*d, openConversation(game, game.conversationPartnerId(), node));
}

void onConversationClick(Game& game, DialogCell& cell)
{
    Dialog* d = getDialog("conversation");
    if (!d || !isOptionCell(cell)) return;
    // limit is read before showConversationPage rewrites the option cells, the clicked one among
    // them.
    const ConversationPage page = startConversation(game, game.conversationPartnerId(), cell.limit);
    if (!page.changed) return;
    showConversationPage(*d, page);
    // Tested before the other results, so this value is never stored as the next node.
    if (page.result == resultTeleport) {
        game.setConversationNode(0);
        game.setConversationPartner(nullptr);
        openTeleportPanel(game);
        return;
    }
    if (page.result <= 0) {
        game.setConversationNode(0);
        game.setConversationPartner(nullptr);
        closeAllDialogs();
        game.invalidateView();
        game.checkStoryEnd();
        return;
    }
    game.setConversationNode(page.result);
    game.checkStoryEnd();
}

void showConversationText(const std::optional<std::string>& text)
{
    if (!text) return;
    if (Dialog* d = getDialog("conversation"))
        if (DialogCell* cell = d->findCell("text", 0)) cell->setText(*text);
}
