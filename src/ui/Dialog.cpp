/*
 * Holds a grid of cells and turns SDL events into clicks, drops, focus moves and typed text.
 * handleEvent forgets the last click and edited field, then passes the event to one handler, whose
 * outcome the caller reads through clickedCell and changedField before the next event. Focus,
 * hover and selection are stored as coordinates and looked up through cellAt, while the clicked,
 * held and edited cells are raw pointers that depend on the grid's storage staying put. Drawing
 * also drives time: it counts redraw frames down and the tooltip delay up.
 */
#include "ui/Dialog.h"

#include <cctype>

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "ui/Tooltip.h"

namespace {

void playClick() { playSound(soundClick, -1, 0); }

// Only x counts: setSelectedCell(nullptr) writes x alone and leaves an old y behind.
bool isNone(Coord pos) { return pos.x == -1; }

}  // namespace

Dialog::Dialog(const Dialog& other) { *this = other; }

Dialog& Dialog::operator=(const Dialog& other)
{
    if (this == &other) return *this;
    grid_ = other.grid_;
    name_ = other.name_;
    visible_ = other.visible_;
    unitSize_ = other.unitSize_;
    origin_ = other.origin_;
    clickedButton_ = other.clickedButton_;
    focusCell_ = other.focusCell_;
    hoverCell_ = other.hoverCell_;
    selectedCell_ = other.selectedCell_;
    redrawFrames_ = other.redrawFrames_;
    tooltipTimer_ = other.tooltipTimer_;
    pressPoint_ = other.pressPoint_;
    dragging_ = other.dragging_;
    contentChanged_ = other.contentChanged_;
    // The grid must already be copied here, because sameCellIn finds each counterpart in this
    // dialog's own grid.
    clickedCell_ = sameCellIn(other, other.clickedCell_);
    changedField_ = sameCellIn(other, other.changedField_);
    heldCell_ = sameCellIn(other, other.heldCell_);
    bindCells();
    return *this;
}

// Finds the cell by address in the source grid and returns the cell at the same position here: a
// pointer to column 2, row 1 there becomes column 2, row 1 of this grid. A pointer from outside
// the source grid gives null.
DialogCell* Dialog::sameCellIn(const Dialog& from, const DialogCell* cell)
{
    if (!cell) return nullptr;
    for (unsigned x = 0; x < from.grid_.size(); ++x)
        for (unsigned y = 0; y < from.grid_[x].size(); ++y)
            if (&from.grid_[x][y] == cell) return cellAt(Coord(int(x), int(y), 0));
    return nullptr;
}

void Dialog::bindCells()
{
    for (unsigned x = 0; x < grid_.size(); ++x)
        for (unsigned y = 0; y < grid_[x].size(); ++y) {
            grid_[x][y].gridPos = Coord(int(x), int(y), 0);
            grid_[x][y].parent = this;
        }
}

// A size of zero or less in either direction leaves the grid empty, so columns() and rows() are 0
// and cellAt returns null for every position.
void Dialog::resize(Coord gridSize, Coord unitSize)
{
    unitSize_ = unitSize;
    clickedCell_ = nullptr;
    heldCell_ = nullptr;  // it pointed into the grid being discarded
    selectedCell_ = none();
    grid_.clear();
    if (gridSize.x > 0 && gridSize.y > 0)
        grid_.assign(unsigned(gridSize.x), std::vector<DialogCell>(unsigned(gridSize.y)));
    bindCells();
}

DialogCell* Dialog::cellAt(Coord pos)
{
    if (pos.x < 0 || pos.y < 0 || unsigned(pos.x) >= columns() || unsigned(pos.y) >= rows()) return nullptr;
    return &grid_[unsigned(pos.x)][unsigned(pos.y)];
}

const DialogCell* Dialog::cellAt(Coord pos) const { return const_cast<Dialog*>(this)->cellAt(pos); }

DialogCell* Dialog::findCell(const std::string& name, int index)
{
    for (auto& column : grid_)
        for (auto& cell : column)
            if (cell.name == name && (index == 0 || cell.index == index)) return &cell;
    return nullptr;
}

