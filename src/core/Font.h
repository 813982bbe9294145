#pragma once
// The one TrueType font of the game data, opened per point size and kept, and
// the two text-drawing calls. Text goes straight onto the video surface; it
// takes no part in the image store's redraw aids.
#include "core/Coord.h"

#include <string>

// How a dialog cell draws its text: colour code, point size, anchor (0 centred
// on the point, 6 right end at the point and centred vertically, any other
// value top-left at the point), line height, margin and background code
// (0 = none). Text drawing reads the colour, size, anchor and background.
struct TextStyle {
    int colourCode = 3;
    int pointSize = 16;
    int anchor = 1;
    int lineHeight = 0;
    Coord margin{0, 0, 0};
    int backgroundCode = 0;
};

bool fontsAvailable();
// The font library is started (text can be measured and drawn).
bool fontLibraryReady();

void drawTextAligned(Coord position, const std::string& text, TextStyle style);
void drawText(Coord position, const std::string& text, int colourCode, int pointSize);

// While one lives, text drawing stays inside the rectangle (within any clip
// already set, which comes back at the end).
class TextClip {
public:
    TextClip(Coord position, Coord size);
    ~TextClip();
    TextClip(const TextClip&) = delete;
    TextClip& operator=(const TextClip&) = delete;

private:
    // The clip that was set before, as x, y, width, height.
    int previous_[4] = {0, 0, 0, 0};
    bool active_ = false;
};

// Where a rendered text of the given size goes for an anchor point.
IntPair textDestination(Coord position, int width, int height, int anchor);
// The size the text takes at that point size; (0, 0) without a font.
IntPair textSize(const std::string& text, int pointSize);

// Closes every font and drops the rendered-text cache; for the shut-down,
// before SDL_ttf itself is closed.
void closeAllFonts();
// Number of rendered texts held for reuse.
int renderedTextCount();

// For tests and tools: an observer told of every drawText request. Null
// stops it.
using TextDrawObserver = void (*)(const std::string& text, Coord position, int colourCode, int pointSize);
void setTextDrawObserver(TextDrawObserver observer);
