// The heads-up display's cell table, laid out with the pictures it names
// present, so every icon and background can be told apart.
#include <gtest/gtest.h>

#include <set>

#include "UiTestSupport.h"
#include "common/PictureFolder.h"
#include "core/Font.h"
#include "core/ImageStore.h"
#include "ui/DialogManager.h"
#include "ui/OverlayScreen.h"

using namespace uitest;

namespace {

// The pictures the overlay asks for, mounted
// for the length of one test.
const char* const overlayPictures[] = {
    "div/menue07.png",     "div/map01.png",     "div/rezepte01.png",     "div/rezeptbuch02.png", "div/inv05.png",
    "div/lorbeerkranz01.png", "div/health02.png", "div/money03.png",     "div/kompass04.png",    "div/zielen01.png",
    "div/rest02.png",      "div/search04.png",  "div/schleichen01.png",  "bg/bg_1_1.png",        "bg/bg_1_1_p.png",
    "bg/bg_4_1_p.png",
};

// One expected cell: its column and row in the grid, its width in columns, then what the cell must
// hold. The style is compared by address, so a cell must point to that very style object and not
// to an equal copy.
struct Want {
    int x, y, w;
    int type;
    const char* name;
    int index;
    const char* text;
    const char* icon;        // null: none
    const char* background;  // null: the frame that setBackground picks
    const char* tooltip;
    const TextStyle* style;
};

// Builds the expected table: the single cells are written out, and the numbered slots are added by
// loops. A label of width 4 is listed once, at its leftmost column.
std::vector<Want> overlayTable()
{
    const TextStyle* cell = &cellTextStyle;
    std::vector<Want> t = {
        {4, 0, 1, cellIconButton, "menu", 0, "", "div/menue07.png", nullptr, "Menu  -  shortcut: 'ESC', 'F6'", cell},
        {0, 0, 1, cellIconButton, "map", 0, "", "div/map01.png", nullptr, "Map  -  shortcut: 'm', 'F2'", cell},
        {1, 0, 1, cellIconButton, "stats", 0, "", "div/rezepte01.png", nullptr,
         "Questlog/Talents  -  shortcut: 't', 'F3'", cell},
        {2, 0, 1, cellIconButton, "recipes", 0, "", "div/rezeptbuch02.png", nullptr,
         "Potions/Recipes  -  shortcut: 'p', 'F4'", cell},
        {3, 0, 1, cellIconButton, "inventory", 0, "", "div/inv05.png", nullptr,
         "Inventory/Equipment  -  shortcut: 'i', 'F5'", cell},
        {0, 1, 4, cellLabel, "level", 0, " level ", nullptr, nullptr, "", &rightTextStyle},
        {4, 1, 1, cellPicture, "", 0, "", "div/lorbeerkranz01.png", nullptr, "", cell},
        {0, 2, 4, cellLabel, "health", 0, " health ", nullptr, nullptr, "", &healthTextStyle},
        {4, 2, 1, cellPicture, "", 0, "", "div/health02.png", nullptr, "", cell},
        {0, 3, 4, cellLabel, "gold", 0, " gold ", nullptr, nullptr, "", &rightTextStyle},
        {4, 3, 1, cellPicture, "", 0, "", "div/money03.png", nullptr, "", cell},
        {0, 5, 1, cellIconButton, "windrose", 0, "", nullptr, "div/kompass04.png", "Directions  -  shortcut: 'F7'",
         cell},
        {0, 6, 1, cellIconButton, "attack", 0, "", nullptr, nullptr, "Attack  -  shortcut: 'SPACE'", cell},
        {0, 7, 1, cellIconButton, "target", 0, "", "div/zielen01.png", nullptr, "Cycle Target  -  shortcut: 'TAB'",
         cell},
        {0, 8, 1, cellIconButton, "wait", 0, "", "div/rest02.png", nullptr, "Wait/Rest  -  shortcut: 'RETURN'", cell},
        {0, 9, 1, cellIconButton, "search", 0, "", "div/search04.png", nullptr,
         "Look/Search/Assess  -  shortcut: 'CONTROL'", cell},
        {0, 10, 1, cellIconButton, "sneak", 0, "", "div/schleichen01.png", nullptr,
         "Toggle Walk/Sneak  -  shortcut: 'SHIFT'", cell},
    };
    // Slot i sits in row 4 + i, so both columns run from row 5 for slot 1 to row 10 for slot 6:
    // cast slots in column 2, take slots in column 4.
    for (int i = 1; i <= 6; ++i) {
        t.push_back({2, 4 + i, 1, cellIconButton, "cast", i, "", nullptr, nullptr, "", cell});
        t.push_back({4, 4 + i, 1, cellIconButton, "take", i, "", nullptr, nullptr, "", cell});
    }
    // Slots count from 1 but columns from 0, hence i - 1: spell slot 5 is in column 4.
    for (int i = 1; i <= 5; ++i) t.push_back({i - 1, 12, 1, cellIconButton, "spells", i, "", nullptr, nullptr, "", cell});
    return t;
}

// Lays out an overlay of its own, apart from the dialog manager's, so a test can change it without
// touching the shared screen. The first size is in cells, the second is the pixel size of one
// cell.
Dialog laidOut()
{
    Dialog d;
    d.resize(Coord(overlayColumns, overlayRows, 0), Coord(32, 32, 0));
    layOutOverlay(d);
    return d;
}

} // namespace

