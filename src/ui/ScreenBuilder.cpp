/*
 * Creates the game's dialogs, one build function per screen, by adding a named dialog to the
 * manager, sizing its grid and configuring cells through put. The names and indices given to the
 * cells are the keys by which other code finds them again, so renaming one here breaks its
 * lookups. createTitleDialogs has to run before createOtherDialogs: it prepares the shared text
 * styles and loads the close picture that the framed screens copy. Many cells start with sample
 * texts that are replaced when the screen is filled.
 */
#include "ui/ScreenBuilder.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/Tuning.h"
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "ui/DialogManager.h"
#include "ui/OverlayScreen.h"
#include "ui/ScreenCells.h"

// Stays 0 until createTitleDialogs loads it. frameDialog copies the handle into the cell, so a
// frame made earlier would keep an empty close box.
ImageHandle closeImage = 0;

namespace {

using screencells::Bg;
using screencells::put;
using screencells::withIcon;

// The position and grid size that most screens share; standardLayout computes them.
struct Layout {
    Coord origin;
    Coord size;
};

// Adds the dialog, looks it up by name and gives it its grid. The resize has to come before any
// put, which needs existing cells. Screens that want another place move themselves afterwards, as
// buildStart does.
Dialog& begin(const Layout& standard, const std::string& name, Coord size, bool positioned = true)
{
    DialogManager& m = dialogManager();
    m.add(name);
    Dialog& d = *m.find(name);
    d.resize(size, Coord(32, 32, 0));
    if (positioned) d.setPosition(standard.origin);
    return d;
}

// Builds on begin and then lays the frame over row 0. frameDialog reads the column count, so the
// grid must have its size by then. A dialog passed as hidden starts invisible and has to be shown
// explicitly.
Dialog& beginFramed(const Layout& standard, const std::string& name, Coord size, const std::string& title,
                    const std::string& headerIcon, bool hidden = false)
{
    Dialog& d = begin(standard, name, size);
    if (hidden) d.setVisible(false);
    ImageHandle icon = loadImage(headerIcon);
    frameDialog(d, title, icon);
    return d;
}

// One picture cell over columns 0 to 18 and rows 1 to 16, leaving row 0 to the frame. The cells
// that callers add afterwards lie inside its span.
void bodyCover(Dialog& d, Bg bg = Bg::none) { put(d, 0, 1, 19, 16, cellPicture, bg); }

// The credits texts, stored with every letter turned 13 places.
const char* const creditsStored[5] = {
    "N tnzr bs gur Irygubear grnz",
    "Pbqr: gur Irygubear grnz",
    "Cvpgherf: qenja ol gur tnzr",
    "Fbhaqf: znqr ol gur tnzr",
    "Sbag: QrwnIh Fnaf",
};

void buildStart(const Layout& std_)
{
    Dialog& d = begin(std_, "start", Coord(20, 18, 0));
    // Replaces the standard origin that begin has just set, so the title screen starts at the
    // corner and not at the inset.
    d.setPosition(Coord(0, 0, 0));
    DialogCell& bg = put(d, 0, 0, viewTilesWide(), viewTilesHigh(), cellPicture, Bg::none, "bg");
    bg.background = loadImage("div/titelbild_11.png");
    put(d, 1, 5, 5, 1, cellLabel, Bg::framed, "info");
    // put returns the cell, which lets the tooltip be set in the same statement.
    put(d, 2, 7, 5, 1, cellButton, Bg::framed, "quickstart", 0, "Quickstart").tooltip = "Start with default choices";
    put(d, 2, 8, 5, 1, cellButton, Bg::framed, "newgame", 0, "New Game");
    put(d, 2, 9, 5, 1, cellButton, Bg::framed, "viewintro", 0, "View Intro");
    put(d, 2, 10, 5, 1, cellButton, Bg::framed, "loadgame", 0, "Load Game");
    put(d, 2, 11, 5, 1, cellButton, Bg::framed, "options", 0, "Options");
    put(d, 2, 12, 5, 1, cellButton, Bg::framed, "credits", 0, "Credits");
    put(d, 2, 13, 5, 1, cellButton, Bg::framed, "quit", 0, "Quit");
    put(d, 2, 17, 1, 1, cellButton, Bg::framed, "prev", 0, "<");
    put(d, 4, 16, 14, 2, cellTextBox, Bg::framed, "tipp", 0, "Tipps");
    put(d, 19, 17, 1, 1, cellButton, Bg::framed, "next", 0, ">");
}

void buildLoadSave(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "loadsave", std_.size, "Load Game", "div/menue07.png");
    bodyCover(d);
    put(d, 6, 1, 1, 1, cellButton, Bg::framed, "left", 0, "<");
    put(d, 16, 1, 1, 1, cellButton, Bg::framed, "right", 0, ">");
    put(d, 10, 1, 3, 1, cellLabel, Bg::framed, "pages", 0, "1/1");
    // Each entry takes three rows with its button on the middle one: entry 1 has its picture on
    // rows 2 to 4 and its button on row 3, entry 5 uses rows 14 to 16 and row 15. Pictures share
    // one name and differ by index, while the buttons carry the number in the name, "text1" to
    // "text5", with index 0. The 4 by 3 span has the proportions of the 128 by 96 save thumbnail.
    for (int i = 1; i <= 5; ++i) {
        put(d, 1, 3 * i - 1, 4, 3, cellPicture, Bg::framed, "image", i, "");
        put(d, 6, 3 * i, 12, 1, cellButton, Bg::framed, "text" + std::to_string(i), 0, "");
    }
}

