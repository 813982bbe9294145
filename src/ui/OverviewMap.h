#pragma once
// The world as small coloured cells: the minimap beside the view and the
// whole overland in place of the view. Unexplored cells stay out (or, with
// the land's map in hand, show in the style of a drawn chart); the listed
// places show their names or symbols, the hero a red mark.
//
// The overland's cells are the costly part of the whole map, so they are
// kept as a picture and drawn again only when a tile or an explored flag of
// the level changes; what is drawn over them is drawn every time.
#include "core/Coord.h"

#include <string>

class Game;
class MetaMap2;
using ImageHandle = int;

constexpr int overviewChartMode = 2;

// centre: the area's centre cell (its z the level); screenPos: its top-left
// pixel; size: cells across and down; cellSize: pixels per cell; marked:
// (0, 0, 0) for the minimap, else the hero's position on the whole map;
// mode overviewChartMode for the chart style.
void drawOverviewMap(Game& game, const MetaMap2& world, Coord centre, Coord screenPos, Coord size, Coord cellSize,
                     Coord marked, int mode);
void drawOverviewMarker(Coord location, ImageHandle symbol, const std::string& label, Coord screenPos,
                        Coord topLeft, Coord cellSize, const MetaMap2& world);

// For the tests: whether the kept picture is used (on by default), and how
// often it has been drawn anew.
void setOverviewCacheEnabled(bool on);
unsigned overviewCacheBuilds();
// The whole map is kept as well, as it shows but for the hero's marks, and
// drawn anew when its markers or pictures change, or many of its cells;
// how often it was. When a few cells changed, only they are drawn again
// into it; how often that was.
unsigned wholeMapBuilds();
unsigned wholeMapUpdates();
