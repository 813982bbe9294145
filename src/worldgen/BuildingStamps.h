#pragma once
// Building stamps: the small fixed drawings of towns, castles, farms and the
// mouths of caves, mines and crypts on the overland. Stamping writes their
// kinds, gives the entrances the levels they lead to and marks special
// cells; a fit score and a search find the best spot for one near a point.
#include <vector>

#include "core/Coord.h"

class Mapbase;
class Random;
class SimpleMap;

// How a stamp judges its footprint: 1 desert, 2 ice, 3 and 4 secluded
// (never touching paving), 0 open green land.
int buildingFitMode(int type);
// (width, height, 0); (0, 0, 0) for a type without a drawing.
Coord buildingSize(int type);
// ' ' outside the drawing.
char buildingChar(int type, int x, int y);
// The ground class an entrance character picks its look by: 4 green land,
// 7 desert, 10 ice, otherwise the kind itself.
int groundClass(int kind);
// Kind (and second value and tag) a character stamps over ground. second
// becomes -1 (keep the cell's) unless the character gives one; tag is
// written only for '%', so the caller clears it.
void buildingCharTile(char c, int ground, int& kind, int& second, int& tag);

// 0 = unusable; draws one number only when the footprint fits (and, in the
// secluded modes, touches no paving).
int buildingFitScore(const Mapbase& map, Random& gen, Coord pos, Coord size, int mode);
// The best top-left corner within 30 cells of centre (the last of equal
// scores, dx outer); false and out untouched when nothing fits.
bool findBuildingSite(int type, const Mapbase& map, Random& gen, Coord centre, Coord& out);
// Entrances take the levels in reading order. False (nothing written) for a
// corner with a negative coordinate.
bool stampBuilding(int type, SimpleMap& map, Random& gen, Coord pos, const std::vector<int>& levels);
// Forest and mountain in the ring around the footprint become plain, desert
// forest desert.
void clearAroundBuilding(int type, Mapbase& map, Coord pos);
