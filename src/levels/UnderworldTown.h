#pragma once
// The underworld town below the snake cave: islands in a lake joined by
// stone bridges, painted from a fixed template (no draws), and the castle
// court that once stood beside it.
class Mapbase;
class Random;

// The template's 23 x 34 cells go to (9, 9) onward; the generator and the
// down level are not used (the town has no way down).
void buildUnderworldTownLevel(Mapbase* map, Random* rng, int floorKind, int houseKind, int upLevel, int downLevel);
// A walled court round a small castle whose gate leads to gateLevel.
void buildCastleCourtLevel(Mapbase* map, Random* rng, int floorKind, int wallKind, int upLevel, int gateLevel);