// The fixed column 18 used below is the frame's own close cell only when the grid is 19 columns
// wide, because frameDialog puts the box in the last column.
void buildSaveStatus(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "savestatus", std_.size, "Saving Game", "div/menue07.png");
    bodyCover(d);
    // The frame's close box, configured again; it keeps its icon.
    put(d, 18, 0, 1, 1, cellIconButton, Bg::framed, "close", 0, "");
    put(d, 6, 5, 8, 1, cellTextBox, Bg::framed, "status", 0, "");
    put(d, 6, 7, 8, 1, cellButton, Bg::framed, "returntogame", 0, "Return to Game");
}

void buildCredits(const Layout& std_)
{
    Dialog& d = begin(std_, "credits", std_.size);
    put(d, 2, 1, 9, 1, cellTextBox, Bg::framed, "", 0, std::string("Velthorne") + "     " + "1.0");
    // The plain text is made once here and kept in the cell. Text 0 is the heading; texts 1 to 4
    // go to rows 3 to 6 at the end of this function.
    put(d, 12, 1, 9, 1, cellTextBox, Bg::framed, "", 0, unscrambleScreenText(creditsStored[0]));
    DialogCell& image = put(d, 3, 3, 7, 5, cellPicture, Bg::none, "image");
    // put with Bg::none does not touch the background, so it is cleared explicitly to leave only
    // the icon.
    image.background = 0;
    withIcon(image, "intro/credits03.png", Coord(12, 0, 0));
    put(d, 2, 9, 9, 4, cellTextBox, Bg::framed, "", 0,
        "Thanks to everyone who played,\ntested and sent ideas.\n\nFor all who still go and look\nbehind "
        "the next hill.");
    put(d, 12, 9, 9, 4, cellTextBox, Bg::framed, "", 0,
        " Using:\n  SDL, SDL_image, SDL_ttf,\n  SDL_mixer (LGPL)\n\n  libcurl, physfs, ogg,\n  vorbis, Mersenne "
        "Twister\n");
    put(d, 9, 16, 5, 1, cellButton, Bg::framed, "mainmenu", 0, "   Main menu");
    for (int i = 0; i < 4; ++i)
        put(d, 13, 3 + i, 8, 1, cellLabel, Bg::none, "", 0, unscrambleScreenText(creditsStored[1 + i]));
}

