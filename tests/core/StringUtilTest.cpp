/*
 * Checks the helpers that cut text at separators, wrap it by length or by a given measure and find
 * a file's extension, and one that compares distances between points. Tokens are walked with a
 * cursor kept by the caller, while the splitting functions return all pieces at once. Both
 * wrappers leave the space after each word in the line.
 */
#include "core/StringUtil.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(StringUtil, NextTokenWalksAndStays)
{
    unsigned pos = 0;
    std::string text = "ab,c";
    EXPECT_EQ(nextToken(pos, text, ","), "ab");
    // The cursor moves past the separator: "ab" takes 0 and 1, the comma 2.
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(nextToken(pos, text, ","), "c");
    EXPECT_EQ(pos, tokenEnd);
    EXPECT_EQ(nextToken(pos, text, ","), "");
    EXPECT_EQ(pos, tokenEnd);

    // A cursor beyond the text is used up, not read past the end.
    pos = 99;
    EXPECT_EQ(nextToken(pos, text, ","), "");
    EXPECT_EQ(pos, tokenEnd);
}

TEST(StringUtil, SplitTextKeepsEmptyPieces)
{
    // Three separators always make four pieces, the last one empty.
    EXPECT_EQ(splitText("a,,b,", ","), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(splitText("", ","), (Lines{""}));
    EXPECT_EQ(splitText("abc", ","), (Lines{"abc"}));
    // An empty separator still ends.
    EXPECT_LE(splitText("ab", "").size(), 4u);
}

TEST(StringUtil, WrapLine)
{
    EXPECT_EQ(wrapLine("short", 10), (Lines{"short"}));
    EXPECT_EQ(wrapLine("exactly10!", 10), (Lines{"exactly10!"}));
    EXPECT_EQ(wrapLine("the quick brown fox jumps", 12), (Lines{"the quick ", "brown fox ", "jumps "}));
    // The line in progress is closed before the long word, even when it is still empty, hence the
    // empty first line.
    EXPECT_EQ(wrapLine("abcdefghijklmno x", 10), (Lines{"", "abcdefghijklmno ", "x "}));
    // Runs of spaces give empty words, one space each.
    EXPECT_EQ(wrapLine("aaaa  bbbb cc", 8), (Lines{"aaaa  ", "bbbb cc "}));
}

TEST(StringUtil, WrapLineToFitCutsByTheMeasure)
{
    auto atMost = [](std::size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
    EXPECT_EQ(wrapLineToFit("fits as it is", atMost(13)), (Lines{"fits as it is"}));
    // The trailing space is not measured: "the quick" has 9 characters and fits, though the line
    // returned has 10.
    EXPECT_EQ(wrapLineToFit("the quick brown fox jumps", atMost(9)), (Lines{"the quick ", "brown fox ", "jumps "}));
    // A word too long for any line stands alone, and no line is empty.
    EXPECT_EQ(wrapLineToFit("abcdefghijklmno x", atMost(10)), (Lines{"abcdefghijklmno ", "x "}));
    EXPECT_EQ(wrapLineToFit("a b", atMost(0)), (Lines{"a ", "b "}));
}

TEST(StringUtil, SplitLinesWrapsEachPiece)
{
    EXPECT_EQ(splitLines("ab\n\ncd", 40), (Lines{"ab", "", "cd"}));
    EXPECT_EQ(splitLines("one two three\nfour", 8), (Lines{"one two ", "three ", "four"}));
    for (const std::string& l : splitLines("lorem ipsum dolor sit amet, consectetur adipiscing elit", 12))
        EXPECT_LE(l.size(), 12u) << l;
}

TEST(StringUtil, FileExtension)
{
    EXPECT_EQ(fileExtension("data.zip"), "zip");
    EXPECT_EQ(fileExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(fileExtension("folder"), "");
    EXPECT_EQ(fileExtension("name."), "");
}

TEST(StringUtil, FarFromAll)
{
    Coord o(0, 0, 0);
    EXPECT_TRUE(farFromAll(o, {}, 5.0f));
    EXPECT_FALSE(farFromAll(o, {Coord(10, 10, 0), Coord(4, 2, 2)}, 5.0f)); // 4.899
    // A point exactly at the limit counts as far enough; only a nearer one fails.
    EXPECT_TRUE(farFromAll(o, {Coord(10, 10, 0), Coord(3, 4, 0)}, 5.0f));  // exactly 5
    EXPECT_FALSE(farFromAll(o, {Coord(0, 0, 4)}, 5.0f));                  // level counts
}
