#include "ui/DialogCell.h"

#include <algorithm>
#include <sstream>

#include "ui/CoreLinks.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "core/Font.h"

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

std::string cellBackgroundName(Coord span, bool framed)
{
    return "bg/bg_" + std::to_string(span.x) + "_" + std::to_string(span.y) + (framed ? "_p" : "") + ".png";
}

ImageHandle cellBackgroundImage(Coord span, bool framed) { return loadImage(cellBackgroundName(span, framed)); }

void DialogCell::setBackground()
{
    bool framed = type == cellPicture || type == cellLabel || type == cellTextBox || type == cellProgressBar;
    background = cellBackgroundImage(span, framed);
    textStyle = &cellTextStyle;
}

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
    if (type == cellEmpty || type == cellCovered) return;
    overlays.ensure();
    const Coord unit = parent ? parent->unitSize() : Coord(32, 32, 0);
    const Coord pos(origin.x + gridPos.x * unit.x, origin.y + gridPos.y * unit.y, 0);
    const Coord size(span.x * unit.x, span.y * unit.y, 0);

    fillScreenRect(pos, size, 0, 0, 0, 0);
    if (background != 0) drawImage(background, pos);
    if (selected) drawImageAlpha(overlays.hilite, pos, size, 128);
    FadeFrame f = stepFades(focused);
    if (f.glow) drawImageAlpha(overlays.mouseOver, pos, size, glowAlpha);
    if (f.error) drawImageAlpha(overlays.error, pos, size, errorAlpha);
    if (f.success) drawImageAlpha(overlays.success, pos, size, successAlpha);
    if (icon != 0) drawImage(icon, Coord(pos.x + iconOffset.x, pos.y + iconOffset.y, 0));

    switch (type) {
    case cellLabel:
    case cellButton:
    case cellNameField:
    case cellNumberField: {
        if (!textStyle) {
            drawText(pos, text, defaultColour, defaultSize);
            break;
        }
        const TextStyle& s = *textStyle;
        Coord point = pos;
        if (s.anchor == 6)
            point = Coord(pos.x + size.x - s.margin.x, pos.y + size.y / 2 - s.margin.y / 2, 0);
        else if (s.anchor == 1)
            point = Coord(pos.x + s.margin.x, pos.y + s.margin.y, 0);
        drawTextAligned(point, text, s);
        break;
    }
    case cellTextBox:
    case cellChoice: {
        Coord point = pos;
        for (const std::string& line : visibleTextLines(*this)) {
            if (!textStyle) {
                drawText(point, line, defaultColour, defaultSize);
                point.y += defaultSize;
            } else {
                drawText(Coord(point.x + textStyle->margin.x, point.y + textStyle->margin.y, 0), line,
                         textStyle->colourCode, textStyle->pointSize);
                point.y += textStyle->lineHeight;
            }
        }
        break;
    }
    case cellProgressBar: {
        Coord at = pos, area = size;
        if (textStyle) {
            area = Coord(size.x - 2 * textStyle->margin.x, size.y - 2 * textStyle->margin.y, 0);
            at = Coord(pos.x + textStyle->margin.x, pos.y + textStyle->margin.y, 0);
        }
        fillScreenRect(at, Coord(progressBarWidth(area.x, limit), area.y, 0), 255, 255, 255, 0);
        break;
    }
    default: break;
    }
}

int progressBarWidth(int width, int percent) { return (width / 100) * percent; }

std::vector<std::string> visibleTextLines(const DialogCell& cell)
{
    std::vector<std::string> lines = splitLines(cell.text, cellLineWidth);
    if (cell.type == cellChoice || cell.limit <= 0 || lines.size() <= std::size_t(cell.limit)) return lines;
    return std::vector<std::string>(lines.end() - cell.limit, lines.end());
}
