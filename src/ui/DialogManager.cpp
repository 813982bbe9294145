/*
 * Keeps the dialogs in a deque with a stack of the open ones, and offers each event other than
 * Escape first to the top of the stack, then to the dialogs in creation order. The dialog that
 * takes the event is asked for its changed field and clicked cell, and these stay readable until
 * the next event clears them. Drawing keeps creation order too, but puts the top dialog last. The
 * free functions at the end forward to one shared manager; the tooltip lines at the start go to
 * installed handlers or else to the message log.
 */
#include "ui/DialogManager.h"

#include "core/Tuning.h"
#include "game/MessageLog.h"
#include "ui/OptionsScreen.h"
#include "ui/Tooltip.h"

TextStyle cellTextStyle{3, 16, 1, 0, Coord(0, 0, 0), 0};
TextStyle rightTextStyle{3, 16, 1, 0, Coord(0, 0, 0), 0};
TextStyle healthTextStyle{3, 16, 1, 0, Coord(0, 0, 0), 0};

namespace {

TooltipHandlers tooltipHandlers;

bool isKeyDown(const SDL_Event& e, int sym) { return e.type == SDL_KEYDOWN && int(e.key.keysym.sym) == sym; }

// While a dialog is open these keys stop at it: Tab and '1' to '6' are the
// game screen's target and casting shortcuts.
bool isSwallowedKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN) return false;
    int sym = int(e.key.keysym.sym);
    return sym == SDLK_TAB || (sym >= SDLK_1 && sym <= SDLK_6);
}

}  // namespace

void setTooltipHandlers(TooltipHandlers handlers) { tooltipHandlers = handlers; }

void showTooltipLine(const std::string& text)
{
    // Each handler is tested on its own, so with only show set, clearing still resets the message
    // log.
    if (tooltipHandlers.show) tooltipHandlers.show(text);
    else messageLog().addColored(text);
}

void clearTooltipLine()
{
    if (tooltipHandlers.clear) tooltipHandlers.clear();
    else messageLog().reset();
}

Dialog* DialogManager::add(const std::string& name)
{
    dialogs.emplace_back();
    dialogs.back().setName(name);
    return &dialogs.back();
}

Dialog* DialogManager::find(const std::string& name)
{
    for (Dialog& d : dialogs)
        if (d.name() == name) return &d;
    return nullptr;
}

void DialogManager::open(const std::string& name)
{
    Dialog* d = find(name);
    // An unknown name changes nothing. Opening the same dialog twice puts it on the stack twice,
    // so it takes two closeTop calls to leave.
    if (!d) return;
    d->reset();
    openStack.push_back(d);
}

void DialogManager::closeTop()
{
    if (!openStack.empty()) openStack.pop_back();
}

void DialogManager::closeAll() { openStack.clear(); }

bool DialogManager::isOpen(const std::string& name) const
{
    if (name.empty()) return !openStack.empty();
    for (const Dialog* d : openStack)
        if (d->name() == name) return true;
    return false;
}

void DialogManager::hideAll()
{
    // The open stack is left alone, and draw still paints its top dialog without asking isVisible.
    for (Dialog& d : dialogs) d.setVisible(false);
}

bool DialogManager::handleEvent(const SDL_Event& event)
{
    // Clears only the cells, not doubleClick, so isDoubleClick means something only when lastClick
    // returns a cell.
    lastClicked = nullptr;
    lastChanged = nullptr;
    if (isKeyDown(event, SDLK_ESCAPE)) {
        // Left untaken here, Escape goes on to the game screen, where during play it toggles the
        // in-game menu.
        if (openStack.empty()) return false;
        closeTop();
        return true;
    }
    if (Dialog* t = top()) {
        if (t->handleEvent(event, true)) {
            takeClick(*t);
            return true;
        }
        if (isSwallowedKey(event)) return true;
    }
    for (Dialog& d : dialogs) {
        if (d.handleEvent(event, false)) {
            takeClick(d);
            return true;
        }
    }
    return false;
}

void DialogManager::takeClick(Dialog& taker)
{
    lastChanged = taker.changedField();
    // Every key typed into a name or league field goes into the settings at
    // once, before anything rebuilds the screen from them (the score screen
    // is refilled from the settings before each event is acted on).
    if (lastChanged) acceptNameAndLeague(&taker);
    lastClicked = taker.clickedCell(&lastButton);
    // The remembered click survives this return, so a typed key between two clicks does not break
    // the pair.
    if (!lastClicked) return;
    const std::uint32_t now = ticks();
    // Unsigned subtraction stays right when the tick count wraps: from 4294967200 to 100 it gives
    // 196.
    if (lastClicked == previousClick && std::uint32_t(now - previousClickTime) < std::uint32_t(tuneDoubleClickMs())) {
        doubleClick = true;
        // Forgetting the click makes a third quick one start a new pair instead of counting as
        // double again.
        previousClick = nullptr;
        previousClickTime = 0;
    } else {
        doubleClick = false;
        previousClick = lastClicked;
        previousClickTime = now;
    }
}

void DialogManager::draw(bool onlyAnimating)
{
    bool focusShown = false;
    for (Dialog& d : dialogs)
        if (d.isVisible()) d.draw(focusShown, onlyAnimating);
    if (Dialog* t = top()) t->draw(focusShown, onlyAnimating);
    if (!focusShown) clearTooltipLine();
}

bool DialogManager::updateTooltips()
{
    bool shown = false;
    Dialog* t = top();
    if (t && t->updateTooltip(shown)) return true;
    for (Dialog& d : dialogs)
        if ((d.isVisible() || &d == t) && d.updateTooltip(shown)) return true;
    return false;
}

bool DialogManager::needsRedraw() const
{
    // The top dialog is asked apart from the loop because draw paints it even when it is hidden.
    if (const Dialog* t = top(); t && t->needsFullRedraw()) return true;
    for (const Dialog& d : dialogs)
        if (d.isVisible() && d.needsFullRedraw()) return true;
    return false;
}

DialogManager& dialogManager()
{
    static DialogManager manager;
    return manager;
}

Dialog* getDialog(const std::string& name) { return dialogManager().find(name); }
void openDialog(const std::string& name) { dialogManager().open(name); }
void closeTopDialog() { dialogManager().closeTop(); }
void closeAllDialogs() { dialogManager().closeAll(); }
bool isDialogOpen(const std::string& name) { return dialogManager().isOpen(name); }
void hideAllDialogs() { dialogManager().hideAll(); }
bool handleDialogEvent(const SDL_Event& event) { return dialogManager().handleEvent(event); }
DialogCell* lastClickedCell(int* button) { return dialogManager().lastClick(button); }
DialogCell* lastChangedField() { return dialogManager().lastChange(); }
bool isDoubleClick() { return dialogManager().isDoubleClick(); }
void drawDialogs(bool onlyAnimating) { dialogManager().draw(onlyAnimating); }
bool updateDialogTooltips() { return dialogManager().updateTooltips(); }
bool dialogsNeedRedraw() { return dialogManager().needsRedraw(); }
