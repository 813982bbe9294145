// The dialog widget driven headless with synthetic events.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Dialog.h"

using namespace uitest;

namespace {

// 8 x 6 units at (100, 50):
//   a 3 x 2 button "big" at (1, 1) whose other units are covered,
//   a 3 x 2 picture at (4, 3) over empty units,
//   single buttons "a" (6, 0) and "b" (6, 5), a label at (0, 5).
class DialogFixture : public ::testing::Test {
protected:
    // Units are 32 pixels, so unit (x, y) starts at (100 + 32x, 50 + 32y). The loop marks the five
    // units that "big" spans beyond its corner as covered; the picture gets no such marks, which
    // is the difference the span tests rely on.
    void SetUp() override
    {
        d.resize(Coord(8, 6, 0), Coord(32, 32, 0));
        d.setPosition(Coord(100, 50, 0));
        d.setVisible(true);
        makeCell(d, 1, 1, cellButton, "big", Coord(3, 2, 1));
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 2; ++y)
                if (x != 1 || y != 1) makeCell(d, x, y, cellCovered);
        makeCell(d, 4, 3, cellPicture, "pic", Coord(3, 2, 1));
        makeCell(d, 6, 0, cellButton, "a");
        makeCell(d, 6, 5, cellButton, "b");
        makeCell(d, 0, 5, cellLabel, "label");
    }
    // Index 0 accepts a cell with whatever index, so the name alone decides.
    DialogCell* cell(const char* name) { return d.findCell(name, 0); }
    Dialog d;
};

TEST_F(DialogFixture, PointerOverASpanDesignatesTheSpanningButton)
{
    // The button's span runs over columns 1 to 3 and rows 1 to 2, so its far corner (3, 2) leads
    // back to (1, 1), the unit that holds the button.
    EXPECT_EQ(d.spanningCellAt(Coord(3, 2, 0)), Coord(1, 1, 0));
    EXPECT_FALSE(d.handleEvent(motion(px(d, 3), py(d, 2)), false));  // plain motion is not taken
    EXPECT_EQ(d.focusCell(), Coord(1, 1, 0));
    EXPECT_EQ(d.hoverCell(), Coord(1, 1, 0));
    // Focus, hover and glow all go to the button at the span's corner, not to the covered unit
    // under the pointer, even though the motion itself was reported as not taken.
    EXPECT_EQ(cell("big")->glowAlpha, 128);
    EXPECT_EQ(d.redrawFrames(), 2);

    EXPECT_TRUE(d.handleEvent(press(px(d, 3), py(d, 2), SDL_BUTTON_RIGHT), false));
    int button = 0;
    EXPECT_EQ(d.clickedCell(&button), cell("big"));
    EXPECT_EQ(button, SDL_BUTTON_RIGHT);
}

TEST_F(DialogFixture, PicturesAndPointsOutsideDesignateNothing)
{
    // Units under a picture's span are empty; a picture never claims them.
    EXPECT_EQ(d.spanningCellAt(Coord(5, 4, 0)), Coord(-1, -1, 0));
    // In turn: a unit under the picture's span, a point one pixel left of the dialog, one a pixel
    // above it, and the label, which cannot be selected.
    const std::pair<int, int> misses[] = {{px(d, 5), py(d, 4)}, {99, 60}, {110, 49}, {px(d, 0), py(d, 5)}};
    for (auto [x, y] : misses) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        // Each miss starts with the focus on "a", so that the motion that follows has a focus to
        // clear.
        d.handleEvent(motion(px(d, 6), py(d, 0)), false);
        EXPECT_FALSE(d.handleEvent(motion(x, y), false));
        EXPECT_EQ(d.focusCell(), Coord(-1, -1, 0));
        EXPECT_FALSE(d.handleEvent(press(x, y), false));
        EXPECT_EQ(d.clickedCell(), nullptr);
    }
}

TEST_F(DialogFixture, PressClicksOnceAndAShortReleaseIsNotTaken)
{
    const int x = px(d, 6), y = py(d, 0);
    EXPECT_TRUE(d.handleEvent(press(x, y), false));
    EXPECT_EQ(d.clickedCell(), cell("a"));
    // exactly 30 pixels is no drag
    EXPECT_FALSE(d.handleEvent(motion(x - 30, y), false));
    EXPECT_FALSE(d.isDragging());
    EXPECT_FALSE(d.handleEvent(release(x - 30, y), false));
    // The click counts from the press and lasts for one event; a release that ends no drag clears
    // it and lets go of the held cell.
    EXPECT_EQ(d.clickedCell(), nullptr);
    EXPECT_EQ(d.heldCell(), nullptr);
}

