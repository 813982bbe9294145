/*
 * Pins the random shape painters by the cells they write and by how much they draw from the
 * generator. A test copies the generator before the call, then either counts the words used or
 * replays the expected draws on the copy and compares the states. An extra, missing or reordered
 * draw would change everything generated afterwards from the same seed, so the counts are as
 * binding as the pictures. Painters whose write order matters run on a map that logs each set.
 */
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"

using Cells = std::vector<std::pair<int, int>>;

TEST(RandomShapes, RoomDoorsAndTheirDraws)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SimpleMap m = filledMap(30, 30, 0);
        Random gen = seededRandom(seed), before = gen;
        drawRoom(m, gen, Coord(10, 10, 0), Coord(6, 8, 0), 4, 3, false, false, true, false);
        EXPECT_EQ(wordsDrawn(before, gen), 1u);
        int doors = 0;
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y) {
                // Both ends are inclusive: corner 10 with extent 6 covers columns 10 to 16, and
                // extent 8 covers rows 10 to 18.
                bool inRoom = x >= 10 && x <= 16 && y >= 10 && y <= 18;
                bool wall = inRoom && (x == 10 || x == 16 || y == 10 || y == 18);
                unsigned k = m.get(x, y, 0);
                if (!inRoom) {
                    EXPECT_EQ(k, 0u);
                } else if (wall && k == 4) {
                    ++doors;
                    // The third flag opens one door in the bottom wall. Its column is from 11 to
                    // 14, so column 15 next to the corner is never taken.
                    EXPECT_EQ(y, 18);
                    EXPECT_GE(x, 11);
                    EXPECT_LE(x, 14);
                } else {
                    EXPECT_EQ(k, wall ? 3u : 4u) << x << "," << y;
                }
            }
        EXPECT_EQ(doors, 1);
    }
    SimpleMap m = filledMap(30, 30, 0);
    Random gen = seededRandom(1), before = gen;
    drawRoom(m, gen, Coord(2, 2, 0), Coord(5, 5, 0), 4, 3, false, false, false, false);
    EXPECT_TRUE(gen == before);
    // Extent 5 gives a square of 6 by 6 cells, whose outline has 4 * 6 - 4 = 20; with no door
    // asked for, nothing is drawn.
    EXPECT_EQ(countTile(m, 3), 20);
}

TEST(RandomShapes, RoundRoomPaintsItsWholeSquareWithOneDrawACell)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        RecordingMap m(30, 30, 0);
        Random gen = seededRandom(seed), before = gen;
        drawRoundRoom(m, gen, 15, 12, 5, 3, 4);
        // The square is half open, from centre - 5 to centre + 4, so it has 10 * 10 cells. A bound
        // of 3 can reject and redraw, so the draws are replayed instead of counting words.
        EXPECT_TRUE(gen == afterDraws(before, repeated({3}, 100)));
        ASSERT_EQ(m.writes.size(), 100u);
        for (const Write& w : m.writes) {
            EXPECT_GE(w.x, 10);
            EXPECT_LE(w.x, 19);
            EXPECT_GE(w.y, 7);
            EXPECT_LE(w.y, 16);
        }
        EXPECT_EQ(m.get(15, 12, 0), 4u);
        EXPECT_EQ(m.get(10, 7, 0), 3u);

        RecordingMap noRim(30, 30, 9);
        // A rim kind of 0 means no rim: the corner cells keep their 9 and are not set to 0.
        drawRoundRoom(noRim, gen, 15, 12, 5, 0, 4);
        EXPECT_EQ(noRim.get(10, 7, 0), 9u);
        EXPECT_EQ(noRim.get(19, 16, 0), 9u);
    }
}

TEST(RandomShapes, RoughDiscWithoutJitterIsADiscWithoutDraws)
{
    SimpleMap m = filledMap(20, 20, 0);
    Random gen = seededRandom(1), before = gen;
    fillRoughDisc(m, gen, Coord(10, 10, 0), 3, 0, 4);
    EXPECT_TRUE(gen == before);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(m.get(x, y, 0), Coord(x, y, 0).distance(Coord(10, 10, 0)) <= 3.0f ? 4u : 0u);
    fillRoughDisc(m, gen, Coord(10, 10, 0), 3, 2, 4);
    // The square grows by the jitter on each side, 2 * (3 + 2) + 1 = 11, and each of its cells
    // costs one word, painted or not.
    EXPECT_EQ(wordsDrawn(before, gen), 11u * 11u);
}

