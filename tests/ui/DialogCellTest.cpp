// Cell records, their fades, text lines and frame images.
#include <gtest/gtest.h>

#include "ui/DialogCell.h"
#include "core/Font.h"

namespace {

// Pins down the dialog cell record and the helpers that turn it into what is drawn: number text,
// fade steps, visible lines, bar width and frame image names. The tests work on bare cells without
// a dialog, setting fields by hand and stepping the fades themselves.
TEST(DialogCell, DefaultsAndCopies)
{
    DialogCell c;
    EXPECT_EQ(c.type, cellEmpty);
    EXPECT_EQ(c.span, Coord(1, 1, 1));
    EXPECT_EQ(c.textStyle, nullptr);
    EXPECT_EQ(c.limit, 0);
    EXPECT_FALSE(c.isAnimating());

    TextStyle style;
    c.textStyle = &style;
    // The payload is only an address to compare and is never dereferenced; a copy shares both
    // pointers but owns its text.
    c.payload = reinterpret_cast<Thing*>(&style);
    c.text = "first";
    DialogCell copy = c;
    copy.text = "second";
    EXPECT_EQ(c.text, "first");
    EXPECT_EQ(copy.textStyle, &style);
    EXPECT_EQ(copy.payload, c.payload);
}

TEST(DialogCell, SelectableTypes)
{
    for (int t = -1; t <= 12; ++t) {
        bool expected = t == 4 || t == 5 || t == 8 || t == 9 || t == 10;
        EXPECT_EQ(isSelectableCellType(t), expected) << t;
    }
}

TEST(DialogCell, SetNumber)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus applies.
    const std::pair<int, const char*> cases[] = {{-12, "-12"}, {0, "0"}, {99, "99"}, {-2147483647 - 1, "-2147483648"}};
    for (auto [n, text] : cases) {
        DialogCell c;
        c.setNumber(n);
        EXPECT_EQ(c.text, text);
    }
}

TEST(DialogCell, ErrorAndSuccessFlashesRunTheirFrames)
{
    DialogCell c;
    c.type = cellIconButton;
    c.errorAlpha = 128;
    int errorDraws = 0, lastAlpha = -1;
    while (c.stepFades(false).error) {
        ++errorDraws;
        lastAlpha = c.errorAlpha;
    }
    // From 128 down to 2 in 21 draws is 6 a draw; the success flash takes twice as many draws from
    // the same start.
    EXPECT_EQ(errorDraws, 21);
    EXPECT_EQ(lastAlpha, 2);
    EXPECT_FALSE(c.isAnimating());

    c.successAlpha = 128;
    int successDraws = 0;
    while (c.stepFades(false).success) ++successDraws;
    EXPECT_EQ(successDraws, 42);
    EXPECT_FALSE(c.isAnimating());

    // A flash set by hand to a value the steps never reach still ends at 0.
    c.errorAlpha = 5;
    EXPECT_TRUE(c.stepFades(false).error);
    EXPECT_EQ(c.errorAlpha, 0);
}

TEST(DialogCell, GlowHoldsWhileFocusedAndDropsAfter)
{
    DialogCell c;
    c.glowAlpha = 128;
    EXPECT_TRUE(c.stepFades(true).glow);
    EXPECT_EQ(c.glowAlpha, 128);
    EXPECT_TRUE(c.stepFades(false).glow);  // drawn at 0, that is invisibly
    EXPECT_EQ(c.glowAlpha, 0);
    EXPECT_FALSE(c.stepFades(false).glow);
}

TEST(DialogCell, TextBoxShowsItsLastLines)
{
    DialogCell c;
    c.type = cellTextBox;
    c.text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    c.limit = 4;
    EXPECT_EQ(visibleTextLines(c), (std::vector<std::string>{"7", "8", "9", "10"}));
    c.text = "1\n2";
    EXPECT_EQ(visibleTextLines(c).size(), 2u);
    c.text = "1\n2\n3\n4\n5\n6";
    c.type = cellChoice;  // a choice shows everything
    EXPECT_EQ(visibleTextLines(c).size(), 6u);
    c.type = cellTextBox;
    // A limit of 0 means no limit, so all six lines show.
    c.limit = 0;
    EXPECT_EQ(visibleTextLines(c).size(), 6u);
}

TEST(DialogCell, ProgressBarDividesFirst)
{
    EXPECT_EQ(progressBarWidth(100, 37), 37);
    EXPECT_EQ(progressBarWidth(150, 100), 100);
    // The width is cut to whole hundreds before the percentage is applied: 320 / 100 = 3, times
    // 100 gives 300. In the same way 150 yields 100.
    EXPECT_EQ(progressBarWidth(320, 100), 300);
    EXPECT_EQ(progressBarWidth(480, 0), 0);
}

TEST(DialogCell, FrameImageNames)
{
    EXPECT_EQ(cellBackgroundName(Coord(5, 1, 1), true), "bg/bg_5_1_p.png");
    EXPECT_EQ(cellBackgroundName(Coord(5, 1, 1), false), "bg/bg_5_1.png");
    // Only x and y go into the name; the 7 in z is ignored.
    EXPECT_EQ(cellBackgroundName(Coord(16, 2, 7), false), "bg/bg_16_2.png");
    EXPECT_EQ(cellBackgroundName(Coord(15, 1, 1), true), "bg/bg_15_1_p.png");
}

}  // namespace
