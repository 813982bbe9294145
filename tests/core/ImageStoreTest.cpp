/*
 * Checks the image store through its handles, the pixels it draws, its redraw bookkeeping and the
 * files it writes. Each test gets a test screen and a temporary virtual file system, fills the
 * latter with BMP or hand-built PNG pictures, loads them and reads back the screen or the store's
 * own tables. Handle 0 is a placeholder that also serves as the failure result, so real pictures
 * start at 1. PNG pictures pass through a pending state between loading and first use, so in those
 * tests the order of checks matters: asking for a size or a surface already decodes. Failing disc
 * writes are provoked by lowering the process's file size limit for a moment.
 */
#include "core/ImageSurfaces.h"

#include "core/VfsStream.h"
#include "TempVfs.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Bitwise CRC-32 as PNG requires it: the register starts with all bits set, takes each byte in at
// the low end and is inverted at the end.
std::uint32_t crc32Of(const std::string& bytes)
{
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores its numbers with the high byte first; the shifts give that order on any host.
std::string bigEndian(std::uint32_t v)
{
    return std::string{char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    // The length counts the data alone, while the checksum covers type and data. A chunk without
    // data, such as IEND, therefore still takes 12 bytes.
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32Of(type + data));
}

// A w x h RGBA PNG file whose pixel (x, y) is (20 + 40 x, 50 y, x + y, 100 + 20 x),
// written with uncompressed deflate blocks (no zlib needed).
std::string makePng(int w, int h)
{
    // Each row is one filter byte and four bytes per pixel, so a 6 x 5 picture gives 5 * (1 + 24)
    // = 125 bytes.
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0'; // no row filter
        for (int x = 0; x < w; ++x) raw += {char(20 + 40 * x), char(50 * y), char(x + y), char(100 + 20 * x)};
    }
    // The Adler-32 checksum that ends a zlib stream, taken over the uncompressed bytes. It starts
    // at a = 1, b = 0.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // The data goes into a single stored block whose length field has 16 bits, so raw must not
    // exceed 65535 bytes. That limits the helper to small pictures.
    const auto n = std::uint16_t(raw.size());
    // After the two-byte zlib header comes the mark of a final stored block, then the length and
    // its complement, both low byte first, unlike the checksum at the end. The explicit string
    // length is needed where a literal contains zero bytes, as in the header below.
    std::string z = std::string("\x78\x01\x01", 3) + char(n & 0xff) + char(n >> 8) + char(~n & 0xff) +
                    char((~n >> 8) & 0xff) + raw + bigEndian((b << 16) | a);
    // The tail says 8 bits per channel and colour type 6, which is RGBA, then the default
    // compression and filter methods and no interlacing.
    const std::string header = bigEndian(std::uint32_t(w)) + bigEndian(std::uint32_t(h)) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", z) +
           pngChunk("IEND", "");
}

// The list outlives a single test, so a test that installs recordFailedLoad clears it first and
// removes the hook when done.
std::vector<std::string> failedLoads;
void recordFailedLoad(const std::string& name) { failedLoads.push_back(name); }

// Gives each test an open screen, a fresh screen layer and an own directory of pictures. TearDown
// empties the image store, so handles start at 1 again in the next test.
class ImageStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(openTestScreen(), nullptr) << SDL_GetError();
        initScreenLayer(false);
    }
    void TearDown() override { resetImageStore(); }

    // Writes a w x h gradient picture into the virtual file system.
    void writePicture(const std::string& name, int w, int h)
    {
        // The content is a BMP whatever extension the name has. The surface belongs to this
        // helper, which frees it once it is saved.
        SDL_Surface* s = makeGradient(w, h);
        SDL_SaveBMP(s, vfs.path(name).c_str());
        SDL_FreeSurface(s);
    }

    // SDL owns this surface, so tests must not free it.
    SDL_Surface* screen() { return SDL_GetVideoSurface(); }

    TempVfs vfs;
};

} // namespace