TEST(RandomShapes, BlobRowsAndStartingWidth)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RecordingMap m(40, 40);
        Random gen = seededRandom(seed);
        int rows = drawBlob(m, gen, Coord(20, 5, 0), Coord(8, 10, 0), true, 4);
        // The result is the offset of the last row from the first, so the number of rows is one
        // more: 6 to 10 for a height of 10.
        EXPECT_GE(rows + 1, 6);
        EXPECT_LE(rows + 1, 10);
        ASSERT_FALSE(m.writes.empty());
        int left = 20 - m.writes.front().x;  // the first write is the top row's left end
        EXPECT_GE(left, 4);
        EXPECT_LE(left, 7);
        EXPECT_EQ(m.writes.front().y, 5);
        EXPECT_EQ(m.writes.back().y, 5 + rows);
    }
}

TEST(RandomShapes, WobblyLineWritesTheWalkThenBothEnds)
{
    RecordingMap m(10, 10);
    Random gen = seededRandom(1), before = gen;
    drawWobblyLine(m, gen, Coord(2, 2, 0), Coord(5, 2, 0), 4);
    EXPECT_TRUE(gen == before);
    // The walk leaves out its start and includes its end. Then b and a are written again, which is
    // why (5, 2) appears twice and the start comes last.
    EXPECT_EQ(writtenCells(m), (Cells{{3, 2}, {4, 2}, {5, 2}, {5, 2}, {2, 2}}));

    // Ends on two levels: the walk still ends at b's cell.
    RecordingMap levels(10, 10);
    drawWobblyLine(levels, gen, Coord(1, 1, 0), Coord(4, 6, 2), 4);
    // The last two writes are the two ends, so the third from the end is the final cell of the
    // walk.
    EXPECT_EQ(writtenCells(levels)[levels.writes.size() - 3], std::make_pair(4, 6));
}

TEST(RandomShapes, ShuffledCorridorIsAStaircaseThatStopsBeforeB)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        RecordingMap m(10, 10);
        Random gen = seededRandom(seed), before = gen;
        drawShuffledCorridor(m, gen, Coord(0, 0, 0), Coord(2, 1, 0), 4);
        // Two moves in x and one in y are shuffled, which takes a draw below 2 and a draw below 3.
        // Three moves give three writes, starting at a itself and leaving b unpainted.
        EXPECT_TRUE(gen == afterDraws(before, {2, 3}));
        ASSERT_EQ(m.writes.size(), 3u);
        EXPECT_EQ(writtenCells(m)[0], std::make_pair(0, 0));
        for (std::size_t i = 1; i < 3; ++i) {
            int step = (m.writes[i].x - m.writes[i - 1].x) + (m.writes[i].y - m.writes[i - 1].y);
            EXPECT_EQ(step, 1);
        }
        EXPECT_EQ(m.get(2, 1, 0), 0u);
    }
    RecordingMap same(5, 5);
    Random gen = seededRandom(1);
    drawShuffledCorridor(same, gen, Coord(2, 2, 0), Coord(2, 2, 0), 4);
    EXPECT_TRUE(same.writes.empty());
}

