// The score answer's parser on good answers and on answers it must refuse.
#include "score/ScoreTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Rows with places first..first+n-1: place, name, role, avatar, level, score.
std::string rows(int first, int n)
{
    // A row is six lines, and no closing "." line is added, so callers write the end themselves.
    // Place 1 gives "1", "p1", "1", "1", "11", "999".
    std::string s;
    for (int p = first; p < first + n; ++p)
        s += std::to_string(p) + "\np" + std::to_string(p) + "\n1\n" + std::to_string(p % 18) + "\n" +
             std::to_string(p + 10) + "\n" + std::to_string(1000 - p) + "\n";
    return s;
}

bool parse(const std::string& answer, ScoreTable& table)
{
    // Rows read before a refusal stay in the table, so a test can count them after a false result
    // too.
    std::istringstream in(answer);
    return parseScoreTable(in, table);
}

TEST(ScoreTable, OwnPlaceIsMarked)
{
    ScoreTable t;
    EXPECT_TRUE(parse("3\n" + rows(1, 5) + ".\n", t));
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], (ScoreRow{"1", "p1", "1", "1", "11", "999"}));
    EXPECT_EQ(t[2][0], "-> 3");
    // rfind from position 0 can match at the very start alone, so npos means that the place does
    // not begin with the arrow.
    for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(t[i][0].rfind("->", 0), std::string::npos);
}

TEST(ScoreTable, ThreeTablesFollowEachOther)
{
    // The three answers share one stream, so the parser must stop right after a "." line, or the
    // next table loses its own place. Places 34 to 46 put 40 at index 6.
    std::istringstream in("1\n" + rows(1, 2) + ".\n2\n" + rows(1, 13) + ".\n40\n" + rows(34, 13) + ".\n");
    ScoreTable a, b, c;
    EXPECT_TRUE(parseScoreTable(in, a));
    EXPECT_TRUE(parseScoreTable(in, b));
    EXPECT_TRUE(parseScoreTable(in, c));
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 13u);
    EXPECT_EQ(c.size(), 13u);
    EXPECT_EQ(c[6][0], "-> 40");
    // Nothing is left for a fourth.
    ScoreTable d;
    EXPECT_FALSE(parseScoreTable(in, d));
}

TEST(ScoreTable, GoodAnswers)
{
    const struct {
        const char* what;
        std::string answer;
        std::size_t rows;
        const char* firstPlace;
    } cases[] = {
        {"empty table", "5\n.\n", 0, ""},
        {"empty lines between fields are skipped", "0\n1\n\nx\n\n1\n0\n\n2\n3\n.\n", 1, "1"},
        {"own place not a number: a place of 0 is marked", "none\n0\nx\n1\n0\n2\n3\n.\n", 1, "-> 0"},
        {"a short last row is dropped", "1\n" + rows(1, 12) + "13\nx\n1\n.\n", 12, "-> 1"},
        {"carriage returns before line feeds", "2\r\n1\r\nx\r\n1\r\n0\r\n2\r\n3\r\n.\r\n", 1, "1"},
        {"names are shown as they come", "9\n1\nend of line\n1\n0\n2\n3\n.\n", 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreTable t;
        EXPECT_TRUE(parse(c.answer, t));
        ASSERT_EQ(t.size(), c.rows);
        // The empty table has no first row to look at.
        if (c.rows) {
            EXPECT_EQ(t[0][0], c.firstPlace);
        }
    }
}

TEST(ScoreTable, BadAnswersAreRefused)
{
    // Whole rows read before the fault are kept, a begun one is not. Thirteen rows make 1 + 78 + 1
    // = 80 lines and pass in the test above; one empty line more makes 81 and is refused.
    // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits. The last text needs its length
    // given because it holds a zero byte.
    const struct {
        const char* what;
        std::string answer;
        std::size_t rowsKept;
    } cases[] = {
        {"nothing", "", 0},
        {"the service refuses", "end\n", 0},
        {"refusal in the rows", "1\n" + rows(1, 2) + "end\n", 2},
        {"cut before the end", "1\n" + rows(1, 3), 3},
        {"cut in a row", "1\n" + rows(1, 3) + "4\nname\n", 3},
        {"13 rows, then an empty line before the end", "1\n" + rows(1, 13) + "\n.\n", 13},
        {"more than 13 rows", "1\n" + rows(1, 14) + ".\n", 13},
        {"80 lines without an end", "1\n" + std::string(80, '\n') + ".\n", 0},
        {"own place beyond any place", "99999999999999999999\n" + rows(1, 1) + ".\n", 0},
        {"a place beyond any place", "1\n4294967296\nx\n1\n0\n1\n1\n.\n", 0},
        {"binary garbage", std::string("\x01\x02\xff\xfe\x00garbage", 12), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreTable t;
        EXPECT_FALSE(parse(c.answer, t));
        EXPECT_EQ(t.size(), c.rowsKept);
    }
}

TEST(ScoreTable, FieldsAreCutAndControlBytesHidden)
{
    ScoreTable t;
    const std::string longName(5000, 'n');
    // The escape byte arrives in the role field: it turns into "?" and the printable rest of the
    // field stays.
    EXPECT_TRUE(parse("0\n1\n" + longName + "\n\x1b[31m\n3\n4\n5\n.\n", t));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][1], std::string(scoreFieldMaxLength, 'n'));
    EXPECT_EQ(t[0][2], "?[31m");
}

TEST(ScoreTable, LeadingNumberReadsLikeAtoiWithinRange)
{
    // Text without a leading number reads as 0 and still counts as good; a number outside the
    // range of int fails. The lowest int is written as a difference because 2147483648 does not
    // fit an int.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},       {"  -7x", true, -7},          {"abc", true, 0},
        {"", true, 0},          {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"-99999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int v = 0;
        EXPECT_EQ(leadingNumber(c.text, v), c.ok);
        // After a failure the value is left unchecked.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

} // namespace