TEST_F(DialogFixture, DragFromOneCellAndDropOnAnother)
{
    const int ax = px(d, 6), ay = py(d, 0);
    ASSERT_TRUE(d.handleEvent(press(ax, ay), false));
    EXPECT_EQ(d.clickedCell(), cell("a"));
    // 21 x 22 pixels away is just over 30
    d.handleEvent(motion(ax - 21, ay + 22), false);
    // The distance is taken in a straight line: 21 * 21 + 22 * 22 = 925, just above 30 * 30 = 900.
    // A check on each axis alone would see no drag here.
    EXPECT_TRUE(d.isDragging());
    // once dragging, motion over a selectable cell is taken; coming back keeps the drag
    EXPECT_TRUE(d.handleEvent(motion(ax, ay), false));
    EXPECT_TRUE(d.handleEvent(motion(px(d, 6), py(d, 5)), false));
    EXPECT_TRUE(d.handleEvent(release(px(d, 6), py(d, 5)), false));
    // A drop is reported like a click, on the target. The held cell is already cleared by then, so
    // the source of the drag cannot be read from it after the release.
    EXPECT_EQ(d.clickedCell(), cell("b"));
    EXPECT_FALSE(d.isDragging());
    EXPECT_EQ(d.heldCell(), nullptr);
}

TEST_F(DialogFixture, DropOverNothingIsTakenWithoutACell)
{
    d.handleEvent(press(px(d, 6), py(d, 0)), false);
    d.handleEvent(motion(px(d, 0), py(d, 0)), false);
    // The end of a drag is taken even over an empty unit, unlike a short release. The caller sees
    // a taken event with no clicked cell and can tell a drop on nothing from it.
    EXPECT_TRUE(d.handleEvent(release(px(d, 0), py(d, 0)), false));
    EXPECT_EQ(d.clickedCell(), nullptr);
}

TEST_F(DialogFixture, KeysNeedTheModalDialog)
{
    d.handleEvent(motion(px(d, 6), py(d, 0)), false);
    // The second argument says whether the dialog is the modal one. The focus is on "a" in both
    // calls, so that flag alone decides whether Return counts.
    EXPECT_FALSE(d.handleEvent(key(SDLK_RETURN), false));
    EXPECT_TRUE(d.handleEvent(key(SDLK_RETURN), true));
    EXPECT_EQ(d.clickedCell(), cell("a"));
}

TEST_F(DialogFixture, HiddenDialogTakesNothingUnlessModal)
{
    d.setVisible(false);
    EXPECT_FALSE(d.handleEvent(press(px(d, 6), py(d, 0)), false));
    // Being modal is enough to receive events; an open dialog need not have its visible flag set.
    EXPECT_TRUE(d.handleEvent(press(px(d, 6), py(d, 0)), true));
}

TEST_F(DialogFixture, ReturnClicksWhateverHasTheFocus)
{
    EXPECT_TRUE(d.handleEvent(key(SDLK_RETURN), true));  // no focus: taken, nothing clicked
    EXPECT_EQ(d.clickedCell(), nullptr);
    // Left from no focus starts at the last column's top and finds "a".
    EXPECT_TRUE(d.handleEvent(key(SDLK_LEFT), true));
    EXPECT_EQ(d.focusCell(), Coord(6, 0, 0));
    EXPECT_EQ(d.clickedCell(), nullptr);
    d.clearFocus();
    // From no focus, Up starts at the bottom-left corner (a label) and finds nothing
    // above it in column 0 but "big" one column off on the wider pass.
    EXPECT_TRUE(d.moveFocus(Coord(0, -1, 0)));
    EXPECT_EQ(d.focusCell(), Coord(1, 1, 0));
    // A failed move leaves the focus on the corner it started from.
    Dialog lonely;
    lonely.resize(Coord(2, 2, 0), Coord(32, 32, 0));
    makeCell(lonely, 1, 1, cellLabel, "x");
    EXPECT_FALSE(lonely.moveFocus(Coord(0, -1, 0)));
    // The expected place works out to (0, 1), the bottom-left corner of the 2 x 2 grid, where Up
    // starts.
    EXPECT_EQ(lonely.focusCell(), Coord(1, 1, 0).sub(1, 0, 0));
    EXPECT_TRUE(lonely.handleEvent(key(SDLK_SPACE), true));
    // The focused unit is an empty cell, and Space clicks it all the same. Activation by key does
    // not ask for a selectable type, so whoever reads the click must be ready for such a cell.
    EXPECT_EQ(lonely.clickedCell(), lonely.cellAt(Coord(0, 1, 0)));
}

