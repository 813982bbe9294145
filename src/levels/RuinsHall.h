#pragma once
// The hall level of the ruins: a hall of tagged floor cells for breakable
// fixtures, two closets behind secret walls, a side room with the way down,
// and the hall puzzle, kept in second values of the top row where the
// game's rules read it back.
#include "core/Coord.h"

class Random;
class SimpleMap;

// The hall's first column, second row on the level: puzzle cells are
// addressed from here, columns 0..7, rows 0..5.
constexpr Coord ruinsHallOrigin() { return Coord(11, 7, 0); }
// Redraws of the two puzzle rows while they agree.
constexpr int ruinsHallRowDraws = 500;

// The puzzle as the level stores it: column c (0..3) from cell (0, 0),
// rows a and b (0..5) from cells (1, 0) and (2, 0).
struct RuinsHallPuzzle {
    int column = 0;
    int firstRow = 0;
    int secondRow = 0;
};
RuinsHallPuzzle readRuinsHallPuzzle(const SimpleMap& map);

// Column c is read from the second value already in cell (0, 0); the rows
// are raw words of the generator. Tag 13 marks the gem's cell (c, a) of the
// hall, tag 14 the cell east of the hall in row 5 - a.
void buildRuinsHallLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel, int downLevel);
