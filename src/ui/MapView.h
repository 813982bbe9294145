#pragma once
// The tile view of the game screen: for every cell of a rectangle of one
// level its ground and object pictures, the soft transitions toward
// neighbouring terrain, dark edges toward unexplored cells and a shade over
// the cells out of the hero's sight; unexplored cells are black.
#include "core/Coord.h"

class Game;
class Mapbase;
class MetaMap2;

// One bit per neighbour, row by row from the row above, the cell itself
// skipped: 1 (-1,-1), 2 (0,-1), 4 (+1,-1), 8 (-1,0), 16 (+1,0), 32 (-1,+1),
// 64 (0,+1), 128 (+1,+1). Neighbours are read on the cell's own level.
int neighbourTileMask(const Mapbase& map, Coord position, unsigned kind);
// The neighbours that are not explored (outside the map counts as such).
int unexploredNeighbourMask(const MetaMap2& world, Coord position);

// Draws the view whose top-left cell is origin (its z the level) and which
// is size.x by size.y cells, at (3, 3) on the screen in 32-pixel tiles,
// clipped to its rectangle. sight is indexed by view column and row; 0 means
// out of sight. The game gives the quest flags of the mirror portal.
void drawMapView(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game);
// The two ways drawMapView takes: from the kept picture (false, and nothing
// drawn, when it cannot be used this frame), and cell by cell onto the
// screen. The first covers the whole view rectangle with opaque pixels.
bool drawMapViewFromLayer(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game);
void drawMapViewDirect(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game);

// The view's terrain is kept as a picture and only the cells whose pictures
// changed (the new row or column of a scroll, cells explored, lit or
// changed) are composed again. When a cell's pictures do not cover it with
// opaque pixels (it would show what lay under it), or are of a kind not
// handled so (larger than a tile, colour-keyed, another format), the view is
// drawn directly. For tests and benchmarks: switching it off
// draws every cell directly; the counts are of cell looks composed and of
// frames drawn from the kept looks.
void setMapViewCacheEnabled(bool on);
unsigned mapViewCellsDrawn();
unsigned mapViewFramesFromLayer();
