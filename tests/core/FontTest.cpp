/*
 * Renders text with a real TrueType font onto the SDL test screen and checks the pixels, sizes,
 * error messages and cache counts that result. The fixture copies the system font into a temporary
 * virtual file system as font1.ttf, so a test can delete or spoil that copy before its first
 * getFont call. Drawing tests fill the screen with one colour and then look for pixels that differ
 * from it. The colour table and anchor tests need no screen and run without the fixture.
 */
#include "core/FontFaces.h"

#include "core/ImageSurfaces.h"
#include "TempVfs.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public testing::Test {
protected:
    // The screen has to exist before the layer and the fonts are set up on it. A failed ASSERT
    // here makes gtest skip the test body, so the tests can rely on the screen and the font file.
    void SetUp() override
    {
        ASSERT_NE(openTestScreen(), nullptr);
        initScreenLayer(false);
        TTF_Init();
        std::ifstream in(dejaVu, std::ios::binary);
        ASSERT_TRUE(in) << "fonts-dejavu-core is needed";
        vfs.write("font1.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Fonts are closed before TTF_Quit, because SDL_ttf must still be running when a font is
    // closed.
    void TearDown() override
    {
        closeAllFonts();
        TTF_Quit();
        resetImageStore();
    }

    // The bounding box of the pixels that differ from the fill colour.
    SDL_Rect inkBox(Uint32 fill)
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        // The box starts inside out, so the first differing pixel sets both corners. With no such
        // pixel x stays at the screen width and y at its height, while w and h wrap round as
        // Uint16; an empty result is therefore recognised by x.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (pixelAt(s, x, y) != fill) {
                    x0 = std::min(x0, x); y0 = std::min(y0, y);
                    x1 = std::max(x1, x); y1 = std::max(y1, y);
                }
        return SDL_Rect{Sint16(x0), Sint16(y0), Uint16(x1 - x0 + 1), Uint16(y1 - y0 + 1)};
    }

    TempVfs vfs;
};

} // namespace

TEST(FontColours, CodeTable)
{
    struct Case { int code, r, g, b; };
    // Codes without an entry, here 3, 0 and -7, fall back to white.
    for (Case c : {Case{1, 255, 0, 0}, Case{2, 255, 255, 0}, Case{4, 0, 0, 0}, Case{5, 0, 255, 0},
                   Case{6, 145, 145, 165}, Case{3, 255, 255, 255}, Case{0, 255, 255, 255}, Case{-7, 255, 255, 255}}) {
        SDL_Color col = colourFromCode(c.code);
        // Comparing int vectors checks the three channels at once and prints them as numbers on
        // failure, where Uint8 values would print as characters.
        EXPECT_EQ((std::vector<int>{col.r, col.g, col.b}), (std::vector<int>{c.r, c.g, c.b})) << c.code;
    }
}

TEST(FontAnchors, DestinationOfARenderedText)
{
    // Anchor 0 centres the text, with halves rounded down: 100 - 41 / 2 = 80 and 50 - 19 / 2 = 41.
    // Anchor 6 puts the right edge at x, 100 - 41 = 59, and keeps the vertical centring. Anchors 1
    // and 3 take the point as the top left corner.
    EXPECT_EQ(textDestination(Coord(100, 50), 41, 19, 0), IntPair(80, 41));
    EXPECT_EQ(textDestination(Coord(100, 50), 41, 19, 6), IntPair(59, 41));
    EXPECT_EQ(textDestination(Coord(100, 50), 41, 19, 1), IntPair(100, 50));
    EXPECT_EQ(textDestination(Coord(100, 50), 41, 19, 3), IntPair(100, 50));
}

TEST_F(FontTest, FontsOpenOncePerSize)
{
    TTF_Font* f = getFont(16);
    ASSERT_NE(f, nullptr);
    // The same pointer comes back, so callers share one font per size and must not close it
    // themselves.
    EXPECT_EQ(getFont(16), f);
    EXPECT_TRUE(fontsAvailable());
    EXPECT_EQ(textSize("", 16).x, 0);
    EXPECT_GT(textSize("Velthorne", 16).x, 20);
}

