#include "ui/ScreenHooks.h"

#include "core/GameHooks.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "ui/DialogManager.h"
#include "ui/MenuDispatch.h"
#include "ui/ScreenBuilder.h"
#include "ui/Tooltip.h"

void installScreenHooks(GameHooks& hooks, std::function<Game*()> session)
{
    // Cell tooltips appear as the transient bottom line of the message log.
    TooltipHandlers tips;
    tips.show = [](const std::string& text) { messageLog().addColored(text); };
    tips.clear = [] { messageLog().reset(); };
    setTooltipHandlers(tips);
    hooks.createDialogs = [] { createDialogs(); };
    hooks.handleDialogEvent = [](const SDL_Event& e) { return handleDialogEvent(e); };
    hooks.isDialogOpen = [](const std::string& name) { return isDialogOpen(name); };
    hooks.isDialogVisible = [](const std::string& name) {
        Dialog* d = getDialog(name);
        return d && d->isVisible();
    };
    hooks.setDialogVisible = [](const std::string& name, bool visible) {
        if (Dialog* d = getDialog(name)) d->setVisible(visible);
    };
    hooks.setDialogPosition = [](const std::string& name, Coord origin) {
        if (Dialog* d = getDialog(name)) d->setPosition(origin);
    };
    hooks.setCellText = [](const std::string& dialog, const std::string& cell, int index, const std::string& text) {
        if (Dialog* d = getDialog(dialog))
            if (DialogCell* c = d->findCell(cell, index)) c->setText(text);
    };
    hooks.hideAllDialogs = [] { hideAllDialogs(); };
    hooks.closeAllDialogs = [] { closeAllDialogs(); };
    hooks.openDialog = [](const std::string& name) { openDialog(name); };
    hooks.drawDialogs = [](bool onlyAnimating) { drawDialogs(onlyAnimating); };
    hooks.currentSavePath = [] {
        auto current = menuHooks().currentSavePath;
        return current ? current() : std::string();
    };
    hooks.menuDispatch = [session] {
        Game* game = session ? session() : nullptr;
        return game ? menuDispatch(*game) : true;
    };
    // Start-up has drawn the first tip already: only show it.
    hooks.showStartTip = [] { showStartTip(); };

    // A preparation whose start step gets nowhere (no start sequence to run)
    // goes back to a fresh title screen instead of waiting on a blank one.
    hooks.start = [sessionStart = hooks.start, fresh = hooks.freshSession, session](const std::string& name) {
        if (sessionStart) sessionStart(name);
        Game* game = session ? session() : nullptr;
        if (!game || !name.empty() || game->state() != Game::Preparing || game->startStep() != 0) return;
        if (fresh) fresh();
        hideAllDialogs();
        closeAllDialogs();
        openDialog("start");
    };
}
