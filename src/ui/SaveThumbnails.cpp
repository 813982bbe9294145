#include "ui/SaveThumbnails.h"

#include "core/ImageStore.h"
#include "game/Game.h"
#include "map/TileTypes.h"

ScreenThumbnails& screenThumbnails()
{
    static ScreenThumbnails painter;
    return painter;
}

bool ScreenThumbnails::writeThumbnail(Game& game, const std::string& fileName)
{
    // Every thumbnail is drawn into the same canvas of the data.
    const ImageHandle canvas = loadImage("div/savetmp.png");
    if (canvas == 0) return false;
    // The 128 by 96 pixels centred on the hero's tile of the view as the
    // screen shows it now.
    const Coord tile = game.tileSize(), view = game.viewSize();
    copyScreenToImage(canvas, 3 + view.x * tile.x / 2 - 64, 3 + view.y * tile.y / 2 - 48, 128, 96);
    int i = 0;
    for (int kind : game.terrainHistory()) {
        if (i >= 94) break;
        const Coord c = tileColour(unsigned(kind));
        const int y = 93 - 2 * i++;
        if (y >= 0) fillImageRect(canvas, Coord(124, y, 0), Coord(2, 2, 0), c.x, c.y, c.z, 255);
    }
    fillImageRect(canvas, Coord(122, 1, 0), Coord(1, 94, 0), 131, 131, 131, 255);
    fillImageRect(canvas, Coord(121, 0, 0), Coord(1, 96, 0), 0, 0, 0, 255);
    fillImageRect(canvas, Coord(123, 1, 0), Coord(1, 94, 0), 131, 131, 131, 255);
    return saveImageBmp(fileName, canvas) == 0;
}
