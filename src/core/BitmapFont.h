// A small bitmap font built into the program, for the one screen that must
// work without the game data (the fallback screen of the start-up log).
#pragma once

constexpr int kBitmapGlyphColumns = 6;
constexpr int kBitmapGlyphRows = 14;
constexpr int kBitmapFontScale = 2;

// The 14 rows of a character's glyph ('.' a set cell, ' ' an empty one), or
// null for a character outside '!' to '~'.
const char* const* bitmapGlyph(char c);
