#include "ui/SaveScreen.h"

#include "ui/DialogManager.h"

namespace {

std::string chosenPath;

} // namespace

// Games cannot be saved yet, so the write folder holds no slots to list and
// the page buttons have nothing to turn.
void openSaveDialog(Dialog*, bool rescan)
{
    if (rescan) chosenPath.clear();
}

void onSaveDialogClick(Dialog*) {}

std::string currentSavePath() { return chosenPath; }

void chooseSavePath(const std::string& path) { chosenPath = path; }

void showLoadFailed(const std::string& text)
{
    closeAllDialogs();
    openDialog("start");
    openDialog("savestatus");
    // The status line is where the screen shows it; the screen has no second
    // "close" cell to carry the text.
    if (Dialog* status = getDialog("savestatus"))
        if (DialogCell* line = status->findCell("status", 0)) line->setText(text);
}