void Dialog::flashError(const std::string& name, int index)
{
    DialogCell* cell = findCell(name, index);
    if (!cell) return;
    cell->errorAlpha = std::uint8_t(tuneSliderValueA());
    // The frame count must outlast the fade, hence the 5 spare frames. With a value of 200 and a
    // divisor of 20 it asks for 15 frames, while stepFades, taking 21 a frame, is done in 10.
    keepRedrawing(tuneSliderValueA() / tuneSliderDivA() + 5);
}

void Dialog::flashSuccess(const std::string& name, int index)
{
    DialogCell* cell = findCell(name, index);
    if (!cell) return;
    cell->successAlpha = std::uint8_t(tuneSliderValueB());
    keepRedrawing(tuneSliderValueB() / tuneSliderDivB() + 5);
}

// Drops the interaction state and the fades but leaves text, types and backgrounds alone. With the
// hover gone, no tooltip appears until the pointer moves onto a cell again.
void Dialog::reset()
{
    clickedCell_ = nullptr;
    heldCell_ = nullptr;
    pressPoint_ = none();
    focusCell_ = none();
    hoverCell_ = none();
    selectedCell_ = none();
    dragging_ = false;
    redrawFrames_ = 0;
    forEachCell([](DialogCell& c) { c.clearFades(); });
}

DialogCell* Dialog::selectedCell() { return isNone(selectedCell_) ? nullptr : cellAt(selectedCell_); }

void Dialog::setSelectedCell(DialogCell* cell)
{
    if (cell) {
        selectedCell_ = cell->gridPos;
    } else {
        selectedCell_.x = -1;
        focusCell_.x = -1;
    }
}

// Maps a position inside a larger cell to that cell's top-left position. A choice at row 3 with
// span.y 2 covers row 4, since 3 + 2 - 1 = 4. Positions outside the grid, or holding a cell of
// their own, come back unchanged.
Coord Dialog::spanningCellAt(Coord pos) const
{
    const DialogCell* at = cellAt(pos);
    if (!at || (at->type != cellEmpty && at->type != cellCovered)) return pos;
    for (unsigned i = 0; i < grid_.size(); ++i)
        for (unsigned j = 0; j < grid_[i].size(); ++j) {
            const DialogCell& c = grid_[i][j];
            // Covered cells are not skipped and may match themselves, so the scan order matters:
            // the spanning cell lies to the left or above and is met first.
            if (c.type == cellEmpty || c.type == cellPicture) continue;
            int x = int(i), y = int(j);
            if (x <= pos.x && y <= pos.y && x + c.span.x - 1 >= pos.x && y + c.span.y - 1 >= pos.y)
                return Coord(x, y, 0);
        }
    return none();
}

DialogCell* Dialog::cellUnderPointer(int px, int py)
{
    int x = px - origin_.x, y = py - origin_.y;
    // Negative offsets must go before the division, which rounds toward zero: -5 / 32 is 0 and
    // would hit the first column.
    if (x < 0 || y < 0 || unitSize_.x <= 0 || unitSize_.y <= 0) return nullptr;
    DialogCell* cell = cellAt(spanningCellAt(Coord(x / unitSize_.x, y / unitSize_.y, 0)));
    return cell && isSelectableCellType(cell->type) ? cell : nullptr;
}

bool Dialog::handleEvent(SDL_Event event, bool modal)
{
    clickedCell_ = nullptr;
    changedField_ = nullptr;
    // The two pointers are cleared before this test, so even an ignored event leaves no old click
    // to be read twice.
    if (!visible_ && !modal) return false;
    switch (event.type) {
    case SDL_MOUSEMOTION: return onMotion(event.motion);
    case SDL_MOUSEBUTTONDOWN: return onButtonDown(event.button);
    case SDL_MOUSEBUTTONUP: return onButtonUp(event.button);
    case SDL_KEYDOWN:
        tooltipTimer_ = 0;
        return modal && onKey(event.key);
    default: return false;
    }
}