void buildIntro(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "intro", std_.size, "Intro", "div/menue07.png");
    DialogCell& image = put(d, 3, 1, 13, 13, cellPicture, Bg::none, "image");
    image.background = 0;
    // Only the offset is set here; no icon is loaded for this cell while building.
    image.iconOffset = Coord(16, 0, 0);
    put(d, 7, 14, 5, 1, cellButton, Bg::framed, "continue", 0, "Continue");
    put(d, 7, 16, 5, 1, cellButton, Bg::framed, "mainmenu", 0, "Main menu");
}

// showPostgame finds these cells by name and replaces the label, picture and header. It also
// switches "score", "continue" and "mainmenu" between button and empty, so all three must exist
// although they are not offered together. The text is left alone there for ending kind 0.
void buildPostgame(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "postgame", std_.size, "Game Over", "div/menue07.png");
    put(d, 7, 2, 7, 1, cellLabel, Bg::framed, "label", 0, "Game over");
    DialogCell& image = put(d, 7, 3, 7, 5, cellPicture, Bg::none, "image");
    image.background = 0;
    withIcon(image, "intro/tod04.png", Coord(12, 0, 0));
    put(d, 5, 9, 11, 4, cellTextBox, Bg::framed, "text", 0, "you are dead");
    put(d, 8, 14, 5, 1, cellButton, Bg::framed, "score", 0, "View score");
    put(d, 8, 15, 5, 1, cellButton, Bg::framed, "continue", 0, "Continue");
    put(d, 8, 16, 5, 1, cellButton, Bg::framed, "mainmenu", 0, "Main menu");
}

void buildOnlineScore(const Layout& std_)
{
    Dialog& d = begin(std_, "onlinescore", std_.size);
    put(d, 1, 0, 5, 1, cellButton, Bg::framed, "generalscore", 0, "General");
    put(d, 7, 0, 5, 1, cellButton, Bg::framed, "leaguescore", 0, "League");
    put(d, 13, 0, 5, 1, cellButton, Bg::framed, "hoodscore", 0, "Neighbourhood");
    // Table row r sits on grid row r + 1, so rows 1 to 13 fill grid rows 2 to 14 below the tabs.
    // clearScoreRows and showScoreTab look the cells up with the same index r and skip what is not
    // there.
    for (int r = 1; r <= 13; ++r) {
        // The cell keeps a pointer to the shared style, not a copy: a later change to
        // rightTextStyle reaches all cells that use it.
        put(d, 1, r + 1, 2, 1, cellLabel, Bg::framed, "place", r).textStyle = &rightTextStyle;
        put(d, 3, r + 1, 7, 1, cellLabel, Bg::framed, "name", r);
        put(d, 10, r + 1, 1, 1, cellPicture, Bg::framed, "avatar", r);
        put(d, 11, r + 1, 2, 1, cellLabel, Bg::framed, "level", r).textStyle = &rightTextStyle;
        put(d, 13, r + 1, 5, 1, cellLabel, Bg::framed, "score", r).textStyle = &rightTextStyle;
        // Needs the names and indices set just above. The row number is only a first filling,
        // which clearScoreRows blanks in the text cells.
        for (const char* n : {"place", "name", "avatar", "level", "score"}) d.findCell(n, r)->setNumber(r);
    }
    put(d, 2, 16, 5, 1, cellButton, Bg::framed, "mainmenu", 0, "Main menu");
}

