#pragma once
// Synthetic SDL events and a recording tooltip sink for the widget tests.
#include <SDL.h>

#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/Tooltip.h"

namespace uitest {

inline SDL_Event motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = Uint16(x);
    e.motion.y = Uint16(y);
    return e;
}

inline SDL_Event press(int x, int y, int button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = Uint8(button);
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    return e;
}

inline SDL_Event release(int x, int y, int button = SDL_BUTTON_LEFT)
{
    SDL_Event e = press(x, y, button);
    e.type = SDL_MOUSEBUTTONUP;
    return e;
}

inline SDL_Event key(SDLKey sym, Uint16 unicode = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.unicode = unicode;
    return e;
}

inline SDL_Event typed(char c) { return key(SDLKey(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), Uint16(c)); }

// Centre pixel of a grid unit of a dialog with 32-pixel units.
inline int px(const Dialog& d, int gx) { return d.origin().x + gx * 32 + 16; }
inline int py(const Dialog& d, int gy) { return d.origin().y + gy * 32 + 16; }

// Collects the tooltip lines that dialogs put up and take down.
struct TooltipRecorder {
    static std::vector<std::string>& shown()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static int& clears()
    {
        static int n = 0;
        return n;
    }
    TooltipRecorder()
    {
        shown().clear();
        clears() = 0;
        setTooltipHandlers({[](const std::string& t) { shown().push_back(t); }, [] { ++clears(); }});
    }
    ~TooltipRecorder() { setTooltipHandlers({}); }
};

// A cell configured the way the screen builder does it.
inline DialogCell& makeCell(Dialog& d, int x, int y, int type, const std::string& name = "", Coord span = Coord(1, 1, 1),
                            int index = 0)
{
    DialogCell& c = *d.cellAt(Coord(x, y, 0));
    c.type = type;
    c.name = name;
    c.span = span;
    c.index = index;
    return c;
}

}  // namespace uitest

#include "ui/DialogManager.h"
#include "ui/ScreenBuilder.h"

#include <map>

namespace uitest {

// The screens live in the one global manager, built once per test program;
// each test starts with nothing open and nothing shown.
// Copies of the dialogs as the builder left them, taken right after it ran
// (the tests fill and click the shared ones).
inline std::map<std::string, Dialog>& builtCopies()
{
    static std::map<std::string, Dialog> copies;
    return copies;
}

inline void useBuiltScreens()
{
    static bool built = false;
    if (!built) {
        createDialogs();
        built = true;
        for (const char* name : {"start", "loadsave", "savestatus", "credits", "intro", "postgame", "onlinescore",
                                 "score", "ingame", "help", "options", "avatar", "diffi", "role", "init", "overlay",
                                 "location", "questlog", "stats", "recipes", "conversation", "inventory"})
            if (Dialog* d = getDialog(name)) builtCopies().emplace(name, *d);
    }
    hideAllDialogs();
    closeAllDialogs();
}

// A dialog as the builder left it; null for a name it did not make.
inline const Dialog* builtDialog(const std::string& name)
{
    useBuiltScreens();
    auto it = builtCopies().find(name);
    return it == builtCopies().end() ? nullptr : &it->second;
}

// A left click on a named cell of a dialog, through the global manager.
inline bool clickCell(const std::string& dialog, const std::string& cell, int index = 0)
{
    Dialog* d = getDialog(dialog);
    if (!d) return false;
    DialogCell* c = d->findCell(cell, index);
    if (!c) return false;
    return handleDialogEvent(press(d->origin().x + c->gridPos.x * 32 + 4, d->origin().y + c->gridPos.y * 32 + 4));
}

}  // namespace uitest
