/*
 * Lays out and paints single cells and runs their fades. draw clears the cell's rectangle, then
 * stacks background, overlays, icon and finally a bar or text. Geometry comes from cellScreenBox
 * and text from cellTextLayout, which work without painting and take the width measure as a
 * parameter. The meaning of limit depends on the type: a percentage for a progress bar, a line
 * count for a text box.
 */
#include "ui/DialogCell.h"

#include <algorithm>
#include <sstream>

#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

namespace {

// The overlays every cell shares; loaded on the first draw, and again while
// the glow image has no handle (the data may come later, after F9).
struct Overlays {
    ImageHandle mouseOver = 0, hilite = 0, error = 0, success = 0;
    void ensure()
    {
        if (mouseOver != 0) return;
        mouseOver = loadImage("div/mouseover.png");
        hilite = loadImage("div/hilite.png");
        error = loadImage("div/error.png");
        success = loadImage("div/success.png");
    }
};
Overlays overlays;

// Counted in characters, and applied even where a pixel measure is given too.
constexpr unsigned cellLineWidth = 55;
constexpr int defaultColour = 3;
constexpr int defaultSize = 16;

}  // namespace

bool isSelectableCellType(int type)
{
    return type == cellIconButton || type == cellButton || type == cellNameField || type == cellNumberField ||
           type == cellChoice;
}

void DialogCell::setNumber(int n)
{
    std::ostringstream out;
    out << n;
    text = out.str();
}

// A framed cell 3 wide and 1 high gives "bg/bg_3_1_p.png".
std::string cellBackgroundName(Coord span, bool framed)
{
    return "bg/bg_" + std::to_string(span.x) + "_" + std::to_string(span.y) + (framed ? "_p" : "") + ".png";
}

ImageHandle cellBackgroundImage(Coord span, bool framed) { return loadImage(cellBackgroundName(span, framed)); }

// Also replaces textStyle, so a cell that needs another style must get it after this call.
void DialogCell::setBackground()
{
    bool framed = type == cellPicture || type == cellLabel || type == cellTextBox || type == cellProgressBar;
    background = cellBackgroundImage(span, framed);
    textStyle = &cellTextStyle;
}

// An alpha below its step drops to 0 and is no longer drawn. An unfocused glow of 100 with step 30
// is drawn at 70, 40 and 10, then ends; a focused one holds its value.
DialogCell::FadeFrame DialogCell::stepFades(bool focused)
{
    FadeFrame f;
    if (glowAlpha < tuneSliderMaxC()) {
        glowAlpha = 0;
    } else {
        if (!focused) glowAlpha = std::uint8_t(glowAlpha - tuneSliderMaxC());
        f.glow = true;
    }
    if (errorAlpha < tuneSliderDivA()) {
        errorAlpha = 0;
    } else {
        // The extra 1 can take the result below zero: at 20 with a step of 20 it would be -1,
        // which the cast would turn into 255, a full flash, without the clamp.
        errorAlpha = std::uint8_t(std::max(0, errorAlpha - tuneSliderDivA() - 1));
        f.error = true;
    }
    if (successAlpha < tuneSliderDivB()) {
        successAlpha = 0;
    } else {
        successAlpha = std::uint8_t(successAlpha - tuneSliderDivB());
        f.success = true;
    }
    return f;
}

void DialogCell::draw(Coord origin, bool selected, bool focused)
{
    // These positions may lie under a spanning cell, and clearing them would paint over it.
    if (type == cellEmpty || type == cellCovered) return;
    overlays.ensure();
    const CellBox box = cellScreenBox(*this, origin);
    const Coord pos = box.position, size = box.size;

    // Cleared first, so the translucent overlays do not build up over the last frame's pixels.
    fillScreenRect(pos, size, 0, 0, 0, 0);
    if (background != 0) drawImage(background, pos);
    if (selected) drawImageAlpha(overlays.hilite, pos, size, 128);
    FadeFrame f = stepFades(focused);
    if (f.glow) drawImageAlpha(overlays.mouseOver, pos, size, glowAlpha);
    if (f.error) drawImageAlpha(overlays.error, pos, size, errorAlpha);
    if (f.success) drawImageAlpha(overlays.success, pos, size, successAlpha);
    if (icon != 0) drawImage(icon, Coord(pos.x + iconOffset.x, pos.y + iconOffset.y, 0));

    if (type == cellProgressBar) {
        Coord at = pos, area = size;
        if (textStyle) {
            area = Coord(size.x - 2 * textStyle->margin.x, size.y - 2 * textStyle->margin.y, 0);
            at = Coord(pos.x + textStyle->margin.x, pos.y + textStyle->margin.y, 0);
        }
        // For a progress bar limit is the percentage, and the return below means its text is never
        // drawn.
        fillScreenRect(at, Coord(progressBarWidth(area.x, limit), area.y, 0), 255, 255, 255, 0);
        return;
    }
    const std::vector<CellTextLine> lines = cellTextLayout(*this, origin, fontTextWidth);
    if (lines.empty()) return;
    // Whatever the text, it stays in its own cell and off its neighbours.
    TextClip clip(pos, size);
    // One-line types may have a point that is not the top-left corner, so they are drawn with the
    // style's own anchor, the one cellTextLayout placed the point for.
    const bool oneLine = type == cellLabel || type == cellButton || type == cellNameField || type == cellNumberField;
    for (const CellTextLine& line : lines) {
        if (oneLine && textStyle)
            drawTextAligned(line.point, line.text, *textStyle);
        else
            drawText(line.point, line.text, line.colourCode, line.pointSize);
    }
}

