#pragma once
// The organic shapes of caves, lairs, lakes and the overland: rough outlines,
// jittered round rooms and discs, ellipses between random foci, blobs grown
// row by row, rooms with random doors, wobbly lines, shuffled corridors and
// step routes. Every draw happens where it is listed, also when nothing
// comes of it, because worlds are regenerated from their seed.
#include <vector>

#include "core/Coord.h"
#include "core/Path.h"

class Mapbase;
class Random;

// Two coins per column and per row; the corner (x2, y2) is never written.
void roughRectOutline(Mapbase& map, Random& gen, int x1, int y1, int x2, int y2, int kind);
// A room of (size.x + 1) x (size.y + 1) cells, walls on its ring and a door
// on each flagged wall (drawn top, bottom, right, left).
void drawRoom(Mapbase& map, Random& gen, Coord pos, Coord size, int floorKind, int wallKind, bool top, bool right,
              bool bottom, bool left);
// The 2r x 2r square from (cx - r, cy - r): a jittered disc of fillKind,
// the rest rimKind; a kind of 0 leaves its cells alone. One draw per cell.
void drawRoundRoom(Mapbase& map, Random& gen, int cx, int cy, int r, int rimKind, int fillKind);
void fillRoughDisc(Mapbase& map, Random& gen, Coord c, int r, int jitter, int kind);
// An ellipse around c between two random foci about 2d apart.
void scatterPoints(Mapbase& map, Random& gen, Coord c, int d, int jitter, int kind);
// A point rMin..rMax from c, or no position after 500 tries.
Coord ringPoint(Random& gen, Coord c, int rMin, int rMax);
// A ringPoint minSep..maxSep from every point of others.
Coord ringPointApart(Random& gen, Coord c, int rMin, int rMax, int minSep, int maxSep, const std::vector<Coord>& others);
// Grows rows downward from c's row; returns the number of rows less one.
int drawBlob(Mapbase& map, Random& gen, Coord c, Coord size, bool symmetric, int kind);
void drawWobblyLine(Mapbase& map, Random& gen, Coord a, Coord b, int kind);
// The wobbly walk with a 3 x 3 edge around every step, the line drawn last.
void drawThickWobblyLine(Mapbase& map, Random& gen, Coord a, Coord b, int lineKind, int edgeKind);
// a and every cell before the last of the shuffled unit steps to b.
void drawShuffledCorridor(Mapbase& map, Random& gen, Coord a, Coord b, int kind);
// A 4-connected staircase from the neighbour of from to to (500 steps at most).
Path makeStepPath(Random& gen, Coord from, Coord to);
// Paints the inside steps from the cursor on; the cursor ends at 0.
void paintPath(Mapbase& map, Path& p, int kind);
void paintPathOffset(Mapbase& map, Path& p, int kind, Coord offset);
// One draw per inside step; an empty list paints nothing.
void paintPathRandom(Mapbase& map, Random& gen, Path& p, const std::vector<int>& kinds);
// Paints until a step holds stopKind and answers that step.
Coord paintPathUntil(Mapbase& map, Path& p, int kind, int stopKind);
// The steps from the cursor up to the first one holding kind.
Path pathUntilTile(const Mapbase& map, const Path& p, int kind);
// Jittered waypoints joined by step paths; rewound.
Path jaggedPath(Random& gen, Coord from, Coord to, int n, int jitter);
// A copy of p from its cursor with a corner cell in every diagonal move.
Path cornerPath(Random& gen, Path& p);
// p's first step moved aside of p's first move.
Path sideStepPath(const Path& p, Coord offset);
// Every cell from the list; an empty list paints nothing.
void fillRandomFromList(Mapbase& map, Random& gen, const std::vector<int>& kinds);
