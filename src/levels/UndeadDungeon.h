#pragma once
// The dungeon under the graveyard: symmetric pillared halls with the ways on
// the middle column, and the lowest level, a stepped hall above nested
// U-shaped passages. Free-standing pillars become candle stands except on
// every third row.
class Mapbase;
class Random;
class SimpleMap;

// With the stairs flag the way up goes near the bottom of the middle column
// and the way down near the top, else the other way round.
void buildUndeadDungeonLevel(SimpleMap* map, Random* rng, bool stairsFlag, int upLevel, int downLevel, int floorKind);
void buildUndeadHallLevel(SimpleMap* map, Random* rng, int upLevel, int floorKind);

// The rectangle, then rock pillars every fourth cell along its second row
// (wider than tall) or its second column (from the third row).
void fillRectWithPillarRow(Mapbase& map, int x1, int y1, int x2, int y2, int kind);
// One in-place pass: a cell of a with b on all eight sides becomes c,
// unless its row is a multiple of 3.
void replaceSurroundedCells(Mapbase& map, int a, int b, int c);
