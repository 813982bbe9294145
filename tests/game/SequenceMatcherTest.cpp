// The typed-sequence matcher: rows fed value by value, with the cursor after
// every value, as tables.
#include "game/SequenceMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds values one at a time to a SequenceMatcher and compares the result and the cursor after
// each. A feed answers 0 until a row is complete, then that row's number, and the cursor falls
// back to 0. In between the cursor is the row number times 1000 plus the index of the last value
// matched, so 'b' of "abc" in row 1 gives 1001. A Case holds the rows, which matcherOf registers,
// and the steps to feed; the steps of one case share one matcher, so their order matters.
struct Step {
    int value;
    int result;
    unsigned cursor;
};

struct Case {
    const char* what;
    std::vector<std::pair<unsigned, std::string>> rows;  // row number, its values as letters
    std::vector<Step> steps;
};

SequenceMatcher matcherOf(const Case& c)
{
    SequenceMatcher m;
    for (const auto& [row, values] : c.rows)
        for (char v : values) m.add(row, v);
    return m;
}

TEST(SequenceMatcher, RowsAndCursorValueByValue)
{
    // A mismatch resets the cursor and the value that caused it is not tried as the start of a
    // row: after "aa" the cursor is 0, not 1000, and the following 'b' finds nothing in progress.
    const Case cases[] = {
        {"a value that begins no row", {{1, "abc"}}, {{'x', 0, 0}, {'a', 0, 1000}}},
        {"a row fed in order, then once more", {{1, "abc"}},
         {{'a', 0, 1000}, {'b', 0, 1001}, {'c', 1, 0}, {'c', 0, 0}, {'a', 0, 1000}}},
        {"a repeated first value is a mismatch, and is lost", {{1, "abc"}},
         {{'a', 0, 1000}, {'a', 0, 0}, {'b', 0, 0}, {'c', 0, 0}}},
        {"a wrong value halfway", {{1, "abc"}}, {{'a', 0, 1000}, {'x', 0, 0}, {'c', 0, 0}}},
        {"a one-value row completes at once", {{1, "abc"}, {3, "d"}}, {{'d', 3, 0}, {'d', 3, 0}}},
        {"the lower row wins a shared first value, even a longer one", {{2, "abcd"}, {5, "ab"}},
         {{'a', 0, 2000}, {'b', 0, 2001}, {'x', 0, 0}, {'a', 0, 2000}, {'b', 0, 2001}, {'c', 0, 2002},
          {'d', 2, 0}}},
        {"a shorter copy in a higher row is never completed", {{1, "ab"}, {4, "a"}},
         {{'a', 0, 1000}, {'b', 1, 0}, {'a', 0, 1000}}},
        {"rows with their own first values", {{1, "ab"}, {2, "cd"}},
         {{'c', 0, 2000}, {'d', 2, 0}, {'a', 0, 1000}, {'b', 1, 0}}},
        {"the row number comes back whole", {{999, "zz"}}, {{'z', 0, 999000}, {'z', 999, 0}}},
        {"a registered row again appends", {{1, "ab"}, {1, "c"}}, {{'a', 0, 1000}, {'b', 0, 1001}, {'c', 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceMatcher m = matcherOf(c);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "value " << i << " '" << char(c.steps[i].value) << "'");
            EXPECT_EQ(m.feed(c.steps[i].value), c.steps[i].result);
            EXPECT_EQ(m.cursor(), c.steps[i].cursor);
        }
    }
}

TEST(SequenceMatcher, GrowsRowsOnDemandAndEmptyRowsMatchNothing)
{
    SequenceMatcher m;
    EXPECT_EQ(m.stride(), 1000u);
    EXPECT_EQ(m.cursor(), 0u);
    EXPECT_EQ(m.feed('a'), 0);
    m.add(1, 'a');
    m.add(6, 'b');
    // Adding to row 6 makes rows 0 to 6. The size is asserted first because the loop below indexes
    // up to 5.
    ASSERT_EQ(m.rows().size(), 7u);
    for (unsigned r : {0u, 2u, 3u, 4u, 5u}) EXPECT_TRUE(m.rows()[r].empty()) << r;
    EXPECT_EQ(m.feed(0), 0);  // an empty row has no first value, not even 0
    EXPECT_EQ(m.feed('b'), 6);
    // Rows beyond what the cursor can carry are not taken.
    m.add(1000, 'c');
    // Row 0 cannot be carried: its first value would put the cursor at 0 * 1000 + 0, which already
    // means that nothing is in progress.
    m.add(0, 'c');
    EXPECT_EQ(m.rows().size(), 7u);
    EXPECT_EQ(m.feed('c'), 0);
}

TEST(SequenceMatcher, CopiesCarryTheMatchInProgress)
{
    SequenceMatcher m;
    for (char v : std::string("xyz")) m.add(2, v);
    m.feed('x');
    // Taken after 'x', so the copy needs only 'y' and 'z' to complete row 2.
    SequenceMatcher copy = m;
    EXPECT_EQ(copy.feed('y'), 0);
    EXPECT_EQ(copy.feed('z'), 2);
    EXPECT_EQ(m.cursor(), 2000u);  // the original is where it was
}

} // namespace
