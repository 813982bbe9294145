// Cell text against the game's font: every text the built screens hold or
// are given stays inside its cell, and drawing never paints past a cell.
#include <gtest/gtest.h>
#include <SDL_ttf.h>
#include <physfs.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "UiTestSupport.h"
#include "core/Font.h"
#include "core/TextCatalogue.h"
#include "core/TextCatalogueData.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "story/QuestLog.h"
#include "ui/DialogManager.h"

namespace {

namespace fs = std::filesystem;

// The font the build packs into the data, or the Debian file it is copied from.
fs::path gameFont()
{
    const fs::path built = fs::path(VELTHORNE_BINARY_DIR) / "data" / "font1.ttf";
    if (fs::exists(built)) return built;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Fixture that gives a test the real font and the built screens. SetUp puts the font in a private
// directory, mounts it for the game's loader and then has the screens built; the tests put text
// into cells and ask overflow() whether the laid out lines stay inside. A fatal assertion in SetUp
// makes gtest skip the test body, but TearDown still runs.
class ScreenText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/velthorne-fit-XXXXXX";
        const char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir_ = d;
        ASSERT_TRUE(fs::exists(gameFont())) << "fonts-dejavu-core is needed";
        fs::copy_file(gameFont(), dir_ / "font1.ttf");
        // The null mount point means the root of the search path and the final 0 puts the
        // directory in front, so this font1.ttf is found before one in an archive mounted earlier.
        // PhysFS must already be initialised, as the fixture does not do that itself.
        ASSERT_NE(PHYSFS_mount(dir_.c_str(), nullptr, 0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        // Asked only after the mount and TTF_Init, because opening a font needs both the file and
        // the library.
        ASSERT_TRUE(fontsAvailable());
        uitest::useBuiltScreens();
    }
    void TearDown() override
    {
        // Fonts go first: they must not be closed after TTF_Quit, and PhysFS refuses to unmount a
        // directory while a file in it is open.
        closeAllFonts();
        TTF_Quit();
        PHYSFS_unmount(dir_.c_str());
        // With an error code remove_all does not throw, so a directory that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Empty when every drawn line lies inside the cell's text area, else
    // what runs over and where.
    static std::string overflow(const DialogCell& cell)
    {
        // Area and layout are both taken with the cell's dialog at the origin, so they share one
        // coordinate system and the result does not depend on where the screen is placed.
        const CellBox area = cellTextArea(cell, Coord(0, 0, 0));
        std::ostringstream out;
        for (const CellTextLine& line : cellTextLayout(cell, Coord(0, 0, 0), fontTextWidth)) {
            // Trailing spaces leave no ink and are not measured: "ab  " gives end 1 and is
            // measured as "ab". A blank line gives npos and is skipped. Leading spaces still
            // count, as they push the text to the right.
            const std::size_t end = line.text.find_last_not_of(' ');
            if (end == std::string::npos) continue;
            const IntPair size = textSize(line.text.substr(0, end + 1), line.pointSize);
            const IntPair at = textDestination(line.point, size.x, size.y, line.anchor);
            // Touching an edge still counts as inside. With an area at x 10 of width 100, text at
            // 20 may be 90 wide and end at 110; at 91 it is reported.
            if (at.x < area.position.x || at.y < area.position.y || at.x + size.x > area.position.x + area.size.x ||
                at.y + size.y > area.position.y + area.size.y)
                out << " [" << line.text << "] at " << at.x << "," << at.y << " size " << size.x << "x" << size.y
                    << " in " << area.position.x << "," << area.position.y << " " << area.size.x << "x"
                    << area.size.y << ";";
        }
        return out.str();
    }

    fs::path dir_;
};

// Every screen the builder makes, so that a new one is not left out.
const char* const screens[] = {
    "start",    "loadsave", "savestatus", "credits", "intro",   "postgame",   "onlinescore", "score",
    "ingame",   "help",     "options",    "avatar",  "diffi",   "role",       "init",        "overlay",
    "location", "questlog", "stats",      "recipes", "conversation", "inventory",
};

TEST_F(ScreenText, EveryBuiltInTextFitsItsCell)
{
    // This count is what makes a newly built screen fail here until its name is added to the list;
    // the null check below catches a listed name that no longer exists.
    ASSERT_EQ(dialogManager().size(), std::size(screens));
    for (const char* name : screens) {
        Dialog* d = getDialog(name);
        ASSERT_NE(d, nullptr) << name;
        for (unsigned x = 0; x < d->columns(); ++x)
            for (unsigned y = 0; y < d->rows(); ++y) {
                const DialogCell& c = *d->cellAt(Coord(int(x), int(y), 0));
                EXPECT_EQ(overflow(c), "") << name << " (" << x << ", " << y << ")";
            }
    }
}

TEST_F(ScreenText, EveryTextGivenAtRunTimeFitsItsCell)
{
    // One row per cell that gets its text while the game runs, with the texts to try in it.
    struct Shown {
        const char* dialog;
        const char* cell;
        std::vector<std::string> texts;
    };
    std::vector<std::string> tips;
    for (int i = 0; i < tipCount(); ++i) tips.push_back(tipText(i));
    // Without tips the first row would pass with nothing measured.
    ASSERT_FALSE(tips.empty());
    const Shown table[] = {
        {"start", "tipp", tips},
        {"savestatus", "status", {"loading failed", "Loading failed!"}},
        {"help", "help1", {screenText(0)}},
        {"help", "help2", {screenText(1)}},
        {"help", "help3", {screenText(2)}},
        {"help", "help4", {screenText(3)}},
    };
    for (const Shown& s : table) {
        DialogCell* c = getDialog(s.dialog)->findCell(s.cell, 0);
        ASSERT_NE(c, nullptr) << s.dialog << " " << s.cell;
        // A copy, since setText replaces the text it came from; it goes back into the cell once
        // the row is done.
        const std::string before = c->text;
        for (const std::string& text : s.texts) {
            // An empty text fits any cell, so it would prove nothing.
            ASSERT_FALSE(text.empty()) << s.cell;
            c->setText(text);
            EXPECT_EQ(overflow(*c), "") << s.dialog << " " << s.cell;
        }
        c->setText(before);
    }
}

// Every conversation text of the catalogue as the conversation screen shows
// it: a node's text whole in the text box (nothing scrolled off the top), an
// option in one row up to 55 characters and in two rows from 56.
TEST_F(ScreenText, EveryConversationTextFitsTheConversationScreen)
{
    Dialog* d = getDialog("conversation");
    ASSERT_NE(d, nullptr);
    DialogCell* box = d->findCell("text", 0);
    DialogCell* opt = d->findCell("opt1", 0);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(opt, nullptr);
    // Whole cells are saved, not just their texts, because the loop also changes the option's type
    // and row span.
    const DialogCell boxBefore = *box, optBefore = *opt;
    int texts = 0;
    for (std::size_t i = 0; i < catalogueEntryCount; ++i) {
        const CatalogueEntry& e = catalogueEntries[i];
        if (std::strcmp(e.family, "talk") != 0) continue;
        // Part 1 is the node's text and the even parts 4, 6, 8 up to 16 are the options, seven at
        // most. Parts such as 2 or 5 are passed over.
        const bool isText = e.key3 == 1, isOption = e.key3 >= 4 && e.key3 <= 16 && e.key3 % 2 == 0;
        if (!isText && !isOption) continue;
        const std::string text = conversationText(e.key1, e.key2, e.key3);
        // Failure messages count nodes from 1, so key2 0 is reported as node 1.
        const std::string where = "script " + std::to_string(e.key1) + " node " + std::to_string(e.key2 + 1) +
                                  " part " + std::to_string(e.key3) + ": " + text;
        ++texts;
        if (isText) {
            box->setText("\n" + text);
            EXPECT_EQ(overflow(*box), "") << where;
            // A box that keeps only its last lines must have room for all.
            if (box->limit > 0) {
                // overflow() cannot notice lines that the limit has dropped, since it sees only
                // those laid out. The copy has no limit and so counts them all: with a limit of
                // 10, a text of 12 lines could fit by its last ten and still fails here.
                DialogCell whole = *box;
                whole.limit = 0;
                EXPECT_LE(visibleTextLines(whole, fontTextWidth).size(), std::size_t(box->limit)) << where;
            }
        } else {
            // Type and span are set for each option, as the one before may have left the other
            // form. A text of 55 characters gets a button of one row, one of 56 a choice of two.
            // size() counts bytes, so a multi-byte character counts more than once.
            opt->type = text.size() >= 56 ? cellChoice : cellButton;
            opt->span.y = text.size() >= 56 ? 2 : 1;
            opt->setText(text);
            EXPECT_EQ(overflow(*opt), "") << where;
            // Wrapping must not need more lines than the option has rows, whatever the pixel check
            // says.
            EXPECT_LE(visibleTextLines(*opt, fontTextWidth).size(), std::size_t(opt->span.y)) << where;
        }
    }
    // Fails if the filter above matched no entry, when the loop would have checked nothing.
    EXPECT_GT(texts, 0);
    *box = boxBefore;
    *opt = optBefore;
}

// The quest log's pages with as many lines as the flags allow at once, the
// places told against the longest city name.
TEST_F(ScreenText, TheFullestQuestLogPagesFitTheirBox)
{
    Game game;
    game.groups()->reset(&game);
    const struct {
        int id;
        Coord at;
        const char* name;
    } places[] = {{2, Coord(300, 200, 0), "Kathires"}, {36, Coord(330, 190, 0), "Graveyard"},
                  {29, Coord(270, 190, 0), "Wizard Tower"}, {102, Coord(100, 100, 0), "Lair"},
                  {124, Coord(190, 80, 0), "Snake Cave"}};
    // The groups are put in place before either text is made, because both texts are built from
    // this game object.
    for (const auto& p : places) {
        Group g(p.id, p.at.x, p.at.y, p.at.z, 5, 25.0f, 30.0f);
        g.name = p.name;
        game.groups()->assign(g);
    }
    for (int flag : {flagTeacherDead, flagKnowsHowToFindObelisks, flagBeenEnslaved, flagWitch3ToldAboutEnslavement,
                     flagCultPortalFailure, flagGotDirections, flagMetXaschi, flagSpokenWithCouncil,
                     flagMageAggression, flagSultanAssist, flagSultanAggression, flagHeardAboutKatorai,
                     flagCowsGotCrook, flagOrcTotemHeard, flagRefugeesAccepted, flagMermaidAccepted, flagMinequestGot,
                     flagOrcquestGot, flagMessengerquestGot})
        game.questFlags()->setAt(flag, true);
    // Taken while only the opening flags are set. The finishing flags below are added on top of
    // these, and the second text is made from the combined state.
    const std::string open = questLogOpenText(game);
    // Walks the flags by number, so the five obelisk flags must stay consecutive with no other
    // flag between them.
    for (int flag = flagObelisk1Destroyed; flag <= flagObelisk5Destroyed; ++flag) game.questFlags()->setAt(flag, true);
    for (int flag : {flagNecromancerDead, flagShamanDead, flagBlackknightKilled, flagSultanDead, flagAttackedByMercs,
                     flagMageDead, flagBalaurDead, flagFiredemonDead, flagMinequestFinished,
                     flagMessengerquestFinished, flagOrcquestFinished, flagCowsSavedOne, flagRefugeesRescued1})
        game.questFlags()->setAt(flag, true);
    const std::string finished = questLogFinishedText(game);
    DialogCell* c = getDialog("questlog")->findCell("text", 0);
    ASSERT_NE(c, nullptr);
    const std::string before = c->text;
    for (const std::string& text : {open, finished}) {
        c->setText(text);
        EXPECT_EQ(overflow(*c), "") << text;
    }
    c->setText(before);
}

TEST_F(ScreenText, FieldWiderThanItsCellShowsItsEnd)
{
    DialogCell& name = *getDialog("options")->findCell("name", 0);
    const std::string before = name.text;
    name.setText("WWWWWWWWWW");
    std::vector<CellTextLine> lines = cellTextLayout(name, Coord(0, 0, 0), fontTextWidth);
    // Fatal, because lines[0] is read right after it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].text.size(), name.text.size());
    EXPECT_EQ(name.text.compare(name.text.size() - lines[0].text.size(), std::string::npos, lines[0].text), 0);
    EXPECT_EQ(overflow(name), "");
    // A field that fits shows all of it.
    name.setText("anon");
    lines = cellTextLayout(name, Coord(0, 0, 0), fontTextWidth);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "anon");
    name.setText(before);
}

// Draws one cell of a throw-away dialog on a blanked screen and reports
// whether any pixel changed outside the cell and inside it.
struct Ink {
    bool outside = false, inside = false;
};
// The cell sits at column 1, row 1 of the grid, away from the dialog's corner, so paint that runs
// over to the left or above also lands on the screen and is seen.
Ink drawAlone(int type, Coord span, const std::string& text)
{
    Dialog d;
    d.resize(Coord(8, 8, 0), Coord(32, 32, 0));
    d.setPosition(Coord(100, 100, 0));
    DialogCell& c = uitest::makeCell(d, 1, 1, type, "", span);
    c.textStyle = &cellTextStyle;
    c.setText(text);

    SDL_Surface* screen = SDL_GetVideoSurface();
    // Mapping through the screen's own format gives the very value that the fill stores, so
    // untouched pixels compare equal even where the format rounds colours.
    const Uint32 grey = SDL_MapRGB(screen->format, 90, 90, 90);
    SDL_FillRect(screen, nullptr, grey);
    c.draw(d.origin(), false, false);
    const CellBox box = cellScreenBox(c, d.origin());
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    Ink ink;
    // Pixels may only be read directly while the surface is locked, and drawing has to be finished
    // before the lock is taken.
    SDL_LockSurface(screen);
    const int bpp = screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            Uint32 p = 0;
            // Copies only the pixel's own bytes into a zeroed value. The pitch is the row length
            // in bytes and can be more than width times bpp.
            std::memcpy(&p, static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * bpp, std::size_t(bpp));
            // The right and bottom edges are exclusive: a box at 100 of width 64 covers 100 to
            // 163.
            const bool in = x >= box.position.x && x < box.position.x + box.size.x && y >= box.position.y &&
                            y < box.position.y + box.size.y;
            if (in && p != black) ink.inside = true;
            if (!in && p != grey) ink.outside = true;
        }
    SDL_UnlockSurface(screen);
    return ink;
}

TEST_F(ScreenText, DrawingStaysInsideTheCell)
{
    struct Case {
        int type;
        Coord span;
        std::string text;
    };
    // Each text is too big for its cell of one row. The text box has both too many lines and a
    // word that cannot be broken at a space.
    const Case cases[] = {
        {cellLabel, Coord(2, 1, 1), "A label far too long for two units"},
        {cellNameField, Coord(2, 1, 1), "WWWWWWWWWW"},
        {cellTextBox, Coord(3, 1, 1), "one\ntwo\nthree\nfour lines, and a word that fits nowhere: Mmmmmmmmmmmmmmmmm"},
        {cellChoice, Coord(3, 1, 1), "a choice of more lines than the cell has room for"},
    };
    for (const Case& c : cases) {
        Ink ink = drawAlone(c.type, c.span, c.text);
        EXPECT_TRUE(ink.inside) << c.text;
        EXPECT_FALSE(ink.outside) << c.text;
    }
    // The clip is the cell's only while it draws its text.
    SDL_Rect clip;
    SDL_GetClipRect(SDL_GetVideoSurface(), &clip);
    // A clip left behind by the last cell would be smaller than the screen and would cut off later
    // drawing.
    EXPECT_EQ(clip.w, SDL_GetVideoSurface()->w);
    EXPECT_EQ(clip.h, SDL_GetVideoSurface()->h);
}

}  // namespace