void buildScore(const Layout& std_)
{
    // One row more than the view: the main menu button sits on row 17, which needs a grid of at
    // least 18 rows.
    Dialog& d = beginFramed(std_, "score", Coord(viewTilesWide(), viewTilesHigh() + 1, 0), "Score",
                            "div/menue07.png");
    put(d, 4, 2, 1, 1, cellPicture, Bg::framed, "avatar", 0, "");
    put(d, 5, 2, 10, 1, cellLabel, Bg::framed, "desc", 0, "Paladin / Medium");
    // The order must match the value cells placed below on the same rows: level on 3, time on 4,
    // survivors on 5, ending on 6 and score on 7. The captions have no name because nothing looks
    // them up; fillGameSummary overwrites the sample values.
    const char* captions[5] = {"Level:", "Time:", "Survivors:", "End:", "Score:"};
    for (int i = 0; i < 5; ++i) put(d, 4, 3 + i, 5, 1, cellLabel, Bg::framed, "", 0, captions[i]);
    put(d, 10, 3, 5, 1, cellLabel, Bg::framed, "level", 0, "15").textStyle = &rightTextStyle;
    put(d, 10, 4, 5, 1, cellLabel, Bg::framed, "time", 0, "150").textStyle = &rightTextStyle;
    DialogCell& survivor = put(d, 10, 5, 5, 1, cellLabel, Bg::framed, "survivor");
    survivor.setNumber(99);
    survivor.textStyle = &rightTextStyle;
    put(d, 10, 6, 5, 1, cellLabel, Bg::framed, "end", 0, "Defeated Cult").textStyle = &rightTextStyle;
    put(d, 10, 7, 5, 1, cellLabel, Bg::framed, "score", 0, "10").textStyle = &rightTextStyle;
    put(d, 1, 9, 8, 5, cellTextBox, Bg::framed, "conduct1", 0, "");
    put(d, 10, 9, 8, 5, cellTextBox, Bg::framed, "conduct2", 0, "");
    put(d, 1, 15, 5, 1, cellLabel, Bg::framed, "", 0, "Submit Online:");
    // The name and league go into the score report: the same limit as the
    // options screen keeps them within what the settings store.
    put(d, 6, 15, 4, 1, cellNameField, Bg::framed, "name", 0, "anon").limit = int(kMaxPlayerNameLength);
    put(d, 10, 15, 4, 1, cellNameField, Bg::framed, "league", 0, "0").limit = 9;
    put(d, 14, 15, 4, 1, cellButton, Bg::framed, "onlinescore", 0, "Send!");
    put(d, 8, 17, 5, 1, cellButton, Bg::framed, "mainmenu", 0, "Main menu");
}

void buildIngame(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "ingame", std_.size, "Menu", "div/menue07.png");
    bodyCover(d);
    // Has the same name and index as the frame's close box, so code that goes by the cell name
    // treats both alike.
    put(d, 6, 3, 5, 1, cellButton, Bg::framed, "close", 0, "Resume Game");
    put(d, 6, 5, 5, 1, cellButton, Bg::framed, "options", 0, "Options");
    put(d, 6, 6, 5, 1, cellButton, Bg::framed, "help", 0, "Help");
    put(d, 6, 7, 5, 1, cellButton, Bg::framed, "save", 0, "Save Game");
    put(d, 6, 8, 5, 1, cellButton, Bg::framed, "load", 0, "Load Game");
    put(d, 6, 11, 5, 1, cellButton, Bg::framed, "exit", 0, "Exit Game");
}

void buildHelp(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "help", std_.size, "Help", "div/menue07.png");
    // The header cell becomes the cover of the whole dialog; it keeps its
    // name, icon and background.
    DialogCell& header = *d.cellAt(Coord(0, 0, 0));
    // The fields are set directly because put would also reset the text, name and index.
    header.span = Coord(19, 17, 1);
    header.type = cellPicture;
    put(d, 0, 2, 9, 6, cellTextBox, Bg::framed, "help1", 0, "help1");
    put(d, 10, 2, 9, 6, cellTextBox, Bg::framed, "help2", 0, "help2");
    put(d, 0, 9, 9, 6, cellTextBox, Bg::framed, "help3", 0, "help3");
    put(d, 10, 9, 9, 6, cellTextBox, Bg::framed, "help4", 0, "help4");
}