TEST(DialogFocus, VerticalSearchSkipsTheCornerRowAndPrefersTheStraightLine)
{
    Dialog d;
    d.resize(Coord(1, 4, 0), Coord(32, 32, 0));
    for (int y = 0; y < 4; ++y) makeCell(d, 0, y, cellButton, "b", Coord(1, 1, 1), y + 1);
    // The search begins one step past its start. Without a focus, Down starts at row 0 and first
    // looks at row 1, while Up starts at row 3 and first looks at row 2.
    EXPECT_TRUE(d.moveFocus(Coord(0, 1, 0)));
    EXPECT_EQ(d.focusCell(), Coord(0, 1, 0));  // never the top row itself
    d.clearFocus();
    EXPECT_TRUE(d.moveFocus(Coord(0, -1, 0)));
    EXPECT_EQ(d.focusCell(), Coord(0, 2, 0));  // nor the bottom row
    // A focus moved by key lights the cell just as the pointer does.
    EXPECT_EQ(d.cellAt(Coord(0, 2, 0))->glowAlpha, 128);
}

TEST(DialogFocus, SidewaysSearchWidensOnlyWhenTheLineIsEmpty)
{
    // focus at (0, 4); column 3 has a button one row off, column 5 one in line,
    // column 1 one three rows off.
    Dialog d;
    d.resize(Coord(7, 9, 0), Coord(32, 32, 0));
    makeCell(d, 0, 4, cellButton, "start");
    makeCell(d, 3, 5, cellButton, "offByOne");
    makeCell(d, 5, 4, cellButton, "inLine");
    d.moveFocus(Coord(0, 0, 0));
    // x 16 is the middle of column 0 and y 144 the middle of row 4, so this motion puts the focus
    // on "start". It is repeated before each later move because the move before it took the focus
    // away.
    d.handleEvent(motion(16, 4 * 32 + 16), true);
    ASSERT_EQ(d.focusCell(), Coord(0, 4, 0));
    EXPECT_TRUE(d.moveFocus(Coord(1, 0, 0)));
    EXPECT_EQ(d.focusCell(), Coord(5, 4, 0));  // width 1 over all columns first

    // Turning the button into a label takes it out of the search, since labels cannot be selected;
    // the next wider pass must then find something.
    d.cellAt(Coord(5, 4, 0))->type = cellLabel;
    d.handleEvent(motion(16, 4 * 32 + 16), true);
    EXPECT_TRUE(d.moveFocus(Coord(1, 0, 0)));
    EXPECT_EQ(d.focusCell(), Coord(3, 5, 0));  // second pass, width 2

    d.cellAt(Coord(3, 5, 0))->type = cellLabel;
    // The new button is in the nearest column but three rows off, beyond the second pass. It is
    // reached only after that pass has failed for all columns.
    makeCell(d, 1, 7, cellButton, "far");
    d.handleEvent(motion(16, 4 * 32 + 16), true);
    EXPECT_TRUE(d.moveFocus(Coord(1, 0, 0)));
    EXPECT_EQ(d.focusCell(), Coord(1, 7, 0));  // third pass, the full width
}

// One key press into a field, with the text before and after it. The limit is the longest text the
// field accepts, and 0 sets none.
struct TypingCase {
    int type;
    int limit;
    const char* before;
    Uint16 unicode;
    const char* after;
};

class TextFieldTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TextFieldTyping, TakesOnlyWhatTheFieldAllows)
{
    const TypingCase& c = GetParam();
    Dialog d;
    d.resize(Coord(2, 1, 0), Coord(32, 32, 0));
    DialogCell& field = makeCell(d, 0, 0, c.type, "field");
    field.limit = c.limit;
    field.text = c.before;
    d.handleEvent(motion(16, 16), true);
    // The key symbol is the same in each case and only the character differs, so the field must go
    // by the character. The event counts as taken even when the character is refused.
    EXPECT_TRUE(d.handleEvent(key(SDLK_a, c.unicode), true));  // every key into a field is taken
    EXPECT_EQ(field.text, c.after);
}

