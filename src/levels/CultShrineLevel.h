#pragma once
// The deepest shrine of the cult: two nested diamond corridors round a walled
// shrine room, a crossing corridor through the room, two legs down to the
// entry at the bottom, and for the smallest diamonds a straight passage
// through the middle. Mirrored about the middle column.
#include "map/Mapbase.h"

class Random;
class SimpleMap;

// The site hands over two values before and after the way up that the
// shrine has no use for; they are taken and left unread.
void buildCultShrineLevel(SimpleMap* map, Random* rng, int unused, int upLevel, int unusedToo);

// count unit steps from (x, y), each a vertical then a horizontal one, so the
// line stays walkable in the four directions; the end cell
// (x + count * dx, y + count * dy) is not painted.
void drawStepLine(Mapbase& map, int x, int y, int dx, int dy, int count, int kind);