TEST_F(ImageStoreTest, HandlesStartAtOneAndNamesLoadOnce)
{
    writePicture("a.bmp", 8, 8);
    EXPECT_EQ(loadImage("a.bmp"), 1);
    // The count includes the placeholder, so one picture makes 2.
    EXPECT_EQ(imageCount(), 2);
    // With the file gone, a second load can succeed only through the name already in the table.
    std::filesystem::remove(vfs.path("a.bmp"));
    EXPECT_EQ(loadImage("a.bmp"), 1) << "found by name, the file is not read again";
    EXPECT_EQ(imageSize(1), IntPair(8, 8));
    int index = -1;
    EXPECT_TRUE(findImage("a.bmp", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(findImage("A.bmp", index)) << "names compare case-sensitively";
}

TEST_F(ImageStoreTest, MissingPictureLeavesNoSlotAndIsTriedAgain)
{
    // A failed load takes no slot and is not remembered, so the same name gets handle 1 as soon as
    // the file exists.
    EXPECT_EQ(loadImage("b.bmp"), 0);
    EXPECT_EQ(imageCount(), 1) << "only the placeholder";
    writePicture("b.bmp", 4, 4);
    EXPECT_EQ(loadImage("b.bmp"), 1);
    EXPECT_EQ(loadImage(""), 0) << "the empty name is the placeholder";
    vfs.write("broken.png", "not a picture");
    EXPECT_EQ(loadImage("broken.png"), 0);
    EXPECT_EQ(imageCount(), 2);
}

TEST_F(ImageStoreTest, PicturesAreConvertedToTheDisplayFormat)
{
    writePicture("a.bmp", 4, 4);
    SDL_Surface* s = imageSurface(loadImage("a.bmp"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->BitsPerPixel, screen()->format->BitsPerPixel);
    // Equal depth alone could still hide swapped red and blue, so the mask is compared as well.
    EXPECT_EQ(s->format->Rmask, screen()->format->Rmask);
}

TEST_F(ImageStoreTest, HandlesOutsideTheTableDrawNothing)
{
    writePicture("a.bmp", 4, 4);
    loadImage("a.bmp");
    // 0 is the placeholder, -1 lies below the table and 2 is the first index past the one loaded
    // picture. Each call must simply return for them, and saving reports -1.
    for (ImageHandle h : {0, -1, 2, 1000000}) {
        EXPECT_EQ(imageSurface(h), nullptr) << h;
        drawImage(h, Coord(0, 0));
        drawImageAlpha(h, Coord(0, 0), Coord(0, 0), 128);
        fillImageRect(h, Coord(0, 0), Coord(2, 2), 1, 2, 3, 4);
        copyScreenToImage(h, 0, 0, 0, 0);
        reloadImage(h);
        EXPECT_EQ(saveImageBmp("x.bmp", h), -1);
    }
    // The refused draws aimed at the top left corner, so a mark in that cell would show that one
    // of them had still reached the bookkeeping.
    EXPECT_EQ(imageStore().dirtyGrid[0][0].marked, 0);
}

TEST_F(ImageStoreTest, DrawImagePartCopiesTheRequestedPixels)
{
    writePicture("g.bmp", 40, 40);
    ImageHandle h = loadImage("g.bmp");
    SDL_FillRect(screen(), nullptr, 0);
    // The arguments are source corner, target corner and size. The last pixel copied goes from (5
    // + 19, 7 + 9) = (24, 16) to (119, 49); its neighbours beyond the edge must stay black.
    drawImagePart(h, Coord(5, 7), Coord(100, 40), Coord(20, 10));
    SDL_Surface* s = screen();
    EXPECT_EQ(pixelAt(s, 100, 40), pixelAt(imageSurface(h), 5, 7));
    EXPECT_EQ(pixelAt(s, 119, 49), pixelAt(imageSurface(h), 24, 16));
    EXPECT_EQ(pixelAt(s, 120, 40), 0u);
    EXPECT_EQ(pixelAt(s, 100, 50), 0u);
    EXPECT_EQ(pixelAt(s, 99, 40), 0u);
}

TEST_F(ImageStoreTest, AlphaDrawBlendsTheWholeImageAndStaysSet)
{
    writePicture("g.bmp", 40, 40);
    ImageHandle h = loadImage("g.bmp");
    SDL_FillRect(screen(), nullptr, 0);
    drawImageAlpha(h, Coord(10, 10), Coord(0, 0), 0);
    // (49, 49) is the last pixel of a 40 x 40 picture drawn at (10, 10), so it also shows that the
    // zero third argument does not cut the picture short.
    EXPECT_EQ(pixelAt(screen(), 49, 49), 0u) << "fully transparent";
    // drawImage sets no alpha itself, so an earlier drawImageAlpha call affects it until another
    // alpha is set.
    drawImage(h, Coord(10, 10));
    EXPECT_EQ(pixelAt(screen(), 49, 49), 0u) << "the alpha stays on the image";
    drawImageAlpha(h, Coord(10, 10), Coord(0, 0), 255);
    EXPECT_EQ(pixelAt(screen(), 49, 49), pixelAt(imageSurface(h), 39, 39));
}

TEST_F(ImageStoreTest, BlitRecordsBeforeClippingAndSavesUnderCoveredCells)
{
    writePicture("big.bmp", 64, 64);
    ImageHandle h = loadImage("big.bmp");
    setClipRect(0, 0, 50, 50);
    setRecordUpdateRects(true);
    setSaveUnderBlits(true);
    drawImage(h, Coord(40, 8));
    ImageStore& st = imageStore();
    ASSERT_EQ(st.updateRects.size(), 1u);
    SDL_Rect r = st.updateRects[0];
    // The rectangle is the full 64 x 64, although the clip lets just 10 x 42 pixels through.
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{40, 8, 64, 64}));
    ASSERT_NE(st.backBuffer, nullptr);
    for (int cx = 0; cx < 26; ++cx)
        for (int cy = 0; cy < 19; ++cy) {
            // Cells are 32 pixels wide and high. The picture spans x 40 to 103, columns 1 to 3,
            // and y 8 to 71, rows 0 to 2; the clip does not reduce this either.
            bool in = cx >= 1 && cx <= 3 && cy <= 2;
            EXPECT_EQ(st.dirtyGrid[cx][cy].marked, in ? 1 : 0) << cx << "," << cy;
            EXPECT_EQ(st.dirtyGrid[cx][cy].saved, in ? 1 : 0) << cx << "," << cy;
        }
    resetClipRect();
}

TEST_F(ImageStoreTest, SaveUnderRestoresWhatLayBelow)
{
    writePicture("big.bmp", 64, 64);
    ImageHandle h = loadImage("big.bmp");
    fillScreenRect(Coord(0, 0), Coord(800, 600), 10, 20, 30, 255);
    Uint32 ground = pixelAt(screen(), 50, 20);
    // Saving has to be on before the draw, since the ground is copied just before it is covered.
    setSaveUnderBlits(true);
    drawImage(h, Coord(40, 8));
    EXPECT_NE(pixelAt(screen(), 50, 20), ground);
    restoreDirtyCells();
    EXPECT_EQ(pixelAt(screen(), 50, 20), ground);
    // (103, 71) is the last pixel the picture covered, so the restore must reach the outermost
    // cell as well.
    EXPECT_EQ(pixelAt(screen(), 103, 71), ground);
    updateDirtyCells();
}

TEST_F(ImageStoreTest, DirtyGridSizeAndCoveredCells)
{
    ImageStore& st = imageStore();
    // 800 / 32 + 1 = 26 columns and 600 / 32 + 1 = 19 rows, in whole-number division.
    ASSERT_EQ(st.dirtyGrid.size(), 26u);
    ASSERT_EQ(st.dirtyGrid[0].size(), 19u);
    struct Case {
        int x, y, w, h;
        std::vector<std::pair<int, int>> cells;
    };
    // The expected columns run from x / 32 to x / 32 + w / 32, cut to the grid: x 0 with width 32
    // gives 0 and 1, x 31 with width 2 gives 0 alone, and x 790 with width 100 would give 24 to 27
    // but stops at 25. Rectangles wholly off the screen mark nothing.
    const std::vector<Case> cases = {
        {-40, 0, 20, 20, {}},
        {-10, 0, 20, 20, {{0, 0}}},
        {0, 0, 32, 1, {{0, 0}, {1, 0}}},
        {31, 0, 2, 2, {{0, 0}}},
        {800, 0, 10, 10, {}},
        {0, 600, 10, 10, {}},
        {790, 590, 100, 100, {{24, 18}, {25, 18}}},
    };
    for (const Case& c : cases) {
        // Marks add up, so the grid is cleared before each case.
        resetDirtyGrid(0);
        markDirtyCells(c.x, c.y, c.w, c.h, 1);
        std::vector<std::pair<int, int>> got;
        for (int cx = 0; cx < 26; ++cx)
            for (int cy = 0; cy < 19; ++cy)
                if (st.dirtyGrid[cx][cy].marked) got.push_back({cx, cy});
        EXPECT_EQ(got, c.cells) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(ImageStoreTest, ClearAndPresentResetTheRedrawAids)
{
    ImageStore& st = imageStore();
    clearScreen();
    for (auto& col : st.dirtyGrid)
        for (DirtyCell c : col) EXPECT_EQ(c.marked, 1);
    setRecordUpdateRects(true);
    // A fill is recorded after clipping, unlike a picture: starting at -5 with width 20, 15 pixels
    // remain from x = 0.
    fillScreenRect(Coord(-5, -5), Coord(20, 20), 1, 1, 1, 255);
    ASSERT_EQ(st.updateRects.size(), 1u);
    EXPECT_EQ(st.updateRects[0].x, 0) << "the rectangle as SDL cut it";
    EXPECT_EQ(st.updateRects[0].w, 15);
    // Leaves saved flags as well as marks, so the final loop can show that presenting clears both
    // kinds.
    saveUnderCells(IntPair(0, 0), IntPair(10, 10));
    presentScreen();
    EXPECT_TRUE(st.updateRects.empty());
    for (auto& col : st.dirtyGrid)
        for (DirtyCell c : col) EXPECT_EQ(c.marked + c.saved, 0);
}

TEST_F(ImageStoreTest, FlushPushesRectanglesCutToTheScreen)
{
    ImageStore& st = imageStore();
    // The first two rectangles hang over opposite corners and need cutting; the last two lie
    // wholly to the right and to the left of the screen, where nothing remains to push.
    st.updateRects = {SDL_Rect{-20, -20, 100, 100}, SDL_Rect{790, 590, 64, 64}, SDL_Rect{900, 0, 5, 5},
                      SDL_Rect{-100, 0, 20, 20}};
    flushUpdateRects(); // must not hand SDL a rectangle off the screen
    EXPECT_TRUE(st.updateRects.empty());
}

TEST_F(ImageStoreTest, CopyScreenWithWidthZeroTakesTheWholeScreen)
{
    writePicture("t.bmp", 128, 96);
    ImageHandle h = loadImage("t.bmp");
    fillScreenRect(Coord(0, 0), Coord(800, 600), 0, 0, 0, 255);
    // One white pixel on black shows exactly where a copy came from.
    fillScreenRect(Coord(100, 60), Coord(1, 1), 255, 255, 255, 255);
    // Width 0 asks for the whole screen. The pixel at y = 60 lies below the given height of 55 and
    // must arrive all the same.
    copyScreenToImage(h, 0, 0, 0, 55);
    EXPECT_EQ(pixelAt(imageSurface(h), 100, 60), 0xffffffu) << "height ignored";
    copyScreenToImage(h, 100, 60, 10, 10);
    // The source corner (100, 60) becomes the image's own origin.
    EXPECT_EQ(pixelAt(imageSurface(h), 0, 0), 0xffffffu);
}

TEST_F(ImageStoreTest, ReloadKeepsHandlesAndAFailedReloadKeepsThePicture)
{
    writePicture("a.bmp", 4, 4);
    writePicture("b.bmp", 6, 6);
    ImageHandle a = loadImage("a.bmp"), b = loadImage("b.bmp");
    writePicture("a.bmp", 9, 9);
    // The reload finds a changed file for a and no file for b: a takes the new size under its old
    // handle, b keeps its 6 x 6 picture.
    std::filesystem::remove(vfs.path("b.bmp"));
    reloadAllImages();
    EXPECT_EQ(loadImage("a.bmp"), a);
    EXPECT_EQ(imageSize(a), IntPair(9, 9));
    EXPECT_EQ(imageSize(b), IntPair(6, 6));
}

TEST_F(ImageStoreTest, ThumbnailAndScreenshotsAreBmpFiles)
{
    writePicture("t.bmp", 128, 96);
    ImageHandle h = loadImage("t.bmp");
    // The leading slash is dropped: the file is read back from the top of the virtual file system.
    EXPECT_EQ(saveImageBmp("/orvy2save_2.bmp", h), 0);
    SDL_Surface* back = SDL_LoadBMP(vfs.path("orvy2save_2.bmp").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 128);
    SDL_FreeSurface(back);

    EXPECT_EQ(saveScreenshot(7), "orvy2_screenshot_7.bmp");
    // A number already taken is counted up to the next free one, so the returned name has to be
    // used, not the one asked for.
    EXPECT_EQ(saveScreenshot(7), "orvy2_screenshot_8.bmp") << "an existing shot is not overwritten";
    unsigned now = unsigned(std::time(nullptr));
    // Number 0 starts from the current time in seconds. Both shots normally fall within the same
    // second, so the second one has to move on to a free number.
    std::string first = saveScreenshot(0), second = saveScreenshot(0);
    EXPECT_NE(first, second);
    // "orvy2_screenshot_" has 17 characters, so the number starts there; stoul stops at the dot.
    EXPECT_GE(std::stoul(first.substr(17)), now);
    SDL_Surface* shot = SDL_LoadBMP(vfs.path(second).c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    SDL_FreeSurface(shot);
}

// A screenshot the disc cannot take leaves neither a cut picture nor its
// temporary behind, and says why.
TEST_F(ImageStoreTest, AScreenshotIsWrittenWholeOrNotAtAll)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    // Lowering just the soft limit lets the test raise it again. 1000 bytes are far too few for an
    // 800 x 600 picture.
    limit.rlim_cur = 1000;
    // Passing the limit raises SIGXFSZ, which would end the process by default. Ignored, it lets
    // the write fail with "File too large" instead.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStderr();
    const std::string name = saveScreenshot(9);
    // The limit and the signal handler are put back before anything is checked, so that a failed
    // check cannot leave them changed for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error writing orvy2_screenshot_9.bmp  File too large\n");
    EXPECT_EQ(name, "");
    // Searching for part of the name also catches a temporary file whose name contains the final
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(vfs.dir()))
        EXPECT_EQ(entry.path().filename().string().find("orvy2_screenshot"), std::string::npos) << entry.path();

    // The failed attempt must not have used up the number: 9 is still free and does not become 10.
    EXPECT_EQ(saveScreenshot(9), "orvy2_screenshot_9.bmp");
    SDL_Surface* shot = SDL_LoadBMP(vfs.path("orvy2_screenshot_9.bmp").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    SDL_FreeSurface(shot);
}

// A picture that cannot be written leaves the old one whole (the slot list
// finds a save by it), and a link at the name is replaced, not written through.
TEST_F(ImageStoreTest, APictureReplacesTheOldOneOnlyWhenWhole)
{
    writePicture("t.bmp", 128, 96);
    ImageHandle h = loadImage("t.bmp");
    ASSERT_EQ(saveImageBmp("/orvy2save_auto.bmp", h), 0);
    const std::string old = vfs.read("orvy2save_auto.bmp");
    // Changes the image, so that a new file would differ from the bytes kept in old.
    fillImageRect(h, Coord(0, 0, 0), Coord(10, 10, 0), 255, 0, 0, 255);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = 1000; // a disc that takes no more of the picture
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStderr();
    // The result is kept and compared after the limit is restored.
    const int result = saveImageBmp("/orvy2save_auto.bmp", h);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(err, "error writing /orvy2save_auto.bmp  File too large\n");
    EXPECT_EQ(vfs.read("orvy2save_auto.bmp"), old);

    // The link's target lies beside the test directory, not in it, and is reached by a name with
    // "../".
    const std::string outside = vfs.dir() + "-outside";
    vfs.write("../" + std::filesystem::path(outside).filename().string(), "outside\n");
    ASSERT_EQ(symlink(outside.c_str(), vfs.path("orvy2save_2.bmp").c_str()), 0);
    EXPECT_EQ(saveImageBmp("/orvy2save_2.bmp", h), 0);
    // The name must now hold a regular file, while the target still has its own text. Writing
    // through the link would have overwritten it.
    EXPECT_FALSE(std::filesystem::is_symlink(vfs.path("orvy2save_2.bmp")));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "outside\n");
    // The file is outside the virtual file system's directory, so the test removes it itself.
    std::filesystem::remove(outside);
}

// Only PNG and BMP pictures of a size the game can have are decoded: a cut
// file of another kind (which a decoder would read on past its end for every
// pixel its header names) or a header asking for a huge picture is refused
// at once.
TEST_F(ImageStoreTest, OnlyPngAndBmpOfAPictureSizeAreDecoded)
{
    // BMP fields are stored low byte first and have 2 or 4 bytes.
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    // Signature and IHDR up to the end of its 13 data bytes, 4 + 4 + 5; no checksum or pixels
    // follow, so the size in the header is what there is to judge.
    auto pngHeader = [&](std::uint32_t w, std::uint32_t h) {
        return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5);
    };
    // The 14-byte file header and the 40-byte info header make 54, which is also the offset given
    // for the pixels. The picture claims one plane of 24 bits.
    auto bmpHeader = [&](std::uint32_t w, std::uint32_t h) {
        return "BM" + le(0, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(w, 4) + le(h, 4) + le(1, 2) + le(24, 2) +
               std::string(24, '\0');
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The names end in .png or .bmp even where the content is PNM or XPM, so the extension cannot
    // decide. 100000 x 1 has few pixels but one side too long, and the height 0x80000000 is the
    // lowest value of a signed 32-bit number, which has no positive counterpart.
    const Case cases[] = {
        {"pnm.png", "P2\n3000 3000\n255\n" + std::string(40, '1')},
        {"pnm-raw.png", "P5\n3000 3000\n255\n" + std::string(40, '\1')},
        {"xpm.png", "/* XPM */\nstatic char *x[] = {\n\"3000 3000 1 1\",\n"},
        {"wide.png", pngHeader(100000, 1)},
        {"huge.png", pngHeader(5000, 5000)},
        {"huge.bmp", bmpHeader(30000, 30000)},
        {"tall.bmp", bmpHeader(1, 0x80000000u)},
        {"empty.png", ""},
    };
    for (const Case& c : cases) {
        vfs.write(c.name, c.bytes);
        EXPECT_EQ(loadImage(c.name), 0) << c.name;
    }
    // What the game's pictures are still loads, whatever the name says.
    writePicture("picture.png", 6, 5);
    // A BMP under a .png name: here too the content counts.
    EXPECT_EQ(imageSize(loadImage("picture.png")), IntPair(6, 5));
}

// The data's PNG pictures are checked when loaded and decoded when first
// used, to the same pixels an eager load gives; a picture whose header is
// good but whose body is not is reported then, once, and draws as nothing.
TEST_F(ImageStoreTest, PngPicturesAreDecodedWhenFirstUsed)
{
    vfs.write("p.png", makePng(6, 5));
    const ImageHandle h = loadImage("p.png");
    ASSERT_NE(h, 0);
    // These two checks come before any use, because drawing or asking for the surface decodes the
    // picture.
    EXPECT_TRUE(imageStore().images[std::size_t(h)].pending);
    EXPECT_EQ(imageStore().images[std::size_t(h)].surface, nullptr);

    // On a black ground any colour left on the screen must come from the picture. Even its darkest
    // pixel, red 20 at alpha 100, leaves about 20 * 100 / 255 = 7.
    SDL_FillRect(screen(), nullptr, 0);
    drawImage(h, Coord(10, 20));
    EXPECT_FALSE(imageStore().images[std::size_t(h)].pending);
    SDL_Surface* eager = IMG_Load(vfs.path("p.png").c_str());
    ASSERT_NE(eager, nullptr);
    // The conversion returns a new surface, so both the loaded and the converted one have to be
    // freed.
    SDL_Surface* expected = SDL_DisplayFormatAlpha(eager);
    SDL_FreeSurface(eager);
    ASSERT_NE(expected, nullptr);
    SDL_Surface* decoded = imageSurface(h);
    ASSERT_NE(decoded, nullptr);
    // The raw pixel values below can be compared only if both surfaces have the same layout, the
    // alpha channel included.
    EXPECT_EQ(decoded->format->Amask, expected->format->Amask);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(pixelAt(decoded, x, y), pixelAt(expected, x, y)) << x << "," << y;
            Uint8 r, g, b;
            SDL_GetRGB(pixelAt(screen(), 10 + x, 20 + y), screen()->format, &r, &g, &b);
            EXPECT_NE(r + g + b, 0) << "drawn at " << x << "," << y;
        }
    SDL_FreeSurface(expected);
}

TEST_F(ImageStoreTest, ABrokenPngIsReportedWhenFirstUsed)
{
    setImageLoadFailedHook(recordFailedLoad);
    failedLoads.clear();
    const std::string whole = makePng(6, 5);
    // 40 bytes hold the 8-byte signature, the whole 25-byte IHDR chunk and 7 bytes of the next
    // one: the header is complete but there is no pixel data.
    vfs.write("cut.png", whole.substr(0, 40));
    EXPECT_EQ(loadImage("missing.png"), 0) << "a missing file is found out at once";
    EXPECT_EQ(failedLoads, std::vector<std::string>{"missing.png"});
    const ImageHandle h = loadImage("cut.png");
    ASSERT_NE(h, 0) << "its header is that of a picture";
    // Loading the cut file reports nothing yet; the one entry is still that of missing.png.
    EXPECT_EQ(failedLoads.size(), 1u);
    SDL_FillRect(screen(), nullptr, 0);
    drawImage(h, Coord(0, 0));
    // The second draw must not decode and report again. The handle stays valid, with size 0 x 0,
    // and marks no cell.
    drawImage(h, Coord(0, 0));
    EXPECT_EQ(failedLoads, (std::vector<std::string>{"missing.png", "cut.png"}));
    EXPECT_EQ(imageSize(h), IntPair(0, 0));
    EXPECT_EQ(pixelAt(screen(), 0, 0), 0u);
    EXPECT_EQ(imageStore().dirtyGrid[0][0].marked, 0);
    // Without this, failed loads in later tests would still go into the list.
    setImageLoadFailedHook(nullptr);
}

// Reloading leaves a picture not yet used undecoded, and decodes a used one
// at once, so that a file gone since keeps the old picture.
TEST_F(ImageStoreTest, ReloadDecodesOnlyPicturesAlreadyUsed)
{
    vfs.write("unused.png", makePng(3, 3));
    vfs.write("used.png", makePng(4, 4));
    const ImageHandle unused = loadImage("unused.png"), used = loadImage("used.png");
    // Asking for the size counts as a use: it decodes used.png, while unused.png stays pending.
    ASSERT_EQ(imageSize(used), IntPair(4, 4));
    vfs.write("unused.png", makePng(7, 2));
    vfs.write("used.png", makePng(5, 6));
    reloadAllImages();
    // Checked before the size of unused is asked for, since that question decodes it, from the new
    // 7 x 2 file.
    EXPECT_TRUE(imageStore().images[std::size_t(unused)].pending);
    EXPECT_FALSE(imageStore().images[std::size_t(used)].pending);
    EXPECT_EQ(imageSize(used), IntPair(5, 6));
    EXPECT_EQ(imageSize(unused), IntPair(7, 2));
    std::filesystem::remove(vfs.path("used.png"));
    // A used picture is read again at once, so the missing file is noticed now and the decoded 5 x
    // 6 picture stays.
    reloadImage(used);
    EXPECT_EQ(imageSize(used), IntPair(5, 6));
}