// A lone "0" in a number field is replaced, so even a limit of 1 lets the 5 in; a full field drops
// further characters. The name field cases accept a letter and a digit but refuse space, percent,
// ampersand, an accented letter and the zero character. Codes 8 and 127, backspace and delete,
// empty the whole field and not just its last character.
INSTANTIATE_TEST_SUITE_P(Fields, TextFieldTyping,
                         ::testing::Values(TypingCase{cellNumberField, 0, "0", '7', "7"},
                                           TypingCase{cellNumberField, 0, "12", '3', "123"},
                                           TypingCase{cellNumberField, 0, "12", 'x', "12"},
                                           TypingCase{cellNumberField, 1, "0", '5', "5"},
                                           TypingCase{cellNumberField, 2, "12", '3', "12"},
                                           TypingCase{cellNameField, 10, "abcdefghij", 'k', "abcdefghij"},
                                           TypingCase{cellNameField, 10, "abc", 'Z', "abcZ"},
                                           TypingCase{cellNameField, 0, "abc", '4', "abc4"},
                                           TypingCase{cellNameField, 0, "abc", ' ', "abc"},
                                           TypingCase{cellNameField, 0, "abc", '%', "abc"},
                                           TypingCase{cellNameField, 0, "abc", '&', "abc"},
                                           TypingCase{cellNameField, 0, "abc", 0x00e9, "abc"},
                                           TypingCase{cellNameField, 0, "abc", 0, "abc"},
                                           TypingCase{cellNameField, 0, "abc", 8, ""},
                                           TypingCase{cellNumberField, 0, "42", 127, ""}));

TEST(DialogTextEntry, KeysOnOtherCellsAreNotTaken)
{
    Dialog d;
    d.resize(Coord(1, 1, 0), Coord(32, 32, 0));
    makeCell(d, 0, 0, cellButton, "b");
    EXPECT_FALSE(d.handleEvent(typed('x'), true));  // no focus
    d.handleEvent(motion(16, 16), true);
    // Unlike a key into a field, this one is reported as not taken, which leaves it free for other
    // uses.
    EXPECT_FALSE(d.handleEvent(typed('x'), true));  // focus on a button
}

TEST(DialogLookup, FindCellByNameAndIndex)
{
    Dialog d;
    d.resize(Coord(3, 3, 0), Coord(32, 32, 0));
    makeCell(d, 0, 2, cellButton, "name", Coord(1, 1, 1), 3);
    makeCell(d, 1, 0, cellButton, "name", Coord(1, 1, 1), 1);
    // Index 0 takes the first cell of that name. The search goes down column 0 before it looks at
    // column 1, so the cell at (0, 2) with index 3 wins over the one at (1, 0).
    EXPECT_EQ(d.findCell("name", 0), d.cellAt(Coord(0, 2, 0)));  // column by column
    EXPECT_EQ(d.findCell("name", 1), d.cellAt(Coord(1, 0, 0)));
    EXPECT_EQ(d.findCell("name", 3), d.cellAt(Coord(0, 2, 0)));
    // An index other than 0 must match exactly; there is no falling back to another cell of the
    // same name.
    EXPECT_EQ(d.findCell("name", 2), nullptr);
    EXPECT_EQ(d.findCell("other", 0), nullptr);
    // One past the last column and a negative row both yield null, so neighbours can be asked for
    // without a range check first.
    EXPECT_EQ(d.cellAt(Coord(3, 0, 0)), nullptr);
    EXPECT_EQ(d.cellAt(Coord(0, -1, 0)), nullptr);
    EXPECT_EQ(d.columns(), 3u);
    EXPECT_EQ(d.rows(), 3u);
    Dialog empty;
    // A dialog that was never resized has no units. Size, lookup and focus moves must cope with
    // that, as there is no corner to start a search from.
    EXPECT_EQ(empty.rows(), 0u);
    EXPECT_EQ(empty.cellAt(Coord(0, 0, 0)), nullptr);
    EXPECT_FALSE(empty.moveFocus(Coord(0, 1, 0)));
}