// With origin (10, 20), units of 32 and a span of 3 by 1, the cell at column 2, row 1 starts at
// (74, 52) and measures 96 by 32. A cell without a parent assumes units of 32.
CellBox cellScreenBox(const DialogCell& cell, Coord origin)
{
    const Coord unit = cell.parent ? cell.parent->unitSize() : Coord(32, 32, 0);
    return {Coord(origin.x + cell.gridPos.x * unit.x, origin.y + cell.gridPos.y * unit.y, 0),
            Coord(cell.span.x * unit.x, cell.span.y * unit.y, 0)};
}

CellBox cellTextArea(const DialogCell& cell, Coord origin)
{
    CellBox box = cellScreenBox(cell, origin);
    if (!cell.textStyle) return box;
    const Coord m = cell.textStyle->margin;
    return {Coord(box.position.x + m.x, box.position.y + m.y, 0), Coord(box.size.x - 2 * m.x, box.size.y - 2 * m.y, 0)};
}

int fontTextWidth(const std::string& text, int pointSize)
{
    // Without the font library nothing is drawn, so everything fits.
    if (!fontLibraryReady()) return 0;
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return 0;
    return textSize(text.substr(0, end + 1), pointSize).x;
}

// Returns positions and strings only, in drawing order. A null width skips all pixel fitting.
std::vector<CellTextLine> cellTextLayout(const DialogCell& cell, Coord origin, TextWidth width)
{
    const CellBox box = cellScreenBox(cell, origin);
    const Coord pos = box.position, size = box.size;
    const TextStyle* s = cell.textStyle;
    const int colour = s ? s->colourCode : defaultColour;
    const int points = s ? s->pointSize : defaultSize;
    std::vector<CellTextLine> out;
    switch (cell.type) {
    case cellLabel:
    case cellButton:
    case cellNameField:
    case cellNumberField: {
        if (cell.text.empty()) break;
        std::string text = cell.text;
        // A measured width of 0 means there is no font to fit against, so the text is kept whole.
        if ((cell.type == cellNameField || cell.type == cellNumberField) && width && width(text, points) > 0) {
            // The longest end that fits (at least one letter), grown from the
            // right: a name read from the file may be long.
            const int room = cellTextArea(cell, origin).size.x;
            // If three letters fit, "ABCDE" starts at "E", grows to "DE" and "CDE", stops before
            // "BCDE" and shows "CDE".
            std::size_t start = text.size() - 1;
            while (start > 0 && width(text.substr(start - 1), points) <= room) --start;
            text.erase(0, start);
        }
        if (!s) {
            out.push_back({text, pos, 1, colour, points});
            break;
        }
        Coord point = pos;
        // This point lies on the right edge, about halfway down: a 96 by 32 cell at (0, 0) with
        // margins of 4 gives (92, 14). Anchors other than 6 and 1 keep the cell's corner.
        if (s->anchor == 6)
            point = Coord(pos.x + size.x - s->margin.x, pos.y + size.y / 2 - s->margin.y / 2, 0);
        else if (s->anchor == 1)
            point = Coord(pos.x + s->margin.x, pos.y + s->margin.y, 0);
        out.push_back({text, point, s->anchor, colour, points});
        break;
    }
    case cellTextBox:
    case cellChoice: {
        Coord point = pos;
        for (const std::string& line : visibleTextLines(cell, width)) {
            if (!s) {
                out.push_back({line, point, 1, colour, points});
                // Without a style, the default point size doubles as the line height.
                point.y += defaultSize;
            } else {
                out.push_back({line, Coord(point.x + s->margin.x, point.y + s->margin.y, 0), 1, colour, points});
                point.y += s->lineHeight;
            }
        }
        break;
    }
    default: break;
    }
    return out;
}

// The remainder is lost before multiplying: 250 pixels at 50 percent give 2 * 50 = 100.
int progressBarWidth(int width, int percent) { return (width / 100) * percent; }

std::vector<std::string> visibleTextLines(const DialogCell& cell, TextWidth width)
{
    std::vector<std::string> lines;
    if (!width) {
        lines = splitLines(cell.text, cellLineWidth);
    } else {
        // Each piece wrapped once by both limits, so that no cut leaves a
        // lone word behind.
        const int points = cell.textStyle ? cell.textStyle->pointSize : defaultSize;
        const int room = cellTextArea(cell, Coord(0, 0, 0)).size.x;
        // Both limits must hold. When fontTextWidth reports 0 for lack of a font, the character
        // limit alone decides.
        auto fits = [&](const std::string& t) { return t.size() <= cellLineWidth && width(t, points) <= room; };
        for (const std::string& piece : splitText(cell.text, "\n")) {
            std::vector<std::string> cut = wrapLineToFit(piece, fits);
            lines.insert(lines.end(), cut.begin(), cut.end());
        }
    }
    // A choice is exempt because its limit holds the answer's target node, not a number of lines.
    // For a text box, 0 or less shows everything.
    if (cell.type == cellChoice || cell.limit <= 0 || lines.size() <= std::size_t(cell.limit)) return lines;
    // Keeps the newest end of the text: seven lines with a limit of 5 leave the third to the
    // seventh.
    return std::vector<std::string>(lines.end() - cell.limit, lines.end());
}