void buildOptions(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "options", std_.size, "Options", "div/menue07.png");
    bodyCover(d);
    put(d, 1, 4, 6, 1, cellLabel, Bg::framed, "", 0, "Fullscreen:");
    put(d, 1, 6, 6, 1, cellLabel, Bg::framed, "", 0, "Audio:");
    put(d, 1, 8, 6, 1, cellLabel, Bg::framed, "", 0, "Highscore Name:");
    put(d, 1, 10, 6, 1, cellLabel, Bg::framed, "", 0, "Highscore League:");
    put(d, 8, 4, 2, 1, cellLabel, Bg::framed, "fullscreenon", 0, "On");
    put(d, 12, 4, 2, 1, cellLabel, Bg::framed, "fullscreenoff", 0, "Off");
    put(d, 8, 6, 2, 1, cellLabel, Bg::framed, "audioon", 0, "On");
    put(d, 12, 6, 2, 1, cellLabel, Bg::framed, "audiooff", 0, "Off");
    // The limit is the settings' own maximum name length, so a name typed here is not longer than
    // what they hold.
    put(d, 8, 8, 4, 1, cellNameField, Bg::framed, "name", 0, "anon").limit = int(kMaxPlayerNameLength);
    DialogCell& league = put(d, 8, 10, 4, 1, cellNumberField, Bg::framed, "league", 0, "0");
    league.textStyle = &rightTextStyle;
    // A league beyond nine digits would not fit an int.
    league.limit = 9;
}

void buildAvatar(const Layout& std_)
{
    Dialog& d = begin(std_, "avatar", std_.size);
    put(d, 0, 2, 19, 1, cellTextBox, Bg::framed, "", 0, "Avatar:");
    for (int i = 0; i < avatarTypeCount; ++i) {
        // Nine avatars go down each column, and the columns are two apart: i = 0 lands at column
        // 8, row 4, i = 8 at row 12, i = 9 at column 10, row 4, and i = 17 at column 10, row 12.
        // The cell index is the type number itself, so the chosen type can be read straight from
        // the cell.
        DialogCell& c = put(d, 8 + 2 * (i / 9), 4 + i % 9, 1, 1, cellIconButton, Bg::framed, "avatar", avatarType(i));
        // Asks the type table for the picture, so the table must have been built before this runs.
        c.icon = typeIcon(avatarType(i));
    }
}

// The three choices are told apart by name alone, as all have index 0.
void buildDiffi(const Layout& std_)
{
    Dialog& d = begin(std_, "diffi", std_.size);
    put(d, 0, 2, 19, 1, cellTextBox, Bg::framed, "", 0, "Difficulty level:");
    put(d, 3, 4, 16, 1, cellButton, Bg::framed, "easy", 0, "Easy");
    put(d, 3, 5, 16, 1, cellButton, Bg::framed, "medium", 0, "Medium");
    put(d, 3, 6, 16, 1, cellButton, Bg::framed, "hard", 0, "Hard");
}

void buildRole(const Layout& std_)
{
    Dialog& d = begin(std_, "role", std_.size);
    put(d, 0, 2, 19, 3, cellTextBox, Bg::framed, "", 0,
        "You think back to when your then new teacher asked you about your goals: \"What role in life do you "
        "want to work towards?\"\n You answered:");
    // Each choice is two rows high, so the next one starts two rows further down, on 6, 8 and 10.
    // The line breaks in the texts are set by hand to fit that height.
    put(d, 3, 6, 16, 2, cellChoice, Bg::framed, "paladin", 0, "I want to become a paladin in the council's\nservice.");
    put(d, 3, 8, 16, 2, cellChoice, Bg::framed, "magician", 0, "I want to become a wise magician like you.");
    put(d, 3, 10, 16, 2, cellChoice, Bg::framed, "scout", 0,
        "I want to explore the world and learn nature's\nsecrets.");
}

void buildInit(const Layout& std_)
{
    Dialog& d = begin(std_, "init", std_.size);
    put(d, 0, 0, 19, 17, cellPicture, Bg::none);
    // The label and the progress bar share columns 1 to 15 on neighbouring rows, inside the cover
    // that spans the whole screen.
    put(d, 1, 5, 15, 1, cellLabel, Bg::framed, "init", 0, " level ");
    put(d, 1, 6, 15, 1, cellProgressBar, Bg::framed, "initprogress");
}

