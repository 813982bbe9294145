/*
 * Lays out the heads-up panel as named cells on a grid. buildOverlayScreen registers the dialog,
 * sizes it and hands it to layOutOverlay, which puts panel buttons in the top row, values with
 * their pictures below, then actions and slots. Slots that share a name are told apart by an index
 * counted from 1.
 */
#include "ui/OverlayScreen.h"

#include "core/ImageStore.h"
#include "ui/DialogManager.h"
#include "ui/ScreenCells.h"

using screencells::Bg;
using screencells::put;
using screencells::withIcon;

void buildOverlayScreen()
{
    DialogManager& m = dialogManager();
    m.add("overlay");
    // The dialog has to be added first, as the result of find is dereferenced at once.
    Dialog& d = *m.find("overlay");
    d.resize(Coord(overlayColumns, overlayRows, 0), Coord(32, 32, 0));
    layOutOverlay(d);
}

void layOutOverlay(Dialog& d)
{
    // Returns the cell so that a caller can change it further, as the windrose does with its
    // background; a null icon or tip leaves that part as put made it.
    auto button = [&](int x, int y, const char* name, const char* icon, const char* tip) -> DialogCell& {
        DialogCell& c = put(d, x, y, 1, 1, cellIconButton, Bg::framed, name);
        if (icon) withIcon(c, icon);
        if (tip) c.tooltip = tip;
        return c;
    };
    // The panel buttons, the menu at the right end.
    button(4, 0, "menu", "div/menue07.png", "Menu  -  shortcut: 'ESC', 'F6'");
    button(0, 0, "map", "div/map01.png", "Map  -  shortcut: 'm', 'F2'");
    button(1, 0, "stats", "div/rezepte01.png", "Questlog/Talents  -  shortcut: 't', 'F3'");
    button(2, 0, "recipes", "div/rezeptbuch02.png", "Potions/Recipes  -  shortcut: 'p', 'F4'");
    button(3, 0, "inventory", "div/inv05.png", "Inventory/Equipment  -  shortcut: 'i', 'F5'");

    // The values hold placeholders until the game screen writes the hero's.
    put(d, 0, 1, 4, 1, cellLabel, Bg::framed, "level", 0, " level ").textStyle = &rightTextStyle;
    withIcon(put(d, 4, 1, 1, 1, cellPicture, Bg::framed), "div/lorbeerkranz01.png");
    put(d, 0, 2, 4, 1, cellLabel, Bg::framed, "health", 0, " health ").textStyle = &healthTextStyle;
    withIcon(put(d, 4, 2, 1, 1, cellPicture, Bg::framed), "div/health02.png");
    put(d, 0, 3, 4, 1, cellLabel, Bg::framed, "gold", 0, " gold ").textStyle = &rightTextStyle;
    withIcon(put(d, 4, 3, 1, 1, cellPicture, Bg::framed), "div/money03.png");

    // The casting and pick-up slots get their pictures from the screens that
    // fill them.
    for (int i = 1; i <= 6; ++i) put(d, 2, 4 + i, 1, 1, cellIconButton, Bg::framed, "cast", i);
    for (int i = 1; i <= 6; ++i) put(d, 4, 4 + i, 1, 1, cellIconButton, Bg::framed, "take", i);

    // The compass is the windrose's background, in place of its frame.
    button(0, 5, "windrose", nullptr, "Directions  -  shortcut: 'F7'").background = loadImage("div/kompass04.png");
    button(0, 6, "attack", nullptr, "Attack  -  shortcut: 'SPACE'");
    button(0, 7, "target", "div/zielen01.png", "Cycle Target  -  shortcut: 'TAB'");
    button(0, 8, "wait", "div/rest02.png", "Wait/Rest  -  shortcut: 'RETURN'");
    button(0, 9, "search", "div/search04.png", "Look/Search/Assess  -  shortcut: 'CONTROL'");
    button(0, 10, "sneak", "div/schleichen01.png", "Toggle Walk/Sneak  -  shortcut: 'SHIFT'");

    // The index counts from 1 but columns from 0, hence i - 1: slot 5 sits in column 4, the last
    // of overlayColumns.
    for (int i = 1; i <= 5; ++i) put(d, i - 1, 12, 1, 1, cellIconButton, Bg::framed, "spells", i);
}