TEST_F(FontTest, MissingFontIsReportedOnEveryMiss)
{
    // The file has to go before any size is opened, since a font that is already open would be
    // handed out again.
    std::filesystem::remove(vfs.path("font1.ttf"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(getFont(16), nullptr);
    EXPECT_EQ(getFont(16), nullptr);
    EXPECT_FALSE(fontsAvailable());
    // Failures are not remembered: each getFont(16) call reports anew. The third message, for size
    // 18, comes from fontsAvailable, which tries to open that size itself.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error loading font (font1.ttf) 16\nerror loading font (font1.ttf) 16\n"
              "error loading font (font1.ttf) 18\n");
    drawText(Coord(0, 0), "nothing", 3, 16); // draws nothing, does not crash
}

TEST_F(FontTest, BrokenFontFileIsReported)
{
    // The file exists but cannot be parsed, which gives "error opening" instead of the "error
    // loading" of a missing file.
    vfs.write("font1.ttf", "not a font");
    testing::internal::CaptureStderr();
    EXPECT_EQ(getFont(12), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error opening font (font1.ttf) 12\n");
}

TEST_F(FontTest, AnchoredTextLandsInsideItsBox)
{
    TextStyle style;
    const std::string text = "Hamlet";
    TTF_Font* f = getFont(16);
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0;
    // Measured by SDL_ttf directly, so the expected box does not depend on the drawing code under
    // test.
    TTF_SizeText(f, text.c_str(), &w, &h);
    for (int anchor : {0, 6, 1}) {
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        style.anchor = anchor;
        drawTextAligned(Coord(300, 200), text, style);
        IntPair at = textDestination(Coord(300, 200), w, h, anchor);
        SDL_Rect ink = inkBox(0);
        // Glyphs seldom fill their box, so the ink is only required to lie within it, not to match
        // its edges.
        EXPECT_GE(ink.x, at.x) << anchor;
        EXPECT_GE(ink.y, at.y) << anchor;
        EXPECT_LE(ink.x + ink.w, at.x + w) << anchor;
        EXPECT_LE(ink.y + ink.h, at.y + h) << anchor;
    }
}

TEST_F(FontTest, BackgroundCodeDrawsAnOpaqueBox)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    // The mask keeps the 24 colour bits, the form in which the pixels read back are compared.
    Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0) & 0xffffff;
    TextStyle style;
    style.colourCode = 3;
    style.backgroundCode = 4;
    SDL_FillRect(screen, nullptr, red);
    drawTextAligned(Coord(10, 10), "Box", style);
    EXPECT_EQ(pixelAt(screen, 10, 10), 0u) << "black box behind the glyphs";
    // Background code 0 means no box, so the corner pixel keeps the red of the fill; code 4 above
    // painted it black.
    style.backgroundCode = 0;
    SDL_FillRect(screen, nullptr, red);
    drawTextAligned(Coord(10, 10), "Box", style);
    EXPECT_EQ(pixelAt(screen, 10, 10), red) << "no box";
    SDL_Rect ink = inkBox(red);
    EXPECT_GT(ink.w, 0);
}

TEST_F(FontTest, KeptRenderingDrawsTheSameAsAFreshOne)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    // The ground is neither black nor white, so the blended glyph edges depend on both the text
    // and the ground colour.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 40, 60));
    // The reference: rendered afresh by SDL_ttf and blitted by hand.
    SDL_Surface* fresh = TTF_RenderText_Blended(getFont(16), "Gold: 120", colourFromCode(2));
    ASSERT_NE(fresh, nullptr);
    SDL_Rect at{50, 60, 0, 0};
    SDL_BlitSurface(fresh, nullptr, screen, &at);
    SDL_FreeSurface(fresh);
    std::vector<Uint32> expected;
    // The window starts five pixels left of and above the text position, so a rendering that is
    // shifted or spills over shows up too.
    for (int y = 55; y < 90; ++y)
        for (int x = 45; x < 160; ++x) expected.push_back(pixelAt(screen, x, y));

    // Round 0 has to render the text and round 1 can use the kept rendering; both must match the
    // reference pixel for pixel. The refill removes the previous drawing, which would otherwise be
    // blended over.
    for (int round = 0; round < 2; ++round) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 40, 60));
        drawText(Coord(50, 60), "Gold: 120", 2, 16);
        std::vector<Uint32> got;
        for (int y = 55; y < 90; ++y)
            for (int x = 45; x < 160; ++x) got.push_back(pixelAt(screen, x, y));
        EXPECT_EQ(got, expected) << "round " << round;
    }
    // Two draws of the same text leave one entry. "Gold: 121" in colour 2 adds a second, and the
    // same text in colour 1 a third.
    EXPECT_EQ(renderedTextCount(), 1);
    drawText(Coord(50, 60), "Gold: 121", 2, 16);
    drawText(Coord(50, 60), "Gold: 121", 1, 16);
    EXPECT_EQ(renderedTextCount(), 3) << "text and colour are part of the key";
}

TEST_F(FontTest, EmptyTextDrawsNothing)
{
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    drawTextAligned(Coord(10, 10), "", TextStyle{});
    drawText(Coord(10, 10), "", 3, 16);
    EXPECT_EQ(inkBox(0).x, SDL_GetVideoSurface()->w) << "no pixel changed";
    EXPECT_EQ(renderedTextCount(), 0);
}