void buildLocation(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "location", std_.size, "Locations", "div/menue07.png", true);
    bodyCover(d, Bg::framed);
    // The indices run down each column, 14 to a column: c = 0, y = 2 gives 1, c = 0, y = 15 gives
    // 14, c = 1, y = 2 gives 15 and c = 2, y = 15 gives 42. Changing the range of y means changing
    // the factor 14 with it.
    for (int y = 2; y <= 15; ++y)
        for (int c = 0; c <= 2; ++c) put(d, 6 * c, y, 5, 1, cellButton, Bg::framed, "location", 14 * c + y - 1, "");
}

void buildQuestlog(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "questlog", std_.size, "Quests", "div/rezepte01.png", true);
    bodyCover(d);
    // The same three names stand in the same columns on the stats screen, where "talents" is the
    // label and the other two are buttons.
    put(d, 1, 1, 5, 1, cellLabel, Bg::framed, "questlog", 0, "Questlog");
    put(d, 7, 1, 5, 1, cellLabel, Bg::framed, "finished", 0, "Finished");
    put(d, 13, 1, 5, 1, cellButton, Bg::framed, "talents", 0, "Talents");
    put(d, 0, 2, 19, 15, cellTextBox, Bg::framed, "text", 0, "description");
}

void buildStats(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "stats", std_.size, "Talents", "div/rezepte01.png", true);
    bodyCover(d);
    put(d, 1, 1, 5, 1, cellButton, Bg::framed, "questlog", 0, "Questlog");
    put(d, 7, 1, 5, 1, cellButton, Bg::framed, "finished", 0, "Finished");
    put(d, 13, 1, 5, 1, cellLabel, Bg::framed, "talents", 0, "Talents");
    // These words are both the visible captions and the stems of the cell names, so translating or
    // rewording one also changes the names under which its cells are found.
    const char* skills[5] = {"Melee", "Ranged", "Endurance", "Stealth", "Magic"};
    put(d, 0, 2, 10, 1, cellLabel, Bg::framed, "", 0, "Skill:");
    // Skill s has row 2 + s throughout. The suffix "_t" keeps the caption button apart from the
    // value cell, which has the bare skill name.
    for (int s = 1; s <= 5; ++s)
        put(d, 0, 2 + s, 10, 1, cellButton, Bg::framed, std::string(skills[s - 1]) + "_t", 0, skills[s - 1]);
    put(d, 0, 8, 19, 9, cellTextBox, Bg::framed, "text", 0, "description");
    put(d, 10, 2, 5, 1, cellLabel, Bg::framed, "", 0, "Current:");
    for (int s = 1; s <= 5; ++s) put(d, 10, 2 + s, 5, 1, cellLabel, Bg::framed, skills[s - 1], 0, "");
    put(d, 15, 2, 4, 1, cellLabel, Bg::framed, "", 0, "Concentrate:");
    // Four buttons per skill fill columns 15 to 18 under the heading: s = 3, p = 2 gives
    // "Endurance_c2" at column 16, row 5.
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= 5; ++s)
            put(d, 14 + p, 2 + s, 1, 1, cellIconButton, Bg::framed,
                std::string(skills[s - 1]) + "_c" + std::to_string(p), 0, "");
}

