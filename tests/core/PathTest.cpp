/*
 * Checks a path as a list of steps with a cursor that the tests set and read directly. Advancing
 * returns true while another step follows; otherwise it puts the cursor back to 0 and returns
 * false. Where no step stands, reading gives a default Coord.
 */
#include "core/Path.h"

#include <gtest/gtest.h>

TEST(Path, EmptyPath)
{
    Path p;
    EXPECT_EQ(p.size(), 0u);
    EXPECT_EQ(p.current(), Coord());
    EXPECT_EQ(p.last(), Coord());
    EXPECT_FALSE(p.advance());
    EXPECT_EQ(p.cursor, 0u);
}

TEST(Path, SingleStepResetsOnFirstAdvance)
{
    Path p;
    p.steps.push_back(Coord(4, 5, 1));
    EXPECT_EQ(p.current(), Coord(4, 5, 1));
    EXPECT_EQ(p.last(), Coord(4, 5, 1));
    EXPECT_FALSE(p.advance());
    EXPECT_EQ(p.cursor, 0u);
}

TEST(Path, WalkEndsBackAtTheStart)
{
    Path p;
    p.steps = {Coord(1, 1), Coord(2, 2), Coord(3, 3)};
    p.setCursor(1);
    EXPECT_EQ(p.current(), Coord(2, 2));
    EXPECT_TRUE(p.advance());
    EXPECT_EQ(p.current(), Coord(3, 3));
    EXPECT_FALSE(p.advance());
    EXPECT_EQ(p.cursor, 0u);

    std::vector<Coord> walked;
    p.rewind();
    // The body runs before the first advance, so the step at cursor 0 is taken too: cursors 0, 1
    // and 2, then false ends the walk.
    do walked.push_back(p.current());
    while (p.advance());
    EXPECT_EQ(walked, p.steps);
}

TEST(Path, CursorPastTheEnd)
{
    Path p;
    p.steps = {Coord(1, 1), Coord(2, 2), Coord(3, 3)};
    p.setCursor(7);
    EXPECT_EQ(p.current(), Coord());
    EXPECT_FALSE(p.advance());
    EXPECT_EQ(p.cursor, 0u);
}

TEST(Path, CopiesAreDeep)
{
    Path p;
    p.steps = {Coord(1, 1), Coord(2, 2)};
    p.setCursor(1);
    Path q = p;
    EXPECT_EQ(q.cursor, 1u);
    // Growing the copy to three steps must leave p at two.
    q.steps.push_back(Coord(9, 9));
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(q.last(), Coord(9, 9));
    Path r;
    r = q;
    EXPECT_EQ(r.size(), 3u);
    EXPECT_EQ(r.at(2), Coord(9, 9));
}
