#pragma once
// The picture that the save list shows beside a saved game. The screens
// draw it (the view around the hero and the strip of the ground he walked
// on); the session only asks for it once its save file is written.
#include <string>

class Game;

class ThumbnailPainter {
public:
    virtual ~ThumbnailPainter() = default;
    // Draws the game's thumbnail and writes it as the named picture of the
    // write folder; false when it could not be written. The new picture
    // replaces an older one only once it is whole (writeFileSafely), so a
    // failure leaves the old picture as it was.
    virtual bool writeThumbnail(Game& game, const std::string& fileName) = 0;

protected:
    ThumbnailPainter() = default;
    ThumbnailPainter(const ThumbnailPainter&) = default;
    ThumbnailPainter& operator=(const ThumbnailPainter&) = default;
};