void buildRecipes(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "recipes", std_.size, "Potion recipes", "div/rezeptbuch02.png", true);
    bodyCover(d);
    put(d, 3, 1, 5, 1, cellButton, Bg::framed, "potions1", 0, "Potions 1");
    put(d, 11, 1, 5, 1, cellButton, Bg::framed, "potions2", 0, "Potions 2");
    // A recipe takes two rows, the result and name on row 2k and the ingredients on the row below:
    // k = 1 uses rows 2 and 3, k = 7 rows 14 and 15. All its cells share the index k; the number
    // of an ingredient picture is part of the name.
    for (int k = 1; k <= 7; ++k) {
        put(d, 0, 2 * k, 1, 1, cellIconButton, Bg::framed, "ok", k);
        put(d, 1, 2 * k, 1, 1, cellIconButton, Bg::framed, "result", k);
        put(d, 2, 2 * k, 17, 1, cellButton, Bg::framed, "name", k);
        put(d, 5, 2 * k + 1, 14, 1, cellButton, Bg::framed, "ingr", k);
        put(d, 2, 2 * k + 1, 1, 1, cellIconButton, Bg::framed, "ingrimg1", k);
        put(d, 3, 2 * k + 1, 1, 1, cellIconButton, Bg::framed, "ingrimg2", k);
        put(d, 4, 2 * k + 1, 1, 1, cellIconButton, Bg::framed, "ingrimg3", k);
    }
}

void buildConversation(const Layout& std_)
{
    Dialog& d = beginFramed(std_, "conversation", std_.size, "Conversation", "div/rezeptbuch02.png", true);
    put(d, 0, 1, 19, 10, cellTextBox, Bg::framed, "text", 0, "");
    // The options take rows 11 to 16, directly below the text box that ends on row 10. They are
    // found by the names "opt1" to "opt6".
    for (int i = 1; i <= 6; ++i) put(d, 0, 10 + i, 19, 1, cellButton, Bg::framed, "opt" + std::to_string(i));
}

// Uses begin without the standard frame, because row 0 holds the headings of both halves. The
// close box is therefore placed here by itself. The one highlight picture is shared by all item
// cells and the wand slots.
void buildInventory(const Layout& std_, ImageHandle hilite)
{
    Dialog& d = begin(std_, "inventory", std_.size);
    d.setVisible(false);
    withIcon(put(d, 18, 0, 1, 1, cellIconButton, Bg::framed, "close"), "div/close.png");
    // This column separates the hero's half, columns 0 to 8, from the other half, columns 10 to
    // 18.
    put(d, 9, 0, 1, 17, cellPicture, Bg::none);
    put(d, 1, 7, 8, 1, cellLabel, Bg::framed, "", 0, "Inventory:");
    withIcon(put(d, 0, 7, 1, 1, cellPicture, Bg::framed), "div/inv05.png");
    put(d, 11, 7, 8, 1, cellLabel, Bg::framed, "other", 0, "other");
    withIcon(put(d, 10, 7, 1, 1, cellPicture, Bg::framed, "otherimg"), "dinge/items01.png");
    put(d, 0, 0, 9, 1, cellLabel, Bg::framed, "", 0, "Equipment");
    // The picture replaces the background that put has just set, so the assignment has to follow
    // the call.
    put(d, 0, 1, 9, 6, cellPicture, Bg::framed, "invbg").background = loadImage("div/inv_hero01.png");
    put(d, 10, 0, 1, 1, cellLabel, Bg::framed, "infoimage");
    put(d, 11, 0, 7, 1, cellLabel, Bg::framed, "infotitle", 0, "infotitle");
    put(d, 10, 1, 9, 6, cellTextBox, Bg::framed, "infotext", 0, "infotext");
    // Numbers the 9 by 9 cells row by row from 1: x = 0, y = 8 gives 1, x = 0, y = 9 gives 10 and
    // x = 8, y = 16 gives 81.
    for (int y = 8; y <= 16; ++y)
        for (int x = 0; x <= 8; ++x)
            put(d, x, y, 1, 1, cellIconButton, Bg::framed, "inventory", 9 * (y - 8) + x + 1).highlightImage = hilite;
    // Subtracting 10 from x gives this half the same numbering, 1 to 81, so only the name tells
    // the halves apart.
    for (int y = 8; y <= 16; ++y)
        for (int x = 10; x <= 18; ++x)
            put(d, x, y, 1, 1, cellIconButton, Bg::framed, "ground", 9 * (y - 8) + (x - 10) + 1).highlightImage =
                hilite;
    // The equipment slots lie within the hero picture, which spans columns 0 to 8 and rows 1 to 6.
    put(d, 3, 1, 1, 1, cellIconButton, Bg::framed, "helmet").tooltip = "Helmet";
    put(d, 1, 4, 1, 1, cellIconButton, Bg::framed, "weapon").tooltip = "Weapon";
    put(d, 3, 3, 1, 1, cellIconButton, Bg::framed, "armor").tooltip = "Armor";
    put(d, 5, 4, 1, 1, cellIconButton, Bg::framed, "shield").tooltip = "Shield";
    DialogCell& use = put(d, 1, 3, 1, 1, cellIconButton, Bg::framed, "use");
    use.tooltip = "Use - Drink potions, eat food, absorb gems ...";
    use.background = loadImage("div/button_use01.png");
    for (int y = 1; y <= 6; ++y) put(d, 8, y, 1, 1, cellIconButton, Bg::framed, "wand", y).highlightImage = hilite;
}

}  // namespace

