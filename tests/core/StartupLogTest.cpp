// The built-in bitmap font and its drawing on the fallback screen.
#include "core/BitmapFont.h"
#include "core/StartupLog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The masks leave no alpha, and SDL clears new surfaces to zero, so each one starts out black. The
// pointer frees the surface when it goes out of scope.
SurfacePtr blankSurface(int w, int h)
{
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0), SDL_FreeSurface);
}

// The pitch counts bytes, so it is divided by 4 to step in 32-bit pixels. The position is not
// checked: callers must stay inside the surface.
bool isWhite(SDL_Surface* s, int x, int y)
{
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return p == 0xffffff;
}

int whitePixels(SDL_Surface* s)
{
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            n += isWhite(s, x, y);
    return n;
}

} // namespace

// A glyph is 14 rows of six characters in which a dot marks a set cell. The three shapes cover a
// gap, a capital and a descender.
TEST(BitmapFont, TheThreeReferenceGlyphs)
{
    const char* bang[14] = {"      ", "      ", "  .   ", "  .   ", "  .   ", "  .   ", "  .   ",
                            "  .   ", "  .   ", "      ", "  .   ", "      ", "      ", "      "};
    const char* a[14] = {"      ", "      ", "  .   ", " . .  ", ".   . ", ".   . ", ".   . ",
                         "..... ", ".   . ", ".   . ", ".   . ", "      ", "      ", "      "};
    const char* g[14] = {"      ", "      ", "      ", "      ", "      ", " ...  ", ".   . ",
                         ".   . ", ".   . ", " .... ", "    . ", ".   . ", " ...  ", "      "};
    for (int r = 0; r < 14; ++r) {
        EXPECT_STREQ(bitmapGlyph('!')[r], bang[r]) << "row " << r;
        EXPECT_STREQ(bitmapGlyph('A')[r], a[r]) << "row " << r;
        EXPECT_STREQ(bitmapGlyph('g')[r], g[r]) << "row " << r;
    }
}

TEST(BitmapFont, EveryPrintableCharacterHasAWellFormedGlyph)
{
    for (int c = 33; c <= 126; ++c) {
        const char* const* glyph = bitmapGlyph(static_cast<char>(c));
        ASSERT_NE(glyph, nullptr) << c;
        int set = 0;
        for (int r = 0; r < 14; ++r) {
            ASSERT_EQ(std::string(glyph[r]).size(), 6u) << char(c) << " row " << r;
            for (int col = 0; col < 6; ++col) {
                char cell = glyph[r][col];
                ASSERT_TRUE(cell == '.' || cell == ' ') << char(c);
                if (cell == '.') {
                    ++set;
                    // Column 5 and rows 0 and 13 must stay empty; they are the space that keeps
                    // neighbouring characters and lines apart.
                    EXPECT_TRUE(col <= 4 && r >= 1 && r <= 12) << char(c) << " row " << r << " col " << col;
                }
            }
        }
        EXPECT_GT(set, 0) << char(c);
    }
    // These have no glyph at all, so code that draws must test for null before it takes a row.
    // '\x80' is negative where char is signed and must not be used as an index unconverted.
    for (char c : {' ', '\n', '\t', '\x7f', '\x80'})
        EXPECT_EQ(bitmapGlyph(c), nullptr) << int(c);
}

TEST(BitmapFont, DescendersReachTwoRowsBelowCapitals)
{
    // Gives the number of the last row with a set cell, or -1 if there is none: 10 for 'A' and 12
    // for 'g', as in the reference glyphs.
    auto lowest = [](char c) {
        int last = -1;
        for (int r = 0; r < 14; ++r)
            if (std::string(bitmapGlyph(c)[r]).find('.') != std::string::npos)
                last = r;
        return last;
    };
    for (char c : {'g', 'j', 'p', 'q', 'y'})
        EXPECT_EQ(lowest(c), lowest('A') + 2) << c;
}

TEST(BitmapText, CellsAreTwoByTwoSquaresTwelvePixelsApart)
{
    SurfacePtr s = blankSurface(100, 40);
    // The leading space draws nothing but still moves the pen by one cell of 6 * 2 = 12 pixels.
    drawBitmapText(s.get(), 10, 5, " !");
    // '!' is the second character: x = 10 + 12; its first cell row 2, column 2.
    EXPECT_TRUE(isWhite(s.get(), 22 + 4, 5 + 4));
    EXPECT_TRUE(isWhite(s.get(), 22 + 5, 5 + 5));
    EXPECT_FALSE(isWhite(s.get(), 22 + 6, 5 + 4));
    EXPECT_FALSE(isWhite(s.get(), 22 + 4, 5 + 18)); // row 9 is the gap
    EXPECT_TRUE(isWhite(s.get(), 22 + 4, 5 + 20));  // the dot, row 10
    // Seven cells for the stroke, rows 2 to 8, and one for the dot, each 2 by 2 pixels: 32 white
    // pixels and no stray ones.
    EXPECT_EQ(whitePixels(s.get()), 8 * 4);         // 8 cells, the space draws nothing
}

TEST(BitmapText, TextBeyondTheEdgesIsClipped)
{
    SurfacePtr s = blankSurface(60, 20);
    // A glyph is 28 pixels high, so at y = 10 it passes the lower edge of 20, and the second 'W',
    // from x = 52 to 63, crosses the right edge at 60.
    drawBitmapText(s.get(), 40, 10, std::string(200, 'W'));
    // Here the upper and left edges cut: row 10 of each 'A' lands at y = 0, so only the feet can
    // show.
    drawBitmapText(s.get(), -30, -20, "AAAA");
    drawBitmapText(nullptr, 0, 0, "A");
    EXPECT_GT(whitePixels(s.get()), 0);
}

TEST(FallbackScreen, HeaderAndLogLinesAreDrawn)
{
    SurfacePtr s = blankSurface(800, 600);
    drawFallbackFrame(s.get());
    // Counted before the two log calls, since the frame draws whatever lines the log holds at that
    // moment.
    int headerOnly = whitePixels(s.get());
    EXPECT_GT(headerOnly, 0);
    EXPECT_EQ(fallbackHeader().substr(0, 14), "Velthorne  1.0");
    EXPECT_EQ(fallbackHeader().back(), '\n');

    startupLog("not found in ./");
    startupLog("Fatal error.");
    EXPECT_TRUE(startupLogHasLines());
    SurfacePtr t = blankSurface(800, 600);
    drawFallbackFrame(t.get());
    // The first log line starts at (80, 100): 'n' has its top cells on row 5.
    int lit = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 80; x < 92; ++x)
            lit += isWhite(t.get(), x, y);
    EXPECT_GT(lit, 0);
    EXPECT_GT(whitePixels(t.get()), headerOnly);
    // Setting this variable to a path saves the frame as a picture to look at; the result of the
    // test does not depend on it.
    if (std::getenv("VELTHORNE_SAVE_FALLBACK"))
        SDL_SaveBMP(t.get(), std::getenv("VELTHORNE_SAVE_FALLBACK"));
}
