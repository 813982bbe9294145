// The start-up log and the fallback screen: when the data or the font is
// missing, the player still learns why, drawn with the built-in bitmap font.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

// Appends a line to the start-up log.
void startupLog(const std::string& line);
const std::vector<std::string>& startupLogLines();
bool startupLogHasLines();

// Draws a text with the built-in font, white, at scale 2: character k starts
// at x + 12 k. Characters outside '!' to '~' leave their place empty.
void drawBitmapText(SDL_Surface* surface, int x, int y, const std::string& text);

// The header line of the fallback screen.
std::string fallbackHeader();

// Draws the header and the log lines once onto the surface.
void drawFallbackFrame(SDL_Surface* surface);

// Shows the header and the log on the open window until a key press or a
// quit request; returns 0.
int fallbackScreen();
