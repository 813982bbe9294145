#pragma once
// One grid cell of a dialog: what it shows, what kind of element it is and
// how its fades run. Cells live by value in their dialog's grid.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Coord.h"

class Dialog;
class Thing;
struct TextStyle;

using ImageHandle = int;

// The kinds of cell; only the selectable ones take the pointer, clicks and
// the keyboard focus.
enum CellType : int {
    cellEmpty = 0,
    cellCovered = 1,
    cellPicture = 2,
    cellLabel = 3,
    cellIconButton = 4,
    cellButton = 5,
    cellTextBox = 6,
    cellProgressBar = 7,
    cellNameField = 8,
    cellNumberField = 9,
    cellChoice = 10,
};

bool isSelectableCellType(int type);

struct DialogCell {
    ImageHandle background = 0;
    ImageHandle icon = 0;
    ImageHandle highlightImage = 0;  // carried for the item slots; drawing ignores it
    std::string text;
    int type = cellEmpty;
    Coord gridPos{0, 0, 0};
    Coord span{1, 1, 1};
    Thing* payload = nullptr;        // borrowed: the thing the cell shows
    int limit = 0;                   // field length, text-box lines, bar percentage...
    Dialog* parent = nullptr;        // borrowed, bound by the dialog
    std::string name;
    int index = 0;
    TextStyle* textStyle = nullptr;  // borrowed, shared by many cells
    std::uint8_t glowAlpha = 0;
    std::uint8_t errorAlpha = 0;
    std::uint8_t successAlpha = 0;
    std::string tooltip;
    Coord iconOffset{0, 0, 0};

    void clearFades() { glowAlpha = errorAlpha = successAlpha = 0; }
    bool isAnimating() const { return glowAlpha != 0 || errorAlpha != 0 || successAlpha != 0; }
    void setText(const std::string& t) { text = t; }
    void setNumber(int n);

    // The frame image that the span and type call for, and the shared cell
    // style; reads span and type, so set those first.
    void setBackground();

    // Draws the cell for a dialog whose grid starts at the pixel origin and
    // advances its three fades by one frame.
    void draw(Coord origin, bool selected, bool focused);

    // One frame of the fades without drawing (the part of draw that changes
    // state); draw calls it, tests drive it headless.
    struct FadeFrame {
        bool glow = false, error = false, success = false;
    };
    FadeFrame stepFades(bool focused);
};

// "bg/bg_" + w + "_" + h + ("_p" when framed) + ".png", loaded by name.
ImageHandle cellBackgroundImage(Coord span, bool framed);
std::string cellBackgroundName(Coord span, bool framed);

// The filled width of a progress bar: the division first, as the bar always
// has been drawn (a 150-pixel bar at 100 fills 100 pixels).
int progressBarWidth(int width, int percent);
// The drawn width of a text at a point size, for fitting text into cells;
// fontTextWidth is the game font's (0 without a font), trailing spaces left
// out.
using TextWidth = int (*)(const std::string& text, int pointSize);
int fontTextWidth(const std::string& text, int pointSize);

// The lines a text box or choice shows: cut at line breaks, wrapped at 55
// characters and, given a width measure, also where a line would run past
// the cell's inner width; then the last `limit` lines of a text box.
std::vector<std::string> visibleTextLines(const DialogCell& cell, TextWidth width = nullptr);

// One piece of a cell's text as drawing places it: at `point`, by `anchor`
// (the style's; 1 = top-left), with the colour and point size it is drawn in.
struct CellTextLine {
    std::string text;
    Coord point;
    int anchor = 1;
    int colourCode = 3;
    int pointSize = 16;
};
// The text of a cell drawn with its grid at origin, line by line (none for
// the types without text). A name or number field wider than the cell shows
// its end, where typing goes on.
std::vector<CellTextLine> cellTextLayout(const DialogCell& cell, Coord origin, TextWidth width);
// The cell's rectangle on the screen, and that rectangle less the style's
// margin on every side: where its text belongs.
struct CellBox {
    Coord position;
    Coord size;
};
CellBox cellScreenBox(const DialogCell& cell, Coord origin);
CellBox cellTextArea(const DialogCell& cell, Coord origin);