bool Dialog::onMotion(const SDL_MouseMotionEvent& e)
{
    focusCell_ = none();
    hoverCell_ = none();
    tooltipTimer_ = 1;
    Coord pointer(e.x, e.y, 0);
    // Small jitters below the threshold keep a press a plain click. Once set, dragging_ stays on
    // even if the pointer returns to the press point, until the release or a new press.
    if (heldCell_ && pointer.distance(pressPoint_) > tuneDragThreshold()) dragging_ = true;
    DialogCell* cell = cellUnderPointer(e.x, e.y);
    if (!cell) return false;
    hoverCell_ = focusCell_ = cell->gridPos;
    cell->glowAlpha = std::uint8_t(tuneSliderValueC());
    keepRedrawing(tuneSliderValueC() / tuneSliderMaxC() + 1);
    return dragging_;
}

// The click is reported on the press, not on the release; the cell is also held as the possible
// start of a drag.
bool Dialog::onButtonDown(const SDL_MouseButtonEvent& e)
{
    tooltipTimer_ = 0;
    pressPoint_ = Coord(e.x, e.y, 0);
    dragging_ = false;
    DialogCell* cell = cellUnderPointer(e.x, e.y);
    if (!cell) return false;
    playClick();
    clickedCell_ = heldCell_ = cell;
    clickedButton_ = e.button;
    return true;
}

bool Dialog::onButtonUp(const SDL_MouseButtonEvent& e)
{
    tooltipTimer_ = 0;
    // Read before the two fields are cleared below, as only a held cell that was really dragged
    // makes a drop.
    bool drop = heldCell_ && dragging_;
    heldCell_ = nullptr;
    dragging_ = false;
    if (!drop) return false;
    clickedButton_ = e.button;
    // The drop target is the cell focused by the last motion. It is null when the pointer was over
    // no selectable cell, and the event still counts as handled.
    clickedCell_ = focusedCell();
    playClick();
    return true;
}

bool Dialog::onKey(const SDL_KeyboardEvent& e)
{
    Coord step;
    switch (e.keysym.sym) {
    case SDLK_UP: step = Coord(0, -1, 0); break;
    case SDLK_DOWN: step = Coord(0, 1, 0); break;
    case SDLK_RIGHT: step = Coord(1, 0, 0); break;
    case SDLK_LEFT: step = Coord(-1, 0, 0); break;
    case SDLK_RETURN:
    case SDLK_SPACE:
        clickedCell_ = focusedCell();
        clickedButton_ = 1;
        playClick();
        return true;
    default: {
        DialogCell* field = focusedCell();
        if (!field || (field->type != cellNameField && field->type != cellNumberField)) return false;
        // SDL 1.2 fills keysym.unicode only while its Unicode translation is enabled. Space and
        // Return never get here, as they activate the focused cell.
        typeInto(*field, e.keysym.unicode);
        changedField_ = field;
        return true;
    }
    }
    moveFocus(step);
    clickedCell_ = nullptr;
    playClick();
    return true;
}

// Backspace (8) and Delete (127) empty the whole field. A limit of 0 means no length limit, and
// characters the field does not accept are dropped.
void Dialog::typeInto(DialogCell& field, unsigned c)
{
    if (c >= 128) return;
    if (c == 8 || c == 127) {
        field.text.clear();
        return;
    }
    bool fits = field.limit == 0 || field.text.size() < unsigned(field.limit);
    if (field.type == cellNameField && std::isalnum(int(c))) {
        if (fits) field.text += char(c);
    } else if (field.type == cellNumberField && std::isdigit(int(c))) {
        // A lone zero is replaced, not extended. The length is tested again afterwards: with limit
        // 1, typing 5 over "0" gives "5", although fits was false.
        if (field.text == "0") field.text.clear();
        if (field.limit == 0 || field.text.size() < unsigned(field.limit)) field.text += char(c);
    }
}

