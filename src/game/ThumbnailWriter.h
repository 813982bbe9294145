#pragma once
// The small picture stored beside every saved game: drawn by the screens,
// asked for by the save code, which knows only this interface.
#include <string>

class Game;

class ThumbnailWriter {
public:
    virtual ~ThumbnailWriter() = default;
    // Writes the picture of the hero's surroundings under fileName into the
    // write folder; false when it could not be written (the save goes on).
    virtual bool writeThumbnail(Game& game, const std::string& fileName) = 0;

protected:
    ThumbnailWriter() = default;
    ThumbnailWriter(const ThumbnailWriter&) = default;
    ThumbnailWriter& operator=(const ThumbnailWriter&) = default;
};