// Checks the layout from both sides: every row of the table must match its cell, and every grid
// position the table does not list must be empty. A cell that is missing, altered or added
// therefore fails.
TEST(OverlayScreen, EveryCellAsTheTableHasIt)
{
    // Must come before the layout and last until the end of the test, because the pictures are
    // looked up while the cells are laid out and again by the comparisons below.
    PictureFolder pictures("overlay", overlayPictures);
    Dialog d = laidOut();
    std::set<std::pair<int, int>> listed;
    for (const Want& w : overlayTable()) {
        SCOPED_TRACE(testing::Message() << "(" << w.x << ", " << w.y << ") " << w.name << " " << w.index);
        // Just the starting position is recorded, not the whole span. For the level label at (0,
        // 1) the cells (1, 1) to (3, 1) stay unlisted, so the second pass expects them to be
        // empty.
        listed.insert({w.x, w.y});
        const DialogCell* c = d.cellAt(Coord(w.x, w.y, 0));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, w.type);
        EXPECT_EQ(c->span, Coord(w.w, 1, 1));
        EXPECT_EQ(c->name, w.name);
        EXPECT_EQ(c->index, w.index);
        EXPECT_EQ(c->text, w.text);
        EXPECT_EQ(c->tooltip, w.tooltip);
        EXPECT_EQ(c->textStyle, w.style);
        // A row without an icon expects handle 0, the value for no picture.
        EXPECT_EQ(c->icon, w.icon ? loadImage(w.icon) : 0);
        // Labels and pictures use the framed background and icon buttons the plain one, unless the
        // row names its own, as the windrose does.
        const bool framed = w.type == cellLabel || w.type == cellPicture;
        const std::string background = w.background ? w.background : cellBackgroundName(c->span, framed);
        // Checked before the comparison below, since a picture that failed to load would give 0 on
        // both sides and pass unnoticed.
        EXPECT_NE(loadImage(background), 0) << background;
        EXPECT_EQ(c->background, loadImage(background)) << background;
        EXPECT_EQ(c->iconOffset, Coord(0, 0, 0));
    }
    // Rows 4, 11 and 13, the gaps between the slot columns and the rest of
    // each value label's span stay empty.
    for (int x = 0; x < overlayColumns; ++x)
        for (int y = 0; y < overlayRows; ++y) {
            if (listed.count({x, y})) continue;
            const DialogCell* c = d.cellAt(Coord(x, y, 0));
            EXPECT_EQ(c->type, cellEmpty) << x << ", " << y;
            EXPECT_EQ(c->name, "") << x << ", " << y;
        }
}

// Covers lookup by name and index, which cells accept a press, and the tooltip that follows the
// pointer.
TEST(OverlayScreen, SlotsAreFoundByIndexAndOnlyButtonsTakeClicks)
{
    Dialog d = laidOut();
    EXPECT_EQ(d.findCell("cast", 4)->gridPos, Coord(2, 8, 0));
    EXPECT_EQ(d.findCell("spells", 5)->gridPos, Coord(4, 12, 0));
    // Index 0 matches no take slot by number, yet the lookup succeeds: it yields the first cell of
    // that name, slot 1 in row 5. An index past the last slot gives null instead.
    EXPECT_EQ(d.findCell("take", 0)->gridPos, Coord(4, 5, 0));
    EXPECT_EQ(d.findCell("take", 7), nullptr);
    EXPECT_EQ(d.findCell("spells", 6), nullptr);  // the spells panel stops at the fifth

    d.setVisible(true);
    EXPECT_TRUE(d.handleEvent(press(px(d, 0), py(d, 6)), false));
    ASSERT_NE(d.clickedCell(), nullptr);
    EXPECT_EQ(d.clickedCell()->name, "attack");
    EXPECT_FALSE(d.handleEvent(press(px(d, 1), py(d, 1)), false));  // the level read-out
    // A refused press also clears the previous click; otherwise "attack" would still be reported
    // here and could be acted on twice.
    EXPECT_EQ(d.clickedCell(), nullptr);

    TooltipRecorder rec;
    d.handleEvent(motion(px(d, 4), py(d, 0)), false);
    bool shown = false;
    // The tooltip may need several updates before it appears, so each pass stands for a frame. The
    // limit of 100 turns a tooltip that never comes into a failure instead of an endless loop.
    for (int frame = 0; frame < 100 && !shown; ++frame) d.updateTooltip(shown);
    ASSERT_EQ(rec.shown().size(), 1u);
    EXPECT_EQ(rec.shown()[0], "Menu  -  shortcut: 'ESC', 'F6'");
}

// Looks at the overlay that the dialog manager holds, which starts hidden at the origin. Whoever
// wants it on screen has to place it and make it visible, as InventoryScreen::SetUp does; its
// TearDown restores this state.
TEST(OverlayScreen, BuiltUnplacedAndHidden)
{
    useBuiltScreens();
    Dialog* overlay = getDialog("overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->origin(), Coord(0, 0, 0));
    EXPECT_EQ(overlay->columns(), unsigned(overlayColumns));
    EXPECT_EQ(overlay->rows(), unsigned(overlayRows));
    // One cell from the table is enough to show that the built screen went through the same
    // layout.
    EXPECT_EQ(overlay->findCell("sneak", 0)->gridPos, Coord(0, 10, 0));
}