// With no focus, the search starts at the edge the direction leads away from: the last column for
// left, the first for right. It then tries a straight line, one neighbour to each side, and
// finally a wide band. If nothing is found, the focus stays at its starting position.
bool Dialog::moveFocus(Coord direction)
{
    if (isNone(focusCell_)) {
        focusCell_.x = direction.x >= 0 ? 0 : int(columns()) - 1;
        focusCell_.y = direction.y >= 0 ? 0 : int(rows()) - 1;
        focusCell_.z = 0;
    }
    if (searchFocus(direction, 1)) return true;
    if (searchFocus(direction, 2)) return true;
    return searchFocus(direction, columns());
}

// Nearer lines win over closer alignment. Moving down from (3,1) with width 2 tries (3,2), (2,2),
// (4,2), and only then row 3.
bool Dialog::searchFocus(Coord direction, unsigned width)
{
    auto take = [&](int x, int y) {
        DialogCell* c = cellAt(Coord(x, y, 0));
        if (!c || !isSelectableCellType(c->type)) return false;
        focusCell_ = Coord(x, y, 0);
        c->glowAlpha = std::uint8_t(tuneSliderValueC());
        return true;
    };
    const Coord f = focusCell_;
    const int w = int(width);
    if (direction.y == -1 || direction.y == 1) {
        for (int y = f.y + direction.y; y >= 0 && y < int(rows()); y += direction.y)
            for (int i = 0; i < w; ++i)
                if (take(f.x - i, y) || take(f.x + i, y)) return true;
    }
    if (direction.x != -1 && direction.x != 1) return false;
    for (int x = f.x + direction.x; x >= 0 && x < int(columns()); x += direction.x)
        for (int i = 0; i < w; ++i)
            if (take(x, f.y - i) || take(x, f.y + i)) return true;
    return false;
}

void Dialog::showTooltip(const DialogCell& cell)
{
    // Zero stops the count, so the tooltip is not shown again until a pointer motion restarts it
    // at 1.
    tooltipTimer_ = 0;
    showTooltipLine(cell.tooltip);
}

void Dialog::draw(bool& flipNeeded, bool onlyAnimating)
{
    if (tooltipTimer_ != 0) ++tooltipTimer_;
    if (redrawFrames_ != 0) --redrawFrames_;
    for (unsigned x = 0; x < grid_.size(); ++x)
        for (unsigned y = 0; y < grid_[x].size(); ++y) {
            DialogCell& cell = grid_[x][y];
            Coord pos(int(x), int(y), 0);
            bool focused = pos == focusCell_;
            if (focused) flipNeeded = true;
            // Bound again on each pass, so a cell overwritten by assignment still knows its place
            // and dialog.
            cell.gridPos = pos;
            cell.parent = this;
            if (onlyAnimating && !cell.isAnimating()) continue;
            cell.draw(origin_, pos == selectedCell_, focused);
        }
    // A pass over the animating cells alone must not clear contentChanged_, since the others were
    // not redrawn.
    if (onlyAnimating) return;
    contentChanged_ = false;
    const DialogCell* hovered = cellAt(hoverCell_);
    if (hovered && tooltipTimer_ > unsigned(tuneTooltipDelay()) && !hovered->tooltip.empty()) {
        flipNeeded = true;
        showTooltip(*hovered);
    }
}

// Advances the same timer as draw. With a delay of 30, a motion sets it to 1 and the 29th call
// shows the tooltip. The result tells whether a tooltip was shown or redraw frames are still
// pending.
bool Dialog::updateTooltip(bool& flipNeeded)
{
    if (tooltipTimer_ != 0) ++tooltipTimer_;
    const unsigned delay = unsigned(tuneTooltipDelay());
    const DialogCell* hovered = isNone(hoverCell_) ? nullptr : cellAt(hoverCell_);
    if ((tooltipTimer_ == delay || tooltipTimer_ == delay + 1) && hovered && !hovered->tooltip.empty()) {
        showTooltip(*hovered);
        flipNeeded = true;
        return true;
    }
    return redrawFrames_ != 0;
}
