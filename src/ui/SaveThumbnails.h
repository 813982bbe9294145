#pragma once
// The save thumbnail as the screens make it: the 128 by 96 pixels of the
// view around the hero with the strip of the ground he walked on, written
// as a BMP picture beside the save file.
#include "game/SaveThumbnail.h"

class ScreenThumbnails final : public ThumbnailPainter {
public:
    bool writeThumbnail(Game& game, const std::string& fileName) override;
};

// The program's one painter.
ScreenThumbnails& screenThumbnails();
