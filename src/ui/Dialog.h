#pragma once
// A screen of the game: a named grid of cells in square units, placed at a
// pixel origin. It maps the pointer to cells (spans included), tracks hover,
// focus and selection, turns presses into clicks, detects drags and drops,
// moves the focus with the arrow keys, edits text fields, and runs the cell
// flashes and the tooltip delay.
#include <SDL.h>

#include <string>
#include <vector>

#include "core/Coord.h"
#include "ui/DialogCell.h"

class Dialog {
public:
    Dialog() = default;
    // Copies rebind the clicked and held cells and every cell's parent to the
    // copy's own grid, so no pointer leads back into the original.
    Dialog(const Dialog& other);
    Dialog& operator=(const Dialog& other);

    // Makes gridSize.x columns of gridSize.y default cells.
    void resize(Coord gridSize, Coord unitSize);
    unsigned columns() const { return unsigned(grid_.size()); }
    unsigned rows() const { return grid_.empty() ? 0u : unsigned(grid_[0].size()); }

    DialogCell* cellAt(Coord pos);
    const DialogCell* cellAt(Coord pos) const;
    // Column by column; index 0 takes the first of that name.
    DialogCell* findCell(const std::string& name, int index);

    void flashError(const std::string& name, int index);
    void flashSuccess(const std::string& name, int index);
    void clearFocus() { focusCell_ = none(); }
    void reset();

    bool moveFocus(Coord direction);
    bool searchFocus(Coord direction, unsigned width);
    Coord spanningCellAt(Coord pos) const;

    bool handleEvent(SDL_Event event, bool modal);
    void draw(bool& flipNeeded, bool onlyAnimating);
    bool updateTooltip(bool& flipNeeded);
    bool needsFullRedraw() const { return contentChanged_; }

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    Coord unitSize() const { return unitSize_; }
    Coord origin() const { return origin_; }
    void setPosition(Coord topLeft) { origin_ = topLeft; }
    void keepRedrawing(int frames)
    {
        if (redrawFrames_ < frames) redrawFrames_ = frames;
    }
    DialogCell* selectedCell();
    void setSelectedCell(DialogCell* cell);
    DialogCell* clickedCell(int* button = nullptr) const
    {
        if (button) *button = clickedButton_;
        return clickedCell_;
    }
    // The text field that the last event typed into, or null.
    DialogCell* changedField() const { return changedField_; }

    // Interaction state, read by the manager, the screens and the tests.
    Coord focusCell() const { return focusCell_; }
    Coord hoverCell() const { return hoverCell_; }
    Coord selectedPos() const { return selectedCell_; }
    int redrawFrames() const { return redrawFrames_; }
    unsigned tooltipTimer() const { return tooltipTimer_; }
    bool isDragging() const { return dragging_; }
    DialogCell* heldCell() const { return heldCell_; }

    // Every grid position, column by column (the drawing and search order).
    template <class F> void forEachCell(F f)
    {
        for (auto& column : grid_)
            for (auto& cell : column) f(cell);
    }

private:
    static constexpr Coord none() { return Coord(-1, -1, 0); }
    DialogCell* cellUnderPointer(int px, int py);
    DialogCell* focusedCell() { return cellAt(focusCell_); }
    void showTooltip(const DialogCell& cell);
    bool onMotion(const SDL_MouseMotionEvent& e);
    bool onButtonDown(const SDL_MouseButtonEvent& e);
    bool onButtonUp(const SDL_MouseButtonEvent& e);
    bool onKey(const SDL_KeyboardEvent& e);
    void typeInto(DialogCell& field, unsigned c);
    void bindCells();
    DialogCell* sameCellIn(const Dialog& from, const DialogCell* cell);

    std::vector<std::vector<DialogCell>> grid_;
    std::string name_;
    bool visible_ = false;
    Coord unitSize_{0, 0, 0};
    Coord origin_{0, 0, 0};
    DialogCell* clickedCell_ = nullptr;
    DialogCell* changedField_ = nullptr;
    int clickedButton_ = 0;
    Coord focusCell_ = none();
    Coord hoverCell_ = none();
    Coord selectedCell_{0, 0, 0};
    int redrawFrames_ = 0;
    unsigned tooltipTimer_ = 0;
    DialogCell* heldCell_ = nullptr;
    Coord pressPoint_ = none();
    bool dragging_ = false;
    bool contentChanged_ = false;
};