// Needs a grid that already has its size, with at least three columns so that the title has a
// width. With 19 columns the title covers 1 to 17 and the close box is at 18.
void frameDialog(Dialog& dialog, const std::string& title, ImageHandle headerIcon)
{
    const int c = int(dialog.columns());
    put(dialog, 0, 0, 1, 1, cellLabel, Bg::framed, "header_img").icon = headerIcon;
    put(dialog, 1, 0, c - 2, 1, cellLabel, Bg::framed, "label", 0, title);
    put(dialog, c - 1, 0, 1, 1, cellIconButton, Bg::framed, "close").icon = closeImage;
}

// Turns each letter 13 places within its own case: 'n' is 13, 13 + 13 is 26, and 26 % 26 gives
// 'a'. Digits, spaces and punctuation stay as they are. A second pass restores the input, so the
// same function also prepares a new text for storing.
std::string unscrambleScreenText(const std::string& stored)
{
    std::string plain = stored;
    for (char& ch : plain) {
        if (ch >= 'a' && ch <= 'z') ch = char('a' + (ch - 'a' + 13) % 26);
        else if (ch >= 'A' && ch <= 'Z') ch = char('A' + (ch - 'A' + 13) % 26);
    }
    return plain;
}

namespace {

// Reads the inset and view size at the moment of the call; dialogs built from it do not follow a
// later change by themselves.
Layout standardLayout() { return Layout{tuneInset(), Coord(viewTilesWide(), viewTilesHigh(), 0)}; }

}  // namespace

void createTitleDialogs()
{
    cellTextStyle.lineHeight = 18;
    cellTextStyle.margin = Coord(4, 4, 0);
    // The styles are copied, so the line height and margin must be set before this.
    // healthTextStyle in turn takes over the anchor as well.
    rightTextStyle = cellTextStyle;
    rightTextStyle.anchor = 6;
    healthTextStyle = rightTextStyle;

    closeImage = loadImage("div/close.png");
    buildStart(standardLayout());
}

// The order of these calls is the order in which the manager draws the screens and offers them
// events, so a new screen's place in the list matters. All of them get one layout, taken once at
// the start.
void createOtherDialogs()
{
    const ImageHandle hilite = loadImage("div/hilite.png");
    const Layout std_ = standardLayout();
    buildLoadSave(std_);
    buildSaveStatus(std_);
    buildCredits(std_);
    buildIntro(std_);
    buildPostgame(std_);
    buildOnlineScore(std_);
    buildScore(std_);
    buildIngame(std_);
    buildHelp(std_);
    buildOptions(std_);
    // The avatar buttons show the type table's pictures.
    buildTypeTable();
    buildAvatar(std_);
    buildDiffi(std_);
    buildRole(std_);
    buildInit(std_);
    buildOverlayScreen();
    buildLocation(std_);
    buildQuestlog(std_);
    buildStats(std_);
    buildRecipes(std_);
    buildConversation(std_);
    buildInventory(std_, hilite);
}

// The title step comes first because the frames made in the second need the close picture and text
// styles.
void createDialogs()
{
    createTitleDialogs();
    createOtherDialogs();
}