TEST(DialogFlashes, OverlappingFlashesKeepTheLongestRedraw)
{
    for (bool errorFirst : {true, false}) {
        Dialog d;
        d.resize(Coord(1, 1, 0), Coord(32, 32, 0));
        makeCell(d, 0, 0, cellIconButton, "slot");
        if (errorFirst) {
            d.flashError("slot", 0);
            d.flashSuccess("slot", 0);
        } else {
            d.flashSuccess("slot", 0);
            d.flashError("slot", 0);
        }
        // The success flash asks for 47 frames and the error flash for 30. The larger count has to
        // stand in either order, or a later error flash would cut the redraws short while the
        // success fade is still running.
        EXPECT_EQ(d.redrawFrames(), 47);
        EXPECT_EQ(d.cellAt(Coord(0, 0, 0))->errorAlpha, 128);
        EXPECT_EQ(d.cellAt(Coord(0, 0, 0))->successAlpha, 128);
    }
    Dialog d;
    d.resize(Coord(1, 1, 0), Coord(32, 32, 0));
    makeCell(d, 0, 0, cellIconButton, "slot");
    d.flashError("slot", 0);
    EXPECT_EQ(d.redrawFrames(), 30);
    d.flashError("missing", 0);  // nothing to flash, nothing breaks
}

TEST(DialogTooltip, ShownOnceAfterTheDelayAndOnlyWhenThereIsOne)
{
    TooltipRecorder rec;
    Dialog d;
    d.resize(Coord(2, 1, 0), Coord(32, 32, 0));
    makeCell(d, 0, 0, cellIconButton, "menu").tooltip = "Menu  -  shortcut: 'ESC', 'F6'";
    makeCell(d, 1, 0, cellIconButton, "quiet");
    d.setVisible(true);
    d.handleEvent(motion(16, 16), false);
    bool flip = false;
    for (int frame = 0; frame < 99; ++frame) d.draw(flip, false);
    EXPECT_TRUE(rec.shown().empty());
    d.draw(flip, false);  // the timer passes 100 on the hundredth draw
    ASSERT_EQ(rec.shown().size(), 1u);
    EXPECT_EQ(rec.shown()[0], "Menu  -  shortcut: 'ESC', 'F6'");
    for (int frame = 0; frame < 300; ++frame) d.draw(flip, false);
    EXPECT_EQ(rec.shown().size(), 1u);  // once per rest of the pointer

    // The second cell has no tooltip text, so resting on it for three times the delay adds nothing
    // to the record.
    d.handleEvent(motion(48, 16), false);
    for (int frame = 0; frame < 300; ++frame) d.draw(flip, false);
    EXPECT_EQ(rec.shown().size(), 1u);

    // The per-frame check between full draws shows it at 100 and stops the timer.
    d.handleEvent(motion(16, 16), false);
    bool shown = false;
    int frames = 0;
    // The bound ends the loop if the tooltip never comes, so that a failure shows up as a wrong
    // count and not as a hanging test.
    while (!shown && frames < 500) {
        d.updateTooltip(shown);
        ++frames;
    }
    // Starting at 1, 99 calls bring the timer to 100, which is enough here; drawing needs one call
    // more, because there the timer has to pass 100.
    EXPECT_EQ(frames, 99);  // the timer counts from 1 at the motion
    EXPECT_EQ(d.tooltipTimer(), 0u);
    EXPECT_EQ(rec.shown().size(), 2u);
}

TEST(DialogTooltip, AClickStopsTheTimer)
{
    TooltipRecorder rec;
    Dialog d;
    d.resize(Coord(1, 1, 0), Coord(32, 32, 0));
    makeCell(d, 0, 0, cellIconButton, "x").tooltip = "tip";
    d.setVisible(true);
    d.handleEvent(motion(16, 16), false);
    // The press lands where the pointer already rests, so the cell keeps the pointer and only the
    // click can be what stops the timer. The 200 draws below are twice the delay.
    d.handleEvent(press(16, 16), false);
    bool flip = false;
    for (int frame = 0; frame < 200; ++frame) d.draw(flip, false);
    EXPECT_TRUE(rec.shown().empty());
}

