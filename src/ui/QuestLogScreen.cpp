/*
 * Fills the "questlog" dialog with one of two texts and swaps its two tabs to match. questLogOpen
 * and questLogFinished look the dialog up and differ only in the flag they pass to
 * showQuestLogPage; without the dialog they do nothing.
 */
#include "ui/QuestLogScreen.h"

#include "story/QuestLog.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

namespace {

void setTab(Dialog& questlog, const char* name, CellType type)
{
    if (DialogCell* tab = questlog.findCell(name, 0)) tab->type = type;
}

void refreshTab(Dialog& questlog, const char* name)
{
    if (DialogCell* tab = questlog.findCell(name, 0)) tab->setBackground();
}

} // namespace

void showQuestLogPage(const Game& game, Dialog& questlog, bool finished)
{
    if (DialogCell* text = questlog.findCell("text", 0))
        text->setText(finished ? questLogFinishedText(game) : questLogOpenText(game));
    setTab(questlog, "finished", finished ? cellLabel : cellButton);
    setTab(questlog, "questlog", finished ? cellButton : cellLabel);
    // Backgrounds are renewed only after both types are set, so neither tab is refreshed under its
    // old type.
    refreshTab(questlog, "finished");
    refreshTab(questlog, "questlog");
}

void questLogOpen(Game& game)
{
    if (Dialog* d = getDialog("questlog")) showQuestLogPage(game, *d, false);
}

void questLogFinished(Game& game)
{
    if (Dialog* d = getDialog("questlog")) showQuestLogPage(game, *d, true);
}
