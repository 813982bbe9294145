/*
 * Carries choices between the settings and the dialog cells. A click is looked up in a table of
 * switches, its action run and the settings saved, and then the screen is filled again from the
 * state read back, not from what was clicked.
 */
#include "ui/OptionsScreen.h"

#include "core/Settings.h"
#include "core/Sound.h"
#include "core/Video.h"
#include "ui/Dialog.h"

#include <iostream>

namespace {

// The options screen's switches by cell name, with the line each prints.
struct OptionsChoice {
    const char* cell;
    // A plain function pointer: the lambdas capture nothing, so they convert to it and supply the
    // argument setFullscreen needs.
    void (*act)();
    const char* output;
};
const OptionsChoice optionsChoices[] = {
    {"fullscreenon", [] { setFullscreen(true); }, "fs on "},
    {"fullscreenoff", [] { setFullscreen(false); }, "fs off "},
    {"audioon", enableSound, "audio on "},
    {"audiooff", fadeOutSound, "audio off "},
};

// The current choice shows pressed and cannot be clicked; the other one is
// the button.
void showPair(Dialog& d, const char* onName, const char* offName, bool on)
{
    DialogCell* onCell = d.findCell(onName, 0);
    DialogCell* offCell = d.findCell(offName, 0);
    if (onCell) onCell->type = on ? cellLabel : cellButton;
    if (offCell) offCell->type = on ? cellButton : cellLabel;
    // Called after both types are set, so it works on the new type; either cell may be missing.
    if (onCell) onCell->setBackground();
    if (offCell) offCell->setBackground();
}

}  // namespace

void refreshOptionsDialog(Dialog* options)
{
    if (!options) return;
    showPair(*options, "audioon", "audiooff", isSoundOn());
    showPair(*options, "fullscreenon", "fullscreenoff", isFullscreen());
    if (DialogCell* name = options->findCell("name", 0)) name->setText(playerName());
    if (DialogCell* league = options->findCell("league", 0)) league->setNumber(playerLeague());
}

void onOptionsClick(DialogCell* cell)
{
    if (!cell) return;
    for (const OptionsChoice& choice : optionsChoices) {
        if (cell->name == choice.cell) {
            choice.act();
            std::cout << choice.output << std::endl;
            break;
        }
    }
    // Reached also when no switch matched, so any click on a cell here saves and refreshes.
    saveSettings();
    refreshOptionsDialog(cell->parent);
}

void acceptNameAndLeague(Dialog* dialog)
{
    if (!dialog) return;
    DialogCell* name = dialog->findCell("name", 0);
    DialogCell* league = dialog->findCell("league", 0);
    if (!name || !league) return;
    // This is the overload taking two texts, not a recursive call.
    acceptNameAndLeague(name->text, league->text);
}
