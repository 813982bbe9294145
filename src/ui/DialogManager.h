#pragma once
// The one program-wide keeper of every screen: the dialogs in creation order,
// the stack of open ones (the top one modal), the routing of input events,
// the last activated cell with the double-click rule, the drawing order and
// the tooltip timers.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "core/Font.h"

class DialogManager {
public:
    using TickSource = std::uint32_t (*)();

    DialogManager() = default;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // Appends an empty dialog; the pointer stays valid for the manager's life.
    Dialog* add(const std::string& name);
    Dialog* find(const std::string& name);
    void open(const std::string& name);
    void closeTop();
    void closeAll();
    Dialog* top() const { return openStack.empty() ? nullptr : openStack.back(); }
    bool isOpen(const std::string& name) const;
    void hideAll();

    bool handleEvent(const SDL_Event& event);
    DialogCell* lastClick(int* button = nullptr) const
    {
        if (button) *button = lastButton;
        return lastClicked;
    }
    bool isDoubleClick() const { return doubleClick; }
    // The text field that the last event typed into, or null; its dialog's
    // name and league are already in the settings.
    DialogCell* lastChange() const { return lastChanged; }

    void draw(bool onlyAnimating);
    bool updateTooltips();
    bool needsRedraw() const;

    std::size_t size() const { return dialogs.size(); }
    // The clock of the double-click rule (SDL's ticks; tests give their own).
    void setTickSource(TickSource source) { ticks = source ? source : &SDL_GetTicks; }

private:
    void takeClick(Dialog& taker);

    // A deque never moves its elements when it grows at the back, so the
    // pointers handed out by add, find and the open stack stay valid.
    std::deque<Dialog> dialogs;
    std::vector<Dialog*> openStack;
    DialogCell* lastClicked = nullptr;
    DialogCell* lastChanged = nullptr;
    int lastButton = 0;
    DialogCell* previousClick = nullptr;
    std::uint32_t previousClickTime = 0;
    bool doubleClick = false;
    TickSource ticks = &SDL_GetTicks;
};

// The shared text styles, given their values by createTitleDialogs.
extern TextStyle cellTextStyle;
extern TextStyle rightTextStyle;
extern TextStyle healthTextStyle;

DialogManager& dialogManager();

Dialog* getDialog(const std::string& name);
void openDialog(const std::string& name);
void closeTopDialog();
void closeAllDialogs();
bool isDialogOpen(const std::string& name);
void hideAllDialogs();
bool handleDialogEvent(const SDL_Event& event);
DialogCell* lastClickedCell(int* button = nullptr);
DialogCell* lastChangedField();
bool isDoubleClick();
void drawDialogs(bool onlyAnimating);
bool updateDialogTooltips();
bool dialogsNeedRedraw();
