// The message log: wrapping, scrolling in, the transient tooltip line and
// what a drawn frame puts on the screen.
#include "core/Font.h"
#include "game/MessageLog.h"

#include <gtest/gtest.h>

namespace {

// One text draw as the observer reports it; its fourth argument is dropped.
struct TextCall {
    std::string text;
    int x, y, colour;
};

// The observer lambda captures nothing, so it reaches the test's local vector through this
// pointer.
std::vector<TextCall>* drawnTexts = nullptr;

} // namespace

TEST(MessageLog, LongMessagesWrapAndScrollIn)
{
    MessageLog log;
    std::string text;
    for (int i = 0; i < 26; ++i) text += "word ";
    log.add(text); // 130 characters
    // 130 characters at no more than 60 a line fill three rows, so the oldest of the four stays
    // empty.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0], "");
    for (int i = 1; i < 4; ++i) EXPECT_LE(log.lines()[std::size_t(i)].size(), 60u);
    EXPECT_EQ(log.scrollOffset(), 16);
}

TEST(MessageLog, TooltipLine)
{
    MessageLog log;
    log.push("one.");
    log.push("two.");
    log.addColored("tip");
    EXPECT_TRUE(log.transientShown());
    EXPECT_EQ(log.lines().back(), "tip");
    EXPECT_EQ(log.lines()[2], "two.");
    // Repeating or changing the tip rewrites the last row; a further row would push "two." up from
    // index 2.
    log.addColored("tip");
    log.addColored("other tip");
    EXPECT_EQ(log.lines().back(), "other tip");
    EXPECT_EQ(log.lines()[2], "two.");
    // A message takes the tooltip's place without scrolling.
    int offset = log.scrollOffset();
    log.push("three.");
    EXPECT_FALSE(log.transientShown());
    EXPECT_EQ(log.lines().back(), "three.");
    EXPECT_EQ(log.scrollOffset(), offset);
    log.addColored("tip");
    // Dropping the tip moves the messages back down and leaves a blank row on top; a second reset
    // finds nothing to drop.
    log.reset();
    EXPECT_EQ(log.lines()[0], "");
    EXPECT_EQ(log.lines().back(), "three.");
    std::vector<std::string> before = log.lines();
    log.reset();
    EXPECT_EQ(log.lines(), before);
}

TEST(MessageLog, DrawOnlyWhenDueAndNewestLineAtTen)
{
    std::vector<TextCall> calls;
    drawnTexts = &calls;
    setTextDrawObserver([](const std::string& t, Coord at, int colour, int) {
        drawnTexts->push_back({t, at.x, at.y, colour});
    });
    MessageLog log;
    EXPECT_TRUE(log.draw()); // the empty log draws its black area once
    EXPECT_FALSE(log.draw());
    log.push("hello.");
    calls.clear();
    EXPECT_TRUE(log.draw());
    // Empty rows are drawn too, so the newest line is the fourth call.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].text, "hello.");
    EXPECT_EQ(calls[3].x, 10);
    EXPECT_EQ(calls[3].colour, 6); // still scrolling in
    EXPECT_EQ(calls[3].y, 549 - 16 - 2 + 3 * 16 + 14);
    // The first draw left 14 of the 16 pixels to scroll; seven more at 2 each finish it.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(log.draw());
    EXPECT_FALSE(log.draw());
    // Unhooked before the local vector goes away, or a later draw would write through a dangling
    // pointer.
    setTextDrawObserver(nullptr);
    drawnTexts = nullptr;
}
