#pragma once
// The game screen put on the display while a game is played, has ended or
// is closing: a full frame (border, minimap, view or world map or darkness,
// things, combat pictures, message log, dialogs) once per turn or when a
// panel asks for one, and in between only the flying projectiles, the
// dialog tooltips and fades and the log's scroll-in; in the closing state a
// black curtain and then the post-game screen. Also the picture kept beside
// every save.
#include "game/SaveThumbnail.h"

#include "core/Coord.h"

#include <string>

class Game;

// The view: 19 by 17 tiles of 32 pixels from (3, 3), the hero's tile at
// column 9, row 8.
constexpr int viewColumns = 19;
constexpr int viewRows = 17;
constexpr int viewTile = 32;
constexpr Coord viewCentreCell(9, 8, 0);

// The view's top-left cell: the hero's cell less the view centre.
Coord viewOrigin(const Game& game);
// Whether the hero cannot see (a dark cloud with more than a turn left).
bool heroBlinded(const Game& game);

void drawGameFrame(Game& game);

// What the frames keep between them (the view's terrain, the world map, the
// border left as it is under the view); off, every frame draws everything
// directly, as the reference the kept pictures are checked against.
void setFrameCachesEnabled(bool on);

// Draws the view around the hero (not presented) and writes the 128 by 96
// thumbnail as BMP under fileName into the write folder; true when written.
bool saveThumbnail(Game& game, const std::string& fileName);

class GameThumbnails final : public ThumbnailPainter {
public:
    bool writeThumbnail(Game& game, const std::string& fileName) override { return saveThumbnail(game, fileName); }
};
GameThumbnails& gameThumbnails();

constexpr int curtainStep = 8;
constexpr int thumbnailWidth = 128;
constexpr int thumbnailHeight = 96;