TEST(DialogState, ResetAndSelectionClearTheInteraction)
{
    Dialog d;
    d.resize(Coord(2, 2, 0), Coord(32, 32, 0));
    DialogCell& b = makeCell(d, 1, 1, cellButton, "b");
    EXPECT_EQ(d.selectedPos(), Coord(-1, -1, 0));
    EXPECT_EQ(d.selectedCell(), nullptr);
    d.setSelectedCell(&b);
    EXPECT_EQ(d.selectedCell(), &b);
    d.handleEvent(motion(48, 48), true);
    d.handleEvent(press(48, 48), true);
    d.flashError("b", 0);
    // Clearing the selection drops the focus too, although the motion and the press had put it on
    // this very cell.
    d.setSelectedCell(nullptr);
    EXPECT_EQ(d.selectedCell(), nullptr);
    EXPECT_EQ(d.focusCell().x, -1);
    // There is something to undo for each check below: the press left a held cell, the motion a
    // hover, and the flash a running fade with its redraw frames.
    d.reset();
    EXPECT_EQ(d.heldCell(), nullptr);
    EXPECT_EQ(d.clickedCell(), nullptr);
    EXPECT_EQ(d.hoverCell(), Coord(-1, -1, 0));
    EXPECT_EQ(d.redrawFrames(), 0);
    EXPECT_FALSE(b.isAnimating());
}

TEST(DialogState, CopiesPointIntoTheirOwnGrid)
{
    Dialog a;
    a.resize(Coord(2, 2, 0), Coord(32, 32, 0));
    makeCell(a, 1, 0, cellButton, "b");
    // The press hits unit (1, 0) and leaves the dialog with both a clicked and a held cell, the
    // two pointers the copy has to translate.
    a.handleEvent(press(48, 16), true);
    // A plain member by member copy would keep the pointers to the cells of the first dialog, and
    // each cell's parent as well. They would dangle as soon as that dialog is resized below, so
    // the copy must point them into its own grid.
    Dialog b = a;
    EXPECT_EQ(b.clickedCell(), b.cellAt(Coord(1, 0, 0)));
    EXPECT_EQ(b.heldCell(), b.cellAt(Coord(1, 0, 0)));
    EXPECT_EQ(b.cellAt(Coord(1, 0, 0))->parent, &b);
    a.resize(Coord(1, 1, 0), Coord(32, 32, 0));  // the original's grid goes away
    // Resizing replaces the cells, so a held cell from the old grid must be forgotten.
    EXPECT_EQ(a.heldCell(), nullptr);
    EXPECT_EQ(b.findCell("b", 0)->parent, &b);
}

}  // namespace

#include "core/Sound.h"

namespace {

// Kept outside the test because the observer is a plain function and carries no state of its own.
std::vector<int> soundsAsked;
void recordSound(int id, int channel, int loops)
{
    // Requests with another channel or with loops are left out, so the list holds only sounds
    // asked for in this one way.
    if (channel == -1 && loops == 0) soundsAsked.push_back(id);
}

TEST(DialogSound, ClicksDropsAndKeysPlayTheClickSound)
{
    soundsAsked.clear();
    setSoundObserver(&recordSound);
    Dialog d;
    d.resize(Coord(2, 1, 0), Coord(32, 32, 0));
    d.setVisible(true);
    makeCell(d, 0, 0, cellButton, "a");
    makeCell(d, 1, 0, cellButton, "b");
    d.handleEvent(motion(16, 16), false);   // hover: silent
    d.handleEvent(press(16, 16), false);    // click
    // 44 pixels across and 14 down is well over the 30 that start a drag, and the point lies in
    // the second cell, so the release becomes a drop on "b".
    d.handleEvent(motion(60, 30), false);
    d.handleEvent(release(60, 30), false);  // drop
    d.handleEvent(press(200, 200), false);  // on nothing: silent
    d.handleEvent(key(SDLK_LEFT), true);    // focus move
    d.handleEvent(key(SDLK_RETURN), true);  // activation
    d.handleEvent(typed('x'), true);        // no field: silent
    // The observer is removed before the check, so that sounds of later tests do not go into the
    // list.
    setSoundObserver(nullptr);
    // The four entries are the click, the drop, the focus move and the activation by Return. A
    // sound from one of the silent steps would show up as a fifth.
    EXPECT_EQ(soundsAsked, (std::vector<int>{3, 3, 3, 3}));
}

}  // namespace