TEST(RandomShapes, StepPathsAndPainting)
{
    Random gen = seededRandom(1), before = gen;
    EXPECT_EQ(makeStepPath(gen, Coord(3, 3, 0), Coord(3, 3, 0)).size(), 0u);
    Path straight = makeStepPath(gen, Coord(0, 0, 0), Coord(3, 0, 0));
    EXPECT_EQ(straight.steps, (std::vector<Coord>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_TRUE(gen == before);
    Path diagonal = makeStepPath(gen, Coord(0, 0, 0), Coord(3, 2, 0));
    EXPECT_EQ(diagonal.size(), 5u);  // 4-connected: one axis per step
    EXPECT_EQ(diagonal.last(), Coord(3, 2, 0));

    RecordingMap m(10, 10);
    straight.setCursor(2);
    // Painting starts at the cursor, so index 2 leaves only (3, 0), and it puts the cursor back to
    // 0.
    paintPath(m, straight, 4);
    EXPECT_EQ(writtenCells(m), (Cells{{3, 0}}));
    EXPECT_EQ(straight.cursor, 0u);

    RecordingMap e(10, 10);
    Path empty;
    paintPath(e, empty, 4);
    // An empty path still writes one cell, (0, 0), so callers that want nothing painted must test
    // for it first.
    EXPECT_EQ(writtenCells(e), (Cells{{0, 0}}));
}

TEST(RandomShapes, ScatterPointsWithoutJitterDrawsOnlyForTheFoci)
{
    const Coord c(30, 30, 0);
    const int d = 10;
    Random gen = seededRandom(7), ref = gen;
    // The two foci are worked out on a copy of the generator with the same calls in the same
    // order, so any further draw by scatterPoints would separate gen from ref.
    Coord f1 = ringPoint(ref, c, d, 12);
    Coord f2 = ringPointApart(ref, c, d, 12, 20, 21, {f1});
    ASSERT_NE(f1, noPosition());
    ASSERT_NE(f2, noPosition());

    SimpleMap m = filledMap(60, 60, 1);
    scatterPoints(m, gen, c, d, 0, 2);
    EXPECT_TRUE(gen == ref);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            Coord cell(x, y, 0);
            // The area is an ellipse: cells whose distances to the two foci add up to at most 4 *
            // 10 = 40. It is tested first, so a focus inside it ends as 2 and not 4.
            bool inside = f1.distance(cell) + f2.distance(cell) <= float(4 * d);
            unsigned expected = inside ? 2u : (cell == f1 || cell == f2) ? 4u : 1u;
            EXPECT_EQ(m.get(x, y, 0), expected) << x << "," << y;
        }
}

TEST(RandomShapes, RoughOutlineAndListFillDraws)
{
    RecordingMap m(10, 10);
    Random gen = seededRandom(3), before = gen;
    roughRectOutline(m, gen, 1, 1, 6, 4, 4);
    // One word for each step along the sides: 6 - 1 = 5 for both long ones and 4 - 1 = 3 for both
    // short ones, 16 in all. The far corner (6, 4) is left out.
    EXPECT_EQ(wordsDrawn(before, gen), 2u * 5u + 2u * 3u);
    for (const Write& w : m.writes) EXPECT_FALSE(w.x == 6 && w.y == 4);

    SimpleMap f = filledMap(4, 5, 0);
    before = gen;
    fillRandomFromList(f, gen, {7, 8, 9});
    EXPECT_TRUE(gen == afterDraws(before, repeated({3}, 20)));
    EXPECT_EQ(countTile(f, 7) + countTile(f, 8) + countTile(f, 9), 20);
    before = gen;
    // A list of no kinds or of one kind leaves nothing to choose, so the generator must stay where
    // it was.
    fillRandomFromList(f, gen, {});
    fillRandomFromList(f, gen, {5});
    EXPECT_TRUE(gen == before);
    EXPECT_EQ(countTile(f, 5), 20);
}

TEST(RandomShapes, PathHelpersWithoutCallers)
{
    Path p;
    p.steps = {{1, 1, 0}, {2, 2, 0}, {3, 2, 0}};
    Random gen = seededRandom(2), before = gen;
    Path cornered = cornerPath(gen, p);
    EXPECT_EQ(wordsDrawn(before, gen), 1u);  // one diagonal move
    // The move from (1, 1) to (2, 2) is split by one extra cell, with one word to choose the side;
    // the straight move stays as it is.
    EXPECT_EQ(cornered.size(), 4u);
    EXPECT_EQ(sideStepPath(p, Coord(5, 5, 0)).steps, (std::vector<Coord>{{6, 6, 0}}));

    Path down;
    down.steps = {{4, 4, 0}, {4, 5, 0}};
    EXPECT_EQ(sideStepPath(down, Coord(5, 5, 0)).steps, (std::vector<Coord>{{3, 4, 0}}));  // code 8

    SimpleMap m = filledMap(6, 6, 0);
    m.set(3, 2, 0, 9);
    // The cell holding the 9 is not part of the result, so two of the three steps remain.
    EXPECT_EQ(pathUntilTile(m, p, 9).size(), 2u);
    p.rewind();
    EXPECT_EQ(paintPathUntil(m, p, 4, 9), Coord(3, 2, 0));
    EXPECT_EQ(m.get(2, 2, 0), 4u);

    Path j = jaggedPath(gen, Coord(0, 0, 0), Coord(9, 0, 0), 3, 0);
    EXPECT_EQ(j.last(), Coord(9, 0, 0));
    // Nine steps for nine columns: with a last argument of 0 the path makes no detour.
    EXPECT_EQ(j.size(), 9u);
    EXPECT_EQ(jaggedPath(gen, Coord(0, 0, 0), Coord(2, 0, 0), 0, 0).last(), Coord(2, 0, 0));
}
